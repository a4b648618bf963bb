// The position pass: every source box, managers first, brings its target box under the right
// manager with the source's values, or is added to the target when the target lacks it.
#include "VLZtxx/CCopyPropSelector.h"
#include "VLZtxx/ChartUtils.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "tools/common/NewBoxLook.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/refresh/RefreshChart.h"
#include "tools/refresh/RefreshEvents.h"
#include "tools/refresh/RefreshImpl.h"

namespace Refresh {

namespace {

using MergeCharts::kAssistantKind;
using MergeCharts::kCoManagerKind;
using MergeCharts::kGroupBoxKind;

struct TPositionWalk {
  CRefreshChart* target;
  CRefreshChart* source;
};

}  // namespace

XChPosition* CRefreshChart::MatchOf(XChPosition* sourcePosition, CRefreshChart& source) {
  return FindPosition(sourcePosition, source.GetPositionOccurrence(sourcePosition), source.GetKeyFieldId());
}

// The first member after the first of a group box that the target has stands for the group.
XChPosition* CRefreshChart::TargetManager(XChPosition* sourcePosition, CRefreshChart& source, bool& top) {
  XPtr<XChPosition> manager;
  top = sourcePosition->GetSuperior(&manager) < 0 || !manager;
  if (top) return nullptr;
  if (manager->GetKind() != kGroupBoxKind) return MatchOf(manager.get(), source);
  XPtr<XChPosition> parent;
  if (manager->GetParent(&parent) < 0 || !parent) return nullptr;
  const LONG count = parent->GetChildCount(nullptr);
  for (LONG i = 1; i < count; ++i) {
    XPtr<XChPosition> member;
    if (parent->GetChild(i, &member) < 0 || !member) continue;
    if (XChPosition* match = MatchOf(member.get(), source)) return match;
  }
  return nullptr;
}

void CRefreshChart::UpdatePositions(CRefreshChart& source) {
  TPositionWalk walk{this, &source};
  source.GetChart()->ForEachBox(
      [](XChPosition* position, void* context) {
        auto* w = static_cast<TPositionWalk*>(context);
        w->target->RefreshSourcePosition(position, *w->source);
      },
      &walk, true, true);
}

void CRefreshChart::RefreshSourcePosition(XChPosition* position, CRefreshChart& source) {
  CRPSingleton::instance().CheckAbort();
  CRPSingleton::instance().StepIt();
  // A reference box stands for a box the walk reaches itself.
  if (IsReferenceBox(position)) return;
  XChPosition* match = MatchOf(position, source);
  bool top = false;
  XChPosition* manager = TargetManager(position, source, top);
  XPtr<XChPosition> preferred(manager);
  XPtr<XChPosition> owner;
  if (manager && manager->GetKind() == kCoManagerKind && manager->GetCoManagerGroup(&owner) && owner) preferred = owner;
  if (!match) {
    if (manager || top) AddTargetPosition(position, manager, source);
    return;
  }
  MarkHandledPosition(match);
  if (!manager && !top) return;
  if (m_owner && m_owner->IsRefreshHier()) {
    XPtr<XChPosition> current;
    if (match->GetSuperior(&current) < 0) current = nullptr;
    XPtr<XChSubChart> led;
    XPtr<XChPosition> ledTop;
    if (current && IsReferenceBox(current.get()) && current->GetOpenedSubChart(&led, &ledTop) && ledTop) current = ledTop;
    const XPtr<XChPosition> root = ChartTopBox(m_chart.get());
    const XChPosition* want = preferred ? preferred.get() : root.get();
    if (current.get() != want) AssignPosition(match, preferred.get(), true);
  }
  RefreshPositionFields(match, position, false, true);
  RefreshPositionProperties(match, position, true);
}

XPtr<XChPosition> CRefreshChart::PlaceBelow(XChPosition* box) {
  XPtr<XChSubChart> opened;
  XPtr<XChPosition> top, shown;
  if (box && !IsReferenceBox(box) && box->GetOpenedSubChart(&opened, &top) && top && top->GetChild(0, &shown) >= 0 && shown &&
      IsReferenceBox(shown.get()))
    return shown;
  return XPtr<XChPosition>(box);
}

void CRefreshChart::AssignPosition(XChPosition* position, XChPosition* manager, bool log) {
  const XPtr<XChPosition> under = manager ? PlaceBelow(manager) : ChartTopBox(m_chart.get());
  if (!under || !Execute(XCommand(kAttachCode, static_cast<vlx::XObj*>(under.get()), static_cast<vlx::XObj*>(position))))
    return;
  if (!log || !m_owner) return;
  const CString id = PositionKeyText(position);
  if (id.IsEmpty()) return;
  if (!manager) return m_owner->Log(evAssignedToRoot, {id});
  XPtr<XChPosition> named(manager);
  XPtr<XChPosition> parent, member;
  if (manager->GetKind() == kGroupBoxKind && manager->GetParent(&parent) >= 0 && parent &&
      parent->GetChild(1, &member) >= 0 && member)
    named = member;
  const CString managerId = PositionKeyText(named.get());
  if (!managerId.IsEmpty()) m_owner->Log(evAssigned, {id, managerId});
}

void CRefreshChart::AddTargetPosition(XChPosition* position, XChPosition* manager, CRefreshChart& source) {
  XPtr<XChPosition> host = manager ? PlaceBelow(manager) : ChartTopBox(m_chart.get());
  if (!host) return;
  XPtr<XChPosition> group;
  if (host->GetCoManagerGroup(&group) && group) host = group;
  const XPtr<XChPosition> look = NewBoxLook(host.get());
  XPtr<XChPosition> made;
  if (!host->Insert(position->GetKind() == kAssistantKind ? 3 : 2, &made) || !made) return;
  CCopyPropSelector selector;
  if (look && look.get() != made.get()) vlxutils::CopyPositionProperties(made.get(), look.get(), nullptr, &selector);
  GiveRecordPerson(made.get(), position, source);
  RefreshPositionFields(made.get(), position, true, false);
  RefreshPositionProperties(made.get(), position, false);
  XPtr<XChField> key;
  if (made->GetField(m_keyFieldId, &key) && key) {
    EnterPosition(made.get(), source.GetPositionOccurrence(position));
    if (m_owner) m_owner->Log(evPositionAdded, {PositionKeyText(made.get())});
  }
  MarkHandledPosition(made.get());
}

// The new box shows the target's unassigned person of its record, or a new person.
void CRefreshChart::GiveRecordPerson(XChPosition* made, XChPosition* position, CRefreshChart& source) {
  XPtr<XChOffice> office;
  if (!made->GetOffice(&office) || !office) return;
  XPtr<XChPerson> person;
  const XPtr<XChPerson> shown = MergeCharts::PersonShownIn(made);
  if (FindOrphanForPosition(position, source.GetPositionOccurrence(position), source.GetKeyFieldId(), &person, true)) {
    if (shown) Execute(XCommand(static_cast<vlx::XObj*>(shown.get())));
  } else if (!shown) {
    if (!m_scenario || m_scenario->CreatePerson(&person) < 0) return;
  }
  if (person) Execute(XCommand(kAssignCode, static_cast<vlx::XObj*>(person.get()), static_cast<vlx::XObj*>(office.get())));
}

}  // namespace Refresh
