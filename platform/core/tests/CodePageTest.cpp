#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/CodePage.h"

namespace {

TEST(CodePage, ConvertsBetweenCodePagesAndUtf16) {
  CString wide;
  ASSERT_TRUE(MultiByteToWide("caf\xE9 \x80", CP_ACP, wide));
  EXPECT_EQ(wide, CString(u"café €"));
  CStringA narrow;
  ASSERT_TRUE(WideToMultiByte(u"café €", 1252, narrow));
  EXPECT_EQ(narrow, CStringA("caf\xE9 \x80"));

  ASSERT_TRUE(MultiByteToWide("\x93\xfa\x96\x7b", 932, wide));
  EXPECT_EQ(wide, CString(u"日本"));
  ASSERT_TRUE(WideToMultiByte(u"Ωμέγα", 1253, narrow));
  EXPECT_EQ(narrow.GetLength(), 5);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  CStringA narrow;
  ASSERT_TRUE(WideToMultiByte(u"aΩb", CP_ACP, narrow));
  EXPECT_EQ(narrow, CStringA("a?b"));
}

TEST(CodePage, UnknownCodePagesFail) {
  CString wide(u"old");
  EXPECT_FALSE(MultiByteToWide("abc", 12345, wide));
  EXPECT_TRUE(wide.IsEmpty());
  EXPECT_FALSE(IsCodePageKnown(12345));
  EXPECT_FALSE(SetAnsiCodePage(12345));
  EXPECT_EQ(GetAnsiCodePage(), 1252u);
}

TEST(CodePage, TheAnsiSettingChangesCodePageZero) {
  ASSERT_TRUE(SetAnsiCodePage(1251));
  CString wide;
  EXPECT_TRUE(MultiByteToWide("\xC4\xE0", CP_ACP, wide));
  ASSERT_TRUE(SetAnsiCodePage(1252));
  EXPECT_EQ(wide, CString(u"Да"));
}

// Converters are kept between conversions: nothing of a cut-off sequence reaches the next text,
// and threads converting at once each get their own.
TEST(CodePage, KeptConvertersStartEachConversionAfresh) {
  CString wide;
  MultiByteToWide("\x93", 932, wide);
  ASSERT_TRUE(MultiByteToWide("\x96\x7b", 932, wide));
  EXPECT_EQ(wide, CString(u"本"));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&wrong, t] {
      for (int i = 0; i < 500; ++i) {
        CString text;
        CStringA narrow;
        if (!MultiByteToWide(t % 2 ? "\x93\xfa\x96\x7b" : "\xC4\xE0", t % 2 ? 932 : 1251, text) ||
            text != CString(t % 2 ? u"日本" : u"Да") || !WideToMultiByte(text.GetString(), t % 2 ? 932 : 1251, narrow) ||
            narrow != CStringA(t % 2 ? "\x93\xfa\x96\x7b" : "\xC4\xE0"))
          ++wrong;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
