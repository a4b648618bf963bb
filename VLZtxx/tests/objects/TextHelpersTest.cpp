#include <gtest/gtest.h>

#include <string>

#include "VLZtxx/TextHelpers.h"
#include "platform/CodePage.h"

namespace {

std::vector<BYTE> BlockOf(const XVariant& value) {
  EXPECT_EQ(value.Tag(), XVariant::kBytes);
  const BYTE* bytes = value.GetBytes();
  return bytes ? std::vector<BYTE>(bytes, bytes + value.GetLength()) : std::vector<BYTE>{};
}

CString PasswordOf(const std::vector<BYTE>& bytes) {
  XVariant stored;
  stored.SetBytes(static_cast<DWORD>(bytes.size()), bytes.data());
  CString text(u"old");
  nsAW::PreparePwd(stored, text);
  return text;
}

// Selects another ANSI code page for one test.
class CAnsiCodePage {
public:
  explicit CAnsiCodePage(UINT codePage) { EXPECT_TRUE(SetAnsiCodePage(codePage)); }
  ~CAnsiCodePage() { SetAnsiCodePage(1252); }
};

TEST(Password, ByteFormIsAnsiWhenTheTextSurvivesElseUtf16) {
  XVariant out;
  nsAW::PreparePwdW(u"abc", out);
  EXPECT_EQ(BlockOf(out), (std::vector<BYTE>{0x61, 0x62, 0x63}));
  nsAW::PreparePwd(CString(u"pässwörd€"), out);
  EXPECT_EQ(BlockOf(out), (std::vector<BYTE>{'p', 0xE4, 's', 's', 'w', 0xF6, 'r', 'd', 0x80}));
  nsAW::PreparePwdW(u"aΩ", out);
  EXPECT_EQ(BlockOf(out), (std::vector<BYTE>{0xFF, 0xFE, 0x61, 0x00, 0xA9, 0x03}));
  // ANSI bytes that begin FF FE would read back as UTF-16, so such a password goes the wide way.
  nsAW::PreparePwdW(u"ÿþx", out);
  EXPECT_EQ(BlockOf(out), (std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0x00, 0xFE, 0x00, 0x78, 0x00}));
  nsAW::PreparePwdW(u"ÿþ", out);
  EXPECT_EQ(BlockOf(out), (std::vector<BYTE>{0xFF, 0xFE}));
  nsAW::PreparePwdW(u"", out);
  EXPECT_TRUE(BlockOf(out).empty());
  out.SetString(u"previous");
  nsAW::PreparePwdW(nullptr, out);
  EXPECT_TRUE(BlockOf(out).empty());

  const CAnsiCodePage greek(1253);
  nsAW::PreparePwdW(u"aΩ", out);
  EXPECT_EQ(BlockOf(out), (std::vector<BYTE>{0x61, 0xD9}));
}

TEST(Password, TextFromTheByteForm) {
  EXPECT_EQ(PasswordOf({0xFF, 0xFE, 0x41, 0x00}), CString(u"A"));
  EXPECT_EQ(PasswordOf({0xFF, 0xFE, 0x41, 0x00, 0x42}), CString(u"A"));  // a stray last byte
  EXPECT_EQ(PasswordOf({0xFF, 0xFE}), CString(u"ÿþ"));
  EXPECT_EQ(PasswordOf({'a', 'b', 0, 'c'}), CString(u"ab"));
  EXPECT_EQ(PasswordOf({}), CString(u""));

  CString text(u"old");
  XVariant notABlock;
  notABlock.SetString(u"secret");
  nsAW::PreparePwdW(notABlock, text);
  EXPECT_TRUE(text.IsEmpty());

  for (const char16_t* password : {u"Geheim", u"Ωμέγα-7", u"日本", u"ÿþþ", u"ÿþ"}) {
    XVariant stored;
    nsAW::PreparePwdW(password, stored);
    nsAW::PreparePwdW(stored, text);
    EXPECT_EQ(text, CString(password));
  }
}

TEST(LineBreaks, RemoveCRLFAndRemoveNL) {
  struct Case {
    const char* in;
    const char* crlf;
    const char* nl;
  };
  for (const Case& c : {Case{"a\r\nb", "a b", "a\rb"}, Case{"\r\na", "a", "\ra"}, Case{"a\r\n", "a ", "a\r"},
                        Case{"a\n\n\rb\rc", "a b c", "a\rb\rc"}, Case{"", "", ""}}) {
    std::string narrow = c.in;
    RemoveCRLF(narrow.data());
    EXPECT_STREQ(narrow.c_str(), c.crlf) << c.in;

    std::u16string wide(c.in, c.in + std::strlen(c.in));
    RemoveCRLF(wide.data());
    EXPECT_EQ(ToUtf8(wide.c_str()), c.crlf) << c.in;
    wide.assign(c.in, c.in + std::strlen(c.in));
    RemoveNL(wide.data());
    EXPECT_EQ(ToUtf8(wide.c_str()), c.nl) << c.in;
  }
  RemoveCRLF(static_cast<WCHAR*>(nullptr));
  RemoveNL(nullptr);
}

