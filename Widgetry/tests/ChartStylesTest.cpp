// The chart-style menu's items: which style each command stands for, how a cell and its row are
// drawn, and the sizes the items ask for.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "Widgetry/CellPopup.h"
#include "pickers/chartstyles/ChartStyles.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MenuBarKit.h"

namespace {

QRgb Rgb(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

class ChartStylesTest : public ::testing::Test {
protected:
  std::unique_ptr<IChartStyleHelper> helper{g_fnCreateIChartStyleHelper(nullptr, 600, 622, 630)};

  // The item drawn into a white picture at (0, 0, 40, 40).
  QImage Drawn(UINT command, UINT state) {
    QImage image(160, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      DRAWITEMSTRUCT item{ODT_MENU, 0, command, ODA_DRAWENTIRE, state, nullptr, &dc, {0, 0, 40, 40}, 0};
      helper->DrawItem(&item);
    }
    return image;
  }
};

TEST_F(ChartStylesTest, EachCommandStandsForItsStyle) {
  struct Case {
    UINT command;
    int style;
    const char16_t* name;
  };
  for (const Case& c : {Case{599, -1, u""}, {600, 0, u"Tree"}, {601, 2, u"Tree Left"}, {621, 24, u"One Column Edge Left"},
                        {622, 53, u"Assistant1"}, {629, 245, u"Assistant8"}, {630, 20, u"Co-Manager Styles"},
                        {631, 22, u"Advanced Styles"}, {632, -1, u"Chart Styles:"}, {639, -1, u""}}) {
    int style = 99;
    CString name;
    EXPECT_EQ(helper->GetItemStyle(style, c.command, &name), c.style >= 0) << c.command;
    EXPECT_EQ(style, c.style) << c.command;
    EXPECT_EQ(name.str(), c.name) << c.command;
  }
}

// The last branch style fills the rest of its row; a checked cell frames its picture.
TEST_F(ChartStylesTest, CellsAreDrawnInTheirStateAndTheLastBranchStyleEndsItsRow) {
  const QRgb background = Rgb(CellPopupTint());
  const QImage last = Drawn(621, 0);
  EXPECT_EQ(last.pixel(45, 20), background);
  EXPECT_EQ(last.pixel(40 + 2 * 40 + 9, 20), background);
  EXPECT_EQ(last.pixel(40 + 2 * 40 + 10, 20), qRgb(255, 255, 255));
  EXPECT_EQ(Drawn(620, 0).pixel(45, 20), background);  // one before it: only its own margin
  EXPECT_EQ(Drawn(620, 0).pixel(60, 20), qRgb(255, 255, 255));

  const QImage checked = Drawn(600, ODS_CHECKED);
  EXPECT_EQ(checked.pixel(2, 20), Rgb(RGB(8, 36, 107)));
  EXPECT_EQ(checked.pixel(4, 36), Rgb(RGB(214, 215, 222)));
  bool picture = false;
  for (int y = 3; y < 36 && !picture; ++y)
    for (int x = 4; x < 36 && !picture; ++x) picture = checked.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_TRUE(picture);
  EXPECT_EQ(Drawn(600, 0).pixel(2, 20), background);  // neither selected nor checked: no frame
}

TEST_F(ChartStylesTest, ItemsAskForACellOrAHeaderRow) {
  QImage image(10, 10, QImage::Format_RGB32);
  CPainterDevice device(&image, 96, 96);
  CDC dc(&device);
  auto measure = [&](UINT command) {
    MEASUREITEMSTRUCT item{ODT_MENU, 0, command, 0, 0, 0};
    helper->MeasureItem(&item, &dc);
    return std::pair<int, int>(int(item.itemWidth), int(item.itemHeight));
  };
  const auto cell = measure(600);
  EXPECT_GE(cell.first, 34);
  EXPECT_GE(cell.second, 34);
  EXPECT_EQ(measure(629), cell);
  const auto header = measure(632);
  EXPECT_EQ(header.first, 0);
  EXPECT_LT(header.second, cell.second);
  EXPECT_EQ(measure(638), std::make_pair(0, cell.second));  // the filler
}

}  // namespace
