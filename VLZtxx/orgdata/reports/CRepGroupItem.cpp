#include "orgdata/reports/CRepGroupItem.h"

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/reports/ReportParts.h"

namespace vlx {

using namespace reportparts;

namespace {

// The group-style members in mask order and the value id of each.
constexpr std::pair<LONG, LONG> kMembers[] = {{CRepGroupStyle::M_GROUP_PARAM, 20},
                                              {CRepGroupStyle::M_INCLUDE_COUNT, 36},
                                              {CRepGroupStyle::M_GROUP_PARAM3, 52},
                                              {CRepGroupStyle::M_GROUP_PARAM4, CRepGroupItem::kCountPlacementValue}};

DWORD& MemberOf(CRepGroupStyle& style, LONG mask) {
  switch (mask) {
    case CRepGroupStyle::M_GROUP_PARAM: return style.groupParam;
    case CRepGroupStyle::M_INCLUDE_COUNT: return style.includeCount;
    case CRepGroupStyle::M_GROUP_PARAM3: return style.groupParam3;
    default: return style.groupParam4;
  }
}

}  // namespace

CRepGroupItem::CRepGroupItem(CDataUnknown* owner, LONG key)
    : CDataTNamed(owner, key), m_refs({{kFontValue, kFontFmtClass}, {kFormatValue, kTextFmtClass}}) {}

LONG CRepGroupItem::GetFieldDef(XChFieldDef** fieldDef) { return FieldDefOf(*this, m_key, fieldDef); }

bool CRepGroupItem::GetGroupStyle(CRepGroupStyle& style) { return ReadStyle<CRepGroupStyle, XP_REP_GROUP>(*this, style); }

bool CRepGroupItem::GetTextStyle(CTextStyle& style) { return ReadStyle<CTextStyle, XP_TEXT>(*this, style); }

bool CRepGroupItem::EnumSummaries(XIterator** summaries) { return EnumRelated(kReportSummaryClass, summaries); }

bool CRepGroupItem::GetSummary(LONG code, XChRepSummary** summary) {
  const auto it = m_summaries.find(code);
  if (it == m_summaries.end()) return XNoInterface(summary);
  return XObjCopyRef(static_cast<XChRepSummary*>(it->second.get()), summary);
}

bool CRepGroupItem::GetOrCreateSummary(LONG code, XChRepSummary** summary) {
  if (GetSummary(code, summary)) return true;
  if (!m_pFactory) return false;
  CAutoUpdate update(m_pFactory->GetProject());
  const LONG id = code == -1 ? m_pFactory->NextKey(kReportSummaryClass) : code;
  auto* made = dynamic_cast<CRepSummary*>(m_pFactory->Create(static_cast<XDataUnknown*>(this), kReportSummaryClass, id, nullptr));
  if (!made) return XNoInterface(summary);
  XObjCopyRef(static_cast<XChRepSummary*>(made), summary);
  return made->GetKey() == code;
}

bool CRepGroupItem::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  if (property->GetPropId() == XP_TEXT) return m_refs.FillText(property, kFontValue, kFormatValue);
  auto* style = dynamic_cast<CRepGroupStyle*>(property);
  if (!style) return property->SetMembers(0), false;
  const LONG wanted = style->members ? style->members : 0xF;
  style->members = 0;
  for (const auto& [mask, id] : kMembers)
    if (wanted & mask) MemberOf(*style, mask) = static_cast<DWORD>(m_values[id]), style->members |= mask;
  return true;
}

void CRepGroupItem::WriteProp(XProperty* property) {
  if (!property) return;
  if (property->GetPropId() == XP_TEXT) return CFormatRefs::ApplyText(*this, property, kFontValue, kFormatValue);
  auto* style = dynamic_cast<CRepGroupStyle*>(property);
  if (!style) return;
  for (const auto& [mask, id] : kMembers)
    if (style->members & mask) {
      const LONG value = static_cast<LONG>(MemberOf(*style, mask));
      SetValueById(id, &value, 0);
    }
}

