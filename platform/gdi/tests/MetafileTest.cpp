// Recording, playing and reading enhanced metafiles.
#include <gtest/gtest.h>

#include <uemf.h>
#include <uemf_safe.h>

#include <algorithm>
#include <cstring>

#include "TestCard.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileInfo.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/ReferenceDevice.h"

using namespace Gdiplus;

namespace {

std::vector<uint8_t> Record(void (*draw)(Graphics&)) {
  Metafile metafile(static_cast<HDC>(nullptr), EmfTypeEmfOnly);
  {
    Graphics g(&metafile);
    draw(g);
  }
  return metafile.MetafileBytes();
}

QImage Play(const std::vector<uint8_t>& emf) {
  MetafileHeader header;
  EXPECT_TRUE(CMetafileInfo::Read(emf.data(), emf.size(), header));
  QImage image(testcard::kWidth, testcard::kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    CPainterDevice device(&image, 96, 96);
    std::string error;
    EXPECT_TRUE(CEmfPlayer::Play(emf, device, Matrix(), header, &error)) << error;
  }
  return image;
}

std::vector<uint32_t> Types(const std::vector<uint8_t>& emf) {
  std::vector<CEmfPlayer::Record> records;
  EXPECT_TRUE(CEmfPlayer::Records(emf.data(), emf.size(), records));
  std::vector<uint32_t> types;
  for (const auto& r : records) types.push_back(r.type);
  return types;
}

}  // namespace

TEST(GdiMetafile, FrameAndBoundsFollowTheDrawnExtent) {
  for (double dpi : {96.0, 120.0}) {
    CReferenceDevice::SetDpi(dpi);
    const auto emf = Record([](Graphics& g) {
      g.SetPageUnit(UnitInch);
      SolidBrush black(Color(255, 0, 0, 0));
      g.FillRectangle(&black, 0.0f, 0.0f, 1.0f, 0.5f);
    });
    CReferenceDevice::SetDpi(96);
    MetafileHeader header;
    ASSERT_TRUE(CMetafileInfo::Read(emf.data(), emf.size(), header));
    const RECTL& frame = header.EmfHeader.rclFrame;
    EXPECT_EQ(frame.right - frame.left, 2540) << dpi;
    EXPECT_EQ(frame.bottom - frame.top, 1270) << dpi;
    const int32_t w = int32_t(dpi), h = int32_t(dpi / 2);
    EXPECT_EQ(header.EmfHeader.rclBounds, (RECTL{0, 0, w - 1, h - 1})) << dpi;
    EXPECT_EQ(header.Width, w) << dpi;
    EXPECT_EQ(header.Height, h) << dpi;
    EXPECT_FLOAT_EQ(header.DpiX, float(dpi));
    EXPECT_EQ(header.EmfHeader.nBytes, emf.size());
  }
}

// A recording is not bounded by its reference device: what lies left of or above its origin, or
// beyond the reference's 20 inches, is visible and lands in the bounds; a clip still limits it.
TEST(GdiMetafile, ARecordingSeesThePlaneBeyondItsReferenceDevice) {
  Metafile metafile(static_cast<HDC>(nullptr), EmfTypeEmfOnly);
  {
    Graphics g(&metafile);
    g.SetPageUnit(UnitInch);
    for (const RectF& rect : {RectF(-2, -1, 0.5f, 0.5f), RectF(30, 0, 1, 1), RectF(0, 40, 1, 1)}) {
      EXPECT_TRUE(g.IsVisible(rect)) << rect.X << "," << rect.Y;
      EXPECT_TRUE(g.IsVisible(PointF(rect.X + 0.1f, rect.Y + 0.1f))) << rect.X << "," << rect.Y;
    }
    RectF visible;
    g.GetVisibleClipBounds(&visible);
    EXPECT_TRUE(visible.Contains(PointF(-2, -1)) && visible.Contains(PointF(30.5f, 40.5f)));
    SolidBrush black(Color(255, 0, 0, 0));
    g.FillRectangle(&black, -2.0f, -1.0f, 0.5f, 0.5f);
    g.SetClip(RectF(0, 0, 5, 5));
    EXPECT_FALSE(g.IsVisible(RectF(-2, -1, 0.5f, 0.5f)));
  }
  MetafileHeader header;
  const std::vector<uint8_t> emf = metafile.MetafileBytes();
  ASSERT_TRUE(CMetafileInfo::Read(emf.data(), emf.size(), header));
  EXPECT_EQ(header.EmfHeader.rclBounds.left, -192);
  EXPECT_EQ(header.EmfHeader.rclBounds.top, -96);
}

