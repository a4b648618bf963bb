#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <zlib.h>

#include "PageFixtures.h"
#include "PdfOut/PdfFromMetafiles.h"
#include "pdf/Filters.h"
#include "pdf/PdfDocument.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/LinearGradientBrush.h"
#include "platform/gdi/SolidBrush.h"

namespace fs = std::filesystem;

namespace {

TEST(FormatRealTest, FixedNotationWithoutTrailingZeros) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.5, 2, "0.5"},   {12, 2, "12"},        {-0.001, 2, "-0"},      {1.5, 2, "1.5"},
      {0, 2, "0"},       {2.0, 2, "2"},        {0.1234567, -1, "0.123457"}, {1e300 * 1e300, 2, "0"},
      {-12.345, 1, "-12.3"},
      // Rounded as the binary value lies, halves to even, as printf rounds.
      {0.125, 2, "0.12"}, {0.375, 2, "0.38"},    {2.675, 2, "2.67"},     {1.005, 2, "1"},
      {-0.0, 2, "-0"},    {1e20, 2, "100000000000000000000"}, {123456.0000005, 6, "123456.000001"},
      {-1e-7, 6, "-0"},   {0.05, 1, "0.1"},      {0.25, 1, "0.2"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatReal(c.value, c.decimals), c.text) << c.value;
}

// printf's own digits, trailing zeros and a bare point removed.
std::string Printed(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string printed(text);
  if (printed.find('.') != std::string::npos) {
    while (printed.back() == '0') printed.pop_back();
    if (printed.back() == '.') printed.pop_back();
  }
  return printed;
}

// Every magnitude a page's numbers take, the halves that round to even, the values just beside
// them and those too large for 64 bits of digits: each as printf writes it.
TEST(FormatRealTest, WritesWhatPrintfWrites) {
  std::vector<double> values = {1e-300, 5e-324, 0.5, 1.5, 2.5, 1e15, 9.999999e17, 1e18, 4.5e24, 1e300, 123456789.0125};
  for (int shift = 1; shift <= 12; ++shift)
    for (int k = -40; k <= 40; ++k) {
      const double tie = std::ldexp(double(k), -shift);
      values.insert(values.end(), {tie, std::nextafter(tie, 1e300), std::nextafter(tie, -1e300)});
    }
  uint64_t state = 88172645463325252u;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    const double unit = double(state >> 11) / double(uint64_t(1) << 53);
    values.push_back((unit - 0.5) * std::pow(10.0, double(i % 24) - 8));
  }
  for (const double value : values)
    for (int decimals = 0; decimals <= 12; ++decimals)
      ASSERT_EQ(FormatReal(value, decimals), Printed(value, decimals)) << value << " with " << decimals << " places";
}

// A link's rectangle and a font's metrics are written in the stream's form of a double: the same
// digits for every magnitude, sign and rounding case, and 0 for what is not finite.
TEST(StreamRealTest, WritesWhatTheStreamWrites) {
  std::vector<double> values = {0, -0.0, 1, -1, 0.5, 1e-5, 1e-4, 123456, 1234567, 999999.5, 9999995, 0.1 + 0.2,
                                1e-300, 5e-324, 1e300, -2.5e-7, 72.0000004, 595.275591};
  uint64_t state = 2463534242u;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    const double unit = double(state >> 11) / double(uint64_t(1) << 53);
    values.push_back((unit - 0.5) * std::pow(10.0, double(i % 30) - 12));
  }
  for (const double value : values) {
    std::ostringstream streamed;
    streamed << value;
    ASSERT_EQ(StreamReal(value), streamed.str()) << value;
  }
  EXPECT_EQ(StreamReal(std::nan("")), "0");
  EXPECT_EQ(StreamReal(-HUGE_VAL), "0");
}

// A holder that writes one stream whose data the test gives.
class CTextStream : public CPdfStreamedObj {
public:
  CTextStream(CPdfHolder* holder, std::string data) : CPdfStreamedObj(holder, "", nullptr, false), m_data(std::move(data)) {}

protected:
  void WriteData() override { WriteFiltered(m_data.data(), m_data.size(), true); }

private:
  std::string m_data;
};

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return {};
  const size_t b = text.find(to, a + from.size());
  return text.substr(a + from.size(), b - a - from.size());
}

