#pragma once
// The user's regional conventions for showing and parsing numbers, amounts, dates and times, read
// once into one shared object, and the small helpers that turn numbers into text. The conventions
// are those of the en-US locale service; nothing reads the process locale.
#include "platform/CString.h"

class CRegSettings {
public:
  CRegSettings() { Update(); }
  bool operator==(const CRegSettings&) const = default;
  // Reads every field again.
  void Update();
  static CRegSettings& GetSingletonRegSettings();

  CString m_decimalSeparator, m_thousandsSeparator;
  int m_digits = 0, m_leadingZero = 0;
  CString m_currencySymbol;
  int m_currencyDigits = 0, m_positiveCurrency = 0, m_negativeCurrency = 0;
  CString m_dateSeparator, m_timeSeparator, m_shortDate, m_longDate;
  int m_dateOrder = 0, m_timeFormat = 0, m_timeLeadingZero = 0;
  CString m_morning, m_afternoon, m_timeFormatText;
  int m_timeMarkPosition = 0;
  CString m_currencyDecimal, m_currencyThousands, m_listSeparator;
};

// One regional option by its value name under the user's "Control Panel\International", else the
// application profile's "intl" section with the built-in default; empty when the key is missing.
CString InternationalOption(const WCHAR* valueName);
// The number with at most `decimals` decimals (fewer when `maxDigits` > 0 would be passed), trailing
// zeros dropped.
CString RoundValue(double value, int decimals, int maxDigits);
// Drops trailing zeros, then a trailing point, of a text with a point.
CString& TrimRightZero(CString& text);
int CountIntDigits(double value);
// toUser: the last "." becomes the user's decimal separator; else the reverse. The position, or -1.
int ReplaceDecimalSeparator(CString& text, bool toUser);
