// Grid contents as HTML: the CSS of text styles, the table of a range with its plain text, the
// clipboard header's byte offsets, and the default HTML profile page.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTViewCtrl/HtmlProfileText.h"
#include "panels/GridHtmlWriter.h"
#include "platform/ui/grid/GridCore.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

class CTestGrid : public CGXGridCore {
public:
  CWnd* GridWnd() override { return nullptr; }
};

// Styles and backgrounds by cell; every cell not listed has neither.
class CHolder : public IGridTextStyleHolder {
public:
  const CTextStyle* GetTextStyle(ROWCOL row, ROWCOL col) override {
    auto found = styles.find({row, col});
    return found == styles.end() ? nullptr : found->second;
  }
  bool IsTextCell(ROWCOL row, ROWCOL col, bool) override { return textCells.count({row, col}) != 0; }
  bool GetCellBackground(ROWCOL row, ROWCOL col, COLORREF& colour) override {
    auto found = backgrounds.find({row, col});
    if (found == backgrounds.end()) return false;
    colour = found->second;
    return true;
  }
  void ReleaseTextStyle(const CTextStyle*) override { ++released; }

  std::map<std::pair<ROWCOL, ROWCOL>, const CTextStyle*> styles;
  std::map<std::pair<ROWCOL, ROWCOL>, COLORREF> backgrounds;
  std::map<std::pair<ROWCOL, ROWCOL>, bool> textCells;
  int released = 0;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(StyleCssTest, EachSetMemberGivesItsDeclarations) {
  CTextStyle underlined(CTextStyle::M_UNDERLINE);
  underlined.font.lfUnderline = 1;
  EXPECT_EQ(MakeStyleCss("zt01", underlined),
            ".zt01\r\n{\r\n text-decoration:underline;\r\n text-underline-style:single;\r\n}\r\n");
  underlined.font.lfUnderline = 0;
  EXPECT_EQ(MakeStyleCss("zt01", underlined), ".zt01\r\n{\r\n text-decoration:none;\r\n}\r\n");

  CTextStyle all(CTextStyle::kAllMembers);
  all.SetFaceName(u"Überschrift Sans");
  all.font.lfHeight = -10;
  all.font.lfWeight = 700;
  all.font.lfItalic = 1;
  all.font.lfStrikeOut = 1;
  all.color = RGB(0x12, 0x34, 0x56);
  all.align = 0x06 | 0x18;
  all.wordWrap = 1;
  EXPECT_EQ(MakeStyleCss("zt02", all),
            ".zt02\r\n{\r\n font-family:\xC3\x9C" "berschrift Sans;\r\n font-size:10pt;\r\n font-weight:700;\r\n"
            " font-style:italic;\r\n text-decoration:none;\r\n text-align:center;\r\n vertical-align:middle;\r\n"
            " color:#123456;\r\n white-space:normal;\r\n}\r\n");

  const struct {
    uint8_t align;
    const char* horizontal;
    const char* vertical;
  } aligns[] = {{0x00, "left", "top"}, {0x02 | 0x08, "right", "bottom"}, {0x04 | 0x10, "left", "top"}};
  for (const auto& a : aligns) {
    CTextStyle aligned(CTextStyle::M_ALIGN);
    aligned.align = a.align;
    const std::string css = MakeStyleCss("zt", aligned);
    EXPECT_NE(css.find(std::string("text-align:") + a.horizontal + ";"), std::string::npos) << int(a.align);
    EXPECT_NE(css.find(std::string("vertical-align:") + a.vertical + ";"), std::string::npos) << int(a.align);
  }
}

class GridHtmlWriterTest : public ::testing::Test {
protected:
  void Fill(ROWCOL rows, ROWCOL cols) {
    grid.SetRowCount(rows);
    grid.SetColCount(cols);
    for (ROWCOL row = 1; row <= rows; ++row)
      for (ROWCOL col = 1; col <= cols; ++col) grid.SetValueRange(CGXRange(row, col), Cell(row, col));
  }
  static CString Cell(ROWCOL row, ROWCOL col) {
    return FromUtf8("r" + std::to_string(row) + "c" + std::to_string(col));
  }

