// The Legend and Table tools in the program on a virtual X display (tests/programs/
// LegendTableRun.cpp, which tells each check that fails). The legend made with the tool prints
// "Managers" beside a green key; the Conditional Formats tab links a new entry, and Cancel leaves
// the legend as it was; Clear on a picked key deletes it. The table the tool makes and edits in place: the chart saved afterwards,
// reread with the engine, holds a table 2.8 by 0.6 inches whose first cell says "Budget" and
// whose second column gave the first all but the least width the grid leaves (the run checks that
// width to the pixel), the table still as wide as before.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <QColor>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "NullHost.h"
#include "PrintedPixels.h"
#include "ProgramRun.h"
#include "SavedChart.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "vlx/XChDesign.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XVariant.h"

namespace {

namespace fs = std::filesystem;

// The last table of the chart's main sub-chart; null without one.
XPtr<XChDrawing> LastTable(XChart* chart) {
  XPtr<XChSubChart> main;
  XPtr<XIterator> drawings;
  XPtr<XChDrawing> found;
  if (chart && chart->GetMainSubChart(&main) && main) main->EnumChartDrawings(&drawings);
  for (XPtr<vlx::XObj> next; drawings && drawings->GetNext(&next);)
    if (auto* drawing = dynamic_cast<XChDrawing*>(next.get()); drawing && drawing->GetTable()) found = XPtr<XChDrawing>(drawing);
  return found;
}

// The run of the scenario over a copy of the sample; false when the display's tools are missing.
bool RunScenario(program::CProgramFolders& folders, const std::string& scenario) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) return false;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment(scenario);
  env["ZT_LEGENDTABLE_SCENARIO"] = scenario;
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_LEGENDTABLE_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  return true;
}

