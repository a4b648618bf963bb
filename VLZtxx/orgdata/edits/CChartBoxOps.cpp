#include "orgdata/edits/CChartBoxOps.h"

#include "objects/core/XPlacePair.h"
#include "orgdata/NewChild.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

XDataUnknown* Data(CPosition* box) { return static_cast<XDataUnknown*>(box); }

}  // namespace

CPosition* CChartBoxOps::MakeChild(CPosition* parent, LONG id) {
  if (!parent) return nullptr;
  return NewChild<CPosition>(parent, kPositionClass, id);
}

CPosition* CChartBoxOps::MakeGroupNode(CPosition* parent, LONG id, LONG style) {
  if (!parent) return nullptr;
  XPtr<CPosition> made(new CPosition(parent, id));
  made->SetValueById(CPosition::kBranchStyleValue, &style, 0);
  made->SetValueById(CPosition::kAssistantsStyleValue, &style, 0);
  return XCast<CPosition>(parent->GetFactory()->Create(Data(parent), kPositionClass, id, Data(made.get())));
}

CPosition* CChartBoxOps::MakePeer(CPosition* anchor, bool before, LONG id) {
  CPosition* made = MakeChild(anchor ? anchor->GetParentBox() : nullptr, id);
  if (made) Place(made, before ? CPosition::kPlaceBeforeValue : CPosition::kPlaceAfterValue, anchor);
  return made;
}

CPosition* CChartBoxOps::InsertAbove(CPosition* box, LONG id) {
  CPosition* made = MakePeer(box, true, id);
  if (made) MoveUnder(box, made);
  return made;
}

void CChartBoxOps::Place(CPosition* box, LONG structuralId, CPosition* anchor) {
  CPosition* parent = box ? box->GetParentBox() : nullptr;
  if (!parent) return;
  const XPlacePair pair{Data(box), anchor ? Data(anchor) : nullptr};
  parent->SetValueById(structuralId, &pair, kPositionClass);
}

bool CChartBoxOps::MoveUnder(CPosition* box, CPosition* parent) {
  CPosition* former = box ? box->GetParentBox() : nullptr;
  if (!former || !parent || IsWithin(parent, box)) return false;
  if (former == parent) return true;
  const XPtr<CPosition> keep(former);
  box->SetValueById(CPosition::kParentValue, Data(parent), 0);
  dropIfEmptyGroup(former);
  return true;
}

void CChartBoxOps::Delete(CPosition* box) {
  CPosition* parent = box ? box->GetParentBox() : nullptr;
  if (!box) return;
  const XPtr<CPosition> keep(parent);
  box->GetFactory()->Delete(Data(box));
  if (parent) dropIfEmptyGroup(parent);
}

void CChartBoxOps::dropIfEmptyGroup(CPosition* box) {
  if (box->GetKind() == CPosition::kGroupNode && !box->FindChildInOrder([](CPosition*) { return true; }) && box->GetParentBox())
    Delete(box);
}

CPosition* CChartBoxOps::AssistantsGroup(CPosition* box) {
  CPosition* first = box->FindChildInOrder([](CPosition*) { return true; });
  return first && first->GetKind() == CPosition::kGroupNode && first->BranchStyle() == CPosition::kAssistantsStyle ? first : nullptr;
}

// A box files its co-manager group ahead of its other children, after its assistants group at
// most: no need to look further than the first two.
CPosition* CChartBoxOps::CoManagerGroup(CPosition* box) {
  if (!box) return nullptr;
  int looked = 0;
  CPosition* found = box->FindChildInOrder([&](CPosition* child) { return child->GetKind() == CPosition::kCoManagerGroup || ++looked > 2; });
  return found && found->GetKind() == CPosition::kCoManagerGroup ? found : nullptr;
}

template <class Test>
CPosition* CChartBoxOps::findOther(CPosition* box, Test test) {
  CPosition* assistants = AssistantsGroup(box);
  return box->FindChildInOrder([&](CPosition* child) {
    return child != assistants && child->GetKind() != CPosition::kCoManagerGroup && test(child);
  });
}

std::vector<CPosition*> CChartBoxOps::Others(CPosition* box) {
  std::vector<CPosition*> out;
  findOther(box, [&](CPosition* child) {
    out.push_back(child);
    return false;
  });
  return out;
}

std::vector<CPosition*> CChartBoxOps::Departments(CPosition* box) {
  std::vector<CPosition*> out;
  findOther(box, [&](CPosition* child) {
    if (IsDepartment(child)) out.push_back(child);
    return false;
  });
  return out;
}

// A box marks itself when it files a department group and clears the mark only once nothing but
// its assistants group is left: an unmarked box has no department to look for.
bool CChartBoxOps::HasDepartments(CPosition* box) {
  return (box->StoredFlags() & CPosition::kHasDepartments) && findOther(box, IsDepartment) != nullptr;
}

bool CChartBoxOps::IsDepartment(CPosition* child) { return child->GetKind() == CPosition::kGroupNode; }

bool CChartBoxOps::IsWithin(CPosition* box, CPosition* top) {
  for (CPosition* at = box; at; at = at->GetParentBox())
    if (at == top) return true;
  return false;
}

}  // namespace vlx
