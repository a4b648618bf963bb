#pragma once
// What one imported value holds: e-mail address, link, picture, phone, social-security number,
// ZIP code, date, money, percent, plain amount or yes/no. The tests follow the user's and the
// system's locale given to the recognizer, never the process locale.
#include "VLZtxx/NumberParsers.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "vlx/XLocaleInfo.h"

// The forms IsDateTime accepts, by the first letter of the user locale's short-date format
// ("M" month first, "d" day first, "y" year first; "*" every order, for the ISO form). "M" and
// "d" stand for one or two digits, "MM", "dd", "yy" and "yyyy" for exactly that many; every
// other character for itself. The month runs from 1 to 12 and the day from 1 to the last day of
// that month. A text of such a form is a date when the user locale's ParseDate reads it too and
// it is not day 0 (30 December 1899).
struct CDateForm {
  WCHAR order;
  const WCHAR* form;
};
inline constexpr CDateForm kDateForms[] = {
    {u'M', u"M/d/yyyy"}, {u'M', u"M/d/yy"},   {u'M', u"M-d-yyyy"},
    {u'd', u"d.M.yyyy"}, {u'd', u"d.M.yy"},   {u'd', u"d/M/yyyy"}, {u'd', u"d-M-yyyy"},
    {u'y', u"yyyy-M-d"}, {u'y', u"yyyy/M/d"}, {u'y', u"yyyy.M.d"}, {u'*', u"yyyy-MM-dd"},
};

// The result of the amount test.
struct ZT5WIZARD_API CIsCurrency {
  bool m_bMoney = false;
  bool m_bPercent = false;
  bool m_bNegative = false;
  bool m_bNoDecimals = false;  // parse result bit 0x20
  bool m_bGrouped = false;     // parse result bit 0x10
  bool m_bFlag08 = false;      // parse result bit 0x08, money only
  CString m_strSymbol;         // the accepting money parser's symbol
  double m_dValue = 0;
};

class ZT5WIZARD_API CTypeRecognizer {
public:
  // Both locales must outlive the recognizer.
  CTypeRecognizer(XLocaleInfo& userLocale, XLocaleInfo& systemLocale);

  static bool IsEmpty(const CString& text) { return text.IsEmpty(); }
  static bool IsMail(const CString& text);
  static bool IsLink(const CString& text);
  // Cuts the recognised "<Link>:", "<E-mail>:" and "<connect>:" prefixes off the text.
  static bool IsLink3(CString& text);
  static bool IsPicture(const CString& text);
  static bool IsPhone(const CString& text);
  static bool IsSocial(const CString& text) { return Matches(text, m_ssnPattern); }
  static bool IsZIP(const CString& text) { return Matches(text, m_zipPattern); }
  static bool IsZIP4(const CString& text) { return Matches(text, m_zip4Pattern); }
  bool IsDateTime(const CString& text) const;
  // A text of a date form of the locale whose day the month does not have ("31.02.2004").
  bool IsImpossibleDate(const CString& text) const;
  bool IsAmount(const CString& text, CIsCurrency& result);
  bool IsNumeric(const CString& text) { return IsAmount(text, m_currency); }
  // "0" and "1" in any amount form of the user locale; value receives which.
  bool IsBool(const CString& text, bool& value);
  // The format of a sample date, read with the user locale or else the system locale: its names,
  // year, day, month and time become format tokens ("%B %#d, %Y"). The score tells how sure the
  // guess is (a month name, a four-digit year, a day above 12 each count); -1 for no date, when
  // the format stays as it was.
  int GetDateTimeFormat(const WCHAR* sample, CString& format) const;

  // "#" stands for a decimal digit, every other character for itself.
  using StringPattern = const WCHAR*;
  static constexpr StringPattern m_zipPattern = u"#####";
  static constexpr StringPattern m_zip4Pattern = u"#####-####";
  static constexpr StringPattern m_ssnPattern = u"###-##-####";

private:
  static bool Matches(const CString& text, StringPattern pattern);
  enum class EDateForm { kNone, kImpossible, kDate };
  // kImpossible: the form with a month from 1 to 12 and a day from 1 to 31 that the month lacks.
  static EDateForm MatchDateForm(const CString& text, const WCHAR* form);
  // The strongest match among the forms of the locale's order.
  EDateForm MatchDateForms(const CString& text) const;

  XLocaleInfo* m_userLocale;
  XLocaleInfo* m_systemLocale;
  WCHAR m_dateOrder = u'M';
  CIsCurrency m_currency;
  CZTMoneyParser m_money[6];
  CZTAmountParser m_amount[2];
  CZTPercentParser m_percent[2];
};
