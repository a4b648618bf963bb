// The pictures that stand for charts and box designs: the stored preview (Windows metafile, or an
// 8-bit BMP when the metafile does not fit), template thumbnails, the file dialog's bitmap and a
// box design drawn into a dialog's rectangle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "tests/support/ChartLayoutFixture.h"
#include "ImgKit/CXImgConverter.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/chart/ChartPreviews.h"
#include "ZTChart/host/ZTIFHolderFake.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/PainterDevice.h"
#include "vlx/XChDesign.h"

using namespace elements;
namespace fs = std::filesystem;

namespace {

uint32_t Long(const std::vector<BYTE>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}
uint16_t Word(const std::vector<BYTE>& bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

// The pixel's colour in a bitmap, as 0xRRGGBB.
uint32_t Rgb(const CBitmap& bitmap, int x, int y) { return bitmap.Pixels().pixel(x, y) & 0xFFFFFF; }

class ChartPreviewTest : public ChartLayoutFixture {
 protected:
  ChartPreviewTest() {
    XChPosition* a = Add(person, "a");
    Fill({person, a, Add(person, "b")});
    SetValue(person, name, u"Maria Keller");
    // The picture the preview starts from: the chart's metafile and its Windows-metafile size.
    CZTChart built(subChart);
    built.Init(nullptr, nullptr);
    HENHMETAFILE emf = built.RenderToMetaFile(true, false);
    Gdiplus::Metafile metafile(emf);
    pictureWidth = int(metafile.GetWidth()), pictureHeight = int(metafile.GetHeight());
    wmfSize = Gdiplus::Metafile::EmfToWmfBits(emf, 0, nullptr, 8, Gdiplus::EmfToWmfBitsFlagsEmbedEmf);
    DeleteEnhMetaFile(emf);
  }
  struct Preview {
    int type;
    LONG size;
    int width, height;
    std::vector<BYTE> bytes;
  };
  Preview Draw(vlx::XObj* object, LONG capacity, int width, int height) {
    Preview preview{0, capacity, width, height, std::vector<BYTE>(size_t(capacity) + 16, 0xCD)};
    preview.type = CZTChart::createPreview(preview.bytes.data(), preview.size, preview.width, preview.height, object);
    return preview;
  }

  // A box design keeps its formats in the items of its own list.
  template <class Style>
  static void SetDesignFormat(XProject* into, XChBoxDesign* design, EXProperty kind, const Style& style) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    dynamic_cast<Style&>(*property) = style;
    property->SetMembers(style.members);
    XPtr<XChDesignList> list;
    XPtr<XChDesignItem> item;
    ASSERT_TRUE(design && design->GetDesignList(-1, &list) && list &&
                list->GetOrCreateItem(&item, kind, style.members) && item);
    into->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(item.get())));
  }
  int pictureWidth = 0, pictureHeight = 0;
  UINT wmfSize = 0;
};

TEST_F(ChartPreviewTest, AMetafileThatFitsIsStoredAsItsWindowsMetafileBits) {
  ASSERT_GT(pictureWidth, pictureHeight);
  const Preview preview = Draw(subChart.get(), 64000, 200, 200);
  ASSERT_EQ(preview.type, 7);
  EXPECT_EQ(UINT(preview.size), wmfSize);
  EXPECT_EQ(preview.width, pictureWidth);
  EXPECT_EQ(preview.height, pictureHeight);
  HMETAFILE wmf = SetMetaFileBitsEx(UINT(preview.size), preview.bytes.data());
  EXPECT_NE(wmf, nullptr);
  DeleteMetaFile(wmf);
  EXPECT_EQ(preview.bytes[size_t(preview.size)], 0xCD);  // nothing written past the picture
}

