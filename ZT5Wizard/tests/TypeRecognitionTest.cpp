#include <gtest/gtest.h>

#include <string>

#include "VLZtxx/CIcuLocaleInfo.h"
#include "ZT5Wizard/CImportColumnNames.h"
#include "ZT5Wizard/CTypeRecognizer.h"

namespace {

enum EKind { kText, kEmpty, kMail, kLink, kPicture, kPhone, kSocial, kZip, kZip4, kDate, kMoney, kPercent, kAmount };

// The one kind a value is taken for, asking in the order the column statistics do.
EKind KindOf(CTypeRecognizer& recognizer, const CString& value) {
  CIsCurrency amount;
  if (CTypeRecognizer::IsEmpty(value)) return kEmpty;
  if (CTypeRecognizer::IsMail(value)) return kMail;
  if (CTypeRecognizer::IsLink(value)) return kLink;
  if (CTypeRecognizer::IsPicture(value)) return kPicture;
  if (CTypeRecognizer::IsSocial(value)) return kSocial;
  if (CTypeRecognizer::IsZIP4(value)) return kZip4;
  if (CTypeRecognizer::IsZIP(value)) return kZip;
  if (CTypeRecognizer::IsPhone(value)) return kPhone;
  if (recognizer.IsDateTime(value)) return kDate;
  if (recognizer.IsImpossibleDate(value)) return kText;
  if (recognizer.IsAmount(value, amount)) return amount.m_bMoney ? kMoney : amount.m_bPercent ? kPercent : kAmount;
  return kText;
}

struct Case {
  const char16_t* value;
  EKind enUS, deDE;
};

// What only the system's locale reads is still read when the user's is another one.
TEST(TypeRecognizerTest, TheSystemsFormsCountBehindTheUsers) {
  CIcuLocaleInfo english("en-US"), german("de-DE");
  CTypeRecognizer germanFirst(german, english);
  for (const char16_t* value : {u"$1,234.50", u"1.234,50 \u20AC"}) {
    CIsCurrency read;
    EXPECT_TRUE(germanFirst.IsAmount(value, read) && read.m_bMoney) << ToUtf8(std::u16string_view(value));
  }
}

TEST(TypeRecognizerTest, EachValueIsTakenForItsKindInBothLocales) {
  CIcuLocaleInfo english("en-US"), german("de-DE");
  CTypeRecognizer inEnglish(english, english), inGerman(german, german);
  const Case cases[] = {
      {u"1.234,50 \u20AC", kText, kMoney},
      {u"$1,234.50", kMoney, kText},
      {u"1.234,50 $", kText, kMoney},
      {u"03/15/2004", kDate, kText},
      {u"15.03.2004", kText, kDate},
      {u"3/5/04", kDate, kText},
      {u"5.3.04", kText, kDate},
      {u"13/15/2004", kText, kText},
      {u"31.02.2004", kText, kText},
      {u"29.02.2004", kText, kDate},
      {u"29.02.05", kText, kText},
      {u"2/30/2004", kText, kText},
      {u"2/29/04", kDate, kText},
      {u"2009-02-14", kDate, kDate},
      {u"2009-2-14", kText, kText},
      {u"12%", kPercent, kPercent},
      {u"-3.5", kAmount, kAmount},
      {u"12345", kZip, kZip},
      {u"12345-6789", kZip4, kZip4},
      {u"123-45-6789", kSocial, kSocial},
      {u"1234", kAmount, kAmount},
      {u"12345 ", kAmount, kAmount},
      {u"(555) 123-4567", kPhone, kPhone},
      {u"555-1234", kPhone, kPhone},
      {u"123-456-7890", kPhone, kPhone},
      {u"+1 555 123 4567", kText, kText},
      {u"0000-12", kText, kText},
      {u"ada@example.org", kMail, kMail},
      {u"mailto:", kMail, kMail},
      {u"@example.org", kText, kText},
      {u"ada@", kText, kText},
      {u"ada@example org", kText, kText},
      {u"HTTP://example.org", kLink, kLink},
      {u"plans/org.ztx", kLink, kLink},
      {u"home:http://example.org", kLink, kLink},
      {u"home:HTTP//example.org", kText, kText},
      {u"photo.JPG", kPicture, kPicture},
      {u"scan.tiff", kPicture, kPicture},
      {u"photo.jpg ", kText, kText},
      {u"", kEmpty, kEmpty},
      {u"   ", kText, kText},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindOf(inEnglish, c.value), c.enUS) << "en-US: " << ToUtf8(c.value);
    EXPECT_EQ(KindOf(inGerman, c.value), c.deDE) << "de-DE: " << ToUtf8(c.value);
  }
  EXPECT_TRUE(inGerman.IsImpossibleDate(u" 31.02.2004"));
  EXPECT_TRUE(inEnglish.IsImpossibleDate(u"4/31/04"));
  EXPECT_TRUE(inEnglish.IsImpossibleDate(u"2009-02-29"));
  EXPECT_FALSE(inGerman.IsImpossibleDate(u"31.13.2004")) << "no month 13: no date form at all";
  EXPECT_FALSE(inEnglish.IsImpossibleDate(u"31.02.2004")) << "not a form of the month-first locale";
  EXPECT_FALSE(inGerman.IsImpossibleDate(u"29.02.2004"));
}

