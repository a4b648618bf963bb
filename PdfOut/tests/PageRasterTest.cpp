#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PageFixtures.h"
#include "dc/PDFDC.h"
#include "emf/Emf.h"
#include "emf/Img.h"
#include "emf/PageRaster.h"
#include "platform/gdi/SolidBrush.h"

namespace {

// A folder of its own, removed at the end.
struct CTempFolder {
  CTempFolder() {
    std::string pattern = testing::TempDir() + "rasterXXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~CTempFolder() { std::filesystem::remove_all(path); }
  size_t Entries() const {
    return std::distance(std::filesystem::directory_iterator(path), std::filesystem::directory_iterator());
  }
  std::string path;
};

// Red left, then blue right, on a page of 100 x 50 mm (283.5 x 141.7 points).
std::vector<uint8_t> TwoSquares() {
  return RecordPage([](Gdiplus::Graphics& g) {
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0)), blue(Gdiplus::Color(255, 0, 0, 255));
    g.FillRectangle(&red, 10, 10, 100, 100);
    g.FillRectangle(&blue, 200, 10, 100, 100);
  });
}

// Red, green, blue of a pixel of a bottom-up 24-bit bitmap.
uint32_t Pixel(const CImg& img, int32_t x, int32_t y) {
  const uint8_t* p = img.Bits().data() + (img.GetHeight() - 1 - y) * img.GetStride() + 3 * x;
  return uint32_t{p[2]} << 16 | p[1] << 8 | p[0];
}

// The red square's centre and the blue one's, in raster pixels at 72 per inch.
constexpr int32_t kRedX = 45, kBlueX = 187, kY = 45;

TEST(PageRasterTest, ResolutionKeepsThePixelsNearSixteenMillionBytes) {
  const CTempFolder folder;
  const struct {
    double w, h, resolution, scale;
    int32_t width, height;
  } cases[] = {
      {100, 50, 288, 4, 400, 200},
      {595, 842, 288, 3.26, 1939, 2744},  // 1788-byte rows × 842 × 16 would be 24 million bytes
      {283.46, 141.73, 72, 1, 283, 142},
  };
  for (const auto& c : cases) {
    const CHImg raster(c.w, c.h, c.resolution, folder.path);
    ASSERT_TRUE(raster.IsMade()) << c.w;
    EXPECT_NEAR(raster.Scale(), c.scale, 0.005);
    EXPECT_EQ(raster.Width(), c.width);
    EXPECT_EQ(raster.Height(), c.height);
    EXPECT_LE(raster.Stride() * raster.Height(), 16000000u);
  }
  // The backing file is gone from the folder as soon as it is mapped.
  EXPECT_EQ(folder.Entries(), 0u);
  EXPECT_EQ(CHImg(100, 50, 72, folder.path + "/missing").GetError(), CHImg::NoFile);
  EXPECT_FALSE(CHImg(0, 50, 72, folder.path).IsMade());
}

TEST(PageRasterTest, RasterModesDrawTheWholePageOrUpToEachCapture) {
  const CTempFolder folder;
  const std::vector<uint8_t> page = TwoSquares();
  const auto noCapture = [](size_t, const Gdiplus::Matrix&) { FAIL(); };

  CHImg whole(283.46, 141.73, 72, folder.path);
  whole.Render(page, 3, noCapture);
  CImgPtr all(whole.GetPixels());
  EXPECT_EQ(Pixel(*all, kRedX, kY), 0xFF0000u);
  EXPECT_EQ(Pixel(*all, kBlueX, kY), 0x0000FFu);

  // Without capture requests the metafile is not drawn at all.
  CHImg idle(283.46, 141.73, 72, folder.path);
  idle.Render(page, 2, noCapture);
  EXPECT_TRUE(idle.IsRendered());
  EXPECT_EQ(Pixel(*CImgPtr(idle.GetPixels()), kRedX, kY), 0u);

  // Every record asks; each capture sees the page as drawn up to its own record.
  CEmf emf;
  ASSERT_TRUE(emf.LoadBytes(page));
  const size_t records = emf.Header().nRecords;
  CHImg raster(283.46, 141.73, 72, folder.path);
  for (size_t i = records - 1; i >= 1; --i) raster.RequestCapture(i);
  std::vector<size_t> order;
  std::vector<uint32_t> red, blue;
  raster.Render(page, 2, [&](size_t index, const Gdiplus::Matrix& toRaster) {
    order.push_back(index);
    CImgPtr part(raster.GetPixels(toRaster, -1e6, -1e6, 1e6, 1e6));
    red.push_back(Pixel(*part, kRedX, kY));
    blue.push_back(Pixel(*part, kBlueX, kY));
  });
  ASSERT_EQ(order.size(), records - 1);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  const size_t redFrom = std::find(red.begin(), red.end(), 0xFF0000u) - red.begin();
  const size_t blueFrom = std::find(blue.begin(), blue.end(), 0x0000FFu) - blue.begin();
  EXPECT_LT(redFrom, blueFrom);
  EXPECT_LT(blueFrom, order.size());
  EXPECT_EQ(red.front(), 0xFFFFFFu);
  // Requests after the page was rendered are ignored.
  raster.RequestCapture(1);
  raster.Render(page, 2, noCapture);
}

TEST(PageRasterTest, CapturedAreasStayInsideTheRaster) {
  const CTempFolder folder;
  CHImg raster(283.46, 141.73, 72, folder.path);
  raster.Render(TwoSquares(), 3, nullptr);
  const Gdiplus::Matrix identity;
  EXPECT_EQ(raster.GetPixels(identity, 300, 0, 400, 50), nullptr);
  EXPECT_EQ(raster.GetPixels(identity, 10, 10, 10, 40), nullptr);
  CImgPtr edge(raster.GetPixels(identity, 270, -20, 400, 10));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetWidth(), 13);
  EXPECT_EQ(edge->GetHeight(), 10);
  CImgPtr red(raster.GetPixels(identity, 40, 40, 50, 44));
  EXPECT_EQ(Pixel(*red, 0, 0), 0xFF0000u);
}

TEST(PageRasterTest, APageInRasterModeThreeLeavesNoFileBehind) {
  const CTempFolder folder;
  CPDFDC dc;
  dc.Options().renderMode = 3;
  dc.Options().rasterFolder = folder.path;
  ASSERT_TRUE(dc.AddMetafileBytes(TwoSquares(), nullptr));
  EXPECT_EQ(dc.Fonts().Raster(), nullptr);
  EXPECT_EQ(folder.Entries(), 0u);
  // A raster that cannot be made leaves the page as it is.
  dc.Options().rasterFolder = folder.path + "/missing";
  EXPECT_TRUE(dc.AddMetafileBytes(TwoSquares(), nullptr));
}

}  // namespace
