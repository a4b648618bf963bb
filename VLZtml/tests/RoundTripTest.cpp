// Projects made through the engine's commands, written as markup, validated by an independent
// reader, read back into the same chart and written again to the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MarkupDump.h"
#include "MarkupFixture.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "sections/BoxLayouts.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/IPUPicture.h"
#include "vlx/XVariant.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

using namespace markupfixture;

// The sample project's box with children, an assistants group, a department and styled boxes.
class CChartBuilder {
public:
  explicit CChartBuilder(XProject* project) : m_project(project) {}

  XPtr<XChPosition> FirstBox() {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    m_project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XIterator> children;
    dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    children->GetNext(&first);
    return XPtr<XChPosition>(first.get());
  }
  XPtr<XChPosition> Box(XChPosition* parent, const char16_t* name, const char16_t* title) {
    XPtr<XChPosition> box;
    parent->InsertSubordinate(&box, -1, true);
    if (box) {
      SetField(box.get(), 0, name);
      SetField(box.get(), 1, title);
    }
    return box;
  }
  XPtr<XChPosition> Group(XChPosition* parent, bool assistants) {
    XPtr<XChPosition> group;
    parent->CreateGroup(&group, assistants);
    return group;
  }
  void SetField(XChPosition* box, LONG fieldDef, const char16_t* text) {
    XPtr<XChField> field;
    if (box->GetField(fieldDef, &field) && field) m_project->ExecuteCommand(XCommand(text, field.get()));
  }
  // A field definition of the schema, shown by the box through a copy of its layout.
  XPtr<XChFieldDef> ShownField(XChPosition* box, const char16_t* name, EFieldSchema schema) {
    XPtr<XChFieldDef> field;
    m_project->CreateFieldDef(&field, -1);
    m_project->ExecuteCommand(XCommand(name, field.get()));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA);
    style.schema = schema;
    m_project->ExecuteCommand(XCommand(&style, field.get()));
    Show(box, field.get());
    return field;
  }
  void Show(XChPosition* box, XChFieldDef* field) {
    XPtr<vlxl6::ILSBoxLayout> layout, copy;
    if (box->GetL6BoxLayout(&layout, 1) && layout && layout->Clone(&copy) && copy) {
      copy->AddField(field, 0);
      copy->Update();
      XPropAuto<CPropT<CL6PosStyle, XP_L6_POS>> shown(CL6PosStyle::M_LAYOUT);
      shown.layout = static_cast<vlx::XObj*>(copy.get());
      m_project->ExecuteCommand(XCommand(&shown, box));
    }
  }
  // A text field whose values link to a target.
  void LinkField(XChPosition* box, const char16_t* name, const char16_t* text, const char16_t* target) {
    XPtr<XChFieldDef> field = ShownField(box, name, efsGeneral);
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_HYPERLINKED);
    style.flags = CFieldDefStyle::F_HYPERLINKED;
    m_project->ExecuteCommand(XCommand(&style, field.get()));
    XVariant value;
    value.SetString(text);
    SetValue(box, field.get(), value);
    XPtr<XChField> shown;
    XPtr<XChFieldVal> fieldValue;
    if (!box->GetField(field->GetId(), &shown) || !shown || !shown->GetFieldVal(&fieldValue) || !fieldValue) return;
    XPropAuto<CPropT<CFieldValStyle, XP_FIELD_VAL>> link(CFieldValStyle::M_VALUE);
    link.value.SetString(target);
    m_project->ExecuteCommand(XCommand(&link, fieldValue.get()));
  }
  // The box's layout shows the field's label.
  void ShowLabel(XChPosition* box, XChFieldDef* field) {
    XPtr<vlxl6::ILSBoxLayout> layout, copy;
    if (!box->GetL6BoxLayout(&layout, 1) || !layout || !layout->Clone(&copy) || !copy) return;
    ZT4::ForEachFieldItem(copy.get(), [&](vlxl6::ILSItem* item, XChFieldDef* shown) {
      if (shown->GetId() != field->GetId()) return;
      CL6ItemStyle style(CL6ItemStyle::M_LABEL_SHOWN);
      style.itemFlags = CL6ItemStyle::F_LABEL_SHOWN;
      item->SetStyle(&style);
    });
    copy->Update();
    XPropAuto<CPropT<CL6PosStyle, XP_L6_POS>> shown(CL6PosStyle::M_LAYOUT);
    shown.layout = static_cast<vlx::XObj*>(copy.get());
    m_project->ExecuteCommand(XCommand(&shown, box));
  }
  template <class Style, EXProperty Kind>
  void StyleField(XChPosition* box, LONG fieldDef, const Style& style) {
    XPtr<XChField> field;
    XPropAuto<CPropT<Style, Kind>> property(0);
    static_cast<Style&>(property) = style;
    if (box->GetField(fieldDef, &field) && field) m_project->ExecuteCommand(XCommand(&property, field.get()));
  }
  void SetValue(XChPosition* box, XChFieldDef* fieldDef, const XVariant& value) {
    XPtr<XChField> field;
    if (!box->GetField(fieldDef->GetId(), &field) || !field) return;
    XCommand command(5, nullptr, field.get());
    command.value = value;
    m_project->ExecuteCommand(command);
  }
  // An auxiliary line from the right edge of one box to the left edge of another.
  void AuxLine(XChPosition* from, XChPosition* to) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    XPtr<XChAuxLine> line;
    XPtr<XChRecord> one, two;
    m_project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    from->GetRecord(&one);
    to->GetRecord(&two);
    m_project->BeginUpdate(0, 0, true);
    chart->CreateAuxLine(&line);
    XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>> style(0xF81);
    const double course[3] = {0.25, 0.5, 0};
    style.displacement.SetArray(3, course);
    style.edgeOne = EDGE_RIGHT;
    style.edgeTwo = EDGE_BOTTOM;
    style.positionOne = one.get();
    style.positionTwo = two.get();
    if (line) m_project->ExecuteCommand(XCommand(&style, line.get()));
    m_project->EndUpdate(0, false);
  }
  XVariant Picture(const BYTE* bytes, DWORD size) {
    XPtr<vlxpu::IPUPicture> picture;
    m_project->CreatePictureFromData(&picture, 4, size, bytes, 0);
    XVariant value;
    value.SetObject(picture.get());
    return value;
  }
  XVariant Picture(const char16_t* location, LONG kind) {
    XPtr<vlxpu::IPUPicture> picture;
    m_project->CreatePictureFromFile(&picture, location, kind);
    XVariant value;
    value.SetObject(picture.get());
    return value;
  }
  void SetShape(vlx::XObj* box, EBoxShape shape, COLORREF fill) {
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> style(CBoxStyle::M_SHAPE | CBoxStyle::M_BACKGROUND);
    style.shape = shape;
    style.background.SetStyle(CBackground::STYLE_SIMPLE);
    style.background.color = fill;
    m_project->ExecuteCommand(XCommand(&style, box));
  }
  void SetTexture(XChPosition* box, const XVariant& picture) {
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> style(CBoxStyle::M_BACKGROUND);
    style.background.SetStyle(CBackground::STYLE_TEXTURE);
    style.background.picture = dynamic_cast<vlxpu::IPUPicture*>(picture.GetObject());
    style.background.imageFlags = 0x21E;
    style.background.color = CBackground::kNoColor;  // a texture has no colour of its own
    m_project->ExecuteCommand(XCommand(&style, box));
  }
  // The box's children become its co-managers.
  void CoManagers(XChPosition* box) {
    XPropAuto<CPropT<CBranchLayout, XP_BRANCH_LAYOUT>> arrangement(CBranchLayout::M_STYLE);
    arrangement.style = 20;
    m_project->ExecuteCommand(XCommand(&arrangement, box));
  }
  // A header or footer built as the engine's rich text: the plain text with its fields at positions.
  XPtr<XChSubChart> MainSubChart() {
    XPtr<XChSubChart> subChart;
    m_project->GetFirstSubChart(&subChart);
    return subChart;
  }
  void Title(XChSubChart* subChart, LONG number, const char16_t* plain, std::initializer_list<std::pair<int, int>> fields,
             LONG height, BYTE charset = 0) {
    XPtr<XChSubTitle> subTitle;
    if (!subChart->GetSubTitle(number, &subTitle) || !subTitle) return;
    XPropAuto<CPropT<CTextStyle, XP_TEXT>> style(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_CHAR_SET |
                                                 CTextStyle::M_ALIGN);
    style.SetFaceName(u"Arial");
    style.font.lfHeight = height;
    style.font.lfCharSet = charset;
    style.align = 24;
    m_project->ExecuteCommand(XCommand(&style, subTitle.get()));
    subTitle->GetTextStyle(style);
    XRichText* service = m_project->GetIFHolder()->getRichText();
    service->SetTextW(plain, style);
    for (auto field = std::rbegin(fields); field != std::rend(fields); ++field)
      service->InsertTag(field->first, static_cast<EAutoTextTag>(field->second));
    std::u16string rich;
    service->GetRichTextAndRelease(style, rich);
    m_project->ExecuteCommand(XCommand(rich.c_str(), subTitle.get()));
  }
  // Margins, pages, paper and centring of every sub-chart, and the centring of this one.
  void PageSettings(XChSubChart* subChart) {
    XPropAuto<CPropT<CSubChartStyle, XP_SUBCHART>> page(
        CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY | CSubChartStyle::M_MARGINS |
        CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PAGE_OVERLAP |
        CSubChartStyle::M_PAGE_ACROSS | CSubChartStyle::M_PAGE_DOWN);
    page.pageFlags = CSubChartStyle::F_CENTER_VERTICALLY;
    page.margins = {0.5, 0.75, 0.5, 1.25};
    page.paperSize = 9;
    page.orientation = 2;
    page.pageOverlap = 0.125;
    page.pageAcross = 3;
    page.pageDown = 2;
    m_project->ExecuteCommand(XCommand(&page, subChart));
  }
  // A drawing of the type on the chart, or anchored to a box; a line with its course, a picture
  // stretched to its rectangle.
  XPtr<XChDrawing> Drawing(int32_t type, CDoubleRect rect, XChPosition* anchor = nullptr, int32_t direction = 0) {
    XPtr<XChSubChart> subChart = MainSubChart();
    XPtr<XChart> chart;
    subChart->GetChart(&chart);
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, nullptr, 0);
    XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | 0xF0);
    style.drawingType = type;
    style.binding = anchor ? BIND_BOX : BIND_NOTHING;
    style.anchor = static_cast<vlx::XObj*>(anchor);
    style.rect = rect;
    m_project->ExecuteCommand(XCommand(&style, drawing.get()));
    if (direction) {
      XPropAuto<CPropT<CLineStyle, XP_LINE>> line(CLineStyle::M_DIRECTION | CLineStyle::M_WIDTH);
      line.direction = direction;
      line.width = 2.0 / 72;
      m_project->ExecuteCommand(XCommand(&line, drawing.get()));
    }
    if (type == 6) {
      XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>> image(CZtImageStyle::M_KEEP_ASPECT_RATIO);
      image.keepAspectRatio = 0;
      m_project->ExecuteCommand(XCommand(&image, drawing.get()));
    }
    return drawing;
  }
  void DrawingText(XChDrawing* drawing, const char16_t* plain, BYTE charset = 0) {
    XPropAuto<CPropT<CTextStyle, XP_TEXT>> style(0);
    drawing->GetTextStyle(style);
    style.font.lfCharSet = charset;
    XRichText* service = m_project->GetIFHolder()->getRichText();
    service->SetTextW(plain, style);
    std::u16string rich;
    service->GetRichTextAndRelease(style, rich);
    m_project->ExecuteCommand(XCommand(rich.c_str(), drawing));
  }
  void SetFlags(XChPosition* box, DWORD flags, LONG mask) {
    XPropAuto<CPropT<CPosLayout, XP_POS_LAYOUT>> layout(mask);
    layout.flags = flags;
    m_project->ExecuteCommand(XCommand(&layout, box));
  }

