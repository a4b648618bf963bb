// Projects made through the engine's commands, written as markup, validated by an independent
// reader, read back into the same chart and written again to the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChartBuilder.h"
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
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFormulaStyle.h"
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
  // A date in a format of its own.
  XPtr<XChFieldDef> born = build.ShownField(top.get(), u"Born", efsDate);
  XPropAuto<CPropT<CDateTimeStyle, XP_DATE_TIME>> dateFormat(CDateTimeStyle::M_DATE_TIME_FORMAT);
  dateFormat.dateTimeFormat.SetString(u"dd.MM.yyyy");
  project->ExecuteCommand(XCommand(&dateFormat, born.get()));
  XVariant birthday;
  birthday.Reset(XVariant::kDate);
  birthday.SetDouble(5821);
  build.SetValue(top.get(), born.get(), birthday);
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
  project->ExecuteCommand(XCommand(kAssignCode, build.Picture(logo, sizeof logo).GetObject(), picture.get()));
  build.DrawingText(build.Drawing(4, {0, 0, 1, 0.5}, branch.get()).get(), u"Opened below");
  // An amount field that counts the boxes below each box.
  XPtr<XChFieldDef> boxes = build.ShownField(top.get(), u"Boxes", efsNumber);
  XPropAuto<CPropT<CFormulaStyle, XP_FORMULA>> count(CFormulaStyle::M_FUNCTION);
  count.function = ef6Cnt;
  count.range = ef6RangeSub;
  project->ExecuteCommand(XCommand(&count, boxes.get()));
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