// Too small for the metafile: an 8-bit BMP fitted into the box, refused when even that does not
// fit, and never written past the buffer's end.
TEST_F(ChartPreviewTest, AMetafileThatDoesNotFitBecomesABmpOfTheBox) {
  struct Case {
    int boxWidth, boxHeight, width, height;
  };
  const int byHeight = 6 * pictureWidth / pictureHeight;
  for (const Case& c : {Case{24, 24, 24, 24 * pictureHeight / pictureWidth}, Case{24, 6, byHeight, 6}}) {
    const UINT stride = (UINT(c.width) + 3) & ~3u, image = stride * UINT(c.height);
    ASSERT_LT(1078 + image, wmfSize);
    const Preview preview = Draw(subChart.get(), LONG(wmfSize - 1), c.boxWidth, c.boxHeight);
    ASSERT_EQ(preview.type, 1) << c.boxWidth << "x" << c.boxHeight;
    EXPECT_EQ(preview.width, c.width);
    EXPECT_EQ(preview.height, c.height);
    EXPECT_EQ(UINT(preview.size), 1078 + image);
    const std::vector<BYTE>& b = preview.bytes;
    const std::pair<size_t, uint32_t> longs[] = {
        {2, 1078 + image}, {6, 0},      {10, 1078}, {14, 40}, {18, UINT(c.width)}, {22, UINT(c.height)},
        {30, 0},           {34, image}, {38, 0},    {42, 0},  {46, 256},           {50, 256}};
    EXPECT_EQ(Word(b, 0), 0x4D42);
    for (const auto& [offset, value] : longs) EXPECT_EQ(Long(b, offset), value) << offset;
    EXPECT_EQ(Word(b, 26), 1);
    EXPECT_EQ(Word(b, 28), 8);
    // Greys, the colour cube with green and blue swapped in the index, white last.
    EXPECT_EQ(Long(b, 54 + 4 * 1), 0x003300u);    // r 0, g 0, b 1: green 51
    EXPECT_EQ(Long(b, 54 + 4 * 6), 0x000033u);    // r 0, g 1, b 0: blue 51
    EXPECT_EQ(Long(b, 54 + 4 * 36), 0x330000u);   // red 51
    EXPECT_EQ(Long(b, 54 + 4 * 230), 0xE6E6E6u);  // a grey above the cube
    EXPECT_EQ(Long(b, 54 + 4 * 255), 0xFFFFFFu);
    size_t white = 0;
    for (size_t i = 1078; i < b.size() - 16 && i < 1078 + image; ++i) white += b[i] == 255;
    EXPECT_GT(white, 0u);             // the background
    EXPECT_LT(white, size_t(image));  // and the boxes
    EXPECT_EQ(b[1078 + image], 0xCD);
  }
  const Preview refused = Draw(subChart.get(), 1100, 24, 24);
  EXPECT_EQ(refused.type, 0);
  EXPECT_EQ(refused.width, 24);
  EXPECT_EQ(refused.height, 24 * pictureHeight / pictureWidth);
  EXPECT_EQ(refused.bytes[0], 0xCD);
}

TEST_F(ChartPreviewTest, WithSizeZeroTheBufferIsMadeForTheMetafileOrOnlyTheSizeIsTold) {
  BYTE* made = nullptr;
  LONG size = 0;
  int width = 10, height = 10;
  ASSERT_EQ(CZTChart::createPreview(&made, size, width, height, subChart.get()), 7);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(UINT(size), wmfSize);
  EXPECT_EQ(Word(std::vector<BYTE>(made, made + 2), 0), 1);  // a memory metafile's header
  std::free(made);

  size = 0;
  EXPECT_EQ(CZTChart::createPreview(nullptr, size, width, height, subChart.get()), 7);
  EXPECT_EQ(UINT(size), wmfSize);
  EXPECT_EQ(width, pictureWidth);
}

// The box design's own look is shown by the box template thumbnails below.
TEST_F(ChartPreviewTest, BoxDesignsAndSubChartsHavePreviewsAndOtherObjectsNone) {
  XPtr<XChBoxDesign> design;
  project->CreateBoxDesign(&design, 0);
  ASSERT_TRUE(design);
  const Preview preview = Draw(design.get(), 64000, 8, 8);
  EXPECT_EQ(preview.type, 7);
  EXPECT_GT(preview.size, 0);
  EXPECT_EQ(Draw(nullptr, 64000, 8, 8).type, 0);
  EXPECT_EQ(Draw(chart.get(), 64000, 8, 8).type, 0);
}

// A dialog's sample of a box design: the design's box in its own look, fitted into the
// rectangle and centred across it. A design without fields gives a box of its border alone, a
// square.
TEST_F(ChartPreviewTest, ABoxDesignIsDrawnFittedIntoTheDialogsRectangle) {
  XPtr<XChBoxDesign> design;
  project->CreateBoxDesign(&design, 0);
  CBoxStyle look(0x1F);
  look.background.style = CBackground::STYLE_SIMPLE;
  look.background.color = 0x0000FF;
  SetDesignFormat(project.get(), design.get(), XP_BOX, look);
  const CRect target(20, 40, 180, 160);
  const auto drawn = [&](XChBoxDesign* shown) {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    CPainterDevice device(&image, 96, 96);
    CDC dc(&device);
    CRect rect = target;
    CZTChart::DrawBoxDesign(&dc, rect, shown);
    return image;
  };
  const QImage image = drawn(design.get());
  CPoint first(-1, -1);
  bool red = false;
  for (int y = 0; y < 200 && first.x < 0; ++y)
    for (int x = 0; x < 200 && first.x < 0; ++x)
      if (image.pixel(x, y) != 0xFFFFFFFFu) first = CPoint(x, y);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const QRgb pixel = image.pixel(x, y);
      red = red || (qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60);
    }
  EXPECT_TRUE(red);
  // The square as high as the rectangle, with equal room left and right.
  EXPECT_NEAR(first.y, target.top, 1);
  EXPECT_NEAR(first.x, target.left + (target.Width() - target.Height()) / 2, 1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < first.x - 1; ++x) ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
  // Without a design there is nothing to draw.
  const QImage empty = drawn(nullptr);
  EXPECT_TRUE(std::ranges::all_of(std::span(reinterpret_cast<const QRgb*>(empty.constBits()), 200 * 200),
                                  [](QRgb pixel) { return pixel == 0xFFFFFFFFu; }));
}