private:
  XProject* m_project;
};

XPtr<XProject> FixtureProject(XIFHolder* host) {
  XPtr<XProject> project = SampleProject(host);
  CChartBuilder build(project.get());
  XPtr<XChPosition> top = build.FirstBox();
  build.SetField(top.get(), 0, u"Ada Lovelace");
  build.SetField(top.get(), 1, u"Chief \u00C4rztin");
  XVariant salary, headcount;
  salary.SetMoney(static_cast<LONGLONG>(12345000));
  headcount.SetDouble(12);
  XPtr<XChFieldDef> salaryField = build.ShownField(top.get(), u"Salary", efsMoney);
  build.SetValue(top.get(), salaryField.get(), salary);
  build.ShowLabel(top.get(), salaryField.get());
  build.LinkField(top.get(), u"Home page", u"Ada's page", u"http://127.0.0.1:9/ada");
  CTextStyle red(CTextStyle::M_COLOR | CTextStyle::M_HEIGHT);
  red.color = 0x0000FF;
  red.font.lfHeight = -20;
  build.StyleField<CTextStyle, XP_TEXT>(top.get(), 1, red);
  build.SetValue(top.get(), build.ShownField(top.get(), u"Headcount", efsNumber).get(), headcount);
  // An embedded photo, and photos linked to an address and to a file; opening reads neither.
  XPtr<XChFieldDef> photo = build.ShownField(top.get(), u"Photo", efsPicture);
  const BYTE jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, ']', ']', '>', 0, 0, 0, 0, 7};
  build.SetValue(top.get(), photo.get(), build.Picture(jpeg, sizeof jpeg));
  XPtr<XChPosition> assistants = build.Group(top.get(), true);
  // A name the font's western code page cannot hold.
  build.Box(assistants.get(), u"Ivan \u0418\u0432\u0430\u043D", u"Assistant");
  XPtr<XChPosition> left = build.Box(top.get(), u"Bea", u"Research");
  XPtr<XChPosition> right = build.Box(top.get(), u"Cyd", u"Sales ]]> & <more>");
  build.Show(left.get(), photo.get());
  build.Show(right.get(), photo.get());
  build.SetValue(left.get(), photo.get(), build.Picture(u"http://127.0.0.1:9/photos/bea.jpg", 2));
  build.SetValue(right.get(), photo.get(), build.Picture(u"/nonexistent/cyd.bmp", 1));
  CZtImageStyle kept(CZtImageStyle::M_KEEP_ASPECT_RATIO);
  kept.keepAspectRatio = 1;
  build.StyleField<CZtImageStyle, XP_IMAGE>(right.get(), photo->GetId(), kept);
  build.SetShape(left.get(), SHAPE_ROUND_RECTANGLE, 0x00C0FFC0);
  build.SetShape(right.get(), SHAPE_ROUND_RECTANGLE, 0x00C0FFC0);
  XPtr<XChPosition> department = build.Group(left.get(), false);
  build.Box(department.get(), u"Dan", u"Lab");
  build.Box(department.get(), u"Eve", u"Lab");
  XPtr<XChPosition> collapsed = build.Box(right.get(), u"Fay", u"Field");
  build.SetFlags(collapsed.get(), CPosLayout::F_COLLAPSED, CPosLayout::M_COLLAPSED);
  const BYTE tile[] = {'B', 'M', 1, 2, 3, 4, 5};
  build.SetTexture(build.Box(collapsed.get(), u"Gil", u"").get(), build.Picture(tile, sizeof tile));
  build.AuxLine(left.get(), collapsed.get());
  // Co-managers: one keeps the box it had before, and a box added below one of them is shared.
  XPtr<XChPosition> head = build.Box(top.get(), u"Hal", u"Board");
  XPtr<XChPosition> coManager = build.Box(head.get(), u"Ida", u"Board");
  build.Box(coManager.get(), u"Kit", u"Staff");
  build.Box(head.get(), u"Jon", u"Board");
  build.CoManagers(head.get());
  build.Box(coManager.get(), u"Lou", u"Shared");
  // A sub-chart break that takes two levels below it.
  XPtr<XChPosition> branch = build.Box(top.get(), u"Kim", u"Branch");
  build.Box(build.Box(branch.get(), u"Lee", u"Office").get(), u"Mo", u"Desk");
  XPtr<XChSubChart> opened;
  branch->CreateSubChart(&opened, false);
  // A sub-chart's title in Cyrillic, and the name it gives the sub-chart on reading.
  build.Title(opened.get(), 0, u"Branch \u041E\u0442\u0434\u0435\u043B\nNorth", {}, -14, 204);
  project->ExecuteCommand(XCommand(u"Branch \u041E\u0442\u0434\u0435\u043B North", opened.get()));
  // Six titles with field codes; the centre footer in Cyrillic.
  const XPtr<XChSubChart> main = build.MainSubChart();
  build.PageSettings(main.get());
  build.Title(main.get(), 1, u"Page  of ", {{5, 0}, {9, 1}}, -12);
  build.Title(main.get(), 2, u"Chart of ", {{9, 8}}, -16);
  build.Title(main.get(), 3, u"Printed  at ", {{8, 2}, {12, 6}}, -10);
  build.Title(main.get(), 4, u"By  ()", {{3, 9}, {5, 10}}, -8);
  build.Title(main.get(), 5, u"\u041E\u0442\u0434\u0435\u043B &[Pageno]", {}, -8, 204);
  build.Title(main.get(), 6, u"Saved \nfrom ", {{6, 4}, {12, 7}}, -8);
  // Free objects of each kind, on the chart and anchored to boxes, one below the break.
  build.SetShape(build.Drawing(2, {0.5, 0.5, 2, 1}).get(), SHAPE_ROUND_RECTANGLE, 0x00FFE0C0);
  build.DrawingText(build.Drawing(4, {3, 0.25, 5, 0.75}).get(), u"Draft \u041E\u0442\u0434\u0435\u043B\nfor review", 204);
  build.Drawing(1, {0.5, 3, 4, 3}, nullptr, 4);
  build.Drawing(1, {6, 1, 6, 3}, nullptr, 5);
  build.Drawing(1, {1, 1, 2, 2}, left.get(), 2);
  const BYTE logo[] = {'B', 'M', 9, 8, 7};
  XPtr<XChDrawing> picture = build.Drawing(6, {7, 0.5, 8, 1.5});
  project->ExecuteCommand(XCommand(5, build.Picture(logo, sizeof logo).GetObject(), picture.get()));
  build.DrawingText(build.Drawing(4, {0, 0, 1, 0.5}, branch.get()).get(), u"Opened below");
  return project;
}

