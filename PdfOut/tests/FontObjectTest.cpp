#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <regex>
#include <sstream>

#include "FontFiles.h"
#include "cff/CffFont.h"
#include "dc/FontManager.h"
#include "dc/PDFDC.h"
#include "pdf/GlyphNames.h"
#include "pdf/PdfFont.h"

namespace {

// The objects a finished font writes: its dictionary, widths, descriptor and program.
std::string Finished(CPDFDC& dc, CPdfFont* font) {
  dc.WriteHeader(2);
  const size_t start = dc.Output().size();
  font->MakeIndirect();
  font->Finish();
  return dc.Output().substr(start);
}

CFE Entry(const LOGFONTW& font, int kind, std::u16string used = u"") {
  CFE entry;
  entry.font = font;
  entry.face = FixedTextView(font.lfFaceName);
  entry.kind = kind;
  entry.used = std::move(used);
  return entry;
}

double Number(const std::string& text, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("/" + key + " (-?[0-9.e+-]+)"))) return NAN;
  return std::stod(m[1]);
}

TEST(FontObjectTest, BoldItalicTrueTypeFontIsNamedAndFlagged) {
  CPDFDC dc;
  CFE entry = Entry(LogFont(u"Arial", 700, true), CFE::TrueType);
  entry.postScriptName = "LiberationSans-BoldItalic";
  const std::string out = Finished(dc, dc.Make<CPdfTTF>(&entry));
  EXPECT_NE(out.find("/FirstChar 32\n/LastChar 255\n/Widths "), std::string::npos) << out;
  EXPECT_NE(out.find("/Subtype /TrueType\n/BaseFont /LiberationSans-BoldItalic\n"), std::string::npos) << out;
  const int flags = int(Number(out, "Flags"));
  EXPECT_EQ(flags & (0x40 | 0x40000 | 4), 0x40 | 0x40000 | 4) << out;
  EXPECT_EQ(out.find("FontFile"), std::string::npos) << "TrueType fonts are referenced, never embedded";
  // The space is 569 of 2048 units wide in every style of Liberation Sans.
  std::smatch widths;
  ASSERT_TRUE(std::regex_search(out, widths, std::regex("\\[([0-9 \n]+)\\]")));
  std::istringstream values(widths[1].str());
  std::vector<int> list{std::istream_iterator<int>(values), std::istream_iterator<int>()};
  ASSERT_EQ(list.size(), 224u);
  EXPECT_EQ(list[0], 278);
}

TEST(FontObjectTest, DescriptorMetrics) {
  {
    // DejaVu Sans has no cap height in its OS/2 table.
    CPDFDC dc;
    CFE entry = Entry(LogFont(u"DejaVu Sans"), CFE::TrueType);
    entry.postScriptName = "DejaVuSans";
    const std::string out = Finished(dc, dc.Make<CPdfTTF>(&entry));
    EXPECT_NEAR(Number(out, "CapHeight"), 666 * 1000.0 / 2048, 0.01) << out;
    EXPECT_EQ(Number(out, "ItalicAngle"), 0) << out;
  }
  {
    // An italic of a face that has no italic: a slant of 15 degrees, the box widened by it.
    CPDFDC dc;
    CFE upright = Entry(LogFont(u"D050000L"), CFE::TrueType), italic = Entry(LogFont(u"D050000L", 400, true), CFE::TrueType);
    upright.postScriptName = italic.postScriptName = "D050000L";
    const std::string plain = Finished(dc, dc.Make<CPdfTTF>(&upright));
    const std::string slanted = Finished(dc, dc.Make<CPdfTTF>(&italic));
    EXPECT_EQ(Number(slanted, "ItalicAngle"), -15) << "the page's y axis points down";
    std::smatch a, b;
    const std::regex box("/FontBBox\\[(-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\\]");
    ASSERT_TRUE(std::regex_search(plain, a, box) && std::regex_search(slanted, b, box));
    const double height = std::stod(a[4]) - std::stod(a[2]);
    EXPECT_NEAR(std::stod(b[3]), std::stod(a[3]) + height * std::tan(15 * 3.14159265 / 180), 1.5);
    EXPECT_EQ(int(Number(slanted, "Flags")) & 0x40, 0x40);
  }
}

TEST(FontObjectTest, OutlineFontCodesItsCharactersFromOne) {
  CPDFDC dc;
  CFE entry = Entry(LogFont(u"Arial"), CFE::Outline, u"aé\u0416");
  const std::string out = Finished(dc, dc.Make<CCF>(&entry));
  EXPECT_NE(out.find("/FirstChar 1\n/LastChar 3\n"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("\\[\\d+ \\d+ \\d+\\]"))) << out;
  EXPECT_NE(out.find("/Differences [1\n/a/eacute/uni0416]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("/CharSet (/a/eacute/uni0416)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("/FontFile3 "), std::string::npos) << out;
  EXPECT_NE(out.find("/Subtype /Type1C"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("/BaseFont /[A-Z]{6}\\+FVL_abc_xyz\\d+\n"))) << out;
}

TEST(FontObjectTest, GlyphNames) {
  const struct {
    char16_t code;
    const char* name;
  } cases[] = {{u'A', "A"}, {u' ', "space"}, {0x00E9, "eacute"}, {0x0416, "uni0416"}, {0x20AC, "Euro"}};
  for (const auto& c : cases) EXPECT_EQ(GetGlyphName(c.code), c.name);
}

}  // namespace
