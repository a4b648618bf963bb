#include "orgdata/edits/CTreeEdits.h"

#include <utility>

#include "objects/core/CAutoUpdate.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/NewChild.h"
#include "orgdata/edits/XChartBoxEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "orgdata/tree/CRecord.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

using Ops = CChartBoxOps;
constexpr DWORD kReportsNoCoBox = 0x4000;

CPosition* Original(CPosition* box) { return box ? box->FindCounterpart(nullptr) : nullptr; }
template <class Boxes>
CPosition* inChartOf(const Boxes& boxes, CPosition* of) {
  for (const auto& box : boxes)
    if (box->Chart() == of->Chart()) return box.get();
  return nullptr;
}
// The chart that holds the box does the per-chart work; a chart without box edits takes none.
XChartBoxEdits* EditsOf(CPosition* box) { return box ? XCast<XChartBoxEdits>(box->Chart()) : nullptr; }
CPosition* CreateIn(CPosition* parent, LONG id) {
  XChartBoxEdits* edits = EditsOf(parent);
  return edits ? edits->CreateBox(parent, id) : nullptr;
}
void SetStyle(CPosition* box, LONG style) { box->SetValueById(CPosition::kBranchStyleValue, &style, 0); }
CPosition* LastChild(CPosition* box) { return box->LastChildInOrder(); }

}  // namespace

CTreeEdits::CTreeEdits(CHierarchy& hierarchy) : m_hierarchy(hierarchy), m_factory(hierarchy.GetFactory()) {}

XPtr<CHierarchy> CTreeEdits::HierarchyOf(CPosition* box) {
  // Asked of the chart itself: the box would only hand on the chart's answer.
  XPtr<XChHierarchy> found;
  if (XChart* chart = box ? box->Chart() : nullptr) chart->GetHierarchy(&found);
  return XPtr<CHierarchy>(XCast<CHierarchy>(found.get()));
}

// All found before any chart changes, so that a move in one chart does not hide another's box.
CTreeEdits::Counterparts CTreeEdits::counterparts(CPosition* box) const {
  Counterparts out;
  if (!box) return out;
  m_hierarchy.ForEachChart([&](XChart* chart) {
    if (CPosition* found = box->FindCounterpart(chart)) out.Add(found);
  });
  return out;
}

void CTreeEdits::Counterparts::Add(CPosition* box) {
  if (m_count < kInline) {
    m_inline[m_count++] = box;
    return;
  }
  if (m_more.empty()) {
    m_more.reserve(kInline * 2);
    for (XPtr<CPosition>& held : m_inline) m_more.push_back(std::move(held));
  }
  m_more.emplace_back(box);
  ++m_count;
}

template <class Fn>
void CTreeEdits::inEveryChart(CPosition* box, CPosition** out, Fn make) {
  if (out) *out = nullptr;
  CPosition* own = Original(box);
  for (const auto& counterpart : counterparts(box)) {
    CPosition* made = make(counterpart.get());
    if (out && counterpart.get() == own) *out = made;
  }
}

LONG CTreeEdits::newRecord(LONG recordId) {
  if (recordId == -1) {
    XPtr<XChScenario> scenario;
    m_hierarchy.GetScenario(&scenario);
    recordId = scenario ? scenario->CreateOffice(nullptr) : -1;
    if (recordId == -1) return -1;
  }
  return NewChild<CRecord>(&m_hierarchy, kRecordClass, recordId) ? recordId : -1;
}

LONG CTreeEdits::newGroupId(LONG groupId) { return groupId == -1 ? m_factory->NextKey(kPositionClass) : groupId; }

// A box in the co-manager layout gets its co-manager group before its first subordinate.
void CTreeEdits::ensureCoManagerGroup(CPosition* target) {
  if (!target->HasCoManagerLayout() || Ops::CoManagerGroup(target)) return;
  const LONG id = m_factory->NextKey(kRecordClass);
  if (!NewChild<CRecord>(&m_hierarchy, kRecordClass, id)) return;
  inEveryChart(target, nullptr, [&](CPosition* at) { return CreateIn(at, id); });
}

