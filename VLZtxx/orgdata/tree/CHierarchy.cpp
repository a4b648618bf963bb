#include "orgdata/tree/CHierarchy.h"

#include <algorithm>

#include "objects/core/CAutoUpdate.h"
#include "orgdata/TCreator.h"
#include "orgdata/XOrgProject.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/tree/CRecord.h"
#include "vlx/CClampingState.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

LONGLONG MakeKey(LONG number) {
  return (static_cast<LONGLONG>(kProjectClass) << 32) | static_cast<ULONG>(number);
}

void HandOut(CChildMap& map, XObj* holder, XIterator** out) { map.Enumerate(holder, out); }

void ClearCurrent(XOrgProject& project) {
  project.SetCurrentHierarchy(CDataUnknown::kNoKey64);
  project.GetCurrentRange().Reset();
}

// The class ids whose created and deleted notices the hierarchy passes on.
bool IsForwardedClass(LONG classId) {
  return classId == kFieldDefClass || classId == kProfileClass || classId == kReportClass ||
         classId == kIndexClass || classId == kCriteriaClass;
}

// Structural operations on ordered lists: move before (-20) or after (-36) an anchor, membership.
constexpr LONG kMoveBefore = -20;
constexpr LONG kMoveAfter = -36;
constexpr LONG kMembership = -52;

}  // namespace

CHierarchy::CHierarchy(CDataUnknown* owner, LONG key)
    : CDataTNamed(owner, key), m_key64(MakeKey(m_pFactory ? m_pFactory->NextSerial() : 0)) {}

LONG CHierarchy::EnumPeers(XIterator** peers) {
  XPtr<XIterator> none(new CFakeIterator(nullptr));
  XObjCopyRef(none.get(), peers);
  return 0;
}

LONG CHierarchy::EnumDown(XIterator** down) {
  rebuildTopList();
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (const XPtr<XObj>& node : m_topList) {
    XPtr<XChRecord> record(node.get());
    if (!record || record->GetKind() != 2) list->push_back(node);
  }
  XObjCopyRef(static_cast<XIterator*>(list.get()), down);
  return list->GetSize();
}

void CHierarchy::rebuildTopList() {
  m_topList.clear();
  CDataUnknown* first = m_charts.First();
  XPtr<XChart> chart(static_cast<XObj*>(first));
  XPtr<XChSubChart> subChart;
  if (!chart || !chart->GetMainSubChart(&subChart) || !subChart) return;
  const XPtr<XChPosition> top(static_cast<XChPosition*>(subChart->GetTopBox()));
  if (!top) return;
  auto append = [this](XChPosition* box) {
    XPtr<XChRecord> record;
    if (box && box->GetRecord(&record)) m_topList.emplace_back(record.get());
  };
  LONG assistants = 0;
  const LONG children = top->GetChildCountAll(&assistants);
  for (LONG i = 0; i < assistants; ++i) {
    XPtr<XChPosition> assistant;
    top->GetAssistantAll(i, &assistant);
    append(assistant);
  }
  for (LONG i = 0; i < children; ++i) {
    XPtr<XChPosition> child;
    if (top->GetChildAll(i, &child) != 6) {
      append(child);
      continue;
    }
    LONG unused = 0;
    for (LONG m = child->GetChildCountAll(&unused) - 1; m >= 0; --m) {
      XPtr<XChPosition> member;
      child->GetChildAll(m, &member);
      append(member);
    }
  }
}

bool CHierarchy::IsCurrent() {
  XOrgProject* project = OrgProjectOf(m_pFactory);
  return project && project->GetCurrentHierarchy() == m_key64;
}

void CHierarchy::MakeCurrent(const CHierarchyRange* range) {
  XOrgProject* project = OrgProjectOf(m_pFactory);
  if (!project || IsCurrent()) return;
  project->SetCurrentHierarchy(m_key64);
  if (range) project->GetCurrentRange() = *range;
  else project->GetCurrentRange().Reset();
}

bool CHierarchy::SetCurrentRange(const CHierarchyRange* range) {
  if (!range || !IsCurrent()) return false;
  OrgProjectOf(m_pFactory)->GetCurrentRange() = *range;
  return true;
}

