// The chart's box restructuring: moves that keep the twins of co-managers, and the shared node of
// a co-manager layout and the grouping level of a box put in or taken out. Boxes pass through
// the chart's parking root (the unassigned sub-chart's top box), which ends empty again.
#include <vector>

#include "charts/chart/CChart.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CChartBoxOps.h"

namespace vlx {

namespace {

using Ops = CChartBoxOps;
constexpr LONG kReferredValue = 186;
constexpr LONG kParkedAssistantsStyle = 21;

XDataUnknown* Data(CDataUnknown* object) { return static_cast<XDataUnknown*>(object); }
void SetLong(CPosition* box, LONG valueId, LONG value) { box->SetValueById(valueId, &value, 0); }
void SetStyle(CPosition* box, LONG style) { SetLong(box, CPosition::kBranchStyleValue, style); }
LONG ReferredId(CPosition* box) {
  CDataUnknown* referred = box->Format(CPosition::kSpacing);
  return referred ? referred->GetKey() : -1;
}

// What a shared node hands on to the child that takes its place.
struct SharedValues {
  LONG value84, style, referred;
  std::pair<double, double> pair;
};

}  // namespace

CPosition* CChart::parkingRoot() const { return m_unassigned ? rootOf(m_unassigned.get()) : nullptr; }

CPosition* CChart::makeBox(CPosition* parent, LONG id, bool twin) {
  if (!parent || !m_pFactory) return nullptr;
  XPtr<CPosition> made(new CPosition(parent, id));
  if (twin) SetLong(made.get(), CPosition::kFlagsValue, static_cast<LONG>(CPosition::kClone));
  return dynamic_cast<CPosition*>(m_pFactory->Create(Data(parent), kPositionClass, id, Data(made.get())));
}

bool CChart::owns(CPosition* box) const { return box && box->Chart() == static_cast<const XChart*>(this); }

// A box under a parent whose node has a twin gets a twin of its own beside that twin.
void CChart::twinUnder(CPosition* twinOf, LONG id) {
  if (twinOf && twinOf->LinkBox()) makeBox(twinOf->LinkBox()->GetParentBox(), id, true);
}

CPosition* CChart::CreateBox(CPosition* parent, LONG id) {
  if (!owns(parent)) return nullptr;
  CPosition* made = Ops::MakeChild(parent, id);
  if (made) twinUnder(Ops::CoManagerGroup(parent), id);
  return made;
}

CPosition* CChart::CreateSiblingBox(CPosition* neighbour, bool before, LONG id) {
  if (!owns(neighbour) || !neighbour->GetParentBox()) return nullptr;
  CPosition* made = Ops::MakePeer(neighbour, before, id);
  if (made && neighbour->GetKind() == CPosition::kCoManager) twinUnder(neighbour, id);
  return made;
}

CPosition* CChart::InsertBoxAbove(CPosition* box, LONG id) {
  CPosition* parent = owns(box) ? box->GetParentBox() : nullptr;
  if (!parent || box->GetKind() == CPosition::kCoManager) return nullptr;
  LONG referred = ReferredId(parent);
  if (referred == -1 && parent->GetParentBox()) referred = ReferredId(parent->GetParentBox());
  const LONG style = parent->BranchStyleWord();
  CPosition* made = Ops::InsertAbove(box, id);
  if (!made) return nullptr;
  SetStyle(made, style);
  SetLong(made, kReferredValue, referred);
  return made;
}

void CChart::DeleteBox(CPosition* box) {
  if (!owns(box) || !box->GetParentBox()) return;
  const XPtr<CPosition> keep(box);
  if (opensSubChart(box)) deleteThroughProject(subChartOfBox(box));
  else if (box->LinkBox()) deleteBox(box->LinkBox());
  Ops::Delete(box);
}

void CChart::deleteBox(CPosition* box) {
  if (box && m_pFactory) m_pFactory->Delete(Data(box));
}

// From the front, the leading node included; stops when a child will not leave.
void CChart::moveAllChildren(CPosition* from, CPosition* to) {
  if (!from || !to) return;
  for (auto children = from->ChildrenInOrder(); !children.empty(); children = from->ChildrenInOrder()) {
    CPosition* first = children.front();
    MoveBox(first, to, true);
    if (first->GetParentBox() == from) return;
  }
}

void CChart::MoveBox(CPosition* box, CPosition* parent, bool dropEmptiedGroup) {
  CPosition* former = box ? box->GetParentBox() : nullptr;
  if (!former || !parent || former == parent || Ops::IsWithin(parent, box)) return;
  const bool coManager = box->GetKind() == CPosition::kCoManager;
  if (coManager && !Ops::CoManagerGroup(parent)) return;
  const XPtr<CPosition> keep(former);
  if (coManager && box->LinkBox()) deleteBox(box->LinkBox());
  box->SetValueById(CPosition::kParentValue, Data(parent), 0);
  if (coManager && !box->LinkBox()) {
    CPosition* shared = Ops::CoManagerGroup(parent);
    if (shared->StoredFlags() & CPosition::kOpensSubChart) twinUnder(shared, box->GetKey());
  }
  if (dropEmptiedGroup && former->GetKind() == CPosition::kGroupNode && former->ChildrenInOrder().empty()) deleteBox(former);
}

void CChart::SetSharedSubordinates(CPosition* box, LONG id, LONG branchStyle) {
  CPosition* parking = parkingRoot();
  if (!box || !parking) return;
  CPosition* shared = Ops::CoManagerGroup(box);
  if (shared && !leaveSharedLayout(box, shared, id)) return;
  if (!shared) enterSharedLayout(box, id);
  SetStyle(box, branchStyle);
}

bool CChart::leaveSharedLayout(CPosition* box, CPosition* shared, LONG id) {
  if (shared->ChildrenInOrder().empty()) {
    deleteBox(shared);
    return true;
  }
  CPosition* leading = Ops::AssistantsGroup(box);
  CPosition* heir = nullptr;
  for (CPosition* child : box->ChildrenInOrder())
    if (child != leading && child != shared && child->GetKey() == id) {
      heir = child;
      break;
    }
  if (!heir) return false;  // the shared subordinates would be left without a box to hold them
  const SharedValues kept{shared->AssistantsStyle(), shared->BranchStyleWord(), ReferredId(shared), shared->BranchPair()};
  XPtr<CDataUnknown> subChart(subChartOfBox(shared));
  if (!(shared->StoredFlags() & CPosition::kOpensSubChart)) subChart = nullptr;
  if (subChart) subChart->SetValueById(kPassOn, Data(shared), 1);
  CPosition* parking = parkingRoot();
  SetLong(parking, CPosition::kAssistantsStyleValue, kept.value84);
  SetStyle(parking, kept.style);
  const XPtr<CPosition> holdShared(shared);
  moveAllChildren(shared, parking);
  deleteBox(shared);
  const double pair[2] = {kept.pair.first, kept.pair.second};
  heir->SetValueById(CPosition::kBranchPairValue, pair, 2);
  SetLong(heir, CPosition::kAssistantsStyleValue, kept.value84);
  SetStyle(heir, kept.style);
  SetLong(heir, kReferredValue, kept.referred);
  moveAllChildren(parking, heir);
  SetLong(parking, CPosition::kAssistantsStyleValue, kParkedAssistantsStyle);
  SetStyle(parking, 0);
  if (subChart) subChart->SetValueById(kPassOn, Data(heir), 0);
  return true;
}

void CChart::enterSharedLayout(CPosition* box, LONG id) {
  CPosition* parking = parkingRoot();
  CPosition* leading = Ops::AssistantsGroup(box);
  LONG referred = -1;
  std::vector<XPtr<CPosition>> others;
  for (CPosition* child : box->ChildrenInOrder())
    if (child != leading) others.emplace_back(child);
  for (const XPtr<CPosition>& other : others) {
    if (other->StoredFlags() & CPosition::kOpensSubChart) deleteThroughProject(subChartOfBox(other.get()));
    for (CPosition* node = Ops::AssistantsGroup(other.get()); node; node = Ops::AssistantsGroup(other.get())) {
      CPosition* parkedLeading = Ops::AssistantsGroup(parking);
      const auto members = node->ChildrenInOrder();
      if (!parkedLeading) MoveBox(node, parking, true);
      else if (!members.empty()) MoveBox(members.front(), parkedLeading, true);
      if (Ops::AssistantsGroup(other.get()) == node && node->ChildrenInOrder().size() == members.size()) break;
    }
    moveAllChildren(other.get(), parking);
    if (referred == -1) referred = ReferredId(other.get());
  }
  CPosition* shared = makeBox(box, id, false);
  if (!shared) return;
  if (referred != -1) SetLong(shared, kReferredValue, referred);
  moveAllChildren(parking, shared);
}

void CChart::SetGroupingLevel(CPosition* box, LONG id, bool insert) {
  CPosition* parking = parkingRoot();
  if (!box || !parking) return;
  CPosition* leading = Ops::AssistantsGroup(box);
  std::vector<XPtr<CPosition>> others;
  for (CPosition* child : box->ChildrenInOrder())
    if (child != leading) others.emplace_back(child);
  if (insert) {
    SetStyle(parking, box->BranchStyleWord());
    for (const XPtr<CPosition>& other : others) MoveBox(other.get(), parking, true);
    XPtr<CPosition> made(new CPosition(box, id));
    SetLong(made.get(), CPosition::kAssistantsStyleValue, made->BranchStyleWord());
    auto* level = dynamic_cast<CPosition*>(m_pFactory ? m_pFactory->Create(Data(box), kPositionClass, id, Data(made.get())) : nullptr);
    if (level) {
      SetStyle(level, box->BranchStyleWord());
      moveAllChildren(parking, level);
    } else {
      moveAllChildren(parking, box);  // nothing is lost when the level cannot be made
    }
    SetStyle(parking, 0);
    return;
  }
  if (others.empty()) return;
  const LONG kept = others.front()->BranchStyleWord();
  if (others.size() == 1) SetStyle(parking, kept);
  for (const XPtr<CPosition>& other : others) moveAllChildren(other.get(), parking);
  SetStyle(box, kept);
  moveAllChildren(parking, box);
  SetStyle(parking, 0);
}

}  // namespace vlx
