#include "orgdata/reports/CRepSortItem.h"

#include "orgdata/TCreator.h"
#include "orgdata/formulas/StoredValue.h"
#include "orgdata/reports/ReportParts.h"

namespace vlx {

using namespace reportparts;

LONG CRepSortItem::GetFieldDef(XChFieldDef** fieldDef) { return FieldDefOf(*this, m_key, fieldDef); }

LONG CRepSortItem::SetValueById(LONG valueId, const void* data, LONG) {
  if (valueId != kDescendingValue || !data) return 0;
  const BYTE next = StoredValue<BYTE>(data);
  if (next == m_descending) return 0;
  RecordValue(*this, valueId, m_descending, next);
  m_descending = next;
  Announce(*this, kChanged);
  return 0;
}

void CRepSortItem::DropKey() {
  MoveToEndOfOwner(*this);
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

void CRepSortItem::EnumRefs(XAction* visitor) {
  XPtr<XChFieldDef> field;
  if (GetFieldDef(&field) >= 0 && field) visitor->VisitRef(field.get());
}

void CRepSortItem::EnumValues(XAction* visitor) { visitor->VisitValue(kDescendingValue, &m_descending, 0); }

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CRepSortItem, vlx::kReportSortItemClass> g_creator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kReportSortItemClass));

}  // namespace
