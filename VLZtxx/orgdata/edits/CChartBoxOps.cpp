#include "orgdata/edits/CChartBoxOps.h"

#include "objects/core/XPlacePair.h"

namespace vlx {

namespace {

XDataUnknown* Data(CPosition* box) { return static_cast<XDataUnknown*>(box); }

}  // namespace

CPosition* CChartBoxOps::MakeChild(CPosition* parent, LONG id) {
  if (!parent) return nullptr;
  return dynamic_cast<CPosition*>(parent->GetFactory()->Create(Data(parent), kPositionClass, id, nullptr));
}

CPosition* CChartBoxOps::MakeGroupNode(CPosition* parent, LONG id, LONG style) {
  if (!parent) return nullptr;
  XPtr<CPosition> made(new CPosition(parent, id));
  made->SetValueById(CPosition::kBranchStyleValue, &style, 0);
  made->SetValueById(CPosition::kAssistantsStyleValue, &style, 0);
  return dynamic_cast<CPosition*>(parent->GetFactory()->Create(Data(parent), kPositionClass, id, Data(made.get())));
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
  if (box->GetKind() == CPosition::kGroupNode && box->ChildrenInOrder().empty() && box->GetParentBox())
    Delete(box);
}

CPosition* CChartBoxOps::AssistantsGroup(CPosition* box) {
  const auto children = box->ChildrenInOrder();
  CPosition* first = children.empty() ? nullptr : children.front();
  return first && first->GetKind() == CPosition::kGroupNode && first->BranchStyle() == CPosition::kAssistantsStyle ? first : nullptr;
}

CPosition* CChartBoxOps::CoManagerGroup(CPosition* box) {
  if (!box) return nullptr;
  for (CPosition* child : box->ChildrenInOrder())
    if (child->GetKind() == CPosition::kCoManagerGroup) return child;
  return nullptr;
}

std::vector<CPosition*> CChartBoxOps::Others(CPosition* box) {
  std::vector<CPosition*> out;
  CPosition* assistants = AssistantsGroup(box);
  for (CPosition* child : box->ChildrenInOrder())
    if (child != assistants && child->GetKind() != CPosition::kCoManagerGroup) out.push_back(child);
  return out;
}

std::vector<CPosition*> CChartBoxOps::Departments(CPosition* box) {
  std::vector<CPosition*> out;
  for (CPosition* child : Others(box))
    if (child->GetKind() == CPosition::kGroupNode) out.push_back(child);
  return out;
}

bool CChartBoxOps::IsWithin(CPosition* box, CPosition* top) {
  for (CPosition* at = box; at; at = at->GetParentBox())
    if (at == top) return true;
  return false;
}

}  // namespace vlx
