#include "ZTChart/elements/content/CComparer.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "VLZtxx/TextHelpers.h"
#include "vlx/IPUPicture.h"
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;

template <class T>
int sign(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool isDigitFormat(EFieldSchema schema) {
  return schema == efsZipCode || schema == efsZipCode4 || schema == efsPhone || schema == efsSSN;
}

// One pass over the text, which is mostly short and holds none.
bool hasLineBreak(std::u16string_view text) {
  for (const char16_t unit : text)
    if (unit == u'\r' || unit == u'\n') return true;
  return false;
}

bool readValue(vlx::XObj* object, XVariant& value) {
  value.Reset();
  auto* data = vlx::XCast<XObject>(object);
  return data && data->GetValue(&value);
}

XLocaleInfo* localeOf(vlx::XObj* object) {
  auto* data = vlx::XCast<XObject>(object);
  XProject* project = data ? data->GetProject() : nullptr;
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return holder ? holder->getLocaleInfo() : nullptr;
}

// When the values are not both of the tag, the one that is sorts after the one that is not.
bool bothOfTag(const XVariant& a, const XVariant& b, DWORD tag, int& result) {
  const bool aOk = a.Tag() == tag, bOk = b.Tag() == tag;
  result = aOk == bOk ? 0 : (aOk ? 1 : -1);
  return aOk && bOk;
}

// The display texts are the values formatted by their fields, which only a comparison of two
// texts reads.
template <class DisplayText>
int compareTexts(EFieldSchema schema, const XVariant& va, const XVariant& vb, DisplayText display) {
  int result = 0;
  if (!bothOfTag(va, vb, XVariant::kText, result)) return result;
  if (isDigitFormat(schema)) {
    CString ta(va.GetText()), tb(vb.GetText());
    CComparer::PreparePhoneStringsToCompare(ta, tb);
    return sign(ta.str(), tb.str());
  }
  const auto [a, b] = display();
  return sign(a, b);
}

// Negative OLE dates count the time of day forwards from the day's start, as positive ones do.
double timeLine(double date) {
  if (date >= 0) return date;
  const double day = std::ceil(date);
  return day - (date - day);
}

void replaceAll(std::u16string& text, std::u16string_view what, std::u16string_view by) {
  for (size_t at = text.find(what); at != text.npos; at = text.find(what, at + by.size())) text.replace(at, what.size(), by);
}

void removeAll(CString& text, const std::u16string& characters) {
  std::u16string kept;
  for (char16_t c : text.str())
    if (characters.find(c) == std::u16string::npos) kept += c;
  text = CString(kept.c_str());
}

CString thousandsSeparator(vlx::XObj* object) {
  std::u16string separator;
  if (XLocaleInfo* locale = localeOf(object)) locale->LocaleInfo(separator, LOCALE_STHOUSAND);
  return CString(separator.empty() ? u" " : separator.substr(0, 1).c_str());
}

}  // namespace

CComparer::CSortValue::CSortValue(XChFieldVal* fieldVal) : m_pFieldVal(fieldVal) {
  if (!fieldVal) return;
  auto* data = vlx::XCast<XObject>(fieldVal);
  m_bComparable = data && data->GetProject();
  m_type = fieldVal->GetType();
  m_schema = fieldVal->GetSchema();
  m_bRead = readValue(fieldVal, m_value);
}

const std::u16string& CComparer::CSortValue::displayText() const {
  if (!m_displayText) {
    XVariant shown = m_value;
    const bool formatted = m_bRead && FormatReadFieldVal(m_pFieldVal, shown, false);
    m_displayText = formatted ? std::u16string(shown.GetText()) : std::u16string();
  }
  return *m_displayText;
}

int CComparer::CompareFieldVals(XChFieldVal* a, XChFieldVal* b) { return Compare(CSortValue(a), CSortValue(b)); }