LONG CTreeEdits::InsertPeer(CPosition** out, CPosition* anchor, bool before, LONG recordId) {
  if (out) *out = nullptr;
  const LONG id = newRecord(recordId);
  if (id == -1) return -1;
  inEveryChart(anchor, out, [&](CPosition* at) {
    XChartBoxEdits* edits = EditsOf(at);
    return edits ? edits->CreateSiblingBox(at, before, id) : nullptr;
  });
  return id;
}

LONG CTreeEdits::InsertSubordinate(CPosition** out, CPosition* box, LONG recordId) {
  if (out) *out = nullptr;
  CPosition* target = box;
  if (box->GetKind() == CPosition::kCoManager) target = Ops::CoManagerGroup(box->GetParentBox());
  if (!target) return -1;
  if (Ops::HasDepartments(target) || (target->StoredFlags() & CPosition::kCoBox)) {
    if (!Ops::HasDepartments(target)) CreateDepartmentGroup(nullptr, target, -1);
    target = LastChild(Original(target));
    if (!target) return -1;
  }
  ensureCoManagerGroup(target);
  const LONG id = newRecord(recordId);
  if (id == -1) return -1;
  inEveryChart(target, out, [&](CPosition* at) { return CreateIn(at, id); });
  return id;
}

LONG CTreeEdits::InsertAssistant(CPosition** out, CPosition* box, LONG recordId) {
  if (out) *out = nullptr;
  CPosition* target = box->GetKind() == CPosition::kCoManager ? Ops::CoManagerGroup(box->GetParentBox()) : box;
  if (!target) return -1;
  if (!Ops::AssistantsGroup(target)) CreateAssistantsGroup(nullptr, target, -1);
  const LONG id = newRecord(recordId);
  if (id == -1) return -1;
  inEveryChart(target, out, [&](CPosition* at) { return CreateIn(Ops::AssistantsGroup(at), id); });
  return id;
}

LONG CTreeEdits::InsertManager(CPosition** out, CPosition* box, LONG recordId) {
  if (out) *out = nullptr;
  if (!box->GetParentBox()) return -1;
  const LONG id = newRecord(recordId);
  if (id == -1) return -1;
  if (box->GetKind() == CPosition::kCoManager) {
    managerAboveCoManagers(out, box, id);
    return id;
  }
  inEveryChart(box, out, [&](CPosition* at) {
    XChartBoxEdits* edits = EditsOf(at);
    return edits ? edits->InsertBoxAbove(at, id) : nullptr;
  });
  return id;
}

// The co-managers' box leaves its layout, the new box takes its children and both go back into
// the co-manager layout, the new box as the one co-manager.
void CTreeEdits::managerAboveCoManagers(CPosition** out, CPosition* coManager, LONG id) {
  CPosition* parent = Original(coManager->GetParentBox());
  if (!parent) return;
  const XPtr<CPosition> keep(parent);
  SetBranchStyle(parent, 0, -1);
  CPosition* made = nullptr;
  inEveryChart(parent, &made, [&](CPosition* at) {
    XChartBoxEdits* edits = EditsOf(at);
    CPosition* box = edits ? edits->CreateBox(at, id) : nullptr;
    if (!box) return box;
    CPosition* assistants = Ops::AssistantsGroup(at);
    std::vector<XPtr<CPosition>> children;
    for (CPosition* child : at->ChildrenInOrder())
      if (child != assistants && child != box) children.emplace_back(child);
    for (const auto& child : children) edits->MoveBox(child.get(), box, true);
    return box;
  });
  if (!made) return;
  if (out) *out = made;
  SetBranchStyle(made, CPosition::kCoManagerStyle, -1);
  SetBranchStyle(parent, CPosition::kCoManagerStyle, -1);
}

LONG CTreeEdits::CreateAssistantsGroup(CPosition** out, CPosition* box, LONG groupId) {
  const LONG id = newGroupId(groupId);
  inEveryChart(box, out, [&](CPosition* at) { return Ops::MakeGroupNode(at, id, at->AssistantsStyle()); });
  return id;
}

