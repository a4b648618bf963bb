// Rich text measured for its box and drawn into a metafile as text records in each run's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ZTChart/richtext/RichHelper.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "vlx/XChDrawing.h"

using namespace Gdiplus;

namespace {

constexpr uint32_t kCreateFont = 82, kTextOut = 84;

CString Rich(const char* rtf) { return CString(std::u16string(rtf, rtf + std::strlen(rtf))); }

CSize Measure(const CString& rtf, bool wrap, int width) {
  CTextStyle style(CTextStyle::M_WORD_WRAP);
  style.wordWrap = wrap ? 1 : 0;
  CSize size(-1, -1);
  EXPECT_TRUE(CRichHelper::GetRTFSize(style, rtf, CSize(width, 1000), size, nullptr));
  return size;
}

std::u16string Utf16At(const uint8_t* data, size_t count) {
  std::u16string text(count, u'\0');
  std::memcpy(text.data(), data, count * 2);
  return text.substr(0, text.find(u'\0'));
}

uint32_t U32(const uint8_t* data) {
  uint32_t v;
  std::memcpy(&v, data, 4);
  return v;
}

// Counts the text the drawing reaches the device with, by colour.
class CCountingDevice : public IDrawDevice {
public:
  CDeviceCaps Caps() const override { return {}; }
  void SetTransform(const Gdiplus::Matrix&) override {}
  void SetAntiAlias(bool) override {}
  void Save() override {}
  void Restore() override {}
  void SetClip(const Gdiplus::GraphicsPath*, Gdiplus::CombineMode) override {}
  void FillPath(const Gdiplus::GraphicsPath&, const Gdiplus::Brush&) override {}
  void StrokePath(const Gdiplus::GraphicsPath&, const Gdiplus::Pen&) override {}
  void DrawText(const CTextRun& run) override {
    ++texts[run.color.ToCOLORREF()];
    origins.emplace_back(run.x, run.y);
  }
  void DrawImage(const QImage&, const Gdiplus::RectF&, const Gdiplus::RectF&, float, bool) override { ++images; }
  void Comment(const uint8_t*, size_t) override {}
  std::map<COLORREF, int> texts;
  std::vector<std::pair<double, double>> origins;
  int images = 0;
};

class RichTextDrawingTest : public testing::Test {
protected:
  void TearDown() override { CRichHelper::ReleaseRichEdit(); }
};

}  // namespace

TEST_F(RichTextDrawingTest, WrappingNeverBreaksAWord) {
  const CString word = Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Organisational}");
  const CString text = Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 an Organisational chart}");
  const CSize wordSize = Measure(word, false, 1000);
  ASSERT_GT(wordSize.cx, 40);
  const CSize narrow = Measure(text, true, 20);
  EXPECT_EQ(narrow.cx, wordSize.cx);
  EXPECT_EQ(narrow.cy, 3 * wordSize.cy) << "one word a line";
  // Without wrapping the longest line counts, whatever the maximum.
  EXPECT_GT(Measure(text, false, 20).cx, wordSize.cx * 3 / 2);
  EXPECT_EQ(Measure(text, true, 1000).cx, 1000);
  CSize untouched(7, 7);
  EXPECT_FALSE(CRichHelper::GetRTFSize(CTextStyle(), CString(), CSize(10, 10), untouched, nullptr));
  EXPECT_EQ(untouched.cx, 7);
}

TEST_F(RichTextDrawingTest, MetafileHoldsTextRecordsInTheRunsFonts) {
  Metafile metafile(static_cast<HDC>(nullptr), EmfTypeEmfOnly);
  {
    Graphics g(&metafile);
    HDC dc = g.GetHDC();
    CRichHelper::DrawRTFText(dc, false,
                             Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Times New Roman;}}"
                                  "\\f0\\fs24\\b Bold \\b0\\f1 \\u1055?\\u1088?\\par\\f0 next}"),
                             CRect(10, 10, 400, 200));
    g.ReleaseHDC(dc);
  }
  const std::vector<uint8_t> emf = metafile.MetafileBytes();
  std::vector<CEmfPlayer::Record> records;
  ASSERT_TRUE(CEmfPlayer::Records(emf.data(), emf.size(), records));
  std::vector<std::u16string> faces, texts;
  std::vector<int32_t> weights, charSets;
  for (const auto& r : records) {
    const uint8_t* at = emf.data() + r.offset;
    if (r.type == kCreateFont) {
      faces.push_back(Utf16At(at + 12 + 28, 32));
      weights.push_back(static_cast<int32_t>(U32(at + 12 + 16)));
      charSets.push_back(at[12 + 23]);
    } else if (r.type == kTextOut) {
      texts.push_back(Utf16At(at + U32(at + 48), U32(at + 44)));
      texts.back() += u"@" + faces.back();
    }
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Bold @Arial", u"Пр@Times New Roman", u"next@Arial"}));
  ASSERT_GE(weights.size(), 2u);
  EXPECT_EQ(weights[0], 700);
  EXPECT_EQ(charSets[1], 204);
}