int CComparer::Compare(const CSortValue& a, const CSortValue& b) {
  if (!a.m_bComparable || !b.m_pFieldVal) return 0;
  if (a.m_type != b.m_type || a.m_schema != b.m_schema) return 0;
  const XVariant &va = a.m_value, &vb = b.m_value;
  if (va.IsEmpty() || vb.IsEmpty()) return va.IsEmpty() == vb.IsEmpty() ? 0 : (va.IsEmpty() ? -1 : 1);
  const auto texts = [&] { return std::pair<const std::u16string&, const std::u16string&>(a.displayText(), b.displayText()); };
  int result = 0;
  switch (a.m_type) {
    case eftText: return compareTexts(a.m_schema, va, vb, texts);
    case eftName:
      if (XLocaleInfo* locale = localeOf(a.m_pFieldVal)) return locale->CompareNames(va.GetText(), vb.GetText());
      return compareTexts(a.m_schema, va, vb, texts);
    case eftMoney: return bothOfTag(va, vb, XVariant::kMoney, result) ? sign(va.GetMoney(), vb.GetMoney()) : result;
    case eftAmount: return bothOfTag(va, vb, XVariant::kNumber, result) ? sign(va.GetDouble(), vb.GetDouble()) : result;
    case eftDate:
      return bothOfTag(va, vb, XVariant::kDate, result) ? sign(timeLine(va.GetDouble()), timeLine(vb.GetDouble())) : result;
    default: return 0;
  }
}

int CComparer::CompareFields(XChField* a, XChField* b) {
  XPtr<XChFieldVal> va, vb;
  if (!a || !b || !a->GetFieldVal(&va) || !b->GetFieldVal(&vb)) return 0;
  return CompareFieldVals(va, vb);
}

int CComparer::CompareFields(XChPosition* a, XChPosition* b, const WCHAR* name) {
  XPtr<XChField> fa, fb;
  if (!GetFieldByName(&fa, a, name) || !GetFieldByName(&fb, b, name)) return 0;
  return CompareFields(fa, fb);
}

bool CComparer::GetFieldByName(XChField** out, XChPosition* position, const WCHAR* name) {
  if (!out || !position || !name || !*name) return false;
  XPtr<XIterator> fields;
  position->EnumFields(&fields);
  if (!fields) return false;
  const std::u16string_view wanted(name);
  for (XPtr<vlx::XObj> next; fields->GetNext(&next); next = nullptr) {
    auto* field = vlx::XCast<XChField>(next.get());
    if (field && GetObjectName(field).str() == wanted) {
      field->AddRef();
      *out = field;
      return true;
    }
  }
  return false;
}

bool CComparer::GetFieldText(CString& out, XChField* field) {
  out = CString();
  if (!field) return false;
  switch (field->GetType()) {
    case eftText:
    case eftDate: out = GetFieldDisplayText(field); break;
    case eftName: {
      XVariant value;
      GetFieldValue(field, value);
      std::u16string text(value.GetText());
      replaceAll(text, u"\r\n", u" ");
      replaceAll(text, u"\r", u" ");
      replaceAll(text, u"\n", u" ");
      out = CString(text.c_str());
      break;
    }
    case eftMoney:
    case eftAmount:
      out = GetFieldDisplayText(field);
      removeAll(out, thousandsSeparator(field).str());
      break;
    default: break;
  }
  return !out.IsEmpty();
}

void CComparer::PreparePhoneStringToCompare(CString& text) { removeAll(text, u"-+() "); }

void CComparer::AddLeadingZeros(CString& text, int count) {
  if (count > 0) text = CString(std::u16string(static_cast<size_t>(count), u'0').c_str()) + text;
}

void CComparer::PreparePhoneStringsToCompare(CString& a, CString& b) {
  PreparePhoneStringToCompare(a);
  PreparePhoneStringToCompare(b);
  AddLeadingZeros(a, b.GetLength() - a.GetLength());
  AddLeadingZeros(b, a.GetLength() - b.GetLength());
}