// The stand-alone holder's services with a folder of branch templates.
class CTemplateServices : public CZTIFHolderFake {
 public:
  using CZTIFHolderFake::CZTIFHolderFake;
  bool GetTemplatesPath(ETemplateType type, CString& path, bool) override {
    path = type == ettBranch ? branchFolder : CString();
    return !path.IsEmpty();
  }
  CString branchFolder;
};

// A host whose backing draws through the chart library, as the stand-alone holder does.
class CDrawingHost : public CNullHost {
 public:
  XBacking* getBacking() const override { return &services; }
  mutable CTemplateServices services{*const_cast<CDrawingHost*>(this)};
};

class ThumbnailTest : public ChartPreviewTest {
 protected:
  ThumbnailTest() : dir(fs::temp_directory_path() / ("chart-thumbnail-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~ThumbnailTest() override { fs::remove_all(dir); }
  // The project saved as a template of the type by a host that draws its preview; a box
  // template shows its box design 0, made red.
  std::u16string SaveTemplate(ETemplateType type) {
    const std::u16string plain = (dir / "plain.ztx").u16string(), path = (dir / "t.ztxt").u16string();
    EXPECT_EQ(XSaveProjectFile(project.get(), plain.c_str(), eflProject7, false), 0);
    XPtr<XProject> reopened;
    EXPECT_EQ(XOpenProjectFile(&reopened, &drawing, plain.c_str(), eflByExtension, ettNone), 0);
    if (!reopened) return path;
    if (type == ettBox) {
      XPtr<XChBoxDesign> design;
      reopened->CreateBoxDesign(&design, 0);
      CBoxStyle look(0x1F);
      look.background.style = CBackground::STYLE_SIMPLE;
      look.background.color = 0x0000FF;
      SetDesignFormat(reopened.get(), design.get(), XP_BOX, look);
    }
    XSetFileType(reopened.get(), eflTemplate7, type);
    EXPECT_EQ(XSaveProjectFile(reopened.get(), path.c_str(), eflTemplate7, false), 0);
    return path;
  }
  CProjectFileInfo::Preview Stored(const std::u16string& path) {
    CProjectFileInfo info;
    XGetProjectFileInfo(&info, path.c_str(), CProjectFileInfo::kMaskPreview);
    return info.preview;
  }

  CDrawingHost drawing;
  fs::path dir;
};

TEST_F(ThumbnailTest, ADesignTemplateFillsTheBoxInAFrameAndOnlyItsOwnTypeIsShown) {
  const std::u16string path = SaveTemplate(ettDesign);
  ASSERT_EQ(Stored(path).kind, 7u);
  std::unique_ptr<CBitmap> bitmap(CZTChart::createThumbnail(&drawing, path.c_str(), ettDesign, CSize{120, 90}, false));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetBitmapDimension().cx, 120);
  EXPECT_EQ(bitmap->GetBitmapDimension().cy, 90);
  for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {0, 89}, {119, 89}, {60, 0}, {0, 45}})
    EXPECT_EQ(Rgb(*bitmap, x, y), 0u) << x << "," << y;
  EXPECT_FALSE(CZTChart::createThumbnail(&drawing, path.c_str(), ettBox, CSize{120, 90}, false));
  EXPECT_FALSE(CZTChart::createThumbnail(&drawing, (dir / "missing.ztxt").u16string().c_str(), ettDesign,
                                         CSize{120, 90}, false));
}

TEST_F(ThumbnailTest, ABoxTemplateKeepsItsAspectAtTheTopWithoutFrame) {
  const std::u16string path = SaveTemplate(ettBox);
  const CProjectFileInfo::Preview stored = Stored(path);
  ASSERT_EQ(stored.kind, 7u);
  std::unique_ptr<CBitmap> bitmap(CZTChart::createThumbnail(&drawing, path.c_str(), ettBox, CSize{120, 90}, false));
  ASSERT_TRUE(bitmap);
  int height = int(120 * stored.height / stored.width), width = 120;
  if (height > 90) width = int(90 * stored.width / stored.height), height = 90;
  height = std::max(height, 30), width = std::max(width, 30);
  const int left = (120 - width) / 2;
  ASSERT_TRUE(height < 88 || left > 2);
  if (height < 88)
    EXPECT_EQ(Rgb(*bitmap, left + width / 2, height + 1), 0xFFFFFFu);  // the background below
  else
    EXPECT_EQ(Rgb(*bitmap, left - 2, 45), 0xFFFFFFu);                // beside
  EXPECT_EQ(Rgb(*bitmap, left + width / 2, height / 2), 0xFF0000u);  // the red box
}

