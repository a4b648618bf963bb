#include "controllers/conditions/CondCatchers.h"

#include "VLZtxx/utils/CAutoTempObj.h"
#include "controllers/conditions/CondItem.h"
#include "controllers/conditions/CondStrings.h"
#include "vlx/CClampingState.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

// The item of the collection in rule order, and its twin in the other collection by item id.
template <class Fn>
void ForEachClampingItem(XChClamping* clamping, Fn fn) {
  XPtr<XIterator> items;
  if (clamping) clamping->EnumItems(&items);
  for (XPtr<vlx::XObj> object; items && items->GetNext(&object);)
    if (XPtr<XChClampingItem> item(object.get()); item) fn(item.get());
}

CCondItem* LoadedRecord(ICondCatcher* catcher, XChClampingItem* item, XChClampingItem* twin) {
  auto* record = new CCondItem(catcher, item, twin);
  record->active = CCondItem::IsActive(item);
  return record;
}

// The rule item the owner made into the holder, deleted by the guard at its end.
void HoldTemporary(CAutoTempObj* guard, CClampingState& holder) {
  if (guard) guard->Hold(XPtr<XDataUnknown>(holder.item.get()).get());
}

}  // namespace

CCondBaseCatcher::CCondBaseCatcher(vlx::XObj* position, vlx::XObj* project)
    : m_position(position ? XPtr<XChPosition>(position) : nullptr),
      m_project(project ? XPtr<XProject>(project) : nullptr) {}

int CCondBaseCatcher::GetCount() {
  XPtr<XChClamping> clamping;
  if (!GetClamping(&clamping, 0) || !clamping) return -1;
  XPtr<XIterator> items;
  clamping->EnumItems(&items);
  return XIterCount(items);
}

CCondFormatSet* CCondBaseCatcher::NewFormatSet(const WCHAR* name, bool withLabels) {
  if (!GetOwner()) return nullptr;
  XPtr<XGroup> condition(new XGroup);
  condition->name = name ? name : u"";
  auto* set = new CCondFormatSet(condition.get());
  CAutoTempObj guard(GetOwner());
  XPtr<XChBoxDesign> design;
  CreateDefaultDesign(&guard, &design);
  CCondFormatSet::ReadDesign(design.get(), set->valueMap);
  if (withLabels) CCondFormatSet::ReadDesign(design.get(), set->labelMap);
  return set;
}

CCondGroupCatcher::CCondGroupCatcher(vlx::XObj* position, vlx::XObj* project, vlx::XObj* chart)
    : CCondBaseCatcher(position, project), m_chart(chart ? XPtr<XChart>(chart) : nullptr) {}

vlx::XObj* CCondGroupCatcher::GetOwner() { return m_chart ? static_cast<vlx::XObj*>(m_chart.get()) : nullptr; }

bool CCondGroupCatcher::LoadItems(std::list<CCondItem*>* items) {
  XPtr<XChClamping> clamping;
  if (!items || !m_chart || !GetClamping(&clamping, 0) || !clamping) return false;
  ForEachClampingItem(clamping.get(), [&](XChClampingItem* item) { items->push_back(LoadedRecord(this, item, nullptr)); });
  return true;
}

CCondItem* CCondGroupCatcher::CreateItem(const WCHAR* name) { return new CCondItem(this, name); }

bool CCondGroupCatcher::GetClamping(XChClamping** clamping, int index) {
  if (clamping) *clamping = nullptr;
  if (!clamping || index != 0 || !m_chart) return false;
  m_chart->GetClamping(clamping);
  return true;
}

CCondFormatSet* CCondGroupCatcher::CreateFormatSet(const WCHAR* name) { return NewFormatSet(name, false); }

void CCondGroupCatcher::CreateDefaultDesign(CAutoTempObj* guard, XChBoxDesign** design) {
  if (design) *design = nullptr;
  if (!m_chart) return;
  CClampingState holder;
  m_chart->CreateRuleItem(holder, design);
  HoldTemporary(guard, holder);
}

bool CCondGroupCatcher::EnumFieldDefs(XIterator** fieldDefs) {
  if (!fieldDefs || !m_project) return false;
  m_project->EnumFieldDefs(fieldDefs);
  return *fieldDefs != nullptr;
}

CCondProfCatcher::CCondProfCatcher(vlx::XObj* position, vlx::XObj* project, vlx::XObj* profile)
    : CCondBaseCatcher(position, project), m_profile(profile ? XPtr<XChProfile>(profile) : nullptr) {}

bool CCondProfCatcher::GetTitle(CString* text) {
  if (!text) return false;
  *text = CondString(IDS_COND_PROFILE_TITLE);
  return true;
}

vlx::XObj* CCondProfCatcher::GetOwner() { return m_profile ? static_cast<vlx::XObj*>(m_profile.get()) : nullptr; }

void CCondProfCatcher::SetProfile(XChProfile* profile, bool composite, const std::vector<DWORD>& members) {
  m_profile = profile;
  m_kind = composite ? 2 : 1;
  m_members = members;
}

bool CCondProfCatcher::LoadItems(std::list<CCondItem*>* items) {
  XPtr<XChClamping> values, labels;
  if (!items || !m_profile) return false;
  m_profile->GetClamping(&values);
  m_profile->GetLabelClamping(&labels);
  if (!values || !labels) return false;
  ForEachClampingItem(values.get(), [&](XChClampingItem* item) {
    XPtr<XChClampingItem> twin;
    if (m_kind == 1) labels->GetItem(item->GetId(), &twin);
    items->push_back(LoadedRecord(this, item, twin.get()));
  });
  return true;
}

CCondItem* CCondProfCatcher::CreateItem(const WCHAR* name) { return new CCondItem(this, name); }

bool CCondProfCatcher::GetClamping(XChClamping** clamping, int index) {
  if (clamping) *clamping = nullptr;
  if (!clamping || !m_profile) return false;
  if (m_kind == 2 || index == 0) m_profile->GetClamping(clamping);
  else m_profile->GetLabelClamping(clamping);
  return true;
}

CCondFormatSet* CCondProfCatcher::CreateFormatSet(const WCHAR* name) { return NewFormatSet(name, true); }

void CCondProfCatcher::CreateDefaultDesign(CAutoTempObj* guard, XChBoxDesign** design) {
  if (design) *design = nullptr;
  if (!m_profile) return;
  CClampingState holder;
  m_profile->CreateClampingItem(holder, design);
  HoldTemporary(guard, holder);
}

bool CCondProfCatcher::GetMemberProfiles(std::vector<DWORD>* ids) {
  if (!ids || m_kind != 2) return false;
  ids->insert(ids->end(), m_members.begin(), m_members.end());
  return true;
}

bool CCondProfCatcher::EnumFieldDefs(XIterator** fieldDefs) {
  if (!fieldDefs || !m_profile) return false;
  XPtr<CStdListIterator> list(new CStdListIterator);
  XPtr<XIterator> items;
  m_profile->EnumProfileItems(&items);
  for (XPtr<vlx::XObj> object; items && items->GetNext(&object);) {
    XPtr<XChProfileItem> item(object.get());
    XPtr<XChFieldDef> fieldDef;
    if (item && m_project && m_project->GetFieldDef(item->GetId(), &fieldDef) && fieldDef)
      list->emplace_back(static_cast<vlx::XObj*>(fieldDef.get()));
  }
  return XObjCopyRef(static_cast<XIterator*>(list.get()), fieldDefs);
}
