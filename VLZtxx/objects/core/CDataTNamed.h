#pragma once
// A held data object with a name.
#include <memory>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "platform/CString.h"

namespace vlx {

class CDataTNamed : public CDataHolded {
public:
  static constexpr LONG kNameValue = 3;
  static constexpr LONG kKeyValue = 10;
  static constexpr LONG kNameChanged = 8;
  static constexpr LONG kProjectKeyHigh = kProjectClass;

  using CDataHolded::CDataHolded;

  bool HasName() override { return m_name != nullptr; }
  CString GetName() override { return name(); }

  // The name as text.
  bool GetValue(XVariant& value) override;
  // A text names the object; any other value clears the name.
  void SetValue(const XVariant& value) override;
  // Id 3 renames (8 when the name changed, 0 when equal; a length of 0 or less means up to the
  // terminator); id 10 passes a 32-bit value to AcceptKeyValue while the factory is suspended.
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  // The name (id 3) when there is one; the low half of a 64-bit key whose high half is -48 (id 10).
  void EnumValues(XAction* visitor) override;

  using CDataUnknown::GetValue;

protected:
  // Names a new object with the string-table text; read each time, so that a resource library
  // installed later is used.
  void TakeDefaultName(UINT stringId);

private:
  LONG rename(const WCHAR* text, LONG length);
  const CString& name() const;

  std::unique_ptr<CString> m_name;  // null: no name; most records have none
};

}  // namespace vlx