TEST(TypeRecognizerTest, TheAmountTestTellsSignSymbolAndForm) {
  CIcuLocaleInfo german("de-DE");
  CTypeRecognizer recognizer(german, german);
  CIsCurrency result;
  ASSERT_TRUE(recognizer.IsAmount(u" 1.234,50 \u20AC ", result));
  EXPECT_TRUE(result.m_bMoney);
  EXPECT_EQ(result.m_strSymbol, CString(u"\u20AC"));
  EXPECT_TRUE(result.m_bGrouped);
  EXPECT_DOUBLE_EQ(result.m_dValue, 1234.5);
  ASSERT_TRUE(recognizer.IsAmount(u"-3", result));
  EXPECT_FALSE(result.m_bMoney);
  EXPECT_TRUE(result.m_bNegative);
  EXPECT_TRUE(result.m_bNoDecimals);
  EXPECT_FALSE(recognizer.IsAmount(u"three", result));
  EXPECT_FALSE(result.m_bNegative);
}

TEST(TypeRecognizerTest, YesNoAndTheLinkPrefixes) {
  CIcuLocaleInfo english("en-US");
  CTypeRecognizer recognizer(english, english);
  bool value = false;
  EXPECT_TRUE(recognizer.IsBool(u"1", value));
  EXPECT_TRUE(value);
  EXPECT_TRUE(recognizer.IsBool(u"0", value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(recognizer.IsBool(u"2", value));
  EXPECT_FALSE(recognizer.IsBool(u"0.6", value)) << "no rounding to a yes";

  CString link = u"<link>: x";
  EXPECT_TRUE(CTypeRecognizer::IsLink3(link));
  EXPECT_EQ(link, CString(u"x"));
  CString plain = u"x <link>:";
  EXPECT_FALSE(CTypeRecognizer::IsLink3(plain));
  EXPECT_EQ(plain, CString(u"x <link>:"));
}

TEST(ImportColumnNamesTest, SpecialColumnsMatchWholeAndNameOrTitleAnywhere) {
  using N = CImportColumnNames;
  struct Name {
    const char16_t* name;
    N::EColumnType type;
  };
  const Name names[] = {
      {u"Sub-Chart", N::ectSubChart}, {u"SUB-CHART", N::ectSubChart}, {u"sub chart", N::ectNone},
      {u"First Name", N::ectName},    {u"lastname", N::ectName},      {u"Job Title", N::ectTitle},
      {u"Excluded", N::ectNone},      {u"format", N::ectFormat},      {u"IsAssistant", N::ectIsAssistant},
      {u"AuxReportsTo", N::ectAuxReportsTo}, {u"salary", N::ectNone},
  };
  for (const Name& n : names) {
    EXPECT_EQ(N::GetType(n.name), n.type) << ToUtf8(n.name);
    EXPECT_EQ(N::IsSpecialType(n.name), n.type >= N::ectIsAssistant && n.type <= N::ectAuxReportsTo) << ToUtf8(n.name);
  }
  EXPECT_TRUE(N::IsType(u"Name", N::ectName));
  EXPECT_TRUE(N::IsType(u"names list", N::ectName));
  EXPECT_TRUE(N::IsType(u"isassistant", N::ectIsAssistant));
  EXPECT_FALSE(N::IsType(u"isassistant now", N::ectIsAssistant));
  EXPECT_TRUE(N::IsType(u"salary", N::ectNone));
  N::Reinit();
  EXPECT_EQ(N::GetType(u"BreakAt"), N::ectBreakAt);
}

}  // namespace

namespace {

TEST(TypeRecognizerTest, ASampleDateGivesItsFormatAndHowSureTheGuessIs) {
  CIcuLocaleInfo english("en-US"), german("de-DE");
  CTypeRecognizer inEnglish(english, english), germanFirst(german, english);
  const struct {
    CTypeRecognizer* recognizer;
    const char16_t* sample;
    const char16_t* format;
    int score;
  } cases[] = {
      {&inEnglish, u"03/15/2004", u"%m/%d/%Y", 2},
      {&inEnglish, u"3/5/2004", u"%#m/%#d/%Y", 1},
      {&inEnglish, u"3/5/98", u"%#m/%#d/%y", 1},
      {&inEnglish, u"3/5/04", u"%#m/%#d/%y", 0},
      {&germanFirst, u"15.03.2004", u"%d.%m.%Y", 2},
  };
  for (const auto& sample : cases) {
    CString format;
    EXPECT_EQ(sample.recognizer->GetDateTimeFormat(sample.sample, format), sample.score) << ToUtf8(std::u16string_view(sample.sample));
    EXPECT_EQ(ToUtf8(format.str()), ToUtf8(std::u16string_view(sample.format))) << ToUtf8(std::u16string_view(sample.sample));
  }
  CString untouched(u"kept");
  EXPECT_EQ(inEnglish.GetDateTimeFormat(u"no date", untouched), -1);
  EXPECT_EQ(untouched, CString(u"kept"));
}

}  // namespace
