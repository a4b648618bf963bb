#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "ContextFixture.h"
#include "HtmlOut/HtmlText.h"

namespace {

CString Escaped(const WCHAR* text, bool keepSpaces) {
  CString out(text);
  EscapeHtml(out, keepSpaces);
  return out;
}

CString SafeName(const WCHAR* text) {
  CString out(text);
  MakeSafeFileName(out);
  return out;
}

LOGFONTW Font(const WCHAR* face, LONG height, LONG weight, bool italic, bool underline, bool strikeOut) {
  LOGFONTW font{};
  SetFixedText(font.lfFaceName, face);
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  return font;
}

CTextStyle Style(const LOGFONTW& font, COLORREF colour) {
  CTextStyle style(0x3FF);
  style.font = font;
  style.color = colour;
  return style;
}

}  // namespace

TEST(HtmlUnits, ToVmlUnitsRoundsHalfUpAndTowardZero) {
  const struct {
    double inches;
    int32_t units;
  } cases[] = {{1.0, 200}, {-1.3, -259}, {0.0025, 1}, {-0.004, 0}, {0.0, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(ToVmlUnits(c.inches), c.units) << c.inches;
}

TEST(HtmlUnits, ColoursAndCss) {
  const LOGFONTW plain = Font(u"Arial", -10, 400, false, false, false);
  const LOGFONTW decorated = Font(u"Times New Roman", 12, 700, true, true, true);
  const struct {
    CString got;
    const WCHAR* want;
  } cases[] = {
      {ColorToHtml(0x0000FF), u"#ff0000"},
      {ColorToHtml(0x123456), u"#563412"},
      {ColorCss(0xFF0000), u"color:#0000ff"},
      {FontFamilyCss(u"Arial"), u"FONT-FAMILY: &quot;Arial&quot;, sans-serif"},
      {FontFamilyCss(u"Times New Roman"), u"FONT-FAMILY: &quot;Times New Roman&quot;, serif"},
      {FontFamilyCss(u"Courier New"), u"FONT-FAMILY: &quot;Courier New&quot;, monospace"},
      {FontFamilyCss(u"Liberation Sans"), u"FONT-FAMILY: &quot;Liberation Sans&quot;, sans-serif"},
      {FontFamilyCss(u"Bad'Face<"), u"FONT-FAMILY: &quot;Bad&#39;Face&lt;&quot;, sans-serif"},
      {FontSizeCss(-10), u"font-size:10pt"},
      {FontWeightCss(700), u"font-weight:700"},
      {FontStyleCss(plain), u""},
      {FontStyleCss(decorated), u"font-style:italic"},
      {TextDecorationCss(plain), u""},
      {TextDecorationCss(decorated), u"text-decoration: line-through underline"},
      {TextAlignCss(0x06), u"text-align:center"},
      {TextAlignCss(0x04), u"text-align:left"},
      {TextAlignCss(0x02), u"text-align:right"},
      {VerticalAlignName(0x08), u"bottom"},
      {VerticalAlignName(0x10), u"middle"},
      {VerticalAlignName(0x00), u"top"},
      {GradientTypeName(0x300), u"linearGradient"},
      {GradientTypeName(0x500), u"radialGradient"},
      {GradientTypeName(0x600), u""},
      {DashStyleAttr(LINE_NONE, 0.01), u""},
      {DashStyleAttr(LINE_SOLID, 0.01), u""},
      {DashStyleAttr(LINE_DASHED, 0.01), u"stroke-dasharray='6 2'"},
      {DashStyleAttr(LINE_DOTTED, 0.001), u"stroke-dasharray='1 1'"},
      {ColorClassCss(3, 0x00FF00), u".clr3 {background-color: #00ff00;}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want));
}

TEST(HtmlUnits, ShadowOffsetFollowsTheDirection) {
  CShadowStyle shadow;
  shadow.offsetHorizontal = 0.1;
  shadow.offsetVertical = 0.2;
  const struct {
    EShadowDir direction;
    double x, y;
  } cases[] = {{SHADOW_RIGHT_DOWN, 0.1, 0.2}, {SHADOW_LEFT_DOWN, -0.1, 0.2}, {SHADOW_LEFT_UP, -0.1, -0.2},
               {SHADOW_RIGHT_UP, 0.1, -0.2}, {EShadowDir(7), 0.1, 0.2}};
  for (const auto& c : cases) {
    shadow.direction = c.direction;
    EXPECT_DOUBLE_EQ(ShadowOffset(shadow).x, c.x);
    EXPECT_DOUBLE_EQ(ShadowOffset(shadow).y, c.y);
  }
}

TEST(HtmlEscaping, NamesAndAddressesCannotLeaveTheirMarkup) {
  const struct {
    CString got;
    const WCHAR* want;
  } cases[] = {
      {Escaped(u"<script>alert(1)</script>", false), u"&lt;script&gt;alert(1)&lt;/script&gt;"},
      {Escaped(u"Smith & \"Sons\" O'Neil", false), u"Smith &amp; &quot;Sons&quot; O&#39;Neil"},
      {Escaped(u"a  b c\tx ", true), u"a&nbsp;&nbsp;b c\tx"},
      {Escaped(u"a \tb", true), u"a&nbsp;\tb"},
      {Escaped(u"   ", true), u""},
      {Escaped(u"a  b", false), u"a  b"},
      {LinkHref(u"javascript:alert(1)"), u""},
      {LinkHref(u"a@b"), u"href='mailto:a@b'"},
      {LinkHref(u"mailto:a@b"), u"href='mailto:a@b'"},
      {LinkHref(u"http://host/p"), u"href='http://host/p'"},
      {LinkHref(u"https://host/p"), u"href='https://host/p'"},
      {LinkHref(u"HTTPS://host/p?a=1&b=2"), u"href='HTTPS://host/p?a=1&amp;b=2'"},
      {LinkHref(u"ftp://host/f.txt"), u"href='ftp://host/f.txt'"},
      {LinkHref(u"http:\\\\host\\p"), u"href='http://host\\p'"},
      {LinkHref(u"file:///home/a.txt"), u"href='file:///home/a.txt'"},
      {LinkHref(u"http://host/it's' onclick='x"), u"href='http://host/it&#39;s&#39; onclick=&#39;x'"},
      {LinkHref(u"a@@b"), u""},
      {LinkHref(u"@b"), u""},
      {LinkHref(u"a@"), u""},
      {LinkHref(u"a@b\nc"), u""},
      {LinkHref(u"http:///p"), u""},
      {LinkHref(u"C:\\files\\a.txt"), u""},
      {LinkHref(u"plain words"), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, CString(c.want));
}

TEST(HtmlEscaping, SafeFileNames) {
  const struct {
    const WCHAR* name;
    const WCHAR* want;
  } cases[] = {
      {u"..a:b/c d#e..", u"a_b_c_d_e"},
      {u"Иванов", u"Иванов"},
      {u"x'y<z>\x01", u"x_y_z__"},
      {u"...", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeName(c.name), CString(c.want)) << ToUtf8(c.name);
}

TEST(HtmlEscaping, ParamsAndSpans) {
  CString out;
  ParamElement(out, u"name", u"", 2, nullptr);
  EXPECT_EQ(out, CString(u"\t\t<param name=\"name\"/>"));
  ParamElement(out, u"id", u"a\r\nb\"'", 0, u"x='1'");
  EXPECT_EQ(out, CString(u"<param name=\"id\" value=\"a  b&quot;&#39;\" x='1' />"));

  const CTextStyle style = Style(Font(u"Arial", -10, 400, false, false, false), 0);
  TextSpan(out, u"a  b", &style, &style);
  EXPECT_EQ(out, CString(u"a&nbsp;&nbsp;b"));
  TextSpan(out, u"x", &style, nullptr);
  EXPECT_EQ(out, CString(u"<span style='FONT-FAMILY: &quot;Arial&quot;, sans-serif; font-size:10pt; "
                         u"font-weight:400; color:#000000; '>x</span>"));
  const CTextStyle bold = Style(Font(u"Arial", -10, 700, false, true, false), 0xFF);
  TextSpan(out, u"<b>", &bold, &style);
  EXPECT_EQ(out, CString(u"<span style='font-weight:700; color:#ff0000; text-decoration: underline'>&lt;b&gt;</span>"));
  TextSpan(out, u"", &style, nullptr);
  EXPECT_TRUE(out.IsEmpty());
}

TEST(HtmlFiles, ImageNamesAreNumberedOnceAndSafe) {
  const CString first = ImageFileName(IMG_PNG, u"my photo");
  const int number = std::stoi(ToUtf8(first.Mid(3).str()));
  EXPECT_EQ(first, FormatText("Img%d_my_photo.png", number));
  EXPECT_EQ(ImageFileName(IMG_GIF, u"a"), FormatText("Img%d_a.gif", number + 1));
  EXPECT_EQ(ImageFileName(IMG_BMP, u"a"), FormatText("Img%d_a.jpg", number + 2));
  EXPECT_EQ(ImageFileName(u"gradient", u".jpg"), FormatText("Img%d_gradient.jpg", number + 3));
}

TEST(HtmlFiles, TempFilesAreNewAndPrivate) {
  CString first, second;
  ASSERT_TRUE(MakeTempFileName(first));
  ASSERT_TRUE(MakeTempFileName(second));
  EXPECT_NE(first, second);
  struct stat file {}, folder {};
  ASSERT_EQ(::stat(ToUtf8(first.str()).c_str(), &file), 0);
  const CString folderPath = first.Left(first.ReverseFind(u'/'));
  ASSERT_EQ(::stat(ToUtf8(folderPath.str()).c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(file.st_mode & 0077, 0u);
  ::unlink(ToUtf8(first.str()).c_str());
  ::unlink(ToUtf8(second.str()).c_str());
}

TEST(HtmlCss, FontClassesListWhatTheStyleSets) {
  CTextStyle all = Style(Font(u"Arial", -12, 700, true, true, true), 0x0000FF);
  all.align = 0x06;
  EXPECT_EQ(FontClassCss(2, all), CString(u".fnt2 {font-family: Arial; font-size: 12pt; font-weight: bold; "
                                          u"font-style: italic; color: #ff0000; text-decoration: underline "
                                          u"line-through; text-align: center;}"));
  CTextStyle some = all;
  some.members = CTextStyle::M_HEIGHT | CTextStyle::M_UNDERLINE;
  EXPECT_EQ(FontClassCss(0, some), CString(u".fnt0 {font-size: 12pt; text-decoration: underline ;}"));
}

TEST(HtmlCss, LineHeightGrowsWithTheFont) {
  const int32_t small = FontLineHeight(Font(u"Arial", -10, 400, false, false, false));
  const int32_t large = FontLineHeight(Font(u"Arial", -20, 400, false, false, false));
  EXPECT_GT(small, 10);
  EXPECT_GT(large, small + 8);
}