// The independent reader: xmllint against the schema the build installs.
bool ValidatesWithXmllint(const std::string& document) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("markup-" + std::to_string(getpid()) + ".ztml");
  std::ofstream(path, std::ios::binary) << document;
  const std::string command = "xmllint --noout --nonet --schema '" + ZT4::SchemaPath(ZT4::DefaultSchemaFolder()) +
                              "' '" + path.string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  std::filesystem::remove(path);
  return status == 0;
}

class MarkupRoundTrip : public ::testing::TestWithParam<bool> {
protected:
  CRichTextHost host;
};

TEST_P(MarkupRoundTrip, WritesValidatesReadsAndWritesTheSame) {
  XPtr<XProject> project = GetParam() ? FixtureProject(&host) : SampleProject(&host);
  int saved = -1;
  const std::string document = SaveMarkup(project.get(), saved);
  ASSERT_EQ(saved, 0);
  EXPECT_TRUE(ValidatesWithXmllint(document));
  XPtr<XProject> opened;
  ASSERT_EQ(OpenMarkup(document, &host, &opened), 0);
  EXPECT_EQ(DumpChart(opened.get()), DumpChart(project.get()));
  EXPECT_EQ(DumpSubCharts(opened.get()), DumpSubCharts(project.get()));
  if (GetParam())
    for (const char* kept : {"picture 3  format 4 bytes 12", "picture 2 http://127.0.0.1:9/photos/bea.jpg",
                             "picture 1 /nonexistent/cyd.bmp", "=Ada's page -> http://127.0.0.1:9/ada (", "(-12 0 label)"})
      EXPECT_NE(DumpChart(opened.get()).find(kept), std::string::npos) << kept;
  int again = -1;
  EXPECT_EQ(SaveMarkup(opened.get(), again), document);
  EXPECT_EQ(again, 0);
}