TEST(PdfWriterTest, NumbersObjectsByFirstReferenceAndWritesTheirOffsets) {
  CPdfHolder holder;
  holder.WriteHeader(2);
  CPdfPage* page = holder.Make<CPdfPage>(holder.Catalog()->Pages(), 0, 0, 595.28, 842);
  holder.Make<CPdfDictionary>("Unused");  // never referenced: no number, not written
  holder.WriteReadyObjects();
  const std::string file = holder.Finish();

  EXPECT_EQ(file.rfind("%PDF-1.2\n%\xE2\xE3\xCF\xD3\n", 0), 0u);
  EXPECT_EQ(holder.Catalog()->Number(), 1);
  EXPECT_EQ(holder.Catalog()->Pages()->Number(), 2);
  EXPECT_EQ(page->Number(), 3);
  EXPECT_EQ(file.find("/Type/Unused"), std::string::npos);
  EXPECT_NE(file.find("/MediaBox [0 0 595.28 842]"), std::string::npos);
  EXPECT_NE(file.find("/Count 1\n/Kids [3 0 R\n]"), std::string::npos);

  // catalog, page tree, page and its resources: N = 5
  const size_t xref = file.find("xref\n0 5\n0000000000 65535 f \n");
  ASSERT_NE(xref, std::string::npos);
  for (int i = 1; i < 5; ++i) {
    const std::string line = file.substr(xref + 29 + size_t(i - 1) * 20, 20);
    ASSERT_EQ(line.substr(10), " 00000 n \n");
    const size_t offset = std::stoul(line.substr(0, 10));
    EXPECT_EQ(file.compare(offset, std::to_string(i).size() + 6, std::to_string(i) + " 0 obj"), 0) << i;
  }
  EXPECT_EQ(Between(file, "startxref\n", "\n"), std::to_string(xref));
  EXPECT_TRUE(file.ends_with("%%EOF\n"));
}

// Each call writes the numbered objects not written yet in the order they were made, whenever
// they got their numbers; one numbered after a call waits for the next.
TEST(PdfWriterTest, ReadyObjectsAreWrittenInTheOrderTheyWereMade) {
  CPdfHolder holder;
  holder.WriteHeader(2);
  CPdfDictionary* first = holder.Make<CPdfDictionary>("First");
  CPdfDictionary* second = holder.Make<CPdfDictionary>("Second");
  CPdfDictionary* third = holder.Make<CPdfDictionary>("Third");
  third->MakeIndirect();
  first->MakeIndirect();
  holder.WriteReadyObjects();
  EXPECT_TRUE(first->IsWritten());
  EXPECT_TRUE(third->IsWritten());
  EXPECT_FALSE(second->IsWritten());
  second->MakeIndirect();
  holder.WriteReadyObjects();
  EXPECT_TRUE(second->IsWritten());
  const std::string file = holder.Finish();
  EXPECT_LT(file.find("/Type/First"), file.find("/Type/Third"));
  EXPECT_LT(file.find("/Type/Third"), file.find("/Type/Second"));
}

TEST(PdfWriterTest, FlateWithAscii85WritesBothFiltersAndCountsTheText) {
  CPdfHolder holder;
  holder.WriteHeader(2);
  const std::string data(10000, 'x');
  CTextStream* stream = holder.Make<CTextStream>(data);
  stream->SetFlate(true, true, 4096);
  stream->MakeIndirect();
  holder.WriteReadyObjects();
  const std::string file = holder.Finish();
  EXPECT_NE(file.find("/Filter [/ASCII85Decode /FlateDecode]\n"), std::string::npos);
  const std::string body = Between(file, "stream\n", "endstream");
  EXPECT_TRUE(body.ends_with("~>\n"));
  EXPECT_NE(file.find("\n" + std::to_string(body.size()) + "\nendobj"), std::string::npos);
}

TEST(PdfWriterTest, AsciiWrapperIsLeftOutWhenTheOptionsSayNo) {
  CPdfHolder holder;
  holder.WriteHeader(2);
  CTextStream* stream = holder.Make<CTextStream>("abc");
  stream->SetFlate(true, false, 4096);
  stream->MakeIndirect();
  holder.WriteReadyObjects();
  EXPECT_NE(holder.Finish().find("/Filter /FlateDecode\n"), std::string::npos);
}

TEST(PdfResourcesTest, NamesResourcesPerKindAndRejectsBadKinds) {
  CPdfHolder holder;
  CPdfResources* resources = holder.Make<CPdfResources>();
  std::vector<CPdfObj*> fonts;
  for (int i = 0; i < 10; ++i) fonts.push_back(holder.Make<CPdfDictionary>());
  for (CPdfObj* font : fonts) resources->FindOrAddResource(CPdfResources::Font, font);
  EXPECT_EQ(resources->FindOrAddResource(CPdfResources::Font, fonts[9]), "Font10");
  EXPECT_EQ(resources->FindOrAddResource(CPdfResources::Font, fonts[0]), "Font1");
  EXPECT_EQ(resources->FindOrAddResource(CPdfResources::Pattern, fonts[0]), "Pattern1");
  EXPECT_NE(fonts[9]->Number(), 0);
  EXPECT_THROW(resources->FindOrAddResource(7, fonts[0]), std::invalid_argument);
  EXPECT_THROW(resources->FindOrAddResource(0, nullptr), std::invalid_argument);
  resources->AddProcSet("Text");
  resources->AddProcSet("ImageB");
  resources->AddProcSet("PDF");
  std::string out;
  resources->WriteBody(out);
  EXPECT_NE(out.find("/ProcSet[/ImageB\n/PDF\n/Text\n]\n"), std::string::npos);
}