// A text that does not wrap keeps its one line, and its paragraph's alignment places that line
// within the rectangle, as with wrapping: centred in the middle, right-aligned at the right.
TEST_F(RichTextDrawingTest, AlignedTextStandsWithinItsRectangleAlsoWithoutWrapping) {
  const CRect rect(100, 20, 900, 80);
  struct Case {
    const char* align;
    double share;  // of the free width, left of the line
  } cases[] = {{"\\ql", 0}, {"\\qc", 0.5}, {"\\qr", 1}};
  for (const bool wrap : {true, false})
    for (const Case& c : cases) {
      const CString text =
          Rich(("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard" + std::string(c.align) + "\\f0\\fs24 Example Corporation\\par}").c_str());
      const CSize size = Measure(text, false, 1000);
      CCountingDevice device;
      {
        Graphics g(&device);
        HDC dc = g.GetHDC();
        CRichHelper::DrawRTFText(dc, wrap, text, rect);
        g.ReleaseHDC(dc);
      }
      ASSERT_EQ(device.origins.size(), 1u) << c.align << wrap;
      EXPECT_NEAR(device.origins[0].first, rect.left + c.share * (rect.Width() - size.cx), 3) << c.align << " wrap " << wrap;
    }
}

// Rectangles far from the origin, or wider and higher than any text, place the text as a small
// one near the origin does: one line at the rectangle's top left corner.
TEST_F(RichTextDrawingTest, LargeRectanglesPlaceTheTextWhereAsked) {
  const CString text = Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 one two}");
  struct Case {
    CRect rect;
    bool wrap;
  } cases[] = {
      {CRect(10, 20, 400, 200), true},
      {CRect(3'000'000, 2'000'000, 3'000'400, 2'000'200), true},
      {CRect(-3'000'000, -2'000'000, -2'999'600, -1'999'800), false},
      {CRect(10, 20, INT32_MAX, INT32_MAX), true},
  };
  for (const Case& c : cases) {
    CCountingDevice device;
    {
      Graphics g(&device);
      HDC dc = g.GetHDC();
      CRichHelper::DrawRTFText(dc, c.wrap, text, c.rect);
      g.ReleaseHDC(dc);
    }
    ASSERT_EQ(device.origins.size(), 1u) << c.rect.left;
    EXPECT_NEAR(device.origins[0].first, c.rect.left, 1) << c.rect.left;
    EXPECT_GT(device.origins[0].second, c.rect.top) << c.rect.left;
    EXPECT_LT(device.origins[0].second, c.rect.top + 20) << c.rect.left;
  }
  // Beyond every coordinate the text keeps to the largest one.
  CCountingDevice device;
  {
    Graphics g(&device);
    g.SetPageUnit(UnitInch);
    CRichHelper::DrawRTFText(&g, CTextStyle(), text, CDRect{1e8, 1e8, 1e8 + 2, 1e8 + 1}, 1, false, nullptr);
  }
  ASSERT_EQ(device.origins.size(), 1u);
  EXPECT_GT(device.origins[0].first, 1e6);
}

// Straight onto a graphics the text lands where the graphics' whole transform puts its rectangle
// and grows with the page scale, as a view's zoom and scroll give them.
TEST_F(RichTextDrawingTest, TextOnAGraphicsFollowsItsScaleAndTranslation) {
  const CString text = Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 one}");
  struct Case {
    float scale, shiftX, shiftY;
  } cases[] = {{1, 0, 0}, {2, 0, 0}, {0.5f, 3, 1}, {2, -0.5f, 2}};
  double unscaledEm = 0;
  for (const Case& c : cases) {
    struct CSizedDevice : CCountingDevice {
      void DrawText(const CTextRun& run) override {
        CCountingDevice::DrawText(run);
        em = run.emSize;
      }
      double em = 0;
    } device;
    {
      Graphics g(&device);
      g.SetPageUnit(UnitInch);
      g.SetPageScale(c.scale);
      g.TranslateTransform(c.shiftX, c.shiftY);
      CRichHelper::DrawRTFText(&g, CTextStyle(), text, CDRect{1, 1, 3, 2}, 1, false, nullptr);
    }
    ASSERT_EQ(device.origins.size(), 1u) << c.scale;
    const double left = (1 + c.shiftX) * c.scale * 96, top = (1 + c.shiftY) * c.scale * 96;
    EXPECT_NEAR(device.origins[0].first, left, 1 + c.scale) << c.scale << " " << c.shiftX;
    EXPECT_GT(device.origins[0].second, top) << c.scale << " " << c.shiftY;
    EXPECT_LT(device.origins[0].second, top + 20 * c.scale) << c.scale << " " << c.shiftY;
    if (c.scale == 1) unscaledEm = device.em;
    EXPECT_NEAR(device.em, unscaledEm * c.scale, 1) << c.scale;
  }
}