TEST(GdiMetafile, EveryRecordPassesLibuemfChecks) {
  const auto emf = Record(testcard::Draw);
  std::vector<CEmfPlayer::Record> records;
  ASSERT_TRUE(CEmfPlayer::Records(emf.data(), emf.size(), records));
  EXPECT_EQ(records.back().type, 14u);
  MetafileHeader header;
  ASSERT_TRUE(CMetafileInfo::Read(emf.data(), emf.size(), header));
  EXPECT_EQ(header.EmfHeader.nRecords, records.size());
  for (const auto& r : records) {
    std::vector<char> copy(emf.begin() + long(r.offset), emf.begin() + long(r.offset + r.size));
    EXPECT_TRUE(U_emf_record_safe(copy.data())) << "record type " << r.type << " at " << r.offset;
  }
}

TEST(GdiMetafile, PlayingIntoASecondRecorderGivesTheSameBytes) {
  const auto first = Record(testcard::Draw);
  MetafileHeader header;
  ASSERT_TRUE(CMetafileInfo::Read(first.data(), first.size(), header));
  CEmfRecorder second(CEmfRecorder::ScreenReference());
  std::string error;
  ASSERT_TRUE(CEmfPlayer::Play(first, second, Matrix(), header, &error)) << error;
  const auto again = second.Finish();
  std::vector<CEmfPlayer::Record> a, b;
  CEmfPlayer::Records(first.data(), first.size(), a);
  CEmfPlayer::Records(again.data(), again.size(), b);
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const bool same = a[i].size == b[i].size && std::equal(first.begin() + long(a[i].offset), first.begin() + long(a[i].offset + a[i].size), again.begin() + long(b[i].offset));
    ASSERT_TRUE(same) << "record " << i << " types " << a[i].type << " / " << b[i].type << " sizes " << a[i].size << " / " << b[i].size;
  }
  ASSERT_EQ(first.size(), again.size());
  EXPECT_TRUE(first == again);
}

TEST(GdiMetafile, PlayedCardMatchesTheDirectDrawing) {
  QImage direct(testcard::kWidth, testcard::kHeight, QImage::Format_ARGB32_Premultiplied);
  direct.fill(Qt::transparent);
  {
    CPainterDevice device(&direct, 96, 96);
    Graphics g(&device);
    testcard::Draw(g);
  }
  const QImage played = Play(Record(testcard::Draw));
  // At most 1 % of the pixels may differ by more than 16 levels (edges of clipped fills).
  EXPECT_LE(testcard::Difference(direct, played, 16), 0.01);
}

TEST(GdiMetafile, RecordsLowerTheDrawingToPlainRecords) {
  const auto types = Types(Record([](Graphics& g) {
    g.SetPageUnit(UnitInch);
    SolidBrush half(Color(128, 255, 0, 0));
    g.FillRectangle(&half, 0.1f, 0.1f, 0.5f, 0.5f);
    LinearGradientBrush gradient(RectF(0, 0, 1, 1), Color(255, 0, 0, 0), Color(255, 255, 255, 255), LinearGradientModeVertical);
    g.FillEllipse(&gradient, 0.0f, 0.0f, 1.0f, 1.0f);
    Font font(u"Arial", 10);
    SolidBrush black(Color(255, 0, 0, 0));
    g.DrawString(u"Text", -1, &font, PointF(0, 0), &black);
    Pen line(Color(255, 0, 0, 0), 0.02f);
    g.DrawLine(&line, 0.0f, 1.0f, 1.0f, 1.0f);
    const PointF corner[] = {{0, 0}, {1, 0}, {1, 1}};
    g.DrawLines(&line, corner, 3);
  }));
  auto has = [&](uint32_t type) { return std::find(types.begin(), types.end(), type) != types.end(); };
  EXPECT_TRUE(has(114));  // ALPHABLEND
  EXPECT_TRUE(has(67));   // SELECTCLIPPATH
  EXPECT_TRUE(has(118));  // GRADIENTFILL
  EXPECT_TRUE(has(82));   // EXTCREATEFONTINDIRECTW
  EXPECT_TRUE(has(84));   // EXTTEXTOUTW
  EXPECT_TRUE(has(54));   // LINETO
  EXPECT_TRUE(has(4));    // POLYLINE
  EXPECT_FALSE(has(70));  // no comments of our own
}

