// The clipboard: what one opening puts there, how each format reaches the desktop, and reading a
// format back within a limit.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>
#include <vector>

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

// A source that makes its delayed formats when asked, and counts how often it was.
class CCountingSource : public COleDataSource {
public:
  explicit CCountingSource(int* renders) : m_renders(renders) {}
  bool OnRenderGlobalData(CLIPFORMAT format, std::vector<BYTE>& data) override {
    ++*m_renders;
    if (format != CF_ENHMETAFILE) return false;
    data = {7, 8, 9};
    return true;
  }

private:
  int* m_renders;
};

TEST(Clipboard, ADelayedFormatIsListedAndMadeOnceWhenFirstRead) {
  int renders = 0;
  auto source = std::make_unique<CCountingSource>(&renders);
  source->CacheGlobalData(CF_UNICODETEXT, {'x', 0, 0, 0});
  source->DelayRenderData(CF_UNICODETEXT);  // already cached: stays as it is
  source->DelayRenderData(CF_ENHMETAFILE);
  source->DelayRenderData(CF_METAFILEPICT);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(COleDataSource::SetClipboard(std::make_unique<COleDataSource>())) << "held open";
  CloseClipboard();
  ASSERT_TRUE(COleDataSource::SetClipboard(std::move(source)));
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasFormat("image/x-emf"));
  EXPECT_TRUE(mime->hasFormat("image/x-wmf"));
  EXPECT_EQ(mime->text(), QString("x"));
  EXPECT_EQ(renders, 0);  // nothing is made until a program reads it

  std::vector<BYTE> bytes;
  for (int read = 0; read < 2; ++read) {
    EXPECT_TRUE(GetClipboardBytes(CF_ENHMETAFILE, bytes, 16));
    EXPECT_EQ(bytes, (std::vector<BYTE>{7, 8, 9}));
  }
  EXPECT_EQ(renders, 1);
  // A format its source cannot make gives nothing, and is not asked for again.
  EXPECT_TRUE(mime->data("image/x-wmf").isEmpty());
  EXPECT_TRUE(mime->data("image/x-wmf").isEmpty());
  EXPECT_EQ(renders, 2);
  QGuiApplication::clipboard()->clear();
}

TEST(Clipboard, CachingADelayedFormatTakesItsBytes) {
  COleDataSource source;
  source.DelayRenderData(CF_DIB);
  EXPECT_EQ(source.GetDelayedFormats().count(CF_DIB), 1u);
  source.CacheGlobalData(CF_DIB, {1});
  EXPECT_TRUE(source.GetDelayedFormats().empty());
  EXPECT_NE(source.GetCachedData(CF_DIB), nullptr);
}

}  // namespace
