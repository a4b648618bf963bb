#include "orgdata/reports/CRepSortItem.h"

#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/reports/ReportParts.h"
#include "vlx/XVariant.h"

namespace vlx {

using namespace reportparts;

LONG CRepSortItem::GetFieldDef(XChFieldDef** fieldDef) { return FieldDefOf(*this, m_key, fieldDef); }

bool CRepSortItem::GetValue(XVariant& value) {
  value.SetTag4(m_descending != 0);
  return true;
}

// A number or a flag gives the direction; nothing is ascending; any other value is refused as
// the command's result and counts as ascending.
void CRepSortItem::SetValue(const XVariant& value) {
  BYTE descending = 0;
  switch (value.Tag()) {
    case XVariant::kLong: descending = value.GetLong() != 0; break;
    case XVariant::kByte: descending = value.GetByte() != 0; break;
    case XVariant::kEmpty: break;
    default:
      if (m_pFactory) m_pFactory->SetStatus(kBadValue, false);
      break;
  }
  SetValueById(kDescendingValue, &descending, 0);
}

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

vlx::TCreator<vlx::CRepSortItem, vlx::kReportSortItemClass> g_repSortItemCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kReportSortItemClass));

}  // namespace
