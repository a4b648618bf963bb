#include "objects/core/CDataTNamed.h"

#include "platform/ResModule.h"
#include "vlx/XVariant.h"

namespace vlx {

bool CDataTNamed::GetValue(XVariant& value) {
  value.SetString(name());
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
  if (m_name) visitor->VisitValue(kNameValue, m_name->GetString(), m_name->GetLength());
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
  CString next = !text ? CString() : length > 0 ? CString(text, length) : CString(text);
  const CString& old = name();
  if (next == old) return 0;
  if (m_pFactory && !m_pFactory->IsSuspended())
    m_pFactory->OnValueChanged(this, kNameValue, old.GetString(), next.GetString(), old.GetLength(), next.GetLength());
  m_name = next.IsEmpty() ? nullptr : std::make_unique<CString>(std::move(next));
  return kNameChanged;
}

const CString& CDataTNamed::name() const {
  static const CString kNone;
  return m_name ? *m_name : kNone;
}

}  // namespace vlx
