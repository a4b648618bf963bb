// What the position pass left over: target boxes whose record the source no longer places,
// target persons without a box, and the source's persons without a box that the target lacks.
#include "VLZtxx/ObjectValues.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshErrors.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace Refresh {

namespace {

// A source person that stays mapped to a kept box is not added again.
constexpr DWORD kMappedMark = 0x100;
constexpr LONG kSideBoxKind = 2;

// Counts a sub-chart's boxes (kinds 2 to 4, not its hidden top) up to two; of its side boxes
// (kind 2) after the first box only one counts.
struct TThinCount {
  int count = 0;
  bool sideBoxSeen = false;
};

void CountThinSubChartBox(XChPosition* box, void* context) {
  auto* counted = static_cast<TThinCount*>(context);
  if (counted->count >= 2) return;
  const bool side = box->GetKind() == kSideBoxKind;
  if (side && counted->count > 0 && counted->sideBoxSeen) return;
  if (side) counted->sideBoxSeen = true;
  ++counted->count;
}

}  // namespace

void CRefreshChart::Log(int event, std::initializer_list<CString> texts) {
  if (m_owner) m_owner->Log(event, texts);
}

bool CRefreshChart::Delete(vlx::XObj* object) { return Execute(XCommand(object)); }

void CRefreshChart::ReconcileUnmatchedPosition(XChPosition* position, bool managerRemoved, CRefreshChart& source) {
  CRPSingleton::instance().CheckAbort();
  const XPtr<XChPerson> person = MergeCharts::PersonShownIn(position);
  XPtr<XChField> key;
  if (!position->GetField(m_keyFieldId, &key) || !key) return;
  const LONG occurrence = GetPositionOccurrence(position);
  XPtr<XChPerson> sourceOrphan;
  const bool inSource = source.FindOrphanForPosition(position, occurrence, m_keyFieldId, &sourceOrphan, false);
  if (inSource && m_owner && m_owner->IsMaintainMapping()) {
    if (auto* marked = dynamic_cast<XObject*>(sourceOrphan.get())) marked->SetMarks(kMappedMark, true);
    return;
  }
  const CString id = PositionKeyText(position);
  if (IsPositionLocked(position)) {
    if (person) AddLockedPerson(person.get(), occurrence);
    if (!managerRemoved) return Log(evLockedGone, {id});
    if (Delete(position) && person && person->IsUnassigned(m_chart.get())) {
      const CString personId = PersonKeyText(person.get());
      Log(evLockedOrphanAdded, {personId, personId});
    }
    return;
  }
  if (!Delete(position)) return;
  Log(evPositionRemoved, {id});
  if (!person || !person->IsUnassigned(m_chart.get())) return;
  if (inSource && !(m_owner && m_owner->IsRemoveOrphans())) {
    EnterOrphan(person.get(), occurrence);
    if (!id.IsEmpty()) Log(evOrphanAdded, {id});
  } else {
    Delete(person.get());
  }
}

void CRefreshChart::ReconcileUnmatchedPositions(CRefreshChart& source) {
  std::vector<std::pair<XPtr<XChPosition>, bool>> unmatched;
  std::set<XChPosition*> listed;
  ForEachNumberedPosition([&](XChPosition* position) {
    if (IsHandledPosition(position)) return;
    XPtr<XChPosition> manager;
    const bool managerListed =
        position->GetSuperior(&manager) >= 0 && manager && listed.count(manager.get()) != 0;
    unmatched.emplace_back(position, IsPositionLocked(position) && managerListed);
    listed.insert(position);
  });
  for (const auto& [position, managerRemoved] : unmatched)
    ReconcileUnmatchedPosition(position.get(), managerRemoved, source);
}

void CRefreshChart::RemoveOrphan(XChPerson* person) {
  Log(evOrphanRemoved, {PersonKeyText(person)});
  Delete(person);
}

void CRefreshChart::AddOrphan(XChPerson* sourcePerson) {
  XPtr<XChPerson> person;
  if (!m_scenario || m_scenario->CreatePerson(&person) < 0 || !person) return;
  RefreshOrphanFields(person.get(), sourcePerson, false);
  Log(evOrphanAdded, {PersonKeyText(person.get())});
}

void CRefreshChart::RefreshOrphans(CRefreshChart& source) {
  const std::vector<XPtr<XChPerson>> orphans(m_orphanKeys.objects);
  const bool removeAll = m_owner && m_owner->IsRemoveOrphans();
  for (const XPtr<XChPerson>& orphan : orphans) {
    CRPSingleton::instance().CheckAbort();
    if (!orphan->IsUnassigned(m_chart.get())) continue;
    XPtr<XChPerson> match;
    if (!removeAll && source.FindOrphan(orphan.get(), GetOrphanOccurrence(orphan.get()), m_keyFieldId, &match))
      RefreshOrphanFields(orphan.get(), match.get(), true);
    else
      RemoveOrphan(orphan.get());
  }
  if (!removeAll) AddSourceOrphans(source);
}

void CRefreshChart::AddSourceOrphans(CRefreshChart& source) {
  for (const XPtr<XChPerson>& orphan : std::vector<XPtr<XChPerson>>(source.m_orphanKeys.objects)) {
    if (GetObjectFlags(orphan.get()) & kMappedMark) continue;
    const LONG occurrence = source.GetOrphanOccurrence(orphan.get());
    if (FindLockedPerson(orphan.get(), occurrence, source.GetKeyFieldId()) ||
        FindOrphan(orphan.get(), occurrence, source.GetKeyFieldId(), nullptr))
      continue;
    AddOrphan(orphan.get());
  }
}

void CRefreshChart::RemoveThinSubCharts() {
  XPtr<XIterator> subCharts;
  XPtr<XChSubChart> main;
  m_chart->EnumSubCharts(&subCharts);
  m_chart->GetMainSubChart(&main);
  CXObjList thin;
  std::vector<XPtr<XChSubChart>> held;
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);) {
    XPtr<XChSubChart> subChart(dynamic_cast<XChSubChart*>(item.get()));
    if (!subChart || subChart.get() == main.get()) continue;
    TThinCount counted;
    subChart->ForEachBox(&CountThinSubChartBox, &counted, true, false);
    if (counted.count >= 2) continue;
    thin.AddTail(subChart.get());
    held.push_back(subChart);
  }
  if (thin.GetCount() != 0) Execute(XCommand(static_cast<vlx::XObj*>(&thin)));
  CRPSingleton::instance().CheckAbort();
}

}  // namespace Refresh
