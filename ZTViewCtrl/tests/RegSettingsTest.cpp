// Regional settings and number text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempRegistry.h"
#include "ZTViewCtrl/RegSettings.h"
#include "platform/Registry.h"

namespace {

TEST(NumberText, RoundValueKeepsTheDigitsAsked) {
  struct Case {
    double value;
    int decimals, maxDigits;
    const char16_t* text;
  };
  for (const Case& c : {Case{12.5, 4, 0, u"12.5"}, Case{123.456, 2, 4, u"123.5"}, Case{12345.6, 2, 4, u"12346"},
                        Case{-0.5, 3, 0, u"-0.5"}, Case{0.123456, 5, 3, u"0.12"}, Case{100, 2, 0, u"100"},
                        Case{2.0, 3, 0, u"2"}, Case{-1234.6, 1, 4, u"-1235"}}) {
    EXPECT_EQ(RoundValue(c.value, c.decimals, c.maxDigits), c.text) << c.value;
  }
}

TEST(NumberText, TrimAndCountDigits) {
  for (auto [text, trimmed] : {std::pair{u"100", u"100"}, {u"2.000", u"2"}, {u"2.50", u"2.5"}, {u"0.", u"0"}}) {
    CString value(text);
    EXPECT_EQ(TrimRightZero(value), trimmed);
  }
  for (auto [value, digits] : {std::pair{0.5, 0}, {1.0, 1}, {9.99, 1}, {10.0, 2}, {-99.9, 2}, {100.0, 3}})
    EXPECT_EQ(CountIntDigits(value), digits) << value;
}

TEST(NumberText, TheUsersDecimalSeparatorReplacesThePointAndBack) {
  CRegSettings& settings = CRegSettings::GetSingletonRegSettings();
  const CRegSettings saved = settings;
  settings.m_decimalSeparator = u",";
  CString text(u"1.5");
  EXPECT_EQ(ReplaceDecimalSeparator(text, true), 1);
  EXPECT_EQ(text, u"1,5");
  EXPECT_EQ(ReplaceDecimalSeparator(text, false), 1);
  EXPECT_EQ(text, u"1.5");
  EXPECT_EQ(ReplaceDecimalSeparator(text = u"15", true), -1);
  settings = saved;
  EXPECT_TRUE(settings == CRegSettings());
}

TEST(NumberText, AnInternationalOptionComesFromTheRegistryOrTheDefaults) {
  CTempRegistry registry;
  EXPECT_EQ(InternationalOption(u"sDecimal"), u"");  // no key at all
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Control Panel\\International", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, u"sList", 0, REG_SZ, reinterpret_cast<const BYTE*>(u";"), 4);
  RegCloseKey(key);
  EXPECT_EQ(InternationalOption(u"sList"), u";");
  EXPECT_EQ(InternationalOption(u"sDecimal"), u".");
  EXPECT_EQ(InternationalOption(u"sMonThousandSep"), u"\u00a0");
  EXPECT_EQ(InternationalOption(u"sUnknown"), u"");
}

}  // namespace
