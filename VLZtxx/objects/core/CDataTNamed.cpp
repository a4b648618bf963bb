#include "objects/core/CDataTNamed.h"

#include "platform/ResModule.h"
#include "vlx/XVariant.h"

namespace vlx {

bool CDataTNamed::GetValue(XVariant& value) {
  value.SetString(m_name);
  return true;
}

// Through the value setter, so that a class which cleans its names on reading cleans them here too.
void CDataTNamed::SetValue(const XVariant& value) {
  SetValueById(kNameValue, value.Tag() == XVariant::kText ? value.GetText() : nullptr, 0);
}

LONG CDataTNamed::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kNameValue) return rename(static_cast<const WCHAR*>(data), length);
  if (valueId == kKeyValue) {
    if (data && m_pFactory && m_pFactory->IsSuspended()) AcceptKeyValue(*static_cast<const LONG*>(data));
    return 0;
  }
  return CDataHolded::SetValueById(valueId, data, length);
}

void CDataTNamed::EnumValues(XAction* visitor) {
  if (!m_name.IsEmpty()) visitor->VisitValue(kNameValue, m_name.GetString(), m_name.GetLength());
  const LONGLONG key64 = GetKey64();
  if (static_cast<LONG>(key64 >> 32) == kProjectKeyHigh) {
    const LONG low = static_cast<LONG>(key64);
    visitor->VisitValue(kKeyValue, &low, 0);
  }
}

void CDataTNamed::TakeDefaultName(UINT stringId) {
  CString name;
  AfxLoadString(stringId, name);
  rename(name.GetString(), name.GetLength());
}

LONG CDataTNamed::rename(const WCHAR* text, LONG length) {
  const CString name = !text ? CString() : length > 0 ? CString(text, length) : CString(text);
  if (name == m_name) return 0;
  if (m_pFactory && !m_pFactory->IsSuspended())
    m_pFactory->OnValueChanged(this, kNameValue, m_name.GetString(), name.GetString(), m_name.GetLength(),
                               name.GetLength());
  m_name = name;
  return kNameChanged;
}

}  // namespace vlx
