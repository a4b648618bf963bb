// Fonts, string formats, measuring and drawing of text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>

#include <cstdio>
#include <string>

#include "Fixtures.h"
#include "platform/CString.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FontFamily.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/SolidBrush.h"

using namespace Gdiplus;

namespace {
// Liberation Sans in its own units of 2048 per em: the advance of "0" and the line spacing
// (ascender 1854 + descender 434 + line gap 67).
constexpr double kZeroAdvance = 1139.0 / 2048, kLineSpacing = 2355.0 / 2048;
constexpr double kTenPointPixels = 10 * 96.0 / 72;

struct Surface {
  Bitmap bitmap{8, 8};
  Graphics g{&bitmap};
  Surface() { g.SetPageUnit(UnitPixel); }
};

RectF Measure(Graphics& g, const WCHAR* text, const StringFormat& format, const RectF& layout = RectF(),
              int* lines = nullptr) {
  Font font(u"Arial", 10);
  RectF bounds;
  EXPECT_EQ(g.MeasureString(text, -1, &font, layout, &format, &bounds, nullptr, lines), Ok);
  return bounds;
}
}  // namespace

TEST(GdiText, ArialResolvesToLiberationFacesWithTheirStyles) {
  struct Case {
    const WCHAR* name;
    const char16_t* face;
  };
  for (const Case& c : {Case{u"Arial", u"Liberation Sans"}, Case{u"Times New Roman", u"Liberation Serif"},
                        Case{u"Courier New", u"Liberation Mono"}}) {
    const FontFamily family(c.name);
    EXPECT_TRUE(family.IsAvailable());
    EXPECT_EQ(family.ResolvedName(), c.face);
    for (int style : {FontStyleRegular, FontStyleBold, FontStyleItalic, FontStyleBoldItalic})
      EXPECT_TRUE(family.IsStyleAvailable(style)) << style;
  }
  EXPECT_FALSE(FontFamily(u"No Such Family Anywhere").IsAvailable());
  EXPECT_EQ(FontFamily(u"Arial").GetLineSpacing(FontStyleRegular), 2355);
}

TEST(GdiText, ZeroInTenPointSansMeasuresItsDesignSize) {
  Surface s;
  const RectF zero = Measure(s.g, u"0", *StringFormat::GenericTypographic());
  EXPECT_NEAR(zero.Width, kZeroAdvance * kTenPointPixels, 1e-3);   // 7.415 pixels
  EXPECT_NEAR(zero.Height, kLineSpacing * kTenPointPixels, 1e-3);  // 15.332 pixels
  s.g.SetPageUnit(UnitInch);
  const RectF inches = Measure(s.g, u"0", *StringFormat::GenericTypographic());
  EXPECT_NEAR(inches.Width, kZeroAdvance * 10 / 72, 1e-6);
  // The default format pads each side by a sixth of the em.
  s.g.SetPageUnit(UnitPixel);
  EXPECT_NEAR(Measure(s.g, u"0", *StringFormat::GenericDefault()).Width, zero.Width + kTenPointPixels / 3, 1e-3);
}

TEST(GdiText, FormatFlagsChangeWhatIsMeasured) {
  Surface s;
  StringFormat plain(*StringFormat::GenericTypographic());
  StringFormat trailing(plain);
  trailing.SetFlags(StringFormatFlagsMeasureTrailingSpaces);
  const REAL a = Measure(s.g, u"a", plain).Width;
  EXPECT_FLOAT_EQ(Measure(s.g, u"a ", plain).Width, a);
  EXPECT_GT(Measure(s.g, u"a ", trailing).Width, a + 2);

  const WCHAR* text = u"several words that cannot fit on one short line";
  int wrapped = 0, single = 0;
  Measure(s.g, text, plain, RectF(0, 0, 60, 0), &wrapped);
  StringFormat noWrap(plain);
  noWrap.SetFlags(StringFormatFlagsNoWrap);
  Measure(s.g, text, noWrap, RectF(0, 0, 60, 0), &single);
  EXPECT_GT(wrapped, 2);
  EXPECT_EQ(single, 1);
  // Hard breaks always start a line; an empty text measures nothing.
  int lines = 0;
  Measure(s.g, u"one\r\ntwo\nthree", noWrap, RectF(), &lines);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(Measure(s.g, u"", plain).Height, 0);
}

