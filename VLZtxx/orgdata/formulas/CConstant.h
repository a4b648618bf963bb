#pragma once
// A named value that expressions and formula arguments use in place of a literal. The constant
// 100 is "TODAY": its value is the current date, and it is never changed, recorded or written.
#include "objects/core/CDataTNamed.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"

namespace vlx {

class CConstant : public XChConstant, public CDataTNamed {
public:
  static constexpr LONG kTodayId = 100;
  static constexpr LONG kTypeValue = 20;
  static constexpr LONG kTextValue = 51;
  static constexpr LONG kNumberValue = 72;
  static constexpr DWORD kValueChanged = 4;

  CConstant(CDataUnknown* owner, LONG key);

  // XChConstant
  LONGLONG GetKey64() override { return CDataUnknown::GetKey64(); }
  LONG GetId() override { return m_key; }
  bool GetConstantStyle(XProperty** style) override;

  // The data object
  LONG GetClassId() override { return kConstantClass; }
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  // The value, not the name; false when it is empty.
  bool GetValue(XVariant& value) override;
  // Ignored unless the value has the constant's type.
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumValues(XAction* visitor) override;

  using CDataUnknown::GetValue;

private:
  bool isToday() const { return m_key == kTodayId; }
  LONG setType(LONG type);
  LONG setText(const WCHAR* text, LONG length);
  LONG setNumber(double number);
  void recordValue(bool oldSide);
  double today();

  XVariant m_value;
};

}  // namespace vlx