// Cells of 8 pixels: one colour, another inside a saved state (whose restore selects the first
// brush back), the second again; then 300 distinct colours, more than the recorder keeps; then the
// first of those again.
COLORREF CellColour(int index) {
  if (index < 3) return index == 0 ? RGB(0, 0, 200) : RGB(0, 0, 255);
  if (index < 303) return RGB((index - 3) % 256, (index - 3) / 256 * 128, 7);
  return RGB(index % 2, 0, 7);
}
constexpr int kCells = 313;

void DrawCells(Graphics& g) {
  auto cell = [&](int index) {
    const COLORREF rgb = CellColour(index);
    SolidBrush brush(Color(255, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
    g.FillRectangle(&brush, index % 48 * 8, index / 48 * 8, 8, 8);
  };
  cell(0);
  const GraphicsState state = g.Save();
  cell(1);
  g.Restore(state);
  for (int i = 2; i < kCells; ++i) cell(i);
}

TEST(GdiMetafile, BrushesAreMadeOnceAndEachCellPlaysInItsOwnColour) {
  const auto emf = Record(DrawCells);
  const auto types = Types(emf);
  EXPECT_EQ(std::count(types.begin(), types.end(), 39u), 302);  // CREATEBRUSHINDIRECT, one per colour
  const QImage played = Play(emf);
  for (int i = 0; i < kCells; ++i) {
    const COLORREF rgb = CellColour(i);
    EXPECT_EQ(played.pixel(i % 48 * 8 + 4, i / 48 * 8 + 4), qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb))) << "cell " << i;
  }
}

// A save with nothing changed inside writes nothing; nested saves share one SAVEDC until the state
// changes; rectangles clip as rectangles. The played picture keeps every clip where it was.
TEST(GdiMetafile, SavesAndRectangleClipsWriteOnlyWhatChangesTheState) {
  const auto emf = Record([](Graphics& g) {
    SolidBrush grey(Color(255, 128, 128, 128)), red(Color(255, 255, 0, 0));
    g.FillRectangle(&grey, 0, 0, 40, 40);
    GraphicsState state = g.Save();
    g.FillRectangle(&grey, 40, 0, 40, 40);
    g.Restore(state);
    state = g.Save();
    g.Save();
    g.IntersectClip(RectF(10, 50, 20, 20));
    g.FillRectangle(&red, 0, 40, 80, 40);
    g.Restore(state);
    state = g.Save();
    g.ExcludeClip(RectF(50, 50, 20, 20));
    g.FillRectangle(&grey, 40, 40, 40, 40);
    g.Restore(state);
    g.FillRectangle(&red, 0, 80, 80, 20);
  });
  const auto types = Types(emf);
  auto count = [&](uint32_t type) { return std::count(types.begin(), types.end(), type); };
  EXPECT_EQ(count(33), 2);  // SAVEDC
  EXPECT_EQ(count(34), 2);  // RESTOREDC
  EXPECT_EQ(count(30), 1);  // INTERSECTCLIPRECT
  EXPECT_EQ(count(29), 1);  // EXCLUDECLIPRECT
  EXPECT_EQ(count(67), 0);  // SELECTCLIPPATH
  const QImage played = Play(emf);
  const QRgb grey = qRgb(128, 128, 128), red = qRgb(255, 0, 0);
  const struct {
    int x, y;
    QRgb colour;
  } cases[] = {{20, 20, grey}, {60, 20, grey}, {20, 60, red}, {5, 45, 0}, {45, 45, grey}, {60, 60, 0}, {40, 90, red}};
  for (const auto& c : cases)
    EXPECT_EQ(played.pixel(c.x, c.y), c.colour ? c.colour : 0u) << c.x << "," << c.y;
}

