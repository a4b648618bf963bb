#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dc/PDFDC.h"
#include "emf/Img.h"
#include "pdf/PdfImage.h"

namespace {

std::vector<uint8_t> Header(int32_t width, int32_t height, uint16_t bits, const std::vector<uint32_t>& table = {}) {
  std::vector<uint8_t> h(40 + 4 * table.size(), 0);
  const auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<uint8_t>(v >> 8 * i);
  };
  put(0, 40), put(4, width), put(8, static_cast<uint32_t>(height));
  h[12] = 1, h[14] = static_cast<uint8_t>(bits);
  for (size_t i = 0; i < table.size(); ++i) put(40 + 4 * i, table[i]);
  if (bits <= 8) put(32, static_cast<uint32_t>(table.size()));
  return h;
}

CImgPtr Make(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits) {
  return CImgPtr(CImg::Create(info.data(), info.size(), bits.data(), bits.size()));
}

struct CWritten {
  std::string dictionary, data;
};

// The image object as written: its dictionary and its stream's bytes.
template <class Image = CPdfImage, class... Args>
CWritten Write(CPDFDC& dc, CImg& img, Args... args) {
  Image* image = dc.Make<Image>(dc, img, args...);
  std::string out;
  image->WriteBody(out);
  const size_t stream = out.find("stream\n");
  const size_t end = out.rfind("endstream");
  return {out.substr(0, stream), out.substr(stream + 7, end - stream - 7)};
}

TEST(ImageObjectTest, FilterAndColourSpaceByKindAndOptions) {
  std::vector<uint8_t> photo(12 * 4);
  for (size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<uint8_t>(i * 37);
  const auto rgb = Make(Header(4, 4, 24), photo);
  const auto mono = Make(Header(8, 2, 1, {0, 0xFFFFFF}), {0xF0, 0, 0, 0, 0x0F, 0, 0, 0});
  const auto indexed = Make(Header(2, 1, 8, {0x0000FF, 0x00FF00}), {0, 1, 0, 0});
  const struct {
    const char* name;
    CImg* img;
    int jpeg, fax, mode;
    bool ascii;
    std::vector<std::string> has;
  } cases[] = {
      {"photo compressed", rgb.get(), 1, 2, 0, true,
       {"/ColorSpace /DeviceRGB", "/BitsPerComponent 8", "/Filter [/ASCII85Decode /DCTDecode]"}},
      {"photo uncompressed", rgb.get(), 6, 0, 0, false, {"/Filter /FlateDecode"}},
      {"photo without encoding", rgb.get(), 0, 0, 0, false, {"/Width 4", "/Height 4"}},
      {"photo in gray", rgb.get(), 1, 2, 3, false, {"/ColorSpace /DeviceGray", "/Filter /DCTDecode"}},
      {"two colours", mono.get(), 1, 2, 0, false,
       {"/Filter /CCITTFaxDecode", "/BitsPerComponent 1", "/ColorSpace [/Indexed /DeviceRGB\n1<\n000000FFFFFF\n>]"}},
      {"palette", indexed.get(), 1, 2, 0, false, {"/Filter /FlateDecode", "[/Indexed /DeviceRGB\n1<\n0000FF00FF00\n>]"}},
      {"palette run-length", indexed.get(), 1, 3, 0, false, {"/Filter /RunLengthDecode"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPDFDC dc;
    dc.Options().jpegLevel = c.jpeg;
    dc.Options().faxCoding = c.fax;
    dc.Options().colorMode = c.mode;
    dc.Options().ascii85 = c.ascii;
    c.img->SetUsage(0);
    const CWritten written = Write(dc, *c.img);
    EXPECT_NE(written.dictionary.find("/Subtype /Image"), std::string::npos) << written.dictionary;
    for (const std::string& text : c.has) EXPECT_NE(written.dictionary.find(text), std::string::npos) << written.dictionary;
    if (c.jpeg == 0) EXPECT_EQ(written.dictionary.find("/Filter"), std::string::npos);
  }
}

TEST(ImageObjectTest, RowsComeInRgbOrderGrayOrInverted) {
  // Blue, green, red of red 200, green 100, blue 40, then a white pixel.
  const auto img = Make(Header(2, 1, 24), {40, 100, 200, 255, 255, 255, 0, 0});
  const struct {
    int mode;
    bool inverted;
    std::string data;
  } cases[] = {
      {0, false, {char(200), char(100), char(40), char(255), char(255), char(255)}},
      {3, false, {char(123), char(255)}},
      {0, true, {char(55), char(155), char(215), 0, 0, 0}},
  };
  for (const auto& c : cases) {
    CPDFDC dc;
    dc.Options().jpegLevel = 0;
    dc.Options().ascii85 = false;
    dc.Options().colorMode = c.mode;
    const CWritten written = c.inverted ? Write<CPdfNotImage>(dc, *img) : Write(dc, *img);
    EXPECT_EQ(written.data, c.data) << c.mode << c.inverted;
  }
}

TEST(ImageObjectTest, ClipImageWritesTheRecordsPart) {
  const auto img = Make(Header(4, 1, 24), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  CPDFDC dc;
  dc.Options().jpegLevel = 0;
  dc.Options().ascii85 = false;
  const CImgSourceRect part{2, 0, 2, 1};
  const CWritten plain = Write<CPdfClipImg>(dc, *img, part, 0xCC0020u);
  EXPECT_NE(plain.dictionary.find("/Width 2"), std::string::npos);
  EXPECT_EQ(plain.data, std::string({9, 8, 7, 12, 11, 10}));
  const CWritten inverted = Write<CPdfClipImg>(dc, *img, part, CPdfClipImg::kNotSrcCopy);
  EXPECT_EQ(inverted.data, std::string({char(246), char(247), char(248), char(243), char(244), char(245)}));
}

}  // namespace

namespace {

TEST(ImageCacheTest, EqualBitmapsAreOneImage) {
  CPDFDC dc;
  const std::vector<uint8_t> info = Header(2, 1, 24), photo = {1, 2, 3, 4, 5, 6, 0, 0}, other = {1, 2, 3, 4, 5, 7, 0, 0};
  CImgPtr a(dc.Images().Find(info.data(), info.size(), photo.data(), photo.size()));
  CImgPtr b(dc.Images().Find(info.data(), info.size(), photo.data(), photo.size()));
  CImgPtr c(dc.Images().Find(info.data(), info.size(), other.data(), other.size()));
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  EXPECT_EQ(dc.Images().Count(), 2u);
  EXPECT_EQ(dc.Images().GetPlainImage(*a), dc.Images().GetPlainImage(*b));
  const CImgSourceRect part{1, 0, 1, 1};
  EXPECT_EQ(dc.Images().GetClipImage(*a, part, 0xCC0020), dc.Images().GetClipImage(*a, part, 0xCC0020));
  EXPECT_NE(dc.Images().GetClipImage(*a, part, 0xCC0020), dc.Images().GetClipImage(*a, part, CPdfClipImg::kNotSrcCopy));
  CImg::Fault fault = CImg::None;
  const std::vector<uint8_t> bad = Header(0, 1, 24);
  EXPECT_EQ(dc.Images().Find(bad.data(), bad.size(), photo.data(), photo.size(), &fault), nullptr);
  EXPECT_EQ(fault, CImg::BadSize);
}

}  // namespace
