#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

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

// The encoding one character at a time: a line break after every 75th, "z" for a whole group of
// zeros, and the end marker on a line of its own when fewer than three places are left.
std::string Ascii85Reference(const std::string& data) {
  std::string out;
  size_t column = 0;
  const auto put = [&](char c) {
    out += c;
    if (++column == 75) out += '\n', column = 0;
  };
  for (size_t at = 0; at < data.size(); at += 4) {
    const size_t chars = std::min<size_t>(4, data.size() - at) + 1;
    uint32_t n = 0;
    for (size_t i = 0; i < 4; ++i) n = n << 8 | (at + i < data.size() ? uint8_t(data[at + i]) : 0);
    if (n == 0 && chars == 5) {
      put('z');
      continue;
    }
    char digits[5];
    for (int i = 4; i >= 0; --i) digits[i] = char(n % 85 + 33), n /= 85;
    for (size_t i = 0; i < chars; ++i) put(digits[i]);
  }
  if (column && 75 - column < 3) out += '\n';
  return out + "~>\n";
}

TEST(Ascii85FilterTest, AnyLengthInAnyPiecesEncodesAsOneCharacterAtATime) {
  std::string mixed;
  for (int i = 0; i < 997; ++i) mixed += char(i % 7 == 0 ? 0 : (i * 37) % 256);
  // Zero groups that fall at a line's end and in the middle of pieces.
  std::string zeros = mixed;
  for (size_t at = 60; at + 4 < zeros.size(); at += 52) zeros.replace(at, 4, 4, '\0');
  for (const std::string& data : {mixed, zeros, mixed.substr(0, 59), mixed.substr(0, 60), mixed.substr(0, 61)})
    for (size_t piece : {1u, 3u, 4u, 7u, 64u, 5000u})
      EXPECT_EQ(Encode<NsFltr::CAscii85Filter>(data, piece), Ascii85Reference(data)) << data.size() << " bytes in pieces of " << piece;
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
