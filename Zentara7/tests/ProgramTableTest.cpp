// The Table tool and a table edited in place in the program on a virtual X display
// (tests/programs/TableRun.cpp, which tells each check that fails): the chart it saves afterwards,
// reread with the engine, holds a table 2.8 by 0.6 inches whose first cell says "Budget" and
// whose second column gave the first all but the least width the grid leaves (the run checks that
// width to the pixel), the table still as wide as before.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "NullHost.h"
#include "ProgramRun.h"
#include "SavedChart.h"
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

TEST(ProgramTableTest, OnAVirtualDisplayATableIsMadeTypedIntoAndItsBorderDragged) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment("table");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_TABLE_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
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