// Coordinates are written in sixteenths of a pixel, halves rounded away from zero.
TEST(GdiMetafile, RectangleClipsRoundHalfUnitsAwayFromZero) {
  const auto emf = Record([](Graphics& g) {
    g.SetPageUnit(UnitPixel);
    g.IntersectClip(RectF(2.5f / 16, -2.5f / 16, 1.0f, 5.0f / 16));
  });
  std::vector<CEmfPlayer::Record> records;
  ASSERT_TRUE(CEmfPlayer::Records(emf.data(), emf.size(), records));
  const auto clip = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.type == 30; });
  ASSERT_NE(clip, records.end());  // INTERSECTCLIPRECT
  int32_t rect[4];
  ASSERT_GE(clip->size, 8 + sizeof rect);
  std::memcpy(rect, emf.data() + clip->offset + 8, sizeof rect);
  EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{3, -3, 19, 3}));
}

// An object asked for again inside clipped saves is selected once, before the first save, so that
// the restores keep it; a clipped save with nothing drawn in it leaves nothing; fills end their
// figures without CLOSEFIGURE, strokes with it.
TEST(GdiMetafile, ClippedSavesKeepTheirObjectsAndEmptyOnesLeaveNothing) {
  const auto emf = Record([](Graphics& g) {
    SolidBrush red(Color(255, 255, 0, 0));
    Pen blue(Color(255, 0, 0, 255), 2);
    for (int i = 0; i < 4; ++i) {
      const REAL x = REAL(i * 20);
      GraphicsState state = g.Save();
      g.IntersectClip(RectF(x + 2, 2, 16, 16));
      g.FillRectangle(&red, x, 0, 20, 20);
      g.Restore(state);
      state = g.Save();
      g.IntersectClip(RectF(x, 30, 10, 10));
      g.Restore(state);
      g.DrawRectangle(&blue, x + 4, 50, 12, 12);
    }
  });
  const auto types = Types(emf);
  auto count = [&](uint32_t type) { return std::count(types.begin(), types.end(), type); };
  EXPECT_EQ(count(37), 2);  // SELECTOBJECT: the brush and the pen
  EXPECT_EQ(count(33), 4);  // SAVEDC
  EXPECT_EQ(count(34), 4);  // RESTOREDC
  EXPECT_EQ(count(30), 4);  // INTERSECTCLIPRECT
  EXPECT_EQ(count(61), 4);  // CLOSEFIGURE, of the strokes
  const QImage played = Play(emf);
  for (int i = 0; i < 4; ++i) {
    const int x = i * 20;
    EXPECT_EQ(played.pixel(x + 10, 10), qRgb(255, 0, 0)) << i;
    EXPECT_EQ(played.pixel(x + 1, 10), 0u) << i;
    EXPECT_EQ(played.pixel(x + 10, 62), qRgb(0, 0, 255)) << i;
  }
}

TEST(GdiMetafile, CommentsSurviveRecordingAndReadingByteForByte) {
  static const char kComment[] = "Text Charset=204";
  const auto emf = Record([](Graphics& g) {
    g.AddMetafileComment(reinterpret_cast<const BYTE*>(kComment), UINT(std::strlen(kComment)));
    Font font(u"Arial", 10);
    SolidBrush black(Color(255, 0, 0, 0));
    g.DrawString(u"\u041F\u0440\u0438\u0432\u0435\u0442", -1, &font, PointF(0, 0), &black);
  });
  std::vector<CEmfPlayer::Record> records;
  ASSERT_TRUE(CEmfPlayer::Records(emf.data(), emf.size(), records));
  bool found = false;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].type != 70) continue;
    const uint8_t* data = emf.data() + records[i].offset;
    uint32_t size;
    std::memcpy(&size, data + 8, 4);
    ASSERT_EQ(size, std::strlen(kComment));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data + 12), size), kComment);
    found = true;
    // The text that follows keeps its Cyrillic units.
    bool text = false;
    for (size_t k = i + 1; k < records.size() && !text; ++k) {
      if (records[k].type != 84) continue;
      const uint8_t* t = emf.data() + records[k].offset;
      EXPECT_EQ(t[76] | (t[77] << 8), 0x041F);
      text = true;
    }
    EXPECT_TRUE(text);
  }
  EXPECT_TRUE(found);
}

