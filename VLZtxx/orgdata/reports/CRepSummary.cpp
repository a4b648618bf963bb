#include "orgdata/reports/CRepSummary.h"

#include <algorithm>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CTextStyle.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/reports/ReportParts.h"
#include "vlx/XProject.h"

namespace vlx {

using namespace reportparts;

CRepSummary::CRepSummary(CDataUnknown* owner, LONG key)
    : CDataHolded(owner, key), m_refs({{kFontValue, kFontFmtClass}, {kFormatValue, kTextFmtClass}}) {}

bool CRepSummary::GetTextStyle(CTextStyle& style) { return ReadStyle<CTextStyle, XP_TEXT>(*this, style); }

bool CRepSummary::EnumFieldDefs(XIterator** fieldDefs) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const auto& field : m_fields) list->emplace_back(dynamic_cast<XObj*>(field.get()));
  return XObjCopyRef(static_cast<XIterator*>(list.get()), fieldDefs);
}

std::vector<LONG> CRepSummary::FieldIds() const {
  std::vector<LONG> ids;
  for (const auto& field : m_fields) ids.push_back(field->GetKey());
  return ids;
}

bool CRepSummary::ReadProp(XProperty* property, LONG) {
  if (!property || property->GetPropId() != XP_TEXT) return property && (property->SetMembers(0), false);
  return m_refs.FillText(property, kFontValue, kFormatValue);
}

void CRepSummary::WriteProp(XProperty* property) {
  if (property && property->GetPropId() == XP_TEXT) CFormatRefs::ApplyText(*this, property, kFontValue, kFormatValue);
}

void CRepSummary::member(XDataUnknown* field, bool remove) {
  if (!field || field->GetClassId() != kFieldDefClass) return;
  const auto at = std::find_if(m_fields.begin(), m_fields.end(), [field](const XPtr<XDataUnknown>& held) { return held.get() == field; });
  if (remove == (at == m_fields.end())) return;
  if (m_pFactory) m_pFactory->NotifyIfActive<&XDataFactory::OnEvent>(static_cast<XDataUnknown*>(this), kEventItem, field, remove ? 1 : 0);
  if (remove) m_fields.erase(at);
  else m_fields.emplace_back(field);
  Announce(*this, kChanged);
}

LONG CRepSummary::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kMemberValue) {
    member(static_cast<XDataUnknown*>(const_cast<void*>(data)), length == 1);
  } else if (m_refs.Holds(valueId)) {
    if (m_refs.Set(*this, valueId, data)) Announce(*this, kChanged);
  } else if (valueId == kFieldValue && data) {
    XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
    XPtr<XChFieldDef> field;
    if (project && project->GetFieldDef(StoredValue<LONG>(data), &field) && field) {
      m_fields.emplace_back(field->QueryData());
      Announce(*this, kChanged);
    }
  }
  return 0;
}

bool CRepSummary::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) ApplyDefaultText(*this, XP_TEXT, kReportSummaryClass, kFontValue, kFormatValue);
  return CDataHolded::Attach();
}

void CRepSummary::DropKey() {
  while (!m_fields.empty()) {
    const size_t before = m_fields.size();
    SetValueById(kMemberValue, m_fields.back().get(), 1);
    if (m_fields.size() == before) m_fields.pop_back();
  }
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

void CRepSummary::OnWatchedDeleted(XDataUnknown* deleted) {
  if (deleted && deleted->GetClassId() == kFieldDefClass) SetValueById(kMemberValue, deleted, 1);
}

void CRepSummary::EnumRefs(XAction* visitor) {
  for (const auto& field : m_fields) visitor->VisitRef(field.get());
  m_refs.VisitRefs(visitor, {kFontValue, kFormatValue});
}

void CRepSummary::EnumValues(XAction* visitor) {
  for (const auto& field : m_fields) {
    const LONG id = field->GetKey();
    visitor->VisitValue(kFieldValue, &id, 0);
  }
  m_refs.WriteIds(visitor, {kFontValue, kFormatValue});
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CRepSummary, vlx::kReportSummaryClass> g_repSummaryCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kReportSummaryClass));

}  // namespace