LPARAM CHierarchy::currentCallback(LONG code, XDataUnknown* object, LONG, LPARAM saved) {
  auto* hierarchy = dynamic_cast<CHierarchy*>(object);
  XOrgProject* project = hierarchy ? OrgProjectOf(hierarchy->m_pFactory) : nullptr;
  auto* range = reinterpret_cast<CHierarchyRange*>(saved);
  switch (code) {
    case kCallbackCapture: return project ? reinterpret_cast<LPARAM>(new CHierarchyRange(project->GetCurrentRange())) : 0;
    case kCallbackUndo: if (hierarchy) hierarchy->MakeCurrent(range); break;
    case kCallbackRedo: if (project) ClearCurrent(*project); break;
    case kCallbackFree: delete range; break;
    default: break;
  }
  return 0;
}

LONG CHierarchy::GetScenario(XChScenario** scenario) {
  XPtr<XChScenario> owner(XCast<XChScenario>(static_cast<XObj*>(m_pOwner)));
  XObjCopyRef(owner.get(), scenario);
  return owner ? owner->GetId() : -1;
}

void CHierarchy::EnumCharts(XIterator** charts) { HandOut(m_charts, static_cast<XChHierarchy*>(this), charts); }

std::vector<XPtr<XChart>> CHierarchy::Charts() const {
  std::vector<XPtr<XChart>> out;
  out.reserve(m_charts.Size());
  ForEachChart([&](XChart* chart) { out.emplace_back(chart); });
  return out;
}

bool CHierarchy::GetChart(LONG id, XChart** chart) {
  XPtr<XChart> found(static_cast<XObj*>(m_charts.Find(id)));
  return found ? XObjCopyRef(found.get(), chart) : XNoInterface(chart);
}

LONG CHierarchy::CreateChart(XChart** chart) {
  XProject* project = m_pFactory ? m_pFactory->GetProject() : nullptr;
  if (!project) return XNoInterface(chart), -1;
  CAutoUpdate update(project);
  const LONG id = m_pFactory->NextKey(kChartClass);
  XPtr<XChart> made(static_cast<XObj*>(m_pFactory->Create(static_cast<XDataUnknown*>(this), kChartClass, id, nullptr)));
  XObjCopyRef(made.get(), chart);
  return made ? id : -1;
}

void CHierarchy::EnumRecords(XIterator** records) { HandOut(m_records, static_cast<XChHierarchy*>(this), records); }

CRecord* CHierarchy::FindRecord(LONG id) const { return XCast<CRecord>(m_records.Find(id)); }

bool CHierarchy::GetRecord(LONG id, XChRecord** record) {
  XPtr<XChRecord> found(XCast<XChRecord>(static_cast<XObj*>(m_records.Find(id))));
  return found ? XObjCopyRef(found.get(), record) : XNoInterface(record);
}

bool CHierarchy::EnumRecordBoxes(LONG recordId, XIterator** boxes) {
  XPtr<XChRecord> record;
  if (!GetRecord(recordId, &record)) return XNoInterface(boxes);
  if (boxes) record->EnumBoxes(boxes);
  return true;
}

// The item goes into the holder; its target is the design that holds the rule's formats.
void CHierarchy::CreateClampingItem(CClampingState& holder, XObj** target) {
  XNoInterface(target);
  if (!m_pFactory) return;
  // The item held gives way first, so that undo brings it back.
  if (m_clampingItem) m_pFactory->Delete(static_cast<XDataUnknown*>(m_clampingItem.get()));
  m_pFactory->Create(static_cast<XDataUnknown*>(this), kClampingItemClass, 0, nullptr);
  if (!m_clampingItem) return;
  holder.item = XPtr<XObj>(static_cast<XObj*>(static_cast<XDataUnknown*>(m_clampingItem.get())));
  XPtr<XDataUnknown> design;
  if (m_clampingItem->FindRelated(kBoxDesignClass, 0, &design)) XObjCopyRef(static_cast<XObj*>(design.get()), target);
}

LONG CHierarchy::GetClamping(XChClamping** clamping) {
  XPtr<XChClamping> found(static_cast<XObj*>(m_clamping.get()));
  XObjCopyRef(found.get(), clamping);
  return m_clamping ? m_clamping->GetKey() : -1;
}

XChAuxBox* CHierarchy::GetAuxBoxOf(XChPosition* box) {
  XPtr<XChRecord> record;
  if (box && box->GetRecord(&record) && record) {
    if (auto* end = dynamic_cast<XChAuxBox*>(record.get())) return end;
  }
  return this;
}