// A wrapping text measured to fit its width on one line keeps that one line wherever and at
// whatever zoom it is drawn: the zoomed rectangle's rounding to device pixels breaks no line.
TEST_F(RichTextDrawingTest, AWrappingTextKeepsItsMeasuredLinesAtEveryZoom) {
  const CString text = Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Draft - December}");
  CTextStyle wrapping(CTextStyle::M_WORD_WRAP);
  wrapping.wordWrap = 1;
  const int width = Measure(text, false, 1000).cx;
  CSize fitted;
  int lines = 0;
  ASSERT_TRUE(CRichHelper::GetRTFSize(wrapping, text, CSize(width, 1000), fitted, &lines));
  ASSERT_EQ(lines, 1);
  const double w = width / 96.0, h = fitted.cy / 96.0;
  for (const float zoom : {0.5f, 0.62f, 0.75f, 0.83f, 1.0f, 1.04f, 1.16f, 1.46f, 2.0f, 3.0f})
    for (int step = 0; step < 40; ++step) {
      const double left = 1 + step * 0.0037;
      CCountingDevice device;
      {
        Graphics g(&device);
        g.SetPageUnit(UnitInch);
        g.SetPageScale(zoom);
        CRichHelper::DrawRTFText(&g, wrapping, text, CDRect{left, 1, left + w, 1 + h}, zoom, false, nullptr);
      }
      std::vector<double> baselines;
      for (const auto& origin : device.origins)
        if (std::find(baselines.begin(), baselines.end(), origin.second) == baselines.end()) baselines.push_back(origin.second);
      EXPECT_EQ(baselines.size(), 1u) << "zoom " << zoom << " at " << left;
    }
}

TEST_F(RichTextDrawingTest, SteppedShadowsDrawACopyPerDevicePixel) {
  struct Case {
    EShadowStyle kind;
    double scale;
    int shadowCopies, hiliteCopies;
    double offsetX = 0.1;
  } cases[] = {
      {SHADOW_DROP, 2, 1, 0},
      {SHADOW_CONTINUOUS_DROP, 1, 9, 0},
      {SHADOW_CONTINUOUS_DROP, 2, 19, 0},
      {SHADOW_RAISED, 1, 9, 9},
      {SHADOW_DIFFUSE_LIGHT_DROP, 1, 0, 9},
      // Offsets a damaged file can hold: a bounded number of copies, or none.
      {SHADOW_CONTINUOUS_DROP, 1, 4096, 0, 1e12},
      {SHADOW_RAISED, 1, 4096, 4096, -1e300},
      {SHADOW_RAISED, 1, 0, 0, std::nan("")},
      {SHADOW_DROP, 1, 0, 0, HUGE_VAL},
  };
  for (const Case& c : cases) {
    for (bool viaMetafile : {false, true}) {
      CCountingDevice device;
      {
        Graphics g(&device);
        g.SetPageUnit(UnitInch);
        CShadowStyle shadow(0x3F);
        shadow.style = c.kind;
        shadow.SetDisplacement(c.offsetX, 0.05);
        shadow.shadowColor = 0x808080;
        shadow.hiliteColor = 0x00FF00;
        CTextStyle style;
        CRichHelper::DrawRTFText(&g, style, Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\cf1 Shadowed}"),
                                 CDRect{1, 1, 3, 2}, c.scale, viaMetafile, &shadow);
      }
      EXPECT_EQ(device.texts[0x808080], c.shadowCopies) << c.kind << " scale " << c.scale << " metafile " << viaMetafile;
      EXPECT_EQ(device.texts[0x00FF00], c.hiliteCopies) << c.kind;
      EXPECT_EQ(device.texts[0x0000FF], 1) << "the text itself, in its own colour";
    }
  }
}

TEST_F(RichTextDrawingTest, PublishingTurnsWrapsIntoParagraphs) {
  CTextStyle wrapping(CTextStyle::M_WORD_WRAP);
  wrapping.wordWrap = 1;
  CString rtf = Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 alpha beta gamma  \\par delta}");
  const CSize word = Measure(Rich("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 gamma}"), false, 1000);
  ASSERT_TRUE(CRichHelper::PrepareRTFTextForPublish(wrapping, rtf, CSize(word.cx + 2, 1000)));
  CString text = rtf;
  CRichHelper::ConvertRTFToText(text);
  EXPECT_EQ(text.str(), u"alpha\r\nbeta\r\ngamma\r\ndelta");
  CString untouched = rtf;
  EXPECT_FALSE(CRichHelper::PrepareRTFTextForPublish(CTextStyle(), untouched, CSize(10, 10)));
  EXPECT_EQ(untouched, rtf);
}
