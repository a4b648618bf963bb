#include "ZTChart/editors/EditValidators.h"

#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/DateTimeFormats.h"
#include "VLZtxx/NumberParsers.h"
#include "vlx/XPtr.h"

namespace {

constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x16;
constexpr CY kCurrencyOverflow = static_cast<CY>(0x8000000000000000ULL);

XPtr<XChFieldDef> FieldDef(XChField* field) {
  XPtr<XChFieldDef> def;
  if (field) field->GetFieldDef(&def);
  return def;
}

XVariant FieldValue(XChField* field) {
  XVariant value;
  if (field) GetFieldValue(field, value);
  return value;
}

std::u16string Trimmed(const std::u16string& text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; };
  size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

XLocaleInfo& LocaleOr(XLocaleInfo* locale) {
  static CFixedLocaleInfo fallback;
  return locale ? *locale : fallback;
}

std::u16string LocaleValue(XLocaleInfo& locale, LCTYPE type, const char16_t* otherwise) {
  std::u16string text;
  if (!locale.LocaleInfo(text, type) || text.empty()) text = otherwise;
  return text;
}

// Replaces the style's separators (and symbol) by the locale's decimal separator and nothing.
std::u16string Normalised(std::u16string text, const std::u16string& decimal, const std::u16string& thousand,
                          const std::u16string& symbol, const std::u16string& localeDecimal) {
  struct CHit {
    size_t at;
    size_t length;
    std::u16string with;
  };
  std::vector<CHit> hits;
  const auto find = [&](const std::u16string& what, const std::u16string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + what.size()))
      hits.push_back({at, what.size(), with});
  };
  if (decimal != thousand) {
    if (decimal != localeDecimal) find(decimal, localeDecimal);
    find(thousand, u"");
  } else {
    find(thousand, u"");
    if (!hits.empty()) hits.back().with = decimal != localeDecimal ? localeDecimal : decimal;
  }
  find(symbol, u"");
  std::sort(hits.begin(), hits.end(), [](const CHit& a, const CHit& b) { return a.at < b.at; });
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) text.replace(it->at, it->length, it->with);
  return text;
}

// The number a text holds in the locale's form: an optional sign or parentheses, digits, one
// decimal separator and an exponent. False for anything else.
bool NumberFromText(const std::u16string& input, const std::u16string& decimal, double& value) {
  std::u16string text = Trimmed(input);
  bool negative = false;
  if (text.size() >= 2 && text.front() == u'(' && text.back() == u')') {
    negative = true;
    text = Trimmed(text.substr(1, text.size() - 2));
  } else if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text = Trimmed(text.substr(1));
  } else if (!text.empty() && text.back() == u'-') {
    negative = true;
    text = Trimmed(text.substr(0, text.size() - 1));
  }
  if (text.empty()) return false;
  CZTParser::CSeparators separators;
  std::copy_n(decimal.begin(), std::min<size_t>(decimal.size(), 3), separators.decimal);
  double number = 0;
  if (CZTParser::Failure(CZTParser::ParseNumber(text.c_str(), unsigned(text.size()), separators, number, true))) return false;
  value = negative ? -number : number;
  return true;
}

// Exact currency from a decimal text in the locale's form; false beyond the currency range.
bool CurrencyFromText(const std::u16string& input, const std::u16string& decimal, CY& value) {
  double check = 0;
  if (!NumberFromText(input, decimal, check)) return false;
  std::u16string text = Trimmed(input);
  const bool negative = check < 0 || text.find(u'-') != std::u16string::npos || text.front() == u'(';
  if (text.find_first_of(u"eE") != std::u16string::npos) return CurrencyFromDouble(check, value);
  __int128 whole = 0;
  int fraction = 0, digits = 0;
  bool afterSeparator = false, roundUp = false, exactHalf = true, sawHalf = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (!afterSeparator && !decimal.empty() && text.compare(i, decimal.size(), decimal) == 0) {
      afterSeparator = true;
      i += decimal.size() - 1;
      continue;
    }
    if (c < u'0' || c > u'9') continue;
    if (!afterSeparator) {
      whole = whole * 10 + (c - u'0');
      if (whole > __int128(kCurrencyMax)) return false;
    } else if (digits < 4) {
      fraction = fraction * 10 + (c - u'0');
      ++digits;
    } else if (!sawHalf) {
      sawHalf = true;
      roundUp = c >= u'5';
      exactHalf = c == u'5';
    } else if (c != u'0') {
      exactHalf = false;
    }
  }
  for (; digits < 4; ++digits) fraction *= 10;
  __int128 amount = whole * kCurrencyScale + fraction;
  if (roundUp && !(exactHalf && amount % 2 == 0)) ++amount;
  if (amount > __int128(kCurrencyMax)) return false;
  value = negative ? -CY(amount) : CY(amount);
  return true;
}

