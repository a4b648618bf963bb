// The profile and index pages: their style, the values their list scripts read and the scripts
// they load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "HtmlOut/HtmlText.h"
#include "MessageLog.h"
#include "site/CHtmlPageCreator.h"

namespace fs = std::filesystem;

namespace {

CTextStyle ListFont(COLORREF colour, bool underline, bool strikeOut, bool italic) {
  CTextStyle style(0x3FF);
  std::memset(style.font.lfFaceName, 0, sizeof style.font.lfFaceName);
  const char16_t face[] = u"Arial";
  std::copy(std::begin(face), std::end(face), style.font.lfFaceName);
  style.font.lfHeight = -10;
  style.font.lfWeight = 400;
  style.font.lfUnderline = underline;
  style.font.lfStrikeOut = strikeOut;
  style.font.lfItalic = italic;
  style.color = colour;
  return style;
}

struct CListPages : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("html-lists-" + std::to_string(::getpid()));
  CString site;
  htmltest::CMessageLog messages;
  void SetUp() override {
    fs::create_directories(folder);
    site = CString(folder.u16string()) + u"/";
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Read(const char* name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

}  // namespace

TEST_F(CListPages, TheTextClassAndTheListFontFollowTheFont) {
  struct Case {
    bool underline, strikeOut, italic;
    const char* css;
    const char* decoration;
  } cases[] = {
      {false, false, false, "left: 10; color:#ff0000; FONT-FAMILY: Arial; font-weight:400; font-size:10pt;", "none"},
      {true, true, false,
       "left: 10; color:#ff0000; FONT-FAMILY: Arial; text-decoration: line-through underline; font-weight:400; font-size:10pt;",
       "line-through underline"},
      {false, false, true, "left: 10; color:#ff0000; FONT-FAMILY: Arial; font-style:italic; font-weight:400; font-size:10pt;",
       "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.css);
    const CTextStyle font = ListFont(0x0000FF, c.underline, c.strikeOut, c.italic);
    CHtmlIndexPageCreator index(site, &font, 2, false, 3, 4, true, &messages);
    EXPECT_EQ(ToUtf8(index.GetTextCss().str()), c.css);
    CHtmlProfilePageCreator profile(site, &font, 0.5, 2, false, 0, &messages);
    const std::string script = ToUtf8(profile.GetPageScript().str());
    EXPECT_NE(script.find(std::string("//ListObject.setFont(\"Arial\", 10, \"#ff0000\", \"") +
                          (c.italic ? "italic" : "normal") + "\", \"400\", \"" + c.decoration + "\");\n"),
              std::string::npos)
        << script;
  }
}

TEST_F(CListPages, EachPageLoadsItsScriptsWithItsValues) {
  const CTextStyle font = ListFont(0, false, false, false);
  struct Case {
    double imageSize;
    int browser;
    const char* values;
  } cases[] = {{0.25, 0, "var nImageSize = 200\nvar g_gIEVer = 60;"},
               {0.5, 1, "var nImageSize = 290\nvar g_gIEVer = 70;"},
               {0.5, 2, "var nImageSize = 290\nvar g_gIEVer = 50;"}};
  for (const Case& c : cases) {
    CHtmlProfilePageCreator profile(site, &font, c.imageSize, 2, true, c.browser, &messages);
    ASSERT_TRUE(profile.CreatePage());
    const std::string page = Read("profilePage.html");
    EXPECT_EQ(page.find("<!-- saved from url=(0014)about:internet -->\r\n<html"), 0u);
    std::string values = c.values;
    values.replace(values.find('\n'), 1, "\r\n");
    EXPECT_NE(page.find(values), std::string::npos) << page;
    for (const char* part : {".ColumnDivider { pixelLeft:expression(RelocateDivider(this)); }\r\n</style>",
                             "<script language=\"javascript\" src=\"listCtrl.js\"></script>\r\n<script language='JavaScript' "
                             "type=\"text/javascript\" src='profilePage.js'></script>",
                             "src='commonFunc.js'  type=\"text/javascript\"></script>\r\n"})
      EXPECT_NE(page.find(part), std::string::npos) << part;
  }
  CHtmlIndexPageCreator index(site, &font, 2, false, 3, 4, false, &messages);
  ASSERT_TRUE(index.CreatePage());
  const std::string page = Read("indexPage.html");
  EXPECT_EQ(page.find("<html xmlns:v="), 0u);
  EXPECT_NE(page.find("\r\n</style>\r\n"), std::string::npos);
  EXPECT_NE(page.find("</script>\r\n<script language='JavaScript' type=\"text/javascript\" src='indexPage.js'>"),
            std::string::npos);
  EXPECT_EQ(page.find("listCtrl.js"), std::string::npos);
  EXPECT_NE(page.find("GetPrimaryFld()\r\n  {\r\n    return 3;"), std::string::npos);
  EXPECT_NE(page.find("SortBy()\r\n  {\r\n    return 4;"), std::string::npos);
  EXPECT_NE(page.find("IsAsc()\r\n  {\r\n    return 0;"), std::string::npos);

  CHtmlIndexPageCreator none(site, nullptr, 2, false, 0, 0, true, &messages);
  EXPECT_FALSE(none.CreatePage());
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts.front(), u"Internal Error");
}