TEST(PreviewBitmap, StoredPicturesShrinkToTheDialogsSquare) {
  Gdiplus::CLSID png;
  ASSERT_TRUE(CXImgConverter::getEncoderCLSID(IMG_PNG, png));
  struct Case {
    int width, height, shownWidth, shownHeight;
  };
  for (const Case& c : {Case{400, 300, 176, 132}, Case{100, 80, 100, 80}, Case{90, 500, 32, 176}}) {
    Gdiplus::Bitmap picture(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) picture.SetPixel(x, y, Gdiplus::Color(0xFF, 0, 0x80, 0));
    IStream* stream = CMemoryStream::Create();
    ASSERT_EQ(picture.Save(stream, &png), Gdiplus::Ok);
    ULONGLONG size = 0;
    stream->Seek(0, STREAM_SEEK_END, &size);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    std::vector<BYTE> block(size_t(size), 0);
    stream->Read(block.data(), ULONG(size), nullptr);
    stream->Release();
    std::unique_ptr<CBitmap> shown(ExCreatePreviewBitmapOnHGlobal(block));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetBitmapDimension().cx, c.shownWidth);
    EXPECT_EQ(shown->GetBitmapDimension().cy, c.shownHeight);
    EXPECT_EQ(Rgb(*shown, c.shownWidth - 1, c.shownHeight - 1), 0x008000u);
  }
  EXPECT_FALSE(ExCreatePreviewBitmapOnHGlobal(std::vector<BYTE>(64, 7)));
  EXPECT_FALSE(ExCreatePreviewBitmapOnHGlobal({}));
}

// A branch template saved from a box of a project under the drawing host: its file keeps the
// picture of the sample organisation, which its thumbnail shows, from the file or drawn afresh.
TEST_F(ThumbnailTest, ABranchTemplateKeepsAndShowsThePictureOfItsSample) {
  XPtr<XProject> source;
  ASSERT_EQ(XCreateProject(&source, &drawing, true, nullptr), 0);
  XPtr<XChSubChart> sourceChart;
  ASSERT_TRUE(source->GetFirstSubChart(&sourceChart) && sourceChart);
  XPtr<XChart> sourceTree;
  ASSERT_TRUE(sourceChart->GetChart(&sourceTree) && sourceTree);
  XChPosition* const top = dynamic_cast<vlx::XChartTree&>(*sourceTree).GetRootPosition();
  XPtr<XChPosition> box, child;
  ASSERT_TRUE(top && top->Insert(2, &box) && box && box->Insert(2, &child) && child);
  fs::create_directories(dir / "branch");
  drawing.services.branchFolder = CString((dir / "branch").u16string().c_str());
  const std::u16string path = (dir / "branch" / "look.ztxt").u16string();
  XPtr<XProject> made;
  ASSERT_EQ(XSaveProjectAsTemplate(child.get(), path.c_str(), &made), 0);

  const CProjectFileInfo::Preview stored = Stored(path);
  ASSERT_TRUE(stored.kind == 7 || stored.kind == 1) << stored.kind;
  EXPECT_GT(stored.width, 0u);
  EXPECT_GT(stored.height, 0u);
  CProjectFileInfo held;
  made->GetInfo(held, CProjectFileInfo::kMaskPreview);
  EXPECT_EQ(held.preview.bytes, stored.bytes);
  for (const bool open : {false, true}) {
    std::unique_ptr<CBitmap> shown(CZTChart::createThumbnail(&drawing, path.c_str(), ettBranch, CSize{120, 90}, open));
    ASSERT_TRUE(shown) << open;
    EXPECT_EQ(Rgb(*shown, 0, 0), 0u) << open;  // the frame
    size_t drawn = 0;
    for (int y = 2; y < 88; ++y)
      for (int x = 2; x < 118; ++x) drawn += Rgb(*shown, x, y) != 0xFFFFFF;
    EXPECT_GT(drawn, 50u) << open;  // the sample's boxes and lines
  }
  XPtr<XProject> opened, fresh;
  ASSERT_EQ(XOpenProjectFile(&opened, &drawing, path.c_str(), eflByExtension, ettBranch), 0);
  ASSERT_EQ(XCreateProject(&fresh, &drawing, true, opened.get()), 0);
  CProjectFileInfo started;
  fresh->GetInfo(started, CProjectFileInfo::kMaskPreview);
  EXPECT_EQ(started.preview.kind, 7u);  // the new chart's own picture
}

}  // namespace
