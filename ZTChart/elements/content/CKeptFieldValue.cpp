#include "elements/content/CKeptFieldValue.h"

#include <utility>

#include "ZTChart/elements/content/CComparer.h"

namespace {

// Passes nest: a sub-box's elements are built while its box is sized.
thread_local CKeptFieldValue* t_current = nullptr;

}  // namespace

CKeptFieldValue::CKeptFieldValue() : m_outer(t_current) { t_current = this; }

CKeptFieldValue::~CKeptFieldValue() { t_current = m_outer; }

bool CKeptFieldValue::IsFieldEmpty(XChField* field) {
  m_field = nullptr;
  m_fieldVal.Release();
  if (!field || !field->GetFieldVal(&m_fieldVal) || !m_fieldVal) return true;
  m_read = ReadFieldValValue(m_fieldVal, m_value);
  m_field = field;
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
  value = std::move(kept->m_value);
  return kept->m_read && FormatReadFieldVal(fieldVal, value, removeLineBreaks);
}