bool CHierarchy::EnumRelated(LONG classId, XIterator** out) {
  switch (classId) {
    case kRecordClass: m_records.Enumerate(static_cast<XChHierarchy*>(this), out); return true;
    case kAuxLineFormatClass: m_auxFormats.Enumerate(static_cast<XChHierarchy*>(this), out); return true;
    case kChartClass: m_charts.Enumerate(static_cast<XChHierarchy*>(this), out); return true;
    case kClampingClass: {
      XPtr<XIterator> one(new CFakeIterator(m_clamping ? static_cast<XDataUnknown*>(m_clamping.get()) : nullptr));
      XObjCopyRef(one.get(), out);
      return true;
    }
    default: return XNoInterface(out);
  }
}

bool CHierarchy::FindRelated(LONG classId, LONG key, XDataUnknown** out) {
  switch (classId) {
    case kRecordClass: return m_records.FindAs(key, out);
    case kAuxLineFormatClass: return m_auxFormats.FindAs(key, out);
    case kChartClass: return m_charts.FindAs(key, out);
    case kClampingClass:
      return m_clamping ? XObjCopyRef(static_cast<XDataUnknown*>(m_clamping.get()), out) : XNoInterface(out);
    default: return XNoInterface(out);
  }
}

LONG CHierarchy::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kRefreshStampValue) {
    const auto* bytes = static_cast<const BYTE*>(data);
    if (bytes && length > 0) m_refreshStamp.assign(bytes, bytes + length);
    else m_refreshStamp.clear();
  } else if (valueId == kMembership) {
    forEachChart([&](CDataUnknown* chart) { chart->SetValueById(valueId, data, length); });
  } else if (valueId == kMoveBefore || valueId == kMoveAfter) {
    if (length == kChartClass && m_pOwner) m_pOwner->SetValueById(valueId, data, length);
  } else if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0 && m_pFactory) {
    m_pFactory->NotifyChanged(this, static_cast<DWORD>(code));
  }
  return 0;
}

void CHierarchy::EnumValues(XAction* visitor) {
  CDataTNamed::EnumValues(visitor);
  if (!m_refreshStamp.empty())
    visitor->VisitValue(kRefreshStampValue, m_refreshStamp.data(), static_cast<LONG>(m_refreshStamp.size()));
}

void CHierarchy::SetRefreshStamp(const BYTE* data, LONG length) { SetValueById(kRefreshStampValue, data, length); }

LONG CHierarchy::GetRefreshStamp(BYTE* data, LONG capacity) {
  const LONG size = static_cast<LONG>(m_refreshStamp.size());
  if (data && capacity > 0) std::copy_n(m_refreshStamp.begin(), std::min(size, capacity), data);
  return size;
}

void CHierarchy::AcceptKeyValue(LONG value) {
  const bool current = IsCurrent();
  ChangeKey(MakeKey(value), &m_key64);
  if (current) OrgProjectOf(m_pFactory)->SetCurrentHierarchy(m_key64);
}

bool CHierarchy::Attach() {
  DataUseGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying())
    m_pFactory->Create(static_cast<XDataUnknown*>(this), kClampingClass, m_key, nullptr);
  return CDataTNamed::Attach();
}

void CHierarchy::deleteAll(CChildMap& children) { children.DeleteEach(m_pFactory); }

void CHierarchy::DropKey() {
  const bool cascade = m_pFactory && !m_pFactory->IsReplaying();
  if (cascade) {
    deleteAll(m_charts);
    deleteAll(m_records);
  }
  if (IsCurrent()) {
    m_pFactory->RecordCallback(static_cast<XDataUnknown*>(this), 0, &currentCallback, 0);
    currentCallback(kCallbackRedo, static_cast<XDataUnknown*>(this), 0, 0);
  }
  {
    DataChangeGuard guard(this);
    while (cascade && m_clamping) {
      const XPtr<CDataUnknown> clamping = m_clamping;
      m_pFactory->NotifyDeleted(clamping.get());
      if (m_clamping == clamping) break;
    }
  }
  CDataTNamed::DropKey();
}

bool CHierarchy::AcceptChild(CDataUnknown* child) {
  switch (child->GetClassId()) {
    case kRecordClass: return m_records.Add(child);
    case kAuxLineFormatClass: return m_auxFormats.Add(child);
    case kChartClass: return m_charts.Add(child);
    case kClampingItemClass:
      if (m_clampingItem) return false;  // never releases a live item
      m_clampingItem = child;
      return true;
    case kClampingClass: m_clamping = child; return true;
    default: return false;
  }
}

