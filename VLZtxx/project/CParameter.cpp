#include "project/CParameter.h"

#include <cstring>

namespace vlx {

namespace {

constexpr LONG kBadArguments = -2;

}  // namespace

CParameter::CParameter(CDataUnknown* owner, LONG key, LONG classId) : CDataHolded(owner, key), m_classId(classId) {}

bool CParameter::GetValue(XVariant& value) {
  value = m_value;
  return true;
}

void CParameter::SetValue(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kText: SetValueById(kTextValue, value.GetText(), 0); break;
    case XVariant::kByte: {
      const LONG flag = value.GetByte() ? 1 : 0;
      SetValueById(kLongValue, &flag, 0);
      break;
    }
    case XVariant::kLong: {
      const LONG number = value.GetLong();
      SetValueById(kLongValue, &number, 0);
      break;
    }
    case XVariant::kNumber: {
      const double number = value.GetDouble();
      SetValueById(kDoubleValue, &number, 0);
      break;
    }
    case XVariant::kBytes:
      SetValueById(kBytesValue, value.GetBytes(), static_cast<LONG>(value.GetLength()));
      break;
    default:
      if (m_pFactory) m_pFactory->SetStatus(kBadArguments, false);
      break;
  }
}

LONG CParameter::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kClassIdValue:
      // The class the record was made and filed under, as files repeat it: another would leave
      // the project's key for it wrong, and not every number has a stored form.
      break;
    case kLongValue: {
      LONG number = 0;
      if (data) std::memcpy(&number, data, sizeof number);
      m_value.SetTag5(number);
      break;
    }
    case kDoubleValue: {
      double number = 0;
      if (data) std::memcpy(&number, data, sizeof number);
      m_value.SetDouble(number);
      break;
    }
    case kBytesValue: m_value.SetBytes(data && length > 0 ? static_cast<DWORD>(length) : 0, data); break;
    case kTextValue: {
      const auto* text = static_cast<const WCHAR*>(data);
      const CString value = !text ? CString() : length > 0 ? CString(text, length) : CString(text);
      m_value.SetString(value.GetString());
      break;
    }
    default: break;
  }
  return 0;
}

void CParameter::EnumValues(XAction* visitor) {
  visitor->VisitValue(kClassIdValue, &m_classId, 4);
  switch (m_value.Tag()) {
    case XVariant::kText: {
      const CString text(m_value.GetText());
      visitor->VisitValue(kTextValue, text.GetString(), text.GetLength());
      break;
    }
    case XVariant::kLong: {
      const LONG number = m_value.GetLong();
      visitor->VisitValue(kLongValue, &number, 4);
      break;
    }
    case XVariant::kNumber: {
      const double number = m_value.GetDouble();
      visitor->VisitValue(kDoubleValue, &number, 8);
      break;
    }
    case XVariant::kBytes:
      visitor->VisitValue(kBytesValue, m_value.GetBytes(), static_cast<LONG>(m_value.GetLength()));
      break;
    default: break;
  }
}

}  // namespace vlx
