#include "elements/content/CKeptFieldValue.h"

#include <utility>

#include "ZTChart/elements/content/CComparer.h"

namespace {

// Passes nest: a sub-box's elements are built while its box is sized.
thread_local CKeptFieldValue* t_current = nullptr;

std::u16string_view textOf(const XVariant& value) {
  return value.Tag() == XVariant::kText ? std::u16string_view(value.GetText()) : std::u16string_view();
}

}  // namespace

CKeptFieldValue::CKeptFieldValue() : m_outer(t_current) { t_current = this; }

CKeptFieldValue::~CKeptFieldValue() { t_current = m_outer; }

bool CKeptFieldValue::IsFieldEmpty(XChField* field) {
  m_field = nullptr;
  m_fieldVal.Release();
  if (!field || !field->GetFieldVal(&m_fieldVal) || !m_fieldVal) return true;
  m_field = field;
  std::u16string_view text;
  if ((m_shown = m_fieldVal->GetShownText(text))) return text.empty();
  m_read = ReadFieldValValue(m_fieldVal, m_value);
  return IsReadFieldValEmpty(m_fieldVal, m_value);
}

bool CKeptFieldValue::DisplayValue(XChField* field, XVariant& value, bool removeLineBreaks) {
  CKeptFieldValue* kept = t_current;
  if (!kept || !field || kept->m_field != field) {
    XPtr<XChFieldVal> fieldVal;
    return field && field->GetFieldVal(&fieldVal) && GetFieldValDisplayValue(fieldVal, value, removeLineBreaks);
  }
  kept->m_field = nullptr;
  const XPtr<XChFieldVal> fieldVal = std::move(kept->m_fieldVal);
  if (kept->m_shown) return GetFieldValDisplayValue(fieldVal, value, removeLineBreaks);
  value = std::move(kept->m_value);
  return kept->m_read && FormatReadFieldVal(fieldVal, value, removeLineBreaks);
}

std::u16string_view CKeptFieldValue::DisplayText(XChField* field, bool removeLineBreaks, XVariant& value) {
  CKeptFieldValue* kept = t_current;
  const bool ownKept = kept && field && kept->m_field == field;
  if (ownKept && !kept->m_shown) return DisplayValue(field, value, removeLineBreaks) ? textOf(value) : std::u16string_view();
  // The value's holder keeps it past the sizing that asks.
  XPtr<XChFieldVal> fieldVal;
  if (ownKept) {
    kept->m_field = nullptr;
    fieldVal = std::move(kept->m_fieldVal);
  } else if (!field || !field->GetFieldVal(&fieldVal)) {
    return {};
  }
  return fieldVal ? GetFieldValDisplayText(fieldVal, removeLineBreaks, value) : std::u16string_view();
}