CString GetObjectName(vlx::XObj* object) {
  auto* data = vlx::XCast<XObject>(object);
  return data ? data->GetName() : CString();
}

vlx::XObj* GetVariantObject(const XVariant& value) { return value.Tag() == XVariant::kObject ? value.GetObject() : nullptr; }

void GetFieldValue(XChField* field, XVariant& value) {
  value.Reset();
  XPtr<XChFieldVal> fieldVal;
  if (field && field->GetFieldVal(&fieldVal)) readValue(fieldVal, value);
}

bool ReadFieldValValue(XChFieldVal* fieldVal, XVariant& value) { return readValue(fieldVal, value); }

bool GetFieldValDisplayValue(XChFieldVal* fieldVal, XVariant& value, bool removeLineBreaks) {
  return fieldVal && readValue(fieldVal, value) && FormatReadFieldVal(fieldVal, value, removeLineBreaks);
}

bool FormatReadFieldVal(XChFieldVal* fieldVal, XVariant& value, bool removeLineBreaks) {
  XPtr<XChFieldDef> def;
  if (!fieldVal->GetFieldDef(&def) || !def || !def->FormatValue(value)) return false;
  // Most values hold no line break: they are taken as they are.
  if (removeLineBreaks && value.Tag() == XVariant::kText && hasLineBreak(value.GetText())) {
    std::u16string text(value.GetText());
    RemoveCRLF(text.data());
    value.SetString(text.c_str());
  }
  return true;
}

bool GetFieldValShownText(XChFieldVal* fieldVal, bool removeLineBreaks, std::u16string_view& text) {
  return fieldVal && fieldVal->GetShownText(text) && !(removeLineBreaks && hasLineBreak(text));
}

std::u16string_view GetFieldValDisplayText(XChFieldVal* fieldVal, bool removeLineBreaks, XVariant& value) {
  std::u16string_view text;
  if (GetFieldValShownText(fieldVal, removeLineBreaks, text)) return text;
  if (!GetFieldValDisplayValue(fieldVal, value, removeLineBreaks) || value.Tag() != XVariant::kText) return {};
  return value.GetText();
}

CString GetFieldValText(XChFieldVal* fieldVal) {
  XVariant value;
  return GetFieldValDisplayValue(fieldVal, value, false) ? CString(value.GetText()) : CString();
}

void GetFieldDisplayValue(XChField* field, XVariant& value) {
  XPtr<XChFieldVal> fieldVal;
  if (!field || !field->GetFieldVal(&fieldVal) || !GetFieldValDisplayValue(fieldVal, value, false)) value.SetString(u"");
}

CString GetFieldDisplayText(XChField* field) {
  XVariant value;
  GetFieldDisplayValue(field, value);
  return CString(value.GetText());
}

bool IsFieldValEmpty(XChFieldVal* fieldVal) {
  XVariant value;
  readValue(fieldVal, value);
  return IsReadFieldValEmpty(fieldVal, value);
}

bool IsReadFieldValEmpty(XChFieldVal* fieldVal, const XVariant& value) {
  switch (fieldVal->GetValueTag()) {
    case XVariant::kObject: {
      vlx::XObj* object = GetVariantObject(value);
      auto* picture = dynamic_cast<vlxpu::IPUPicture*>(object);
      return !object || (picture && picture->GetKind() == 0);
    }
    case XVariant::kText: return value.Tag() != XVariant::kText || !*value.GetText();
    case XVariant::kMoney:
    case XVariant::kNumber:
    case XVariant::kDate: return value.IsEmpty();
    default: return false;
  }
}

bool IsFieldEmpty(XChField* field) {
  XPtr<XChFieldVal> fieldVal;
  return !field || !field->GetFieldVal(&fieldVal) || !fieldVal || IsFieldValEmpty(fieldVal);
}