LONG CTreeEdits::CreateDepartmentGroup(CPosition** out, CPosition* box, LONG groupId) {
  const LONG id = newGroupId(groupId);
  m_factory->RegisterKey(kPositionClass, id);
  if (!Ops::HasDepartments(box) && !Ops::Others(box).empty()) GroupDepartments(box, true, kNoStyleChange, newGroupId(-1));
  inEveryChart(box, out, [&](CPosition* at) { return CreateIn(at, id); });
  return id;
}

void CTreeEdits::Reorder(CPosition* box, LONG structuralId, CPosition* anchor) {
  const auto boxes = counterparts(box);
  const auto anchors = counterparts(anchor);
  for (const auto& at : boxes) Ops::Place(at.get(), structuralId, inChartOf(anchors, at.get()));
}

void CTreeEdits::SetBranchStyle(CPosition* box, LONG style, LONG recordId) {
  if (style == kNoStyleChange || !box) return;
  const LONG oldCode = box->BranchStyle(), newCode = style & 0x1F;
  const bool assistantsChange = (oldCode == CPosition::kAssistantsStyle) != (newCode == CPosition::kAssistantsStyle);
  const bool coManagerChange = (oldCode == CPosition::kCoManagerStyle) != (newCode == CPosition::kCoManagerStyle);
  if (assistantsChange) {
    if (oldCode == CPosition::kAssistantsStyle && newCode == CPosition::kCoManagerStyle) {
      SetBranchStyle(box, 0, -1);
      SetBranchStyle(box, style, recordId);
      return;
    }
    if (oldCode == CPosition::kCoManagerStyle) SetBranchStyle(box, 0, -1);
    for (const auto& at : counterparts(box)) SetStyle(at.get(), style);
  } else if (!coManagerChange) {
    SetStyle(box, style);
  } else if (Original(box)->BranchStyle() != CPosition::kCoManagerStyle) {
    enterCoManagerLayout(Original(box), style, recordId);
  } else if (Ops::CoManagerGroup(Original(box))) {
    leaveCoManagerLayout(Original(box), style, recordId);
  } else {
    for (const auto& at : counterparts(Original(box))) SetStyle(at.get(), style);
  }
}

void CTreeEdits::SetAssistantsStyle(CPosition* box, LONG style) {
  if (box) box->SetValueById(CPosition::kAssistantsStyleValue, &style, 0);
}

// The children keep their own subordinates in department groups; the new group is shared.
void CTreeEdits::enterCoManagerLayout(CPosition* box, LONG style, LONG recordId) {
  for (CPosition* child : Ops::Others(box)) GroupDepartments(child, true, kNoStyleChange, -1);
  const LONG id = recordId == -1 ? m_factory->NextKey(kRecordClass) : recordId;
  if (!NewChild<CRecord>(&m_hierarchy, kRecordClass, id)) return;
  for (const auto& at : counterparts(box))
    if (XChartBoxEdits* edits = EditsOf(at.get())) edits->SetSharedSubordinates(at.get(), id, style);
  dissolveIfLone(Ops::CoManagerGroup(box));
}

// The shared subordinates go to the co-manager of the record id, else to the first one.
void CTreeEdits::leaveCoManagerLayout(CPosition* box, LONG style, LONG recordId) {
  const auto coManagers = Ops::Others(box);
  LONG keeper = coManagers.empty() ? -1 : coManagers.front()->GetId();
  for (CPosition* coManager : coManagers)
    if (recordId != -1 && coManager->GetId() == recordId) keeper = recordId;
  for (const auto& at : counterparts(box))
    if (XChartBoxEdits* edits = EditsOf(at.get())) edits->SetSharedSubordinates(at.get(), keeper, style);
}

