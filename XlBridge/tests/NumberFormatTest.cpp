// Displayed texts of numbers under workbook number formats, and what kind of value a format makes.
#include <gtest/gtest.h>

#include <string>

#include "XlBridge/NumberFormat.h"
#include "platform/CString.h"

namespace {

using xls::CNumberFormat;

struct DisplayCase {
  double value;
  const char16_t* code;
  const char* shown;
};

TEST(XlsNumberFormatTest, NumbersShowAsTheirFormatSays) {
  const DisplayCase cases[] = {
      {0.25, u"0%", "25%"},
      {0.125, u"0%", "13%"},
      {-2.5, u"0", "-3"},
      {12.5, u"0.00", "12.50"},
      {1234567.891, u"#,##0.00", "1,234,567.89"},
      {-5, u"0;(0)", "(5)"},
      {-5, u"0.0", "-5.0"},
      {0, u"0;-0;\"zero\"", "zero"},
      {2101, u"00000", "02101"},
      {210001235, u"00000-0000", "21000-1235"},
      {6175550101, u"[<=9999999]###-####;(###) ###-####", "(617) 555-0101"},
      {5550101, u"[<=9999999]###-####;(###) ###-####", "555-0101"},
      {78051121, u"000-00-0000", "078-05-1121"},
      {1234.5, u"[$\u20AC-407]#,##0.00", "\u20AC1,234.50"},
      {1234.5, u"#,##0.00 [$\u20AC-407];[Red]-#,##0.00 [$\u20AC-407]", "1,234.50 \u20AC"},
      {0.5, u"#.##", ".5"},
      {0.001, u"0.00E+00", "1.00E-03"},
      {12345678901234.0, u"General", "1.23457E+13"},
      {0.1 + 0.2, u"General", "0.3"},
      {15.5 / 24, u"hh:mm:ss", "15:30:00"},
      {1.5, u"[h]:mm", "36:00"},
      {0.5, u"h:mm AM/PM", "12:00 PM"},
      {38047 + 15.5 / 24, u"m/d/yyyy h:mm", "3/1/2004 15:30"},
      {38047, u"yyyy-mm-dd", "2004-03-01"},
      {38047, u"dddd, mmmm d", "Monday, March 1"},
      {38047, u"d-mmm-yy", "1-Mar-04"},
      {1234, u"0 \"units\"", "1234 units"},
  };
  for (const DisplayCase& c : cases)
    EXPECT_EQ(ToUtf8(CNumberFormat::Display(c.value, c.code, false)), c.shown) << ToUtf8(c.code) << " " << c.value;
}

TEST(XlsNumberFormatTest, TheDateBaseShiftsDates) {
  EXPECT_EQ(ToUtf8(CNumberFormat::Display(36585, u"yyyy-mm-dd", true)), "2004-03-01");
  EXPECT_EQ(ToUtf8(CNumberFormat::Display(0, u"yyyy-mm-dd", true)), "1904-01-01");
  EXPECT_EQ(CNumberFormat::OleDate(38047, false), 38047);
  EXPECT_EQ(CNumberFormat::OleDate(1, false), 2) << "the 1900 base counts a day that never was";
}

TEST(XlsNumberFormatTest, FormatKinds) {
  struct KindCase {
    const char16_t* code;
    bool date, currency;
  };
  const KindCase cases[] = {
      {u"m/d/yyyy h:mm", true, false},   {u"hh:mm:ss", false, false},   {u"[h]:mm", false, false},
      {u"\"day\" 0", false, false},      {u"$#,##0.00", false, true},   {u"[$\u20AC-407]#,##0.00", false, true},
      {u"[Red]0.00", false, false},      {u"[$-409]mmmm d", true, false}, {u"0%", false, false},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(CNumberFormat::IsDate(c.code), c.date) << ToUtf8(c.code);
    EXPECT_EQ(CNumberFormat::IsCurrency(c.code), c.currency) << ToUtf8(c.code);
  }
}

TEST(XlsNumberFormatTest, CanonicalCodesDropNeedlessEscapes) {
  EXPECT_EQ(ToUtf8(CNumberFormat::Canonical(u"00000\\-0000")), "00000-0000");
  EXPECT_EQ(ToUtf8(CNumberFormat::Canonical(u"[<=9999999]###\\-####;\\(###\") \"###\\-####")),
            "[<=9999999]###-####;(###) ###-####");
  EXPECT_EQ(ToUtf8(CNumberFormat::Canonical(u"0 \"units\"")), "0 \"units\"");
  EXPECT_EQ(ToUtf8(CNumberFormat::Canonical(u"[$\\-409]0")), "[$\\-409]0") << "brackets stay as written";
}

}  // namespace