void CHierarchy::ChildRemoved(CDataUnknown* child) {
  switch (child->GetClassId()) {
    case kRecordClass: m_records.Remove(child); break;
    case kAuxLineFormatClass: m_auxFormats.Remove(child); break;
    case kChartClass: m_charts.Remove(child); break;
    case kClampingItemClass:
    case kClampingClass: {
      XPtr<CDataUnknown>& slot = child->GetClassId() == kClampingClass ? m_clamping : m_clampingItem;
      if (slot.get() != child) break;
      const XPtr<CDataUnknown> held = std::move(slot);
      child->Detach();
      break;
    }
    default: break;
  }
}

void CHierarchy::EnumChildren(XAction* visitor) {
  if (m_clamping) visitor->VisitChild(static_cast<XDataUnknown*>(m_clamping.get()));
  for (const CChildMap* map : {&m_records, &m_auxFormats, &m_charts})
    for (const auto& [id, child] : map->Items()) visitor->VisitChild(static_cast<XDataUnknown*>(child));
}

template <class F>
void CHierarchy::forEachChart(F&& call) {
  // A copy: a chart may leave while it is told.
  std::vector<XPtr<CDataUnknown>> charts;
  for (const auto& [id, chart] : m_charts.Items()) charts.emplace_back(chart);
  for (const XPtr<CDataUnknown>& chart : charts) call(chart.get());
}

template <class F>
void CHierarchy::toClampingAndCharts(F&& call) {
  if (m_clamping) call(XPtr<CDataUnknown>(m_clamping).get());
  forEachChart(call);
}

void CHierarchy::OnWatchedDeleted(XDataUnknown* deleted) {
  const LONG cls = deleted->GetClassId();
  if (!IsForwardedClass(cls)) return;
  auto tell = [deleted](CDataUnknown* receiver) { receiver->OnWatchedDeleted(deleted); };
  if (cls == kFieldDefClass || cls == kCriteriaClass) toClampingAndCharts(tell);
  else forEachChart(tell);
}

void CHierarchy::OnWatchedCreated(XDataUnknown* created) {
  const LONG cls = created->GetClassId();
  if (!IsForwardedClass(cls)) return;
  auto tell = [created](CDataUnknown* receiver) { receiver->OnWatchedCreated(created); };
  if (cls == kFieldDefClass || cls == kCriteriaClass) toClampingAndCharts(tell);
  else forEachChart(tell);
}

void CHierarchy::OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) {
  forEachChart(FieldNoticeTo([=](XFieldNotices& n) { n.OnFieldKindChanging(fieldDef, newWord); }));
}

void CHierarchy::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  toClampingAndCharts(FieldNoticeTo([=](XFieldNotices& n) { n.OnFieldKindChanged(fieldDef, oldWord); }));
}

void CHierarchy::OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole) {
  forEachChart(FieldNoticeTo([=](XFieldNotices& n) { n.OnFieldRoleChanging(fieldDef, newRole); }));
}

void CHierarchy::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) {
  forEachChart(FieldNoticeTo([=](XFieldNotices& n) { n.OnFieldRoleChanged(fieldDef, oldRole); }));
}

void CHierarchy::OnFieldOptionChanging(XDataUnknown* fieldDef) {
  forEachChart(FieldNoticeTo([=](XFieldNotices& n) { n.OnFieldOptionChanging(fieldDef); }));
}

void CHierarchy::OnFieldOptionChanged(XDataUnknown* fieldDef) {
  forEachChart(FieldNoticeTo([=](XFieldNotices& n) { n.OnFieldOptionChanged(fieldDef); }));
}

LONG CHierarchy::CreateAuxLine(LONG id) {
  if (!m_pFactory) return -1;
  CAutoUpdate update(m_pFactory->GetProject());  // the connection and its parts are one step
  if (id == -1) id = m_pFactory->NextKey(kAuxLineFormatClass);
  if (!m_pFactory->Create(static_cast<XDataUnknown*>(this), kAuxLineFormatClass, id, nullptr)) return -1;
  forEachChart([&](CDataUnknown* chart) {
    m_pFactory->Create(static_cast<XDataUnknown*>(chart), kAuxLineClass, id, nullptr);
  });
  return id;
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CHierarchy, vlx::kHierarchyClass> g_hierarchyCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kHierarchyClass));

}  // namespace