void CTreeEdits::GroupDepartments(CPosition* box, bool gather, LONG style, LONG groupId) {
  CPosition* top = Original(box);
  if (!top) return;
  if (!gather) {
    if (!Ops::HasDepartments(top)) return;
    const auto others = Ops::Others(top);
    if (others.size() > 1 && style == kNoStyleChange) style = others.front()->BranchStyleWord();
    for (const auto& at : counterparts(top))
      if (XChartBoxEdits* edits = EditsOf(at.get())) edits->SetGroupingLevel(at.get(), groupId, false);
    SetBranchStyle(top, style, -1);
    return;
  }
  if (Ops::HasDepartments(top) || Ops::Others(top).empty()) {
    if (Ops::CoManagerGroup(top)) SetBranchStyle(top, 0, -1);
    return;
  }
  const LONG id = newGroupId(groupId);
  for (const auto& at : counterparts(top))
    if (XChartBoxEdits* edits = EditsOf(at.get())) edits->SetGroupingLevel(at.get(), id, true);
  if (CPosition* group = LastChild(top)) SetBranchStyle(group, style, -1);
}

void CTreeEdits::SetCoBox(CPosition* box, bool on) {
  CAutoUpdate update(static_cast<XChPosition*>(box));
  if (on) {
    for (const auto& at : counterparts(box)) {
      XPtr<XChSubChart> subChart;
      if (at->FindOpenedSubChart(&subChart, nullptr) && subChart) m_factory->Delete(subChart->QueryData());
    }
    if (!Ops::HasDepartments(box) && !Ops::Others(box).empty()) GroupDepartments(box, true, kNoStyleChange, newGroupId(-1));
  }
  for (const auto& at : counterparts(box)) {
    const DWORD word = (at->GetFlags(0) & CPosition::kBoxFlags & ~CPosition::kCoBox) | (on ? CPosition::kCoBox : 0);
    at->SetValueById(CPosition::kWholeFlagsValue, &word, 0);
  }
  if (!on) dissolveIfLone(box);
}

CPosition* CTreeEdits::departmentHolder(CPosition* box) const {
  CPosition* parent = box ? box->GetParentBox() : nullptr;
  if (!parent || parent->GetKind() != CPosition::kGroupNode) return nullptr;
  CPosition* holder = Original(parent->GetParentBox());
  return holder && Ops::HasDepartments(holder) ? holder : nullptr;
}

// Department groups are dissolved once they would hold a single box, unless that box keeps
// them (0x4000) or the holder is a co-box.
void CTreeEdits::dissolveIfLone(CPosition* holder) {
  if (!holder || !Ops::HasDepartments(holder) || Ops::Others(holder).size() >= 2) return;
  CPosition* last = LastChild(holder);
  if ((last && (last->GetFlags(0) & kReportsNoCoBox)) || (holder->StoredFlags() & CPosition::kCoBox)) return;
  GroupDepartments(holder, false, kNoStyleChange, -1);
}

void CTreeEdits::DeleteBox(CPosition* box) {
  CPosition* holder = departmentHolder(Original(box));
  const XPtr<CPosition> keep(holder);
  for (const auto& at : counterparts(box))
    if (XChartBoxEdits* edits = EditsOf(at.get())) edits->DeleteBox(at.get());
  dissolveIfLone(holder);
}

bool CTreeEdits::MoveUnder(CPosition* box, CPosition* parent) {
  CPosition* original = Original(box);
  if (!original || !parent || Ops::IsWithin(Original(parent), original)) return false;
  if (parent->IsReal() && (parent->StoredFlags() & CPosition::kCoBox)) {
    CreateDepartmentGroup(nullptr, parent, -1);
    parent = LastChild(parent);
    if (!parent) return false;
  }
  CPosition* holder = departmentHolder(original);
  const XPtr<CPosition> keep(holder);
  ensureCoManagerGroup(parent);
  const auto parents = counterparts(parent);
  for (const auto& at : counterparts(box)) {
    const XPtr<CPosition> former(at->GetParentBox());
    Ops::MoveUnder(at.get(), inChartOf(parents, at.get()));
    XPtr<XChSubChart> subChart;
    XChart* chart = former ? former->Chart() : nullptr;
    if (chart && (former->StoredFlags() & CPosition::kOpensSubChart) && former->ChildrenInOrder().empty() &&
        chart->GetSubChart2(former->GetId(), &subChart) && subChart)
      m_factory->Delete(subChart->QueryData());
  }
  dissolveIfLone(holder);
  return true;
}

