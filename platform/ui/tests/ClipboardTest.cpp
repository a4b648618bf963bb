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

}  // namespace
