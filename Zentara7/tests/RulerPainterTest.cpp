// The ruler painter on the sample's chart, painted into a picture: how many marks it draws, how
// many reach which length, and the numbered lines, for inches and centimetres at several scales.
#include <QImage>

#include "ChartWindowFixture.h"
#include "frame/RulerPainter.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"

namespace chartwin {
namespace {

class RulerPainterTest : public ChartWindowTest {};

// The dark pixels of a row of the picture.
int DarkIn(const QImage& image, int row) {
  int dark = 0;
  for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, row)) < 100 ? 1 : 0;
  return dark;
}

TEST_F(RulerPainterTest, TicksSubdivideWhileTheyStayApart) {
  CZentaraView* view = Open();
  CZTChart* chart = view->GetZTChart();
  ASSERT_TRUE(chart);
  struct Case {
    bool inches;
    double pixelsPerUnit;
    int step;
    double last;
    int marks;     // every tick and numbered line
    int longOnes;  // those of length 11 and the numbered lines
    int labels;
  };
  const Case cases[] = {
      // One centimetre 6 pixels wide: numbered lines only.
      {false, 6, 1, 20, 21, 21, 21},
      // 40 pixels: halves, then the halves in fifths (millimetres).
      {false, 40, 1, 4, 41, 9, 5},
      // Steps of five split into five, each centimetre of 5 pixels not split further.
      {false, 5, 5, 10, 11, 11, 3},
      // An inch of 96 pixels down to eighths.
      {true, 96, 1, 1, 17, 3, 2},
  };
  for (const Case& test : cases) {
    QImage image(400, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      CRulerPainter painter(&dc, chart);
      painter.SetHorizontal(true);
      painter.SetInches(test.inches);
      painter.SetClientRect(CRect(0, 0, 400, 40));
      painter.SetZoom(1);
      painter.UpdatePixelsPerUnit();
      painter.SetZoom(test.pixelsPerUnit / painter.GetPixelsPerUnit());
      painter.UpdatePixelsPerUnit();
      ASSERT_NEAR(painter.GetPixelsPerUnit(), test.pixelsPerUnit, 1e-9);
      // The unit 0 lands 10 pixels into the ruler.
      painter.SetViewOrigin(10 - int(std::lround(painter.UnitToDevice(0))));
      painter.SetLabelStep(test.step);
      painter.SetRange(test.last, 0);
      EXPECT_EQ(painter.GetFirst(), 0);
      EXPECT_EQ(painter.GetLast(), test.last);
      painter.Paint();
    }
    const std::string name = std::string(test.inches ? "in " : "cm ") + std::to_string(test.pixelsPerUnit);
    EXPECT_EQ(DarkIn(image, 38), test.marks) << name;
    EXPECT_EQ(DarkIn(image, 29), test.longOnes) << name;
    EXPECT_EQ(DarkIn(image, 20), test.labels) << name;
  }
}

TEST_F(RulerPainterTest, UnitsAndDevicePositionsConvertBothWays) {
  CZentaraView* view = Open();
  CRulerPainter painter(nullptr, view->GetZTChart());
  for (bool inches : {true, false}) {
    painter.SetInches(inches);
    painter.SetZoom(0.75);
    for (double value : {-3.0, 0.0, 2.5, 17.0}) EXPECT_NEAR(painter.DeviceToUnit(painter.UnitToDevice(value)), value, 1e-9);
  }
  painter.UpdatePixelsPerUnit();
  const double centimetre = painter.GetPixelsPerUnit();
  painter.SetInches(true);
  painter.UpdatePixelsPerUnit();
  EXPECT_NEAR(painter.GetPixelsPerUnit(), centimetre * 2.54, 1e-9);
  const std::tuple<double, bool, int> steps[] = {{0.1, true, 4},  {0.25, true, 2}, {1, true, 1},  {0.1, false, 10},
                                                 {0.2, false, 5}, {0.5, false, 2}, {0.6, false, 1}};
  for (auto [zoom, inches, step] : steps) EXPECT_EQ(CRulerPainter::LabelStepFor(zoom, inches), step) << zoom;
}

}  // namespace
}  // namespace chartwin
