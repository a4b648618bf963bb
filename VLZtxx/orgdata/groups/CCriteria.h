#pragma once
// A named condition over boxes, the stored part of the group with the same id. The criteria 0 is
// "All Boxes" with the condition true and cannot be changed.
#include <vector>

#include "VLZtsm/CExpression.h"
#include "objects/core/CDataTNamed.h"
#include "orgdata/formulas/XTypeChangeHook.h"
#include "orgdata/groups/CStoredCondition.h"
#include "vlx/XChReports.h"

namespace vlx {

class CCriteria : public XChCriteria, public CDataTNamed, public XTypeChangeHook {
public:
  static constexpr LONG kConditionValue = 17;
  static constexpr LONG kPropagateValue = 28;
  static constexpr DWORD kGroupChanged = 0x8000;
  // Result code of a condition whose stored bytes do not load.
  static constexpr LONG kBadCondition = CStoredCondition::kBadCondition;

  using CDataTNamed::CDataTNamed;

  // XChCriteria
  LONGLONG GetKey64() override { return CDataUnknown::GetKey64(); }
  LONG GetId() override { return m_key; }

  // The data object
  LONG GetClassId() override { return kCriteriaClass; }
  // A copy of the condition as an object value.
  bool GetValue(XVariant& value) override;
  // An expression sets the condition; other values go to the name.
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  // Adapts the condition to changed field definitions and constants.
  void ApplyTypeChanges(const CTypeChangeMap& changes) override;

  const CExpression* GetCondition() const { return m_expression.get(); }
  // Stored bytes that did not load: kept for writing, evaluated as false (see CStoredCondition).
  bool IsInvalid() const { return m_invalid; }

  using CDataUnknown::GetValue;

private:
  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  std::vector<BYTE> storedBytes() const;
  void setCondition(const BYTE* data, LONG length);
  void propagate();

  XPtr<CExpression> m_expression;
  std::vector<BYTE> m_kept;  // the bytes of an invalid condition
  bool m_invalid = false;
};

}  // namespace vlx