TEST(GdiText, AlignmentsPlaceLinesInTheLayout) {
  Surface s;
  StringFormat format(*StringFormat::GenericTypographic());
  const REAL w = Measure(s.g, u"ab", format).Width;
  format.SetAlignment(StringAlignmentFar);
  format.SetLineAlignment(StringAlignmentCenter);
  const RectF far = Measure(s.g, u"ab", format, RectF(10, 20, 100, 50));
  EXPECT_NEAR(far.X, 10 + 100 - w, 1e-3);
  EXPECT_NEAR(far.Y, 20 + (50 - kLineSpacing * kTenPointPixels) / 2, 1e-3);
  format.SetAlignment(StringAlignmentCenter);
  EXPECT_NEAR(Measure(s.g, u"ab", format, RectF(0, 0, 100, 50)).X, (100 - w) / 2, 1e-3);
}

TEST(GdiText, MeasurableRangesGiveTheBoxesOfTheirCharacters) {
  Surface s;
  StringFormat format(*StringFormat::GenericTypographic());
  const CharacterRange ranges[2] = {CharacterRange(0, 1), CharacterRange(2, 2)};
  format.SetMeasurableCharacterRanges(2, ranges);
  Font font(u"Arial", 10);
  Region regions[2];
  ASSERT_EQ(s.g.MeasureCharacterRanges(u"00000", -1, &font, RectF(5, 7, 200, 100), &format, 2, regions), Ok);
  RectF first, second;
  regions[0].GetBounds(&first);
  regions[1].GetBounds(&second);
  const double advance = kZeroAdvance * kTenPointPixels;
  EXPECT_NEAR(first.X, 5, 1e-3);
  EXPECT_NEAR(first.Width, advance, 1e-3);
  EXPECT_NEAR(first.Y, 7, 1e-3);
  EXPECT_NEAR(second.X, 5 + 2 * advance, 1e-3);
  EXPECT_NEAR(second.Width, 2 * advance, 1e-3);
}

TEST(GdiText, TrimmingEndsACutLineWithAnEllipsis) {
  Surface s;
  StringFormat format(*StringFormat::GenericTypographic());
  format.SetFlags(StringFormatFlagsNoWrap);
  format.SetTrimming(StringTrimmingEllipsisCharacter);
  const RectF cut = Measure(s.g, u"a rather long caption", format, RectF(0, 0, 40, 20));
  EXPECT_LE(cut.Width, 40);
  EXPECT_GT(cut.Width, 30);
}

// Characters of every range add their own advances, whether the face keeps them by index or by
// code point (a surrogate pair puts its advance on its first unit).
TEST(GdiText, AdvancesAddUpAcrossCharacterRanges) {
  Surface s;
  StringFormat plain(*StringFormat::GenericTypographic());
  const double zero = kZeroAdvance * kTenPointPixels;
  for (const char16_t* other : {u"\u00e9", u"\u20ac", u"\U0001D400"}) {
    const double one = Measure(s.g, other, plain).Width;
    const std::u16string mixed = std::u16string(other) + u"0" + other;
    EXPECT_GT(one, 0);
    EXPECT_NEAR(Measure(s.g, mixed.c_str(), plain).Width, 2 * one + zero, 1e-3);
  }
}

