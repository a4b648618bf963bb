// The clipboard: what one opening puts there, how each format reaches the desktop, and reading a
// format back within a limit.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/ui/Clipboard.h"

namespace {

TEST(Clipboard, FormatsAreReadBackOnlyWithinTheLimit) {
  const UINT named = RegisterClipboardFormat(u"CF_Zentara5.Test");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // one opening at a time
  EmptyClipboard();
  SetClipboardData(CF_TEXT, {'a', 0xE9, 0});
  SetClipboardData(named, {1, 2, 3, 4});
  ASSERT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->text(), QString::fromUtf16(u"a\u00e9"));
  EXPECT_TRUE(mime->hasFormat("application/x-zentara-CF_Zentara5.Test"));

  struct Case {
    UINT format;
    size_t limit;
    bool read;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {named, 4, true, {1, 2, 3, 4}},
      {named, 3, false, {}},
      {CF_UNICODETEXT, 6, true, {'a', 0, 0xE9, 0, 0, 0}},
      {CF_UNICODETEXT, 5, false, {}},
      {CF_TEXT, 3, true, {'a', 0xE9, 0}},
      {CF_DIB, 1 << 20, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes{9};
    EXPECT_EQ(GetClipboardBytes(c.format, bytes, c.limit) != FALSE, c.read) << c.format << " " << c.limit;
    EXPECT_EQ(bytes, c.bytes) << c.format << " " << c.limit;
  }
}

// A bitmap's header: size, width, height, one plane, bit count, compression, image size, two
// resolutions, colours used and important.
std::vector<BYTE> DibHeader(int32_t width, int32_t height, uint16_t bits, uint32_t colours, uint32_t headerSize = 40) {
  std::vector<BYTE> dib;
  const auto put = [&dib](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) dib.push_back(BYTE(value >> (8 * i)));
  };
  put(headerSize, 4), put(uint32_t(width), 4), put(uint32_t(height), 4), put(1, 2), put(bits, 2);
  for (int i = 0; i < 4; ++i) put(0, 4);
  put(colours, 4), put(0, 4);
  return dib;
}

std::vector<BYTE> WithBytes(std::vector<BYTE> dib, size_t count) {
  dib.resize(dib.size() + count, 0x5A);
  return dib;
}

TEST(Clipboard, ABitmapReachesTheDesktopOnlyWhenItsBytesHoldWhatItsHeaderClaims) {
  // 24 bits, 2 x 3: rows of 8 bytes. 8 bits, 2 x 2: rows of 4 bytes after the palette.
  struct Case {
    const char* what;
    std::vector<BYTE> dib;
    bool shown;
  } const cases[] = {
      {"whole", WithBytes(DibHeader(2, 3, 24, 0), 24), true},
      {"top-down", WithBytes(DibHeader(2, -3, 24, 0), 24), true},
      {"one byte short", WithBytes(DibHeader(2, 3, 24, 0), 23), false},
      {"more rows than its bytes", WithBytes(DibHeader(2, 100, 24, 0), 24), false},
      {"rows beyond any length", WithBytes(DibHeader(0x7FFFFFFF, 0x7FFFFFFF, 32, 0), 64), false},
      {"a palette of two", WithBytes(DibHeader(2, 2, 8, 2), 8 + 8), true},
      {"the full palette missing", WithBytes(DibHeader(2, 2, 8, 0), 8 + 8), false},
      {"more colours than its bits", WithBytes(DibHeader(2, 2, 8, 300), 1200 + 8), false},
      {"a bit count of 7", WithBytes(DibHeader(2, 2, 7, 0), 1024), false},
      {"a header longer than its bytes", WithBytes(DibHeader(2, 3, 24, 0, 200), 24), false},
      {"only a header", DibHeader(2, 3, 24, 0), false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenClipboard(nullptr)) << c.what;
    EmptyClipboard();
    SetClipboardData(CF_DIB, c.dib);
    SetClipboardData(CF_UNICODETEXT, {'x', 0, 0, 0});
    ASSERT_TRUE(CloseClipboard()) << c.what;
    EXPECT_EQ(IsClipboardFormatAvailable(CF_DIB) != FALSE, c.shown) << c.what;
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << c.what;
  }
}

}  // namespace