TEST(CodePages, CharacterSetsAndCodePages) {
  BYTE out = 99;
  EXPECT_EQ(nsAW::GetCodePage(2, &out), 950u);
  EXPECT_EQ(out, 99);
  EXPECT_EQ(nsAW::GetCodePage(0, &out), 1252u);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(nsAW::GetCodePage(1, nullptr), 1252u);
  out = 99;
  EXPECT_EQ(nsAW::GetCodePage(204, &out), 1251u);
  EXPECT_EQ(nsAW::GetCodePage(77, &out), 0u);
  EXPECT_EQ(out, 99);

  EXPECT_EQ(nsAW::GetCharSet(0), 0);
  EXPECT_EQ(nsAW::GetCharSet(1253), 161);
  EXPECT_EQ(nsAW::GetCharSet(932), 128);
  EXPECT_EQ(nsAW::GetCharSet(12345), 0);

  const CAnsiCodePage cyrillic(1251);
  EXPECT_EQ(nsAW::GetCharSet(0), 204);
  EXPECT_EQ(nsAW::GetCodePage(0, &out), 1251u);
  EXPECT_EQ(out, 204);
}

TEST(CodePages, RunsOfATextAndTheirCodePages) {
  std::vector<DWORD> sets;
  std::vector<LONG> lengths;
  EXPECT_EQ(nsAW::GetCodePages(u"", &sets, &lengths), 0u);
  EXPECT_EQ(sets, std::vector<DWORD>{0});
  EXPECT_EQ(lengths, std::vector<LONG>{0});

  constexpr DWORD kLatin1 = 0x1, kGreek = 0x8, kJapanese = 0x20000;
  sets.clear();
  lengths.clear();
  const DWORD first = nsAW::GetCodePages(u"abc日本", &sets, &lengths);
  EXPECT_EQ(lengths, std::vector<LONG>{5});
  EXPECT_TRUE(first & kJapanese);
  EXPECT_FALSE(first & kLatin1);
  EXPECT_TRUE(nsAW::GetCodePages(u"Ωμέγα", nullptr, nullptr) & kGreek);
  EXPECT_EQ(nsAW::GetCodePages(u"😀", nullptr, nullptr), 0u);

  // Preferring the ANSI code page breaks the run where it stops.
  std::vector<UINT> pages;
  lengths.clear();
  EXPECT_EQ(nsAW::GetCodePage(u"abc日本😀", &pages, &lengths), 1252u);
  EXPECT_EQ(pages, (std::vector<UINT>{1252, 932, 0}));
  EXPECT_EQ(lengths, (std::vector<LONG>{3, 2, 2}));
}

TEST(DisplayOrder, RightToLeftRunsAreReversedWithTheirValues) {
  std::u16string text = u"Plain English (text)";
  EXPECT_FALSE(nsAW::GetTextOut(text.data(), nullptr));
  EXPECT_EQ(text, u"Plain English (text)");
  EXPECT_FALSE(nsAW::GetTextOut(nullptr, nullptr));

  text = u"ab \u05D0\u05D1(\u05D2)";
  std::vector<LONG> values = {0, 1, 2, 3, 4, 5, 6, 7};
  ASSERT_TRUE(nsAW::GetTextOut(text.data(), values.data()));
  EXPECT_EQ(text, u"ab (\u05D2)\u05D1\u05D0");
  EXPECT_EQ(values, (std::vector<LONG>{0, 1, 2, 7, 6, 5, 4, 3}));

  // A character outside the basic plane moves whole, in the text and in the positions.
  text = u"\u05D0\U0001F600\u05D1";
  values = {0, 1, 2, 3};
  ASSERT_TRUE(nsAW::GetTextOut(text.data(), values.data()));
  EXPECT_EQ(text, u"\u05D1\U0001F600\u05D0");
  EXPECT_EQ(values, (std::vector<LONG>{3, 1, 2, 0}));

  // Numbers inside right-to-left text keep their own order.
  text = u"\u0627\u0628 12";
  ASSERT_TRUE(nsAW::GetTextOut(text.data(), nullptr));
  EXPECT_EQ(text, u"12 \u0628\u0627");
}

TEST(TextConversion, ConvertsInTheCodePageAndEmptiesOnNull) {
  CString wide(u"old");
  EXPECT_EQ(std::u16string(MultiByteToCString("\xC4\xE0", wide, 1251)), u"Да");
  EXPECT_EQ(*MultiByteToCString(nullptr, wide, 0), 0);
  EXPECT_TRUE(wide.IsEmpty());
  CStringA narrow("old");
  EXPECT_STREQ(WideToCStringA(u"café", narrow, 0), "caf\xE9");
  EXPECT_STREQ(WideToCStringA(u"", narrow, 0), "");
}

}  // namespace