// Drops trailing zeros beyond `minimum` of `digits` fraction digits, and the separator with all of them.
void TrimFraction(std::u16string& text, int digits, int minimum) {
  if (text.empty() || minimum >= digits) return;
  const size_t lastDigit = text.find_last_of(u"0123456789");
  if (lastDigit == std::u16string::npos) return;
  const std::u16string tail = text.substr(lastDigit + 1);
  std::u16string body = text.substr(0, lastDigit + 1);
  int zeros = 0;
  while (zeros < digits - minimum && !body.empty() && body.back() == u'0') {
    body.pop_back();
    ++zeros;
  }
  if (zeros == digits)
    while (!body.empty() && (body.back() < u'0' || body.back() > u'9')) body.pop_back();
  text = body + tail;
}

bool NumberOf(const XVariant& value, double& number) {
  switch (value.Tag()) {
    case XVariant::kNumber:
    case XVariant::kDate:
      number = value.GetDouble();
      return true;
    case XVariant::kLong:
      number = value.GetLong();
      return true;
    case XVariant::kMoney:
      number = CurrencyToDouble(value.GetMoney());
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- the base and the field validator

void CZTEditValidator::Attach(CXRichEdit* control, ITextObjectChangesController* site) {
  m_pEdit = control;
  m_pSite = site;
}

bool CZTEditFieldValidator::CanUndo() { return m_pEdit && m_pEdit->CanUndo(); }
bool CZTEditFieldValidator::CanRedo() { return m_pEdit && m_pEdit->CanRedo(); }
bool CZTEditFieldValidator::CanPaste() { return m_pEdit && m_pEdit->CanPaste(0); }

bool CZTEditFieldValidator::CanCut() { return !m_bReadOnly && CanCopy(); }

bool CZTEditFieldValidator::CanCopy() {
  return m_pEdit && m_pEdit->GetSelectionType() != SEL_EMPTY && m_pEdit->GetTextLength() > 0;
}

bool CZTEditFieldValidator::DoUndo() { return m_pEdit && m_pEdit->Undo(); }
bool CZTEditFieldValidator::DoRedo() { return m_pEdit && m_pEdit->Redo(); }

void CZTEditFieldValidator::DoPaste() {
  CAuxRichEdit& aux = CRichHelper::GetAuxiliaryRichWnd(false);
  aux.SetText(CString(QApplication::clipboard()->text().toStdU16String()).GetString());
  CString text;
  aux.GetText(text);
  if (!text.IsEmpty()) OnPasteText(text);
  aux.SetText(u"");
}

void CZTEditFieldValidator::DoCut() {
  if (m_bReadOnly || !m_pEdit) return;
  m_pEdit->Cut();
}

void CZTEditFieldValidator::DoClear() {
  if (m_bReadOnly || !m_pEdit) return;
  m_pEdit->Clear();
}

void CZTEditFieldValidator::SetText(const CString& text, int caret) {
  if (!m_pEdit) return;
  m_pEdit->LockUpdate();
  m_pEdit->SetSel(0, -1);
  m_pEdit->ReplaceSel(text.GetString(), TRUE);
  m_pEdit->UnlockUpdate();
  m_pEdit->SetSel(caret, caret);
}

void CZTEditFieldValidator::ReadControlText(bool forStorage) {
  if (m_pEdit) m_pEdit->GetPlainText(m_text, forStorage);
}

bool CZTEditFieldValidator::IsComputedField() const {
  XPtr<XChFieldDef> def = FieldDef(m_pField);
  return def && def->GetKind() == efoComputed;
}

// The derived validators paste in the control itself.
void CZTNameValidator::DoPaste() {
  if (m_pEdit && !m_bReadOnly) m_pEdit->Paste();
}
void CZTSpecialTextValidator::DoPaste() {
  if (m_pEdit && !m_bReadOnly) m_pEdit->Paste();
}
void CZTDateTimeValidator::DoPaste() {
  if (m_pEdit && !m_bReadOnly) m_pEdit->Paste();
}
void CZTDoubleValidator::DoPaste() {
  if (m_pEdit && !m_bReadOnly) m_pEdit->Paste();
}

// ---- names and special texts

CZTNameValidator::CZTNameValidator(XChField* field, XIFHolder* host) : CZTEditFieldValidator(field, host) {
  const XVariant value = FieldValue(field);
  if (value.Tag() != XVariant::kText) return;
  std::u16string text = value.GetText();
  if (XLocaleInfo* locale = Locale()) locale->FormatName(text, value.GetText(), 0);
  m_text = CString(text);
}

bool CZTNameValidator::GetValue(XVariant& value) {
  ReadControlText(true);
  const std::u16string text = Trimmed(m_text.str());
  if (text.empty())
    value.Reset();
  else
    value.SetString(text.c_str());
  return true;
}

CZTSpecialTextValidator::CZTSpecialTextValidator(XChField* field, XIFHolder* host) : CZTEditFieldValidator(field, host) {
  const XVariant value = FieldValue(field);
  if (value.Tag() == XVariant::kText) m_text = CString(value.GetText());
}

bool CZTSpecialTextValidator::GetValue(XVariant& value) {
  ReadControlText(false);
  if (m_text.IsEmpty())
    value.Reset();
  else
    value.SetString(m_text.GetString());
  return true;
}

// ---- dates

CZTDateTimeValidator::CZTDateTimeValidator(XChField* field, XIFHolder* host) : CZTEditFieldValidator(field, host) {
  CString format;
  if (XPtr<XChFieldDef> def = FieldDef(field)) {
    CDateTimeStyle style(CDateTimeStyle::M_DATE_TIME_FORMAT);
    if (def->GetDateTimeStyle(style) && style.dateTimeFormat.Tag() == XVariant::kText)
      format = CString(style.dateTimeFormat.GetText());
  }
  const CZTDateTimeFormats& formats = CZTDateTimeFormats::GetDateTimeFormats();
  XLocaleInfo* locale = Locale();
  if (formats.IsDateFormatContainsYear(format, locale)) {
    m_text = GetFieldDisplayText(field);
    return;
  }
  CString withYear;
  formats.GetDateFormatWithYear(format, withYear, locale);
  const XVariant value = FieldValue(field);
  if (value.Tag() != XVariant::kDate || !locale) return;
  std::u16string text;
  locale->FormatDate(text, value.GetDouble(), withYear.GetString(), nullptr);
  m_text = CString(text);
}

bool CZTDateTimeValidator::GetValue(XVariant& value) {
  ReadControlText(false);
  const std::u16string text = Trimmed(m_text.str());
  if (text.empty()) {
    value.Reset();
    return true;
  }
  double date = 0;
  XLocaleInfo* locale = Locale();
  if (!locale || !locale->ParseDate(text.c_str(), date)) return false;
  value.Reset(XVariant::kDate);
  value.SetDouble(date);
  return true;
}

// ---- amounts and money

CZTAmountValidator::CZTAmountValidator(XChField* field, XIFHolder* host) : CZTDoubleValidator(field, host) {
  XPtr<XChFieldDef> def = FieldDef(field);
  CAmountStyle style(CAmountStyle::kAllMembers);
  if (def) def->GetAmountStyle(style);
  XVariant value = FieldValue(field);
  if (!value.IsEmpty()) FormatEditAmount(value, style, m_text, host);
  m_bReadOnly = IsComputedField();
}

bool CZTAmountValidator::GetValue(XVariant& value) {
  ReadControlText(false);
  const std::u16string text = Trimmed(m_text.str());
  if (text.empty()) {
    value.Reset();
    return true;
  }
  CAmountStyle style(CAmountStyle::kAllMembers);
  if (XPtr<XChFieldDef> def = FieldDef(m_pField)) def->GetAmountStyle(style);
  double number = 0;
  if (!ParseAmount(text.c_str(), style, number, Locale())) return false;
  value.SetDouble(number);
  return true;
}

bool CZTAmountValidator::ParseAmount(const WCHAR* text, CAmountStyle& style, double& value, XLocaleInfo* locale) {
  const std::u16string localeDecimal = LocaleValue(LocaleOr(locale), LOCALE_SDECIMAL, u".");
  const std::u16string normal = Normalised(text ? text : u"", style.decimalSep, style.thousandSep, u"", localeDecimal);
  return NumberFromText(normal, localeDecimal, value);
}

CZTMoneyValidator::CZTMoneyValidator(XChField* field, XIFHolder* host) : CZTDoubleValidator(field, host) {
  XPtr<XChFieldDef> def = FieldDef(field);
  CMoneyStyle style(CMoneyStyle::kAllMembers);
  if (def) def->GetMoneyStyle(style);
  XVariant value = FieldValue(field);
  if (!value.IsEmpty()) FormatEditMoney(value, style, m_text, host);
  m_bReadOnly = IsComputedField();
}

bool CZTMoneyValidator::GetValue(XVariant& value) {
  ReadControlText(false);
  const std::u16string text = Trimmed(m_text.str());
  if (text.empty()) {
    value.Reset();
    return true;
  }
  CMoneyStyle style(CMoneyStyle::kAllMembers);
  if (XPtr<XChFieldDef> def = FieldDef(m_pField)) def->GetMoneyStyle(style);
  CY money = 0;
  if (!ParseMoney(text.c_str(), style, money, Locale())) return false;
  value.SetMoney(money);
  return true;
}

bool CZTMoneyValidator::ParseMoney(const WCHAR* text, CMoneyStyle& style, CY& value, XLocaleInfo* locale) {
  const std::u16string localeDecimal = LocaleValue(LocaleOr(locale), LOCALE_SMONDECIMALSEP, u".");
  const std::u16string normal =
      Normalised(text ? text : u"", style.decimalSep, style.thousandSep, style.currencySymbol, localeDecimal);
  return CurrencyFromText(normal, localeDecimal, value);
}

// ---- choice and formatting

CZTEditFieldValidator* CreateFieldValidator(XChField* field, XIFHolder* host) {
  if (!field) return nullptr;
  switch (field->GetType()) {
    case eftText: {
      const int category = (field->GetSchema() >> 8) & 0xFF;
      return category >= 2 && category <= 5 ? new CZTSpecialTextValidator(field, host) : nullptr;
    }
    case eftName: return new CZTNameValidator(field, host);
    case eftMoney: return new CZTMoneyValidator(field, host);
    case eftAmount: return new CZTAmountValidator(field, host);
    case eftDate: return new CZTDateTimeValidator(field, host);
    default: return nullptr;
  }
}

namespace {

// Formats with `digits` fraction digits, trailing zeros kept, then drops the zeros the style does not ask for.
template <class Style, class Format>
void FormatForEdit(const Style& style, int digits, CString& text, Format format) {
  Style edit = style;
  edit.members |= Style::M_TRAILING_ZEROS | Style::M_NUM_DIGITS;
  edit.trailingZeros = 0;
  if (edit.noLeadingZero > 0) edit.noLeadingZero = 0;
  edit.numDigits = static_cast<int16_t>(digits);
  std::u16string out;
  format(out, edit);
  TrimFraction(out, digits, std::min<int>(style.numDigits, digits));
  text = CString(out);
}

}  // namespace

bool FormatEditAmount(XVariant& value, CAmountStyle& style, CString& text, XIFHolder* host) {
  text.Empty();
  double number = 0;
  XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
  if (!NumberOf(value, number) || std::fabs(number) > 1e15 || !locale) return true;
  FormatForEdit(style, 9, text, [&](std::u16string& out, CAmountStyle& edit) { locale->FormatAmount(out, number, &edit); });
  return true;
}

bool FormatEditMoney(XVariant& value, CMoneyStyle& style, CString& text, XIFHolder* host) {
  text.Empty();
  XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
  if (value.Tag() != XVariant::kMoney || value.GetMoney() == kCurrencyOverflow || !locale) return true;
  const CY money = value.GetMoney();
  FormatForEdit(style, 4, text, [&](std::u16string& out, CMoneyStyle& edit) { locale->FormatMoney(out, money, &edit); });
  return true;
}
