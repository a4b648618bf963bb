// The runner's readers of stored job parameters: texts keep every UTF-16 unit, numbers read as
// atol does without its overflow, and the run kinds and extensions.
#include <gtest/gtest.h>

#include "MemoryPidStore.h"
#include "runner/RunnerParams.h"

namespace {

TEST(RunnerParams, TextsKeepTheirCharactersAndFallBackOnlyWhenMissing) {
  CMemoryPidStore store;
  store.PutParamStringW(1098, u"ftp://host/Łódź/Приказ.xlsx", -1);
  store.PutParamStringW(1240, u"", 0);
  EXPECT_EQ(RunnerParamText(store, 1098, -1, u"none"), CString(u"ftp://host/Łódź/Приказ.xlsx"));
  EXPECT_EQ(RunnerParamText(store, 1240, 0, u"none"), CString());
  EXPECT_EQ(RunnerParamText(store, 1240, 1, u"none"), CString(u"none"));
  EXPECT_EQ(RunnerParamText(store, 7, -1, nullptr), CString());
}

TEST(RunnerParams, NumbersReadTheLeadingDigits) {
  const std::pair<const char16_t*, LONG> cases[] = {
      {u"42", 42},          {u"  -17px", -17},     {u"+5", 5},          {u"x12", 0},
      {u"", 0},             {u"2147483647", 2147483647}, {u"99999999999", 2147483647},
      {u"-99999999999", -2147483647 - 1}, {u"\t\n8", 8}, {u"٣", 0},
  };
  for (auto [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << ToUtf8(text);
  CMemoryPidStore store;
  store.PutParamStringW(1234, u"11", -1);
  EXPECT_EQ(RunnerParamNumber(store, 1234, -1, u"3"), 11);
  EXPECT_EQ(RunnerParamNumber(store, 1235, -1, u"3"), 3);
}

TEST(RunnerParams, RunKindsAndExtensions) {
  for (int kind = -1; kind <= 7; ++kind) EXPECT_EQ(IsRunKind(kind), kind == 1 || (kind >= 3 && kind <= 5)) << kind;
  const std::pair<const char16_t*, const char16_t*> paths[] = {
      {u"/data/chart.xlsx", u"xlsx"}, {u"C:\\out\\list.txt", u"txt"}, {u"/data.d/chart", u""},
      {u"dir.v2\\name", u""},          {u"archive.tar.gz", u"gz"},     {u"trailing.", u""},
      {u"", u""},
  };
  for (auto [path, extension] : paths) EXPECT_EQ(FileExtension(path), CString(extension)) << ToUtf8(path);
}

}  // namespace