TEST(GdiMetafile, DeviceContextOfARecordingGraphicsInterleavesInCallOrder) {
  const auto types = Types(Record([](Graphics& g) {
    SolidBrush red(Color(255, 255, 0, 0));
    g.FillRectangle(&red, 0.0f, 0.0f, 10.0f, 10.0f);
    HDC hdc = g.GetHDC();
    CPen pen(PS_SOLID, 0, RGB(0, 0, 255));
    CPen* old = hdc->SelectObject(&pen);
    hdc->MoveTo(0, 0);
    hdc->LineTo(20, 20);
    hdc->SelectObject(old);
    g.ReleaseHDC(hdc);
    g.FillRectangle(&red, 30.0f, 0.0f, 10.0f, 10.0f);
  }));
  std::vector<uint32_t> draws;
  for (uint32_t t : types)
    if (t == 62 || t == 64) draws.push_back(t);  // FILLPATH, STROKEPATH
  EXPECT_EQ(draws, (std::vector<uint32_t>{62, 64, 62}));
}

TEST(GdiMetafile, DamagedFilesGiveCleanErrorsAfterWhatCameBefore) {
  auto emf = Record([](Graphics& g) {
    SolidBrush red(Color(255, 255, 0, 0));
    g.FillRectangle(&red, 0.0f, 0.0f, 10.0f, 10.0f);
    g.FillRectangle(&red, 20.0f, 0.0f, 10.0f, 10.0f);
  });
  MetafileHeader header;
  ASSERT_TRUE(CMetafileInfo::Read(emf.data(), emf.size(), header));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated", std::vector<uint8_t>(emf.begin(), emf.end() - 30)});
  auto oversized = emf;
  const std::vector<uint32_t> types = Types(emf);
  std::vector<CEmfPlayer::Record> records;
  CEmfPlayer::Records(emf.data(), emf.size(), records);
  const auto& last = *std::find_if(records.rbegin(), records.rend(), [](const auto& r) { return r.type == 62; });
  oversized[last.offset + 4] = 0xF0, oversized[last.offset + 5] = 0xFF, oversized[last.offset + 6] = 0xFF;
  cases.push_back({"record size beyond the end", oversized});
  for (const Case& c : cases) {
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    std::string error;
    {
      CPainterDevice device(&image, 96, 96);
      EXPECT_FALSE(CEmfPlayer::Play(c.bytes, device, Matrix(), header, &error)) << c.name;
    }
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(image.pixel(5, 5), 0xFFFF0000u) << c.name << ": the first fill is drawn";
  }
  MetafileHeader ignored;
  EXPECT_FALSE(CMetafileInfo::Read(emf.data(), 60, ignored));
  auto badHeader = emf;
  badHeader[4] = 0xFF, badHeader[5] = 0xFF;
  EXPECT_FALSE(CMetafileInfo::Read(badHeader.data(), badHeader.size(), ignored));
}

TEST(GdiMetafile, BitmapsClaimingHugeSizesAreRefused) {
  auto emf = Record([](Graphics& g) {
    Bitmap checker(testcard::Checker());
    g.DrawImage(&checker, RectF(0, 0, 16, 16));
  });
  std::vector<CEmfPlayer::Record> records;
  ASSERT_TRUE(CEmfPlayer::Records(emf.data(), emf.size(), records));
  const auto& blit = *std::find_if(records.begin(), records.end(), [](const auto& r) { return r.type == 81; });
  const size_t bmi = blit.offset + 80;
  // 2 GB of pixels claimed: 32768 x 16384 at 32 bits.
  for (int i = 0; i < 4; ++i) emf[bmi + 4 + i] = uint8_t(32768 >> (8 * i)), emf[bmi + 8 + i] = uint8_t(16384 >> (8 * i));
  MetafileHeader header;
  ASSERT_TRUE(CMetafileInfo::Read(emf.data(), emf.size(), header));
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    CPainterDevice device(&image, 96, 96);
    EXPECT_TRUE(CEmfPlayer::Play(emf, device, Matrix(), header));
  }
  EXPECT_EQ(image.pixel(3, 3), 0xFFFFFFFFu);
}