INSTANTIATE_TEST_SUITE_P(Projects, MarkupRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Fixture") : std::string("Sample"); });

}  // namespace

namespace {

TEST(MarkupProjectFiles, OpenAndSaveThroughTheFileLayer) {
  RegisterMarkup();
  CRichTextHost host;
  XPtr<XProject> project = FixtureProject(&host);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / ("markup-file-" + std::to_string(getpid()) + ".ztml");
  const CString file = FromUtf8(path.string());
  ASSERT_EQ(XSaveProjectFile(project.get(), file.GetString(), eflByExtension, true), 0);
  CProjectFileInfo info;
  EXPECT_EQ(XGetProjectFileInfo(&info, file.GetString(), 0xFF), 0);
  EXPECT_EQ(info.fileType, eflMarkup);
  XPtr<XProject> opened;
  ASSERT_EQ(XOpenProjectFile(&opened, &host, file.GetString(), eflAny, ettNone), 0);
  EXPECT_EQ(DumpChart(opened.get()), DumpChart(project.get()));
  EXPECT_EQ(XGetFileType(opened.get(), nullptr), eflMarkup);
  std::filesystem::remove(path);
}

}  // namespace

namespace {

// A linked photo's relative local path names a file beside the document opened from a file; a
// document from a stream, and other paths, keep the location as written.
TEST(MarkupProjectFiles, RelativePhotoPathsResolveAgainstTheDocumentsFolder) {
  RegisterMarkup();
  std::stringstream written;
  written << std::ifstream("fuzz/corpus/MarkupReadFuzz/fixture.ztml", std::ios::binary).rdbuf();
  const std::string fixture = written.str(), linked = "url=\"/nonexistent/cyd.bmp\"";
  ASSERT_NE(fixture.find(linked), std::string::npos);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("markup-folder-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "chart.ztml";
  struct Case {
    std::string location, fromFile;
  } cases[] = {
      {"photos/cyd.bmp", (folder / "photos/cyd.bmp").string()},
      {"/srv/cyd.bmp", "/srv/cyd.bmp"},
      {"C:\\photos\\cyd.bmp", "C:\\photos\\cyd.bmp"},
      {"\\\\server\\cyd.bmp", "\\\\server\\cyd.bmp"},
  };
  CNullHost host;
  for (const Case& c : cases) {
    std::string document = fixture;
    document.replace(document.find(linked), linked.size(), "url=\"" + c.location + "\"");
    std::ofstream(file, std::ios::binary) << document;
    XPtr<XProject> opened, streamed;
    ASSERT_EQ(XOpenProjectFile(&opened, &host, FromUtf8(file.string()).GetString(), eflAny, ettNone), 0) << c.location;
    EXPECT_NE(DumpChart(opened.get()).find("picture 1 " + c.fromFile + " "), std::string::npos) << c.location;
    ASSERT_EQ(OpenMarkup(document, &host, &streamed), 0) << c.location;
    EXPECT_NE(DumpChart(streamed.get()).find("picture 1 " + c.location + " "), std::string::npos) << c.location;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
