// The Field Borders button in the program on a virtual X display (tests/programs/BorderRun.cpp,
// which tells each check that fails): Outside Border taken from the popup with the keys puts a
// dark line on all four edges of the printed field, and the chart saved after Ctrl+Z prints as it
// did before (two saves of one chart differ in their stamps, so the bytes are not compared).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The first printed page in grey at two pixels a point.
QImage Page(const fs::path& pdf) {
  const std::string out = pdf.string() + "-page";
  const std::string command = "pdftoppm -gray -png -r 144 -singlefile -f 1 -l 1 '" + pdf.string() + "' '" + out + "'";
  if (std::system(command.c_str()) != 0) return QImage();
  return QImage(QString::fromStdString(out + ".png"));
}

// Of the pixels from `from` to `to` (one row or one column), how many in a hundred are dark.
int DarkShare(const QImage& page, QPoint from, QPoint to) {
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  int dark = 0;
  for (int i = 0; i <= steps; ++i) {
    const QPoint at = from + (to - from) * i / std::max(steps, 1);
    // A line may fall on either of two pixels.
    bool inked = false;
    for (int d = -1; d <= 1 && !inked; ++d) {
      const QPoint near = from.y() == to.y() ? at + QPoint(0, d) : at + QPoint(d, 0);
      inked = page.valid(near) && qGray(page.pixel(near)) < 110;
    }
    dark += inked;
  }
  return dark * 100 / (steps + 1);
}

TEST(ProgramBorderTest, OnAVirtualDisplayOutsideBorderFramesThePrintedField) {
  const fs::path xvfb = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfb) || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  program::CProgramFolders folders;
  const fs::path project = folders.Root() / "sample.ztx";
  fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  auto env = folders.VirtualDisplayEnvironment("border");
  const program::Outcome run =
      folders.RunWith(xvfb.c_str(), program::VirtualDisplay({ZT_BORDER_RUN, project.string()}), env, 240);
  EXPECT_EQ(run.status, 0) << run.errors;
  const fs::path before = folders.Root() / "before.ztx", bordered = folders.Root() / "bordered.ztx",
                 undone = folders.Root() / "undone.ztx";
  ASSERT_TRUE(fs::exists(before) && fs::exists(bordered) && fs::exists(undone));

  // Printed, the charts differ only by the field's frame.
  QImage pages[3];
  const fs::path charts[3] = {before, bordered, undone};
  for (int i = 0; i < 3; ++i) {
    const fs::path pdf = folders.Root() / ("printed-" + std::to_string(i) + ".pdf");
    const program::Outcome printed = folders.Run({"-pt", charts[i].string(), "ZT", "ZT", "FILE:" + pdf.string()});
    ASSERT_EQ(printed.status, 0) << printed.errors;
    pages[i] = Page(pdf);
    ASSERT_FALSE(pages[i].isNull());
  }
  ASSERT_EQ(pages[0].size(), pages[1].size());
  EXPECT_TRUE(pages[2] == pages[0]) << "after Ctrl+Z the chart prints as before";
  QRect changed;
  for (int y = 0; y < pages[0].height(); ++y)
    for (int x = 0; x < pages[0].width(); ++x)
      if (std::abs(qGray(pages[0].pixel(x, y)) - qGray(pages[1].pixel(x, y))) > 60) changed |= QRect(x, y, 1, 1);
  ASSERT_FALSE(changed.isEmpty()) << "the border shows on paper";
  EXPECT_GT(changed.width(), 20);
  EXPECT_GT(changed.height(), 8);
  EXPECT_LT(changed.width(), pages[0].width() / 3) << "one field, not the chart, changed";
  const QImage& page = pages[1];
  const struct {
    const char* edge;
    QPoint from, to;
  } edges[] = {
      {"top", changed.topLeft(), changed.topRight()},
      {"bottom", changed.bottomLeft(), changed.bottomRight()},
      {"left", changed.topLeft(), changed.bottomLeft()},
      {"right", changed.topRight(), changed.bottomRight()},
  };
  // An edge the field shares with its box's frame was dark before; the others are new.
  int darkBefore = 0;
  for (const auto& edge : edges) {
    EXPECT_GE(DarkShare(page, edge.from, edge.to), 90) << edge.edge;
    darkBefore += DarkShare(pages[0], edge.from, edge.to) >= 90;
  }
  EXPECT_LT(darkBefore, 4);
}

}  // namespace