std::string PrintedText(const program::CProgramFolders& folders, const fs::path& chart) {
  const fs::path pdf = fs::path(chart).replace_extension(".pdf");
  if (!fs::exists(pdf)) folders.Run({"-pt", chart.string(), "ZT", "ZT", "FILE:" + pdf.string()});
  std::string text;
  if (FILE* pipe = ::popen(("pdftotext '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

TEST(ProgramLegendTableTest, OnAVirtualDisplayTheLegendToolMakesALegendThatPrintsItsGreenKey) {
  if (!fs::exists("/usr/bin/pdftoppm") || !fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "no poppler-utils";
  program::CProgramFolders folders;
  if (!RunScenario(folders, "legend")) GTEST_SKIP() << "no xvfb-run or xdotool";
  const fs::path legend = folders.Root() / "sample.ztx";
  ASSERT_TRUE(fs::exists(legend));
  const auto green = [](QRgb p) { return std::abs(qRed(p)) <= 30 && std::abs(qGreen(p) - 200) <= 30 && qBlue(p) <= 30; };
  const fs::path original = folders.Root() / "original.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", original);
  const int before = PrintedPixels(folders, original, green), after = PrintedPixels(folders, legend, green);
  EXPECT_GT(after, before + 20) << "the new key prints green";
  EXPECT_NE(PrintedText(folders, legend).find("Managers"), std::string::npos);
  EXPECT_EQ(PrintedText(folders, original).find("Managers"), std::string::npos) << "the sample has no Managers of its own";
}

// The entries of the chart's legends as the file holds them: each one's text and link.
std::vector<std::string> LegendEntries(const fs::path& file) {
  CNullHost host;
  CSavedChart chart(host, file);
  std::vector<std::string> found;
  XPtr<XChSubChart> main;
  XPtr<XIterator> drawings;
  if (!chart.Opened() || !chart.Chart()->GetMainSubChart(&main) || !main) return {"unreadable"};
  main->EnumChartDrawings(&drawings);
  for (XPtr<vlx::XObj> next; drawings && drawings->GetNext(&next);)
    if (auto* drawing = dynamic_cast<XChDrawing*>(next.get()); drawing && drawing->GetLegend()) {
      XPtr<XIterator> entries;
      drawing->GetLegend()->EnumItems(&entries);
      for (XPtr<vlx::XObj> item; entries && entries->GetNext(&item);)
        if (auto* entry = dynamic_cast<XChDrawingLegendItem*>(item.get())) {
          XVariant text;
          entry->GetDisplayText(text);
          CDrawingLegendItemStyle link(CDrawingLegendItemStyle::kAllMembers);
          entry->GetLegendItemStyle(link);
          found.push_back(ToUtf8(CString(text.GetText()).str()) + (link.entrySource ? " linked " : " ") +
                          std::to_string(link.entryParts));
        }
    }
  return found;
}

TEST(ProgramLegendTableTest, OnAVirtualDisplayTheFormatsTabLinksANewEntryAndCancelChangesNothing) {
  program::CProgramFolders folders;
  if (!RunScenario(folders, "formats")) GTEST_SKIP() << "no xvfb-run or xdotool";
  const fs::path opened = folders.Root() / "opened.ztx", cancelled = folders.Root() / "cancelled.ztx",
                 linked = folders.Root() / "linked.ztx";
  ASSERT_TRUE(fs::exists(opened) && fs::exists(cancelled) && fs::exists(linked));
  // The saved picture of the chart differs with what the window showed; the legend may not.
  EXPECT_EQ(LegendEntries(cancelled), LegendEntries(opened)) << "Cancel after adding an entry";
  CNullHost host;
  CSavedChart chart(host, linked);
  ASSERT_TRUE(chart.Opened());
  XPtr<XChClamping> formats;
  XPtr<XIterator> rules;
  XPtr<vlx::XObj> format;
  ASSERT_TRUE(chart.Chart()->GetClamping(&formats) && formats);
  formats->EnumItems(&rules);
  ASSERT_TRUE(rules && rules->GetNext(&format) && format);
  XPtr<XChDrawingLegendItem> last;
  XPtr<XChSubChart> main;
  XPtr<XIterator> drawings;
  ASSERT_TRUE(chart.Chart()->GetMainSubChart(&main) && main);
  main->EnumChartDrawings(&drawings);
  for (XPtr<vlx::XObj> next; drawings && drawings->GetNext(&next);)
    if (auto* drawing = dynamic_cast<XChDrawing*>(next.get()); drawing && drawing->GetLegend()) {
      XPtr<XIterator> entries;
      drawing->GetLegend()->EnumItems(&entries);
      for (XPtr<vlx::XObj> entry; entries && entries->GetNext(&entry);) last = XPtr<XChDrawingLegendItem>(entry.get());
    }
  ASSERT_TRUE(last);
  CDrawingLegendItemStyle link(CDrawingLegendItemStyle::kAllMembers);
  ASSERT_TRUE(last->GetLegendItemStyle(link));
  EXPECT_EQ(link.entrySource.get(), format.get()) << "the new entry links the chart's format";
  EXPECT_TRUE(link.entryParts & 0x4000) << "and takes its name";
}

// The run checks the keys it picks and deletes; it only has to end well.
TEST(ProgramLegendTableTest, OnAVirtualDisplayClearOnAMiddleKeyDeletesItAndPicksTheNext) {
  program::CProgramFolders folders;
  if (!RunScenario(folders, "keys")) GTEST_SKIP() << "no xvfb-run or xdotool";
}

TEST(ProgramLegendTableTest, OnAVirtualDisplayATableIsMadeTypedIntoAndItsBorderDragged) {
  program::CProgramFolders folders;
  if (!RunScenario(folders, "table")) GTEST_SKIP() << "no xvfb-run or xdotool";
  const fs::path saved = folders.Root() / "table.ztx";
  ASSERT_TRUE(fs::exists(saved));

  CNullHost host;
  CSavedChart chart(host, saved);
  ASSERT_TRUE(chart.Opened());
  const XPtr<XChDrawing> table = LastTable(chart.Chart().get());
  ASSERT_TRUE(table);
  CDrawingStyle place(CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  ASSERT_TRUE(table->GetDrawingStyle(place));
  EXPECT_NEAR(place.rect.right - place.rect.left, 2.8, 0.02) << "four columns of 0.7 inch, the drag kept the width";
  EXPECT_NEAR(place.rect.bottom - place.rect.top, 0.6, 0.02);
  CDrawingTableStyle sizes(CDrawingTableStyle::kAllMembers);
  ASSERT_TRUE(table->GetTable()->GetTableStyle(sizes));
  EXPECT_EQ(sizes.columnCount, 4);
  EXPECT_EQ(sizes.rowCount, 2);
  // The sizes come back from the grid's pixels at the view's zoom: a pixel or so apart.
  EXPECT_NEAR(sizes.GetColumnWidth(0) + sizes.GetColumnWidth(1), 1.4, 0.05) << "the first took what the second gave";
  EXPECT_LT(sizes.GetColumnWidth(1), 0.3) << "the second column is as narrow as the grid lets it be";
  EXPECT_NEAR(sizes.GetColumnWidth(2), 0.7, 0.05);
  EXPECT_NEAR(sizes.GetColumnWidth(3), 0.7, 0.05);
  XPtr<XChDrawingTableItem> cell;
  ASSERT_TRUE(table->GetTable()->GetItem(0, 0, &cell) && cell);
  XVariant text;
  cell->GetText(text, false);
  EXPECT_EQ(CString(text.GetText()), CString(u"Budget"));
}

}  // namespace
