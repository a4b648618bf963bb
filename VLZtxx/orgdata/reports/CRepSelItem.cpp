#include "orgdata/reports/CRepSelItem.h"

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/reports/ReportParts.h"

namespace vlx {

using namespace reportparts;

CRepSelItem::CRepSelItem(CDataUnknown* owner, LONG key)
    : CDataTNamed(owner, key), m_refs({{kFontValue, kFontFmtClass}, {kFormatValue, kTextFmtClass}}) {}

LONG CRepSelItem::GetFieldDef(XChFieldDef** fieldDef) { return FieldDefOf(*this, m_key, fieldDef); }

bool CRepSelItem::GetTextStyle(CTextStyle& style) { return ReadStyle<CTextStyle, XP_TEXT>(*this, style); }

bool CRepSelItem::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  if (property->GetPropId() == XP_TEXT) return m_refs.FillText(property, kFontValue, kFormatValue);
  auto* group = dynamic_cast<CRepGroupStyle*>(property);
  if (!group) return property->SetMembers(0), false;
  const bool wanted = !group->members || (group->members & 0x8);
  group->members = 0;
  if (wanted) group->groupParam4 = static_cast<DWORD>(m_column), group->members = CRepGroupStyle::M_GROUP_PARAM4;
  return true;
}

void CRepSelItem::WriteProp(XProperty* property) {
  if (!property) return;
  if (property->GetPropId() == XP_TEXT) return CFormatRefs::ApplyText(*this, property, kFontValue, kFormatValue);
  if (auto* group = dynamic_cast<CRepGroupStyle*>(property); group && (group->members & CRepGroupStyle::M_GROUP_PARAM4)) {
    const LONG value = static_cast<LONG>(group->groupParam4);
    SetValueById(kColumnValue, &value, 0);
  }
}

LONG CRepSelItem::SetValueById(LONG valueId, const void* data, LONG length) {
  if (m_refs.Holds(valueId)) {
    if (m_refs.Set(*this, valueId, data)) Announce(*this, kChanged);
  } else if (valueId == kColumnValue) {
    const LONG next = data ? StoredValue<LONG>(data) : 0;
    if (next == m_column) return 0;
    RecordValue(*this, valueId, m_column, next);
    m_column = next;
    Announce(*this, kLayoutChanged);
  } else if (CDataTNamed::SetValueById(valueId, data, length) != 0) {
    Announce(*this, kChanged);
  }
  return 0;
}

bool CRepSelItem::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) ApplyDefaultText(*this, XP_TEXT, kReportSelectionItemClass, kFontValue, kFormatValue);
  return CDataTNamed::Attach();
}

void CRepSelItem::DropKey() {
  MoveToEndOfOwner(*this);
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

void CRepSelItem::EnumRefs(XAction* visitor) {
  XPtr<XChFieldDef> field;
  if (GetFieldDef(&field) >= 0 && field) visitor->VisitRef(field.get());
  m_refs.VisitRefs(visitor, {kFontValue, kFormatValue});
}

void CRepSelItem::EnumValues(XAction* visitor) {
  m_refs.WriteIds(visitor, {kFontValue, kFormatValue});
  visitor->VisitValue(kColumnValue, &m_column, 0);
  CDataTNamed::EnumValues(visitor);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CRepSelItem, vlx::kReportSelectionItemClass> g_repSelItemCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kReportSelectionItemClass));

}  // namespace