bool CTreeEdits::MoveBox(CPosition* box, CPosition* target, LONG placement) {
  if (!box || !target || box == target) return false;
  CPosition* parent = box->GetParentBox();
  CPosition* targetParent = target->GetParentBox();
  const bool targetIsCoManager = target->GetKind() == CPosition::kCoManager;
  CPosition* q = targetIsCoManager ? Ops::CoManagerGroup(targetParent) : target;
  if (!parent || !q) return false;
  const LONG structuralId = placement == kAfter ? CPosition::kPlaceAfterValue : CPosition::kPlaceBeforeValue;
  const bool beside = placement == kAfter || placement == kBefore;
  if (beside && !targetParent) return false;
  if (targetIsCoManager && box->GetKind() == CPosition::kCoManager && Ops::CoManagerGroup(parent) == q) {
    if (beside) {
      Ops::Place(box, structuralId, target);
      return true;
    }
    if (placement != kUnder) return false;
    return MoveUnder(box, Ops::HasDepartments(q) ? LastChild(q) : q);
  }
  // Never into the box's own subtree (nor its parent's, when the box is the last co-manager).
  CPosition* subtree = box;
  if (box->GetKind() == CPosition::kCoManager && Ops::Others(parent).size() == 1) subtree = parent;
  if (Ops::IsWithin(q, box) || Ops::IsWithin(q, Original(box)) || (targetParent && Ops::IsWithin(targetParent, subtree))) return false;
  if (placement != kUnder && !beside) return false;
  if (box->GetKind() == CPosition::kCoManager && subtree == parent) SetBranchStyle(parent, 0, -1);
  if (placement == kUnder) {
    if (box->GetKind() == CPosition::kAssistant) {
      if (!Ops::AssistantsGroup(q)) CreateAssistantsGroup(nullptr, q, -1);
      return MoveUnder(box, Ops::AssistantsGroup(q));
    }
    return MoveUnder(box, Ops::HasDepartments(q) ? LastChild(q) : q);
  }
  if (!MoveUnder(box, targetParent)) return false;
  Ops::Place(box, structuralId, target);
  return true;
}

bool CTreeEdits::MoveChildren(CPosition* box, CPosition* target, LONG placement) {
  CPosition* source = Original(box);
  if (!source || !target) return false;
  CPosition* x = target->GetKind() == CPosition::kCoManager ? Ops::CoManagerGroup(target->GetParentBox()) : target;
  if (!x) return false;
  const bool beside = placement == kAfter || placement == kBefore;
  if (Ops::IsWithin(x, source) && (x != source || !beside)) return false;
  if (placement == kUnder) {
    while (CPosition* assistants = Ops::AssistantsGroup(source)) {
      CPosition* into = Ops::AssistantsGroup(x);
      const auto first = assistants->ChildrenInOrder();
      if (first.empty() || !MoveUnder(into ? first.front() : assistants, into ? into : x)) break;
    }
    if (!Ops::HasDepartments(source)) GroupDepartments(source, true, kNoStyleChange, -1);
    if (!Ops::HasDepartments(x)) GroupDepartments(x, true, kNoStyleChange, -1);
    for (auto others = Ops::Others(source); !others.empty(); others = Ops::Others(source))
      if (!MoveUnder(others.front(), x)) break;
    if (Ops::Others(x).size() < 2) GroupDepartments(x, false, kNoStyleChange, -1);
    return true;
  }
  if (!beside) return false;
  if (Ops::HasDepartments(source)) GroupDepartments(source, false, 0, -1);
  else if (source->HasCoManagerLayout()) SetBranchStyle(source, 0, -1);
  while (CPosition* assistants = Ops::AssistantsGroup(source)) {
    const auto assistantsInOrder = assistants->ChildrenInOrder();
    CPosition* last = assistantsInOrder.empty() ? nullptr : assistantsInOrder.back();
    if (!last || !MoveUnder(last, source)) break;
    Reorder(last, CPosition::kPlaceAfterValue, nullptr);
  }
  for (auto others = Ops::Others(source); !others.empty(); others = Ops::Others(source))
    if (!MoveBox(placement == kAfter ? others.back() : others.front(), target, placement)) break;
  return true;
}

}  // namespace vlx