TEST(PdfOutlineTest, CountsAndLinksEntries) {
  CPdfHolder holder;
  holder.WriteHeader(2);
  COutlineDict* root = holder.GetOutlines();
  COutlineEntry* top = holder.Make<COutlineEntry>("Top");
  COutlineEntry* a = holder.Make<COutlineEntry>("A");
  COutlineEntry* b = holder.Make<COutlineEntry>("B");
  for (COutlineEntry* e : {top, a, b}) root->Register(e);
  root->AddTop(top);
  top->AddChild(a);
  top->AddChild(b);
  root->LinkEntries();
  const std::string file = holder.Finish();
  EXPECT_NE(file.find("/PageMode /UseOutlines"), std::string::npos);
  EXPECT_NE(file.find("/Count 3\n"), std::string::npos);
  EXPECT_NE(file.find("/Title (Top)\n/Parent " + root->Ref() + "\n/First " + a->Ref() + "\n/Last " + b->Ref() +
                      "\n/Count 2\n"),
            std::string::npos);
  EXPECT_NE(file.find("/Title (A)\n/Parent " + top->Ref() + "\n/Next " + b->Ref() + "\n"), std::string::npos);
}

TEST(PdfSimpleObjectsTest, ArraysBreakTheirLinesAndPatternSpacesNameTheirBase) {
  CPdfHolder holder;
  std::vector<int> widths(200, 1000);
  CPdfIV* array = holder.Make<CPdfIV>(widths);
  std::string out;
  array->WriteBody(out);
  // Each line ends after the number that took it past 240 bytes.
  size_t start = 0;
  for (size_t end = out.find('\n'); end != std::string::npos; start = end + 1, end = out.find('\n', start))
    EXPECT_LE(end - start, 245u);
  EXPECT_EQ(std::count(out.begin(), out.end(), '0') / 3, 200);
  std::string space;
  holder.Make<CPdfUPattCS>("/DeviceRGB")->WriteBody(space);
  EXPECT_EQ(space, "[/Pattern/DeviceRGB]\n");
}

