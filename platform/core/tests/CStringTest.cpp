#include <gtest/gtest.h>

#include "platform/CString.h"

TEST(CString, EditingOperations) {
  CString s(u"Hello World");
  EXPECT_EQ(s.GetLength(), 11);
  EXPECT_EQ(s.Left(5), CString(u"Hello"));
  EXPECT_EQ(s.Right(5), CString(u"World"));
  EXPECT_EQ(s.Mid(6, 100), CString(u"World"));
  EXPECT_EQ(s.Mid(20), CString());
  EXPECT_EQ(s.Find(u'o'), 4);
  EXPECT_EQ(s.Find(u"o", 5), 7);
  EXPECT_EQ(s.ReverseFind(u'o'), 7);
  EXPECT_EQ(s.Find(u'z'), -1);
  EXPECT_EQ(s.Replace(u"o", u"oo"), 2);
  EXPECT_EQ(s, u"Helloo Woorld");
  s.Delete(0, 7);
  EXPECT_EQ(s, u"Woorld");
  CString padded(u" \t x y \r\n");
  EXPECT_EQ(padded.Trim(), u"x y");
}

TEST(CString, CaseIgnoresLocale) {
  CString s(u"straße");
  EXPECT_EQ(CString(s).MakeUpper(), u"STRASSE");
  EXPECT_EQ(CString(u"ÀB").MakeLower(), u"àb");
  EXPECT_EQ(CString(u"Abc").CompareNoCase(u"aBC"), 0);
  EXPECT_LT(CString(u"abc").CompareNoCase(u"ABD"), 0);
  EXPECT_LT(CString(u"B").Compare(u"a"), 0);  // ordinal order
}

TEST(CString, BufferAndNullText) {
  CString s(static_cast<const WCHAR*>(nullptr));
  EXPECT_TRUE(s.IsEmpty());
  WCHAR* buffer = s.GetBuffer(10);
  buffer[0] = u'a';
  buffer[1] = u'b';
  buffer[2] = 0;
  s.ReleaseBuffer();
  EXPECT_EQ(s, u"ab");
}

TEST(CString, Utf8RoundTrip) {
  const CString text(u"Zürich \U0001F600");
  EXPECT_EQ(ToUtf8(text.str()), "Z\xC3\xBCrich \xF0\x9F\x98\x80");
  EXPECT_EQ(FromUtf8("Z\xC3\xBCrich \xF0\x9F\x98\x80"), text);
  EXPECT_EQ(FromUtf8("a\xFF"), u"a\uFFFD");
}
