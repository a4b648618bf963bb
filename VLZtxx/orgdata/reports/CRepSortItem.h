#pragma once
// A sort key of a report: a field definition and a direction.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "vlx/XChReports.h"

namespace vlx {

class CRepSortItem : public XChRepSortItem, public CDataHolded {
public:
  static constexpr LONG kDescendingValue = 16;
  static constexpr LONG kBadValue = -2;

  using CDataHolded::CDataHolded;

  LONG GetFieldDef(XChFieldDef** fieldDef) override;
  bool IsDescending() override { return m_descending != 0; }

  LONG GetClassId() override { return kReportSortItemClass; }
  bool HasName() override { return true; }
  CString GetName() override { return CString(u"--RepSortItem--"); }
  // The direction as a value: true for descending.
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;

private:
  BYTE m_descending = 0;
};

}  // namespace vlx