  CTestGrid grid;
  CHolder holder;
};

// One class per style object met, strike-out as <S>, text cells and backgrounds in the cell tag,
// and cell texts escaped.
TEST_F(GridHtmlWriterTest, TheTableGivesAClassPerStyleObject) {
  Fill(2, 3);
  CTextStyle bold(CTextStyle::M_WEIGHT), same(CTextStyle::M_WEIGHT), struck(CTextStyle::M_STRIKE_OUT);
  bold.font.lfWeight = same.font.lfWeight = 700;
  struck.font.lfStrikeOut = 1;
  holder.styles = {{{1, 1}, &bold}, {{2, 1}, &bold}, {{1, 2}, &same}, {{2, 3}, &struck}};
  holder.textCells[{1, 3}] = true;
  holder.backgrounds[{2, 2}] = RGB(0xFF, 0x80, 0x00);
  grid.SetValueRange(CGXRange(2, 2), u"<none> & a<b");

  CGridHtmlWriter writer(&grid, &holder);
  writer.WriteTable(false, true);
  const std::string& table = writer.GetTable();
  EXPECT_EQ(Count(writer.GetCss(), "{"), 3u);
  EXPECT_EQ(Count(table, "<TD class=zt01 "), 2u);
  EXPECT_EQ(Count(table, "<TD class=zt02 "), 1u);
  EXPECT_NE(table.find("<TD class=zt03 ><S>r2c3</S></TD>\r\n"), std::string::npos) << table;
  EXPECT_NE(table.find("   <TD style = \" mso-number-format:'\\@';\r\n\">r1c3</TD>\r\n"), std::string::npos) << table;
  EXPECT_NE(table.find("   <TD BGCOLOR=#FF8000 >&lt;none&gt; &amp; a&lt;b</TD>\r\n"), std::string::npos) << table;
  EXPECT_EQ(table.rfind("</TABLE>\r\n"), table.size() - 10);
  EXPECT_EQ(holder.released, 2 + 3);  // every style met so far, after each row

  EXPECT_EQ(writer.GetText(), u"r1c1\tr1c2\tr1c3\r\nr2c1\t<none> & a<b\tr2c3");
}

// A range of one column has no tabs; a selection of whole columns covers every row.
TEST_F(GridHtmlWriterTest, TheRangeComesFromTheSelection) {
  Fill(3, 2);
  CGridHtmlWriter writer(&grid, &holder);
  EXPECT_FALSE(writer.UseSelection());
  EXPECT_EQ(writer.GetRange(), CGXRange(1, 1, 3, 2));

  grid.SetSelection(CGXRange(0, 2, 0, 2));
  ASSERT_TRUE(writer.UseSelection());
  EXPECT_EQ(writer.GetRange(), CGXRange(1, 2, 3, 2));
  writer.WriteTable(false, true);
  EXPECT_EQ(writer.GetText(), u"r1c2\r\nr2c2\r\nr3c2");

  CGridHtmlWriter none(nullptr, &holder);
  EXPECT_FALSE(none.UseSelection());
  EXPECT_EQ(none.GetRange(), CGXRange(0, 0, 0, 0));
}

// The clipboard header's offsets point at the page, the table and the end, also past 9,999 bytes.
TEST_F(GridHtmlWriterTest, TheClipboardOffsetsPointIntoTheText) {
  for (const ROWCOL rows : {ROWCOL(2), ROWCOL(400)}) {
    Fill(rows, 3);
    CGridHtmlWriter writer(&grid, &holder);
    std::string html;
    writer.GetClipboardHtml(html, true, false);
    auto number = [&html](const std::string& key) {
      const size_t at = html.find(key + ":");
      return at == std::string::npos ? std::string::npos : size_t(std::stoul(html.substr(at + key.size() + 1)));
    };
    const size_t startHtml = number("StartHTML"), endHtml = number("EndHTML");
    const size_t startFragment = number("StartFragment"), endFragment = number("EndFragment");
    ASSERT_EQ(html.rfind("Version:0.9\r\n", 0), 0u);
    EXPECT_EQ(html.compare(startHtml, 6, "<HTML>"), 0) << rows;
    EXPECT_EQ(endHtml, html.size()) << rows;
    EXPECT_EQ(html.compare(startFragment, 6, "<TABLE"), 0) << rows;
    EXPECT_EQ(html.compare(endFragment - 10, 10, "</TABLE>\r\n"), 0) << rows;
    EXPECT_EQ(endFragment - startFragment, writer.GetTable().size());
    if (rows == 400) EXPECT_GT(endHtml, 9999u);

    std::string bare;
    writer.GetClipboardHtml(bare, false, false);
    EXPECT_EQ(bare, html.substr(startHtml));
    EXPECT_TRUE(bare.ends_with("</BODY>\r\n</HTML>"));
  }
}

// The default profile page shows each named field as its kind asks.
TEST(HtmlProfileTextTest, EachNamedFieldGetsARowOfItsKind) {
  CString text = u"stale";
  EXPECT_FALSE(g_fnGenerateHtmlProfileText(nullptr, text));
  EXPECT_TRUE(text.IsEmpty());

  CNullHost host;
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &host, false, nullptr), 0);
  auto field = [&](const WCHAR* name, EFieldSchema schema, DWORD flags) {
    XPtr<XChFieldDef> made;
    project->CreateFieldDef(&made, -1);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto* style = dynamic_cast<CFieldDefStyle*>(property.get());
    style->schema = schema;
    style->flags = flags;
    property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_HYPERLINKED);
    project->ExecuteCommand(XCommand(property.get(), made.get()));
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(made.get())));
  };
  constexpr DWORD kLink = 0x08;
  field(u"Name", efsGeneral, 0);
  field(u"", efsGeneral, 0);
  field(u"Photo", efsPicture, 0);
  field(u"Home", efsGeneral, kLink);
  field(u"Badge", efsPicture, kLink);
  ASSERT_TRUE(g_fnGenerateHtmlProfileText(project.get(), text));
  const std::string page = ToUtf8(text.str());
  EXPECT_EQ(page.rfind("<html>\n<head>\n<title>Profile</title>\n</head>\n<body>\n<TABLE id=\"Tbl1\"", 0), 0u);
  EXPECT_EQ(Count(page, "<TR>\n"), 4u);
  EXPECT_NE(page.find("<TD>\n<P><B>[@Name@]</B></P>\n</TD>"), std::string::npos) << page;
  EXPECT_NE(page.find("<TD><img src=\"[@Photo@]\" align=\"left\" height=\"200\"></TD>"), std::string::npos);
  EXPECT_NE(page.find("<STRONG><a href=\"[@Home@]\" target=\"_blank\">[@Home@]</a></STRONG>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"[@Badge@]\" target=\"_blank\" ><img src=\"[@Badge@]\" align=\"left\" height=\"200\"></a>"),
            std::string::npos);
  EXPECT_TRUE(page.ends_with("</TABLE>\n</body>\n</html>\n")) << page;
}

}  // namespace
