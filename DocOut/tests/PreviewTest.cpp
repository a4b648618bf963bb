// The Word preview drawn onto an image: the first published sub-chart's page with its shadow.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>

#include "VLZtxx/records/CTextStyle.h"
#include "office/OfficeJobFake.h"
#include "office/PackageFixtures.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "preview/CWordTemplatePreview.h"
#include "vlx/IZTPreviewInterface.h"

namespace {

QImage Draw(CWordTemplatePreview* preview, CDataInterfaceHolder& holder, int width, int height) {
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(Qt::gray);
  CPainterDevice device(&canvas);
  CDC dc(&device);
  preview->DrawPublishPreview(&dc, RECT{0, 0, width, height}, &holder);
  return canvas;
}

TEST(WordPreviewTest, TheFirstSubchartsPageIsDrawnWithItsShadow) {
  COfficeJobFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};
  auto* preview = new CWordTemplatePreview();
  // Without a published sub-chart nothing is drawn.
  EXPECT_EQ(Draw(preview, holder, 300, 400).pixel(150, 200) & 0xFFFFFF, 0xA0A0A4u);
  const std::string path = (std::filesystem::temp_directory_path() / "docout-preview.emf").string();
  fixtures::WriteChart(path, RGB(0x20, 0x80, 0x40), 0);
  job.metafiles[11] = FromUtf8(path);
  job.landscape = false;
  // A wide rectangle: the page is centred, the shadow shows right of and below it.
  const RECT page = PreviewPageRect(RECT{0, 0, 1000, 400}, 612, 792);
  EXPECT_EQ(page.top, 0);
  EXPECT_EQ(page.bottom, 394);
  EXPECT_EQ((page.left + page.right) / 2, 500 - 3);
  for (int time = 0; time < 2; ++time) {  // the kept publisher draws the page again
    const QImage canvas = Draw(preview, holder, 1000, 400);
    EXPECT_EQ(canvas.pixel(page.right + 3, page.bottom + 3) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(canvas.pixel(page.left + 2, page.top + 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(page.left - 20, 200) & 0xFFFFFF, 0xA0A0A4u);
    bool chartShown = false;
    for (int y = page.top; y < page.bottom && !chartShown; ++y)
      for (int x = page.left; x < page.right && !chartShown; ++x) chartShown = (canvas.pixel(x, y) & 0xFFFFFF) == 0x208040u;
    EXPECT_TRUE(chartShown);
  }
  preview->Release();
}

TEST(WordPreviewTest, TheSubchartsTitleStandsAboveItsChartInTheTitleFont) {
  COfficeJobFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};
  const std::string path = (std::filesystem::temp_directory_path() / "docout-preview-title.emf").string();
  fixtures::WriteChart(path, RGB(0x20, 0x80, 0x40), 0);
  job.metafiles[11] = FromUtf8(path);
  job.names[11] = u"Board";
  job.landscape = false;
  CTextStyle title;
  title.SetFaceName(u"Arial");
  title.font.lfHeight = -60;
  title.font.lfWeight = 700;
  title.color = RGB(200, 0, 0);
  title.members = CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR;
  job.titleFont = title;
  auto* preview = new CWordTemplatePreview();
  const QImage canvas = Draw(preview, holder, 600, 800);
  preview->Release();
  // The red title text lies in the page's upper part, above the green chart, about the middle.
  int chartTop = -1, left = 600, right = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 600; ++x) {
      const QRgb pixel = canvas.pixel(x, y);
      if ((pixel & 0xFFFFFF) == 0x208040u && chartTop < 0) chartTop = y;
      if (qRed(pixel) > 150 && qGreen(pixel) < 80 && qBlue(pixel) < 80) {
        EXPECT_TRUE(chartTop < 0) << "title below the chart at " << x << "," << y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  ASSERT_LT(left, right) << "no title drawn";
  EXPECT_GT(chartTop, 0);
  EXPECT_NEAR((left + right) / 2, 300 - 3, 15);
}

}  // namespace
