#include "orgdata/formulas/CConstant.h"

#include <string>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/formulas/ProjectLocale.h"
#include "platform/ResModule.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

namespace {

constexpr UINT kTodayName = 7042;

const WCHAR* TodayName() {
  static const CString name = [] {
    CString text;
    AfxLoadString(kTodayName, text);
    return text;
  }();
  return name.GetString();
}

bool HoldsType(LONG type) { return type == XVariant::kEmpty || type == XVariant::kText || type == XVariant::kNumber || type == XVariant::kDate; }

}  // namespace

CConstant::CConstant(CDataUnknown* owner, LONG key) : CDataTNamed(owner, key) {
  if (!isToday()) return;
  CDataTNamed::SetValueById(kNameValue, TodayName(), 0);
  m_value.Reset(XVariant::kDate);
}

double CConstant::today() {
  return ProjectLocale(m_pFactory ? m_pFactory->GetIFHolder() : nullptr).CurrentDate();
}

bool CConstant::GetConstantStyle(XProperty** style) {
  XPtr<XProperty> made;
  if (!style || !XCreateProp(&made, XP_CONSTANT)) return false;
  ReadProp(made.get(), 0);
  return XObjCopyRef(made.get(), style);
}

bool CConstant::ReadProp(XProperty* property, LONG) {
  auto* style = dynamic_cast<CConstantStyle*>(property);
  if (!style) return property && (property->SetMembers(0), false);
  style->value.SetString(GetName().GetString());  // the record's first member carries the name
  style->valueType = static_cast<int32_t>(m_value.Tag());
  property->SetMembers(CConstantStyle::kAllMembers);
  return true;
}

void CConstant::WriteProp(XProperty* property) {
  auto* style = dynamic_cast<CConstantStyle*>(property);
  if (isToday() || !style) return;
  const LONG members = property->GetMembers();
  if (members & CConstantStyle::M_VALUE) SetValueById(kNameValue, style->value.GetText(), 0);
  if (members & CConstantStyle::M_VALUE_TYPE) SetValueById(kTypeValue, &style->valueType, 0);
}

bool CConstant::GetValue(XVariant& value) {
  if (isToday()) m_value.SetDouble(today());
  value = m_value;
  return !value.IsEmpty();
}

void CConstant::SetValue(const XVariant& value) {
  if (isToday() || value.Tag() != m_value.Tag()) return;
  if (value.Tag() == XVariant::kText) {
    SetValueById(kTextValue, value.GetText(), 0);
  } else if (value.Tag() == XVariant::kNumber || value.Tag() == XVariant::kDate) {
    const double number = value.GetDouble();
    SetValueById(kNumberValue, &number, 0);
  }
}

// One side of the value under its own id: the text (51) or the double (72).
void CConstant::recordValue(bool oldSide) {
  if (!m_pFactory) return;
  auto* self = static_cast<XDataUnknown*>(this);
  const auto record = oldSide ? &XDataFactory::RecordOldValue : &XDataFactory::RecordNewValue;
  if (m_value.Tag() == XVariant::kText) {
    const std::u16string text = m_value.GetText();
    if (!m_pFactory->IsSuspended()) (m_pFactory->*record)(self, kTextValue, text.c_str(), static_cast<LONG>(text.size()));
  } else if (m_value.Tag() == XVariant::kNumber || m_value.Tag() == XVariant::kDate) {
    const double number = m_value.GetDouble();
    if (!m_pFactory->IsSuspended()) (m_pFactory->*record)(self, kNumberValue, &number, 0);
  }
}

LONG CConstant::setType(LONG type) {
  const LONG old = static_cast<LONG>(m_value.Tag());
  if (type == old) return 0;
  recordValue(true);
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kTypeValue,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&type), 0, 0);
  if (type == XVariant::kEmpty) m_value.Reset();
  else if (type == XVariant::kText) m_value.SetString(u"");
  else if (type == XVariant::kNumber) m_value.Reset(XVariant::kNumber);
  else if (type == XVariant::kDate) (m_value.Reset(XVariant::kDate), m_value.SetDouble(today()));
  return kValueChanged;
}

LONG CConstant::setText(const WCHAR* text, LONG length) {
  if (!text) text = u"";
  const std::u16string next(text, length > 0 ? static_cast<size_t>(length) : std::char_traits<char16_t>::length(text));
  if (m_value.Tag() == XVariant::kText && next == m_value.GetText()) return 0;
  const std::u16string old = m_value.GetText();
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(
        static_cast<XDataUnknown*>(this), kTextValue, static_cast<const void*>(old.c_str()),
        static_cast<const void*>(next.c_str()), static_cast<LONG>(old.size()), static_cast<LONG>(next.size()));
  m_value.SetString(next.c_str());
  return kValueChanged;
}

// The type comes first in the stored order, so the value already holds a double here.
LONG CConstant::setNumber(double number) {
  if (m_value.Tag() != XVariant::kNumber && m_value.Tag() != XVariant::kDate) return 0;
  const double old = m_value.GetDouble();
  if (old == number) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kNumberValue,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&number), 0, 0);
  m_value.SetDouble(number);
  return kValueChanged;
}

LONG CConstant::SetValueById(LONG valueId, const void* data, LONG length) {
  if (isToday()) return 0;
  const XVariant previous = m_value;
  LONG code = 0;
  switch (valueId) {
    case kTypeValue:
      if (data && HoldsType(StoredValue<LONG>(data))) code = setType(StoredValue<LONG>(data));
      break;
    case kTextValue: code = setText(static_cast<const WCHAR*>(data), length); break;
    case kNumberValue: if (data) code = setNumber(StoredValue<double>(data)); break;
    default: code = CDataTNamed::SetValueById(valueId, data, length); break;
  }
  if (!(m_value == previous) && m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnVariantChanged>(static_cast<XDataUnknown*>(this), previous, false);
  if (code != 0 && m_pFactory) m_pFactory->NotifyChanged(this, static_cast<DWORD>(code));
  return 0;
}

bool CConstant::Attach() {
  const bool attached = CDataTNamed::Attach();
  if (attached && !isToday() && m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnVariantChanged>(static_cast<XDataUnknown*>(this), XVariant(), false);
  return attached;
}

void CConstant::DropKey() {
  if (!isToday() && m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnVariantChanged>(static_cast<XDataUnknown*>(this), m_value, true);
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

void CConstant::EnumValues(XAction* visitor) {
  if (isToday()) return;
  const LONG type = static_cast<LONG>(m_value.Tag());
  visitor->VisitValue(kTypeValue, &type, 0);
  if (type == XVariant::kText) {
    const std::u16string text = m_value.GetText();
    visitor->VisitValue(kTextValue, text.c_str(), static_cast<LONG>(text.size()));
  } else if (type == XVariant::kNumber || type == XVariant::kDate) {
    const double number = m_value.GetDouble();
    visitor->VisitValue(kNumberValue, &number, 0);
  }
  CDataTNamed::EnumValues(visitor);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CConstant, vlx::kConstantClass> g_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kConstantClass));

}  // namespace
