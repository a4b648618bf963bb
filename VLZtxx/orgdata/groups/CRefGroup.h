#pragma once
// A group of boxes held outside the project (by a chart or a profile): the face of the criteria
// object with the same id, whose name and condition it shows and forwards.
#include "objects/core/CDataHolded.h"
#include "orgdata/groups/CCriteria.h"
#include "vlx/XChReports.h"

namespace vlx {

class CRefGroup : public XChExpGroup, public CDataHolded {
public:
  static constexpr DWORD kNewFileVersion = 0x700F2;

  using CDataHolded::CDataHolded;

  // XChExpGroup
  LONG GetId() override { return m_key; }
  bool GetExpression(CExpression** expression) override;
  bool GetCriteria(XChCriteria** criteria) override;
  bool GetExpGroupStyle(CExpGroupStyle& style) override;
  bool EnumFieldDefs(XIterator** fieldDefs) override;
  bool UsesFilteringFormula() override { return true; }
  bool ContainsBox(XChPosition* box) override;

  // The data object
  LONG GetClassId() override { return kRefGroupClass; }
  bool HasName() override;
  CString GetName() override;
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;

  using CDataUnknown::GetValue;

protected:
  static DWORD versionOf(XAction* visitor);
  // The condition member of a kind-31 record; false for other records.
  bool readCondition(XProperty* property);
  void writeCondition(CExpGroupStyle& style);

  XPtr<CCriteria> m_criteria;
};

}  // namespace vlx