bool CRepGroupItem::EnumRelated(LONG, XIterator** out) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const auto& [code, summary] : m_summaries) list->emplace_back(static_cast<XChRepSummary*>(summary.get()));
  return XObjCopyRef(static_cast<XIterator*>(list.get()), out);
}

bool CRepGroupItem::FindRelated(LONG, LONG key, XDataUnknown** out) {
  const auto it = m_summaries.find(key);
  if (it == m_summaries.end()) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(it->second.get()), out);
}

LONG CRepGroupItem::SetValueById(LONG valueId, const void* data, LONG length) {
  if (m_refs.Holds(valueId)) {
    if (m_refs.Set(*this, valueId, data)) Announce(*this, kChanged);
  } else if (const auto it = m_values.find(valueId); it != m_values.end()) {
    const LONG next = data ? StoredValue<LONG>(data) : 0;
    if (next == it->second) return 0;
    RecordValue(*this, valueId, it->second, next);
    it->second = next;
    Announce(*this, valueId == kCountPlacementValue ? kLayoutChanged : kChanged);
  } else if (CDataTNamed::SetValueById(valueId, data, length) != 0) {
    Announce(*this, kChanged);
  }
  return 0;
}

bool CRepGroupItem::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) ApplyDefaultText(*this, XP_TEXT, kReportGroupItemClass, kFontValue, kFormatValue);
  return CDataTNamed::Attach();
}

void CRepGroupItem::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    MoveToEndOfOwner(*this);
    while (!m_summaries.empty()) {
      XPtr<CRepSummary> first = m_summaries.begin()->second;
      m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(first.get()));
      if (!m_summaries.empty() && m_summaries.begin()->second == first.get()) m_summaries.erase(m_summaries.begin());
    }
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

bool CRepGroupItem::AcceptChild(CDataUnknown* child) {
  Announce(*this, kChanged);
  auto* summary = dynamic_cast<CRepSummary*>(child);
  if (!summary || m_summaries.count(summary->GetKey())) return false;
  m_summaries.emplace(summary->GetKey(), XPtr<CRepSummary>(summary));
  return true;
}

void CRepGroupItem::ChildRemoved(CDataUnknown* child) {
  Announce(*this, kChanged);
  const auto it = m_summaries.find(child->GetKey());
  if (it == m_summaries.end() || it->second.get() != child) return;
  XPtr<CRepSummary> summary = it->second;
  m_summaries.erase(it);
  summary->Detach();
}

void CRepGroupItem::OnWatchedDeleted(XDataUnknown* deleted) {
  if (!deleted || deleted->GetClassId() != kFieldDefClass) return;
  std::vector<XPtr<CRepSummary>> summaries;
  for (const auto& [code, summary] : m_summaries) summaries.push_back(summary);
  for (const auto& summary : summaries) summary->OnWatchedDeleted(deleted);
}

void CRepGroupItem::EnumRefs(XAction* visitor) {
  XPtr<XChFieldDef> field;
  if (GetFieldDef(&field) >= 0 && field) visitor->VisitRef(field.get());
  m_refs.VisitRefs(visitor, {kFontValue, kFormatValue});
}

void CRepGroupItem::EnumValues(XAction* visitor) {
  for (LONG id : {20, 36, 52}) visitor->VisitValue(id, &m_values[id], 0);
  m_refs.WriteIds(visitor, {kFontValue, kFormatValue});
  visitor->VisitValue(kCountPlacementValue, &m_values[kCountPlacementValue], 0);
  CDataTNamed::EnumValues(visitor);
}

void CRepGroupItem::EnumChildren(XAction* visitor) {
  for (const auto& [code, summary] : m_summaries) visitor->VisitChild(static_cast<XChRepSummary*>(summary.get()));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CRepGroupItem, vlx::kReportGroupItemClass> g_repGroupItemCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kReportGroupItemClass));

}  // namespace