// A text of one line measured without bounds takes a shorter way than one in a layout; both
// give the same size, whatever spaces, tabs or code points beyond the advance table it holds.
TEST(GdiText, AnUnboundedLineMeasuresAsInAWideLayout) {
  Surface s;
  StringFormat trailing(*StringFormat::GenericDefault());
  trailing.SetFlags(StringFormatFlagsMeasureTrailingSpaces);
  const RectF wide(0, 0, 10000, 0);
  for (const StringFormat* format : {StringFormat::GenericTypographic(), StringFormat::GenericDefault(),
                                     static_cast<const StringFormat*>(&trailing)}) {
    for (const WCHAR* text : {u"Anna Andersen", u"ends in spaces  \t", u"tab\tinside", u"\u00a0no-break\u00a0",
                              u"\u3000wide space\u3000", u"\u03a9 \u0800 \u20ac", u"pair \U0001D400 end", u"   "}) {
      int lines = 0;
      const RectF unbounded = Measure(s.g, text, *format, RectF(), &lines);
      const RectF laidOut = Measure(s.g, text, *format, wide);
      EXPECT_EQ(lines, 1);
      EXPECT_EQ(unbounded.X, laidOut.X);
      EXPECT_EQ(unbounded.Width, laidOut.Width) << std::u16string(text).size();
      EXPECT_EQ(unbounded.Height, laidOut.Height);
    }
  }
}

// A cut line keeps as many whole characters as fit, with room for the ellipsis when there is one.
TEST(GdiText, TrimmingKeepsTheCharactersThatFit) {
  Surface s;
  StringFormat plain(*StringFormat::GenericTypographic());
  const double zero = kZeroAdvance * kTenPointPixels, dots = Measure(s.g, u"\u2026", plain).Width;
  const struct {
    StringTrimming trimming;
    double width;
    int kept;
    bool ellipsis;
  } cases[] = {{StringTrimmingCharacter, 3.5 * zero, 3, false}, {StringTrimmingCharacter, 3 * zero + 0.01, 3, false},
               {StringTrimmingEllipsisCharacter, 3 * zero + dots + 0.01, 3, true},
               {StringTrimmingEllipsisCharacter, 3 * zero + dots - 0.01, 2, true},
               {StringTrimmingEllipsisCharacter, dots / 2, 0, true}, {StringTrimmingNone, 3 * zero, 8, false}};
  for (const auto& c : cases) {
    StringFormat format(plain);
    format.SetFlags(StringFormatFlagsNoWrap);
    format.SetTrimming(c.trimming);
    const RectF cut = Measure(s.g, u"00000000", format, RectF(0, 0, REAL(c.width), 20));
    EXPECT_NEAR(cut.Width, c.kept * zero + (c.ellipsis ? dots : 0), 1e-3) << c.trimming << " " << c.width;
  }
}

TEST(GdiText, DrawnTextIsClippedToItsLayoutUnlessNoClip) {
  for (bool noClip : {false, true}) {
    Bitmap bitmap(60, 30);
    {
      Graphics g(&bitmap);
      g.SetPageUnit(UnitPixel);
      Font font(u"Arial", 20);
      StringFormat format(StringFormatFlagsNoWrap | (noClip ? StringFormatFlagsNoClip : 0));
      format.SetTrimming(StringTrimmingNone);
      SolidBrush black(Color(255, 0, 0, 0));
      g.DrawString(u"WWWW", -1, &font, RectF(0, 0, 20, 30), &format, &black);
    }
    bool inkRight = false;
    for (int y = 0; y < 30; ++y)
      for (int x = 22; x < 60; ++x) {
        Color c;
        bitmap.GetPixel(x, y, &c);
        inkRight = inkRight || c.GetA() > 0;
      }
    EXPECT_EQ(inkRight, noClip);
  }
}