// Pages of text in two faces, one with a gradient that asks for a later version in the header
// written before it.
std::vector<std::vector<uint8_t>> TextPages() {
  std::vector<std::vector<uint8_t>> pages;
  for (int page = 0; page < 3; ++page)
    pages.push_back(RecordPage([page](Gdiplus::Graphics& g) {
      const Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
      const Gdiplus::Font name(u"Arial", 14, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
      const Gdiplus::Font title(u"Times New Roman", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
      for (int row = 0; row < 8; ++row) {
        const std::u16string line = u"Box " + std::u16string(1, char16_t(u'A' + page)) + char16_t(u'0' + row);
        g.DrawString(line.c_str(), -1, row % 2 ? &title : &name, Gdiplus::PointF(10, 10 + 20.0f * row), &black);
      }
      if (page == 2) {
        Gdiplus::LinearGradientBrush shade(Gdiplus::PointF(10, 0), Gdiplus::PointF(110, 0), Gdiplus::Color(255, 255, 0, 0),
                                           Gdiplus::Color(255, 0, 0, 255));
        Gdiplus::GraphicsPath oval;
        oval.AddEllipse(10, 10, 100, 50);
        g.FillPath(&shade, &oval);
      }
    }));
  return pages;
}

// The file up to its cross-reference table, each subset font's name (numbered through the
// process) as one mark.
std::string Body(const std::string& pdf) {
  static const std::regex subset("[A-Z]{6}\\+FVL_abc_xyz[0-9]+");
  return std::regex_replace(pdf.substr(0, pdf.rfind("\nxref\n")), subset, "SUBSET");
}

// Each entry of the cross-reference table, and its start, where the file says they are.
bool OffsetsHold(const std::string& pdf) {
  const size_t xref = pdf.rfind("\nxref\n0 ") + 1;
  if (xref == 0 || Between(pdf, "startxref\n", "\n") != std::to_string(xref)) return false;
  const int count = std::stoi(pdf.substr(xref + 7));
  const size_t entries = pdf.find('\n', xref + 5) + 1 + 20;
  for (int i = 1; i < count; ++i) {
    const size_t offset = std::stoul(pdf.substr(entries + size_t(i - 1) * 20, 10));
    if (pdf.compare(offset, std::to_string(i).size() + 6, std::to_string(i) + " 0 obj") != 0) return false;
  }
  return count > 1;
}

// A document streamed to its file page by page is the one made in memory: the cross-reference
// offsets count the pages already handed over, and the header's version is mended in the file.
TEST(PdfStreamTest, AStreamedFileIsTheDocumentMadeInMemory) {
  const fs::path folder = fs::temp_directory_path() / ("pdf-stream-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto pages = TextPages();
  std::vector<std::string> paths;
  for (size_t i = 0; i < pages.size(); ++i) {
    paths.push_back((folder / ("page" + std::to_string(i) + ".emf")).string());
    std::ofstream(paths.back(), std::ios::binary)
        .write(reinterpret_cast<const char*>(pages[i].data()), std::streamsize(pages[i].size()));
  }
  const fs::path output = folder / "out.pdf";
  for (const bool compress : {false, true})
    for (const bool embed : {false, true}) {
      const std::string inMemory = PdfFromMetafiles(pages, compress, embed);
      ASSERT_EQ(inMemory.rfind("%PDF-1.4\n", 0), 0u);
      ASSERT_TRUE(PdfFileFromMetafiles(paths, output.string(), compress, embed)) << compress << embed;
      std::ifstream in(output, std::ios::binary);
      const std::string streamed((std::istreambuf_iterator<char>(in)), {});
      EXPECT_TRUE(Body(streamed) == Body(inMemory)) << "compress " << compress << ", embedded " << embed;
      EXPECT_TRUE(OffsetsHold(streamed)) << "compress " << compress << ", embedded " << embed;
      if (!embed) EXPECT_TRUE(streamed == inMemory) << "compress " << compress;
    }
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), long(pages.size()) + 1);
  // A page that cannot be read leaves no file.
  fs::remove(output);
  EXPECT_FALSE(PdfFileFromMetafiles({paths[0], (folder / "missing.emf").string()}, output.string(), true));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), long(pages.size()));
  fs::remove_all(folder);
}

// The only page's content stream as it stands in the file, and inflated.
std::string ContentStream(const std::string& pdf) {
  const size_t number = std::stoul(pdf.substr(pdf.find("/Contents ") + 10));
  const size_t object = pdf.find("\n" + std::to_string(number) + " 0 obj\n");
  const size_t start = pdf.find("stream\n", object) + 7;
  return pdf.substr(start, pdf.find("endstream", start) - start);
}

std::string Inflated(const std::string& bytes) {
  z_stream z{};
  inflateInit(&z);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  std::string out;
  char chunk[65536];
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  return result == Z_STREAM_END ? out : "(damaged)";
}

// The whole text deflated in one go, as a page small enough to be held whole is.
std::string Deflated(const std::string& text) {
  uLongf size = compressBound(uLong(text.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
            2);
  out.resize(size);
  return out;
}

// The operators of a page too large to be held whole go through the filter while it plays: they
// inflate to what the page writes without compression, in the very bytes of deflating them whole.
TEST(PdfStreamTest, ALargePageIsCompressedWhileItPlays) {
  const auto page = RecordPage([](Gdiplus::Graphics& g) {
    const Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
    const Gdiplus::Font font(u"Arial", 6, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    for (int row = 0; row < 2400; ++row) {
      const std::u16string line = u"Line of the large page " + std::u16string(1, char16_t(u'A' + row % 26));
      g.DrawString(line.c_str(), -1, &font, Gdiplus::PointF(float(row % 3) * 120, float(row / 3) * 0.225f), &black);
    }
  });
  for (const bool embed : {false, true}) {
    const std::string plain = ContentStream(PdfFromMetafiles({page}, false, embed));
    ASSERT_GT(plain.size(), size_t(3) << 17) << "a page small enough to be held whole";
    const std::string compressed = ContentStream(PdfFromMetafiles({page}, true, embed));
    const std::string inflated = Inflated(compressed);
    EXPECT_TRUE(inflated == plain) << "embedded " << embed << ": " << inflated.size() << " bytes inflated, " << plain.size()
                                   << " written";
    EXPECT_TRUE(compressed == Deflated(plain)) << "embedded " << embed;
  }
}

TEST(PdfCatalogTest, WithoutOutlineHoldsOnlyItsTypeAndPages) {
  CPdfHolder holder;
  holder.WriteHeader(2);
  EXPECT_NE(holder.Finish().find("1 0 obj\n<<\n/Type/Catalog\n/Pages 2 0 R\n>>\nendobj\n"), std::string::npos);
}

}  // namespace
