#include "ZTViewCtrl/RegSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Registry.h"
#include "platform/ui/WinApp.h"

namespace {

struct Default {
  const WCHAR* name;
  const WCHAR* value;
};

constexpr Default kDefaults[] = {
    {u"sDecimal", u"."},          {u"sThousand", u","},         {u"iDigits", u"2"},        {u"iLZero", u"1"},
    {u"sCurrency", u"$"},         {u"iCurrDigits", u"2"},       {u"iCurrency", u"1"},      {u"iNegCurr", u"5"},
    {u"sDate", u"-"},             {u"sTime", u":"},             {u"sShortDate", u"dd-MM-yy"},
    {u"sLongDate", u"dd MMMM, yyyy"}, {u"iDate", u"1"},         {u"iTime", u"1"},          {u"iTLZero", u"1"},
    {u"s1159", u"AM"},            {u"s2359", u"PM"},            {u"sTimeFormat", u"HH:mm:ss"},
    {u"iTimePrefix", u"0"},       {u"sMonDecimalSep", u","},    {u"sMonThousandSep", u"\u00a0"},
    {u"sList", u","},
};

CString BuiltInDefault(const WCHAR* name) {
  for (const Default& entry : kDefaults) {
    if (std::u16string_view(entry.name) == name) return CString(entry.value);
  }
  return CString();
}

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

}  // namespace

void CRegSettings::Update() {
  // The en-US locale service.
  m_decimalSeparator = u".";
  m_thousandsSeparator = u",";
  m_digits = 2;
  m_leadingZero = 1;
  m_currencySymbol = u"$";
  m_currencyDigits = 2;
  m_positiveCurrency = 0;
  m_negativeCurrency = 0;
  m_dateSeparator = u"/";
  m_timeSeparator = u":";
  m_shortDate = u"M/d/yyyy";
  m_longDate = u"dddd, MMMM d, yyyy";
  m_dateOrder = 0;
  m_timeFormat = 0;
  m_timeLeadingZero = 0;
  m_morning = u"AM";
  m_afternoon = u"PM";
  m_timeFormatText = u"h:mm:ss tt";
  m_timeMarkPosition = 0;
  m_currencyDecimal = u".";
  m_currencyThousands = u",";
  m_listSeparator = u",";
}

CRegSettings& CRegSettings::GetSingletonRegSettings() {
  static CRegSettings settings;
  return settings;
}

CString InternationalOption(const WCHAR* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Control Panel\\International", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return CString();
  WCHAR buffer[129] = {};
  DWORD size = 256;
  DWORD type = 0;
  const bool read = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_SZ;
  RegCloseKey(key);
  if (read) return CString(buffer);
  const CString fallback = BuiltInDefault(valueName);
  const CWinApp* app = AfxGetApp();
  return app ? app->GetProfileString(u"intl", valueName, fallback.GetString()) : fallback;
}

int CountIntDigits(double value) {
  int digits = 0;
  for (double power = 1; power <= std::fabs(value) && digits < 400; power *= 10) ++digits;
  return digits;
}

CString& TrimRightZero(CString& text) {
  std::u16string value(text.GetString());
  if (value.find(u'.') == std::u16string::npos) return text;
  while (!value.empty() && value.back() == u'0') value.pop_back();
  while (!value.empty() && value.back() == u'.') value.pop_back();
  text = CString(value.c_str());
  return text;
}

CString RoundValue(double value, int decimals, int maxDigits) {
  if (maxDigits > 0) decimals = std::max(0, std::min(decimals, maxDigits - CountIntDigits(value)));
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", std::min(decimals, 100), value);
  CString result = FromUtf8(text);
  TrimRightZero(result);
  std::string digits = Utf8(result);
  const size_t point = digits.find('.');
  if (maxDigits > 0 && point != std::string::npos) {
    const size_t before = point - (digits.front() == '-' ? 1 : 0);
    if (before >= size_t(maxDigits)) {
      digits.resize(point);
    } else if (before + (digits.size() - point - 1) > size_t(maxDigits)) {
      digits.resize(point + 1 + (size_t(maxDigits) - before));
    }
    result = FromUtf8(digits);
  }
  return result;
}

int ReplaceDecimalSeparator(CString& text, bool toUser) {
  const CString& separator = CRegSettings::GetSingletonRegSettings().m_decimalSeparator;
  if (separator.IsEmpty()) return -1;
  std::u16string value(text.GetString());
  const char16_t from = toUser ? u'.' : separator.GetString()[0];
  const char16_t to = toUser ? separator.GetString()[0] : u'.';
  const size_t at = value.rfind(from);
  if (at == std::u16string::npos) return -1;
  value[at] = to;
  text = CString(value.c_str());
  return int(at);
}
