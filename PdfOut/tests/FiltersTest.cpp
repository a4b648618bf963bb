#include <gtest/gtest.h>
#include <zlib.h>

#include "pdf/Filters.h"
#include "pdf/PdfObj.h"

namespace {

// Runs bytes through a filter into a holder's stream, in pieces of `piece` bytes.
template <class Filter, class... Args>
std::string Encode(const std::string& data, size_t piece, Args... args) {
  CPdfHolder holder;
  std::string out;
  holder.SetCurrentStream(&out);
  Filter filter(&holder, 4096, args...);
  filter.Begin();
  size_t at = 0;
  do {
    const size_t n = std::min(piece, data.size() - at);
    filter.Write(reinterpret_cast<const uint8_t*>(data.data() + at), n, at + n == data.size());
    at += n;
  } while (at < data.size());
  filter.End();
  return out;
}

TEST(Ascii85FilterTest, EncodesGroupsTailsAndLines) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {std::string(4, '\0'), "z~>\n"},
      {std::string(2, '\0'), "!!!~>\n"},
      {"Man ", "9jqo^~>\n"},
      {"Ma", "9jn~>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode<NsFltr::CAscii85Filter>(c.in, 1000), c.out);
  // 240 bytes give 300 characters: four full lines, the end marker on a fifth.
  const std::string text = Encode<NsFltr::CAscii85Filter>(std::string(240, '\x01'), 7);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
  EXPECT_EQ(text.find('\n'), 75u);
  EXPECT_TRUE(text.ends_with("\n~>\n"));
}

TEST(RleFilterTest, PacksRunsAndLiterals) {
  EXPECT_EQ(Encode<NsFltr::CRleFilter>("AAAB", 1), std::string("\xFE" "A" "\x00" "B" "\x80", 5));
  EXPECT_EQ(Encode<NsFltr::CRleFilter>("ABC", 2), std::string("\x02" "ABC" "\x80", 5));
  // 130 equal bytes: a full run of 128, then a run of two.
  EXPECT_EQ(Encode<NsFltr::CRleFilter>(std::string(130, 'z'), 50), std::string("\x81z\xFFz\x80", 5));
}

TEST(FlateFilterTest, OutputInflatesToTheInput) {
  std::string data;
  for (int i = 0; i < 20000; ++i) data += char('a' + i * 7 % 26);
  const std::string packed = Encode<NsFltr::CFlateFilter>(data, 4096);
  std::string back(data.size(), '\0');
  uLongf size = uLongf(back.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                       uLong(packed.size())),
            Z_OK);
  EXPECT_EQ(back, data);
}

TEST(JPegFilterTest, WritesACompleteJpegStream) {
  std::string rows;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) rows += {char(x * 16), char(y * 32), char(128)};
  CPdfHolder holder;
  std::string out;
  holder.SetCurrentStream(&out);
  NsFltr::CJPegFilter filter(&holder, 4096, 16, 8, false, 2);
  filter.Begin();
  for (int y = 0; y < 8; ++y) filter.Write(reinterpret_cast<const uint8_t*>(rows.data() + y * 48), 48, y == 7);
  filter.End();
  ASSERT_GT(out.size(), 4u);
  EXPECT_EQ(out.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(out.substr(out.size() - 2), "\xFF\xD9");
  EXPECT_EQ(NsFltr::CJPegFilter::Quality(3), 60);
}

}  // namespace
