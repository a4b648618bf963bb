#pragma once
// One typed project setting kept under a class id of its own (0 to 4000, or 10000 and above) and
// an index; the project holds it in its pair map.
#include "objects/core/CDataHolded.h"
#include "vlx/XVariant.h"

class XChParameter : public virtual vlx::XObj {};

namespace vlx {

class CParameter : public CDataHolded, public XChParameter {
public:
  static constexpr LONG kClassIdValue = 0x14;
  static constexpr LONG kLongValue = 0x24;
  static constexpr LONG kDoubleValue = 0x38;
  static constexpr LONG kBytesValue = 0x41;
  static constexpr LONG kTextValue = 0x53;

  CParameter(CDataUnknown* owner, LONG key, LONG classId);

  LONG GetClassId() override { return m_classId; }
  bool HasName() override { return false; }
  CString GetName() override { return u"--PID--"; }
  bool GetValue(XVariant& value) override;
  // Text, boolean (stored as 0 or 1), integer, double or bytes; any other type is refused with -2.
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void EnumValues(XAction* visitor) override;

  using CDataUnknown::GetValue;

private:
  LONG m_classId;
  XVariant m_value;
};

}  // namespace vlx