// Glyphs larger than a cached raster are filled as outlines: large text inks, and text that a
// shear stretches over billions of pixels while squeezing the other way is drawn without failing.
TEST(GdiText, LargeAndStretchedGlyphsAreDrawnAsOutlines) {
  const struct {
    const char* what;
    Matrix transform;
    REAL pixels;
    bool inksTheH;
  } cases[] = {{"large", Matrix(), 60, true}, {"sheared", Matrix(0.0222, 5.18e9, 0, 0.0283, 0, 0), 256, false}};
  for (const auto& c : cases) {
    Bitmap bitmap(64, 64);
    {
      Graphics g(&bitmap);
      g.SetPageUnit(UnitPixel);
      g.SetTransform(&c.transform);
      Font font(u"Arial", c.pixels, FontStyleRegular, UnitPixel);
      SolidBrush black(Color(255, 0, 0, 0));
      EXPECT_EQ(g.DrawString(u"Hello world", -1, &font, PointF(0, 0), &black), Ok) << c.what;
    }
    Color ink;
    bitmap.GetPixel(17, 30, &ink);  // the stem of the H, after the leading space
    if (c.inksTheH) EXPECT_EQ(ink.GetA(), 255) << c.what;
  }
}

namespace {
std::string ToolOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  return output;
}
}  // namespace

// On a PDF, text stays text at every size and under every transform: poppler reads back each line
// in the face it names, where a raster target fills the same glyphs as outlines.
TEST(GdiText, APdfKeepsLargeAndStretchedTextAsText) {
  if (!fixtures::HasTool("pdftotext") || !fixtures::HasTool("pdffonts")) GTEST_SKIP() << "poppler-utils is not installed";
  fixtures::TempDir dir;
  const std::string pdf = dir / "text.pdf";
  const struct {
    const WCHAR* text;
    Matrix transform;
    REAL points;
  } lines[] = {{u"Small line", Matrix(), 9},
               {u"Large line", Matrix(1, 0, 0, 1, 0, 60), 72},
               {u"Stretched", Matrix(3, 0, 0, 0.5f, 0, 200), 24}};
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(600);
    CPainterDevice device(&writer, 600, 600, true);
    Graphics g(&device);
    g.SetPageUnit(UnitPoint);
    SolidBrush black(Color(255, 0, 0, 0));
    for (const auto& line : lines) {
      g.SetTransform(&line.transform);
      Font font(u"Arial", line.points, FontStyleRegular, UnitPoint);
      EXPECT_EQ(g.DrawString(line.text, -1, &font, PointF(20, 20), &black), Ok);
    }
  }
  const std::string text = ToolOutput("pdftotext '" + pdf + "' - 2>&1");
  for (const auto& line : lines) EXPECT_NE(text.find(ToUtf8(line.text)), std::string::npos) << ToUtf8(line.text) << " in " << text;
  EXPECT_NE(ToolOutput("pdffonts '" + pdf + "' 2>&1").find("LiberationSans"), std::string::npos);
}

// Small text placed at fractions of a pixel leaves the font's glyph loader shifted by the last
// fraction; outlines of the same face and size drawn afterwards come out the same as before.
TEST(GdiText, OutlinedTextIsTheSameAfterSmallTextAtFractionalPlaces) {
  Font font(u"Arial", 40, FontStyleRegular, UnitPixel);
  SolidBrush black(Color(255, 0, 0, 0));
  // Twice as wide and half as high: the same em size as untransformed, stretched past the raster.
  const Matrix stretched(2, 0, 0, 0.5, 0, 0);
  const auto outlined = [&] {
    Bitmap bitmap(480, 40);
    Graphics g(&bitmap);
    g.SetPageUnit(UnitPixel);
    g.SetTransform(&stretched);
    g.DrawString(u"Hamburgefonts", -1, &font, PointF(1.3f, 0), &black);
    return bitmap.PixelsForDrawing();
  };
  const QImage before = outlined();
  Bitmap small(480, 60);
  Graphics g(&small);
  g.SetPageUnit(UnitPixel);
  for (REAL x : {3.2f, 7.45f, 11.7f}) g.DrawString(u"Hamburgefonts", -1, &font, PointF(x, 0.35f), &black);
  EXPECT_EQ(outlined(), before);
}
