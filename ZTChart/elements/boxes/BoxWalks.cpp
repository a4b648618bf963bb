// Walks and searches over the box tree. Each keeps its own stack of pending nodes, so that a
// tree as deep as the chart never descends on the call stack.
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"

namespace {

const CZTBoxList* innerBoxesOf(CZTGroupBox* node, int flags) {
  if (!(flags & kWalkInnerBoxes)) return nullptr;
  auto* box = node->AsBox();
  return box && !box->GetMRBChildList().IsEmpty() ? &box->GetMRBChildList() : nullptr;
}

bool isTested(CZTGroupBox* node, int flags) { return (flags & kWalkHidden) || !node->IsHiddenBox(); }

bool isDescended(CZTGroupBox* node, int flags) { return (flags & kWalkCollapsed) || !node->IsCollapsed(); }

// Keeps the boxes; group boxes are walked through.
void collectBox(CZTGroupBox* node, void* into) {
  if (auto* box = node->AsBox()) static_cast<CZTBoxList*>(into)->AddTail(box);
}

}  // namespace

void CZTGroupBox::ForEachBox(ZTBoxFunc callback, int flags, void* context) {
  if (!callback) return;
  std::vector<CZTGroupBox*> pending{this};
  std::vector<CZTGroupBox*> next;  // kept from node to node, so that a walk allocates once
  while (!pending.empty()) {
    CZTGroupBox* node = pending.back();
    pending.pop_back();
    if (isTested(node, flags)) callback(node, context);
    // Pushed last first: the inner boxes come right after their box, then the children, with a
    // co-box held back behind its co-managers and their branches.
    next.clear();
    if (const CZTBoxList* inner = innerBoxesOf(node, flags)) next.assign(inner->begin(), inner->end());
    if (isDescended(node, flags)) {
      CZTGroupBox* coBox = nullptr;
      for (CZTGroupBox* child : node->m_children) {
        if (child->GetPositionKind() == kCoBox && !coBox) coBox = child;
        else next.push_back(child);
      }
      if (coBox) next.push_back(coBox);
    }
    pending.insert(pending.end(), next.rbegin(), next.rend());
  }
}

namespace {

// One search, from the head or from the tail of each list.
CZTGroupBox* findFirst(CZTGroupBox* start, ZTBoxTest test, int flags, void* context, bool fromTail,
                       ZTBoxTest skip = nullptr) {
  if (!test) return nullptr;
  struct Pending {
    CZTGroupBox* node;
    bool innerDone;
  };
  std::vector<Pending> pending{{start, false}};
  // The end searched first is pushed last.
  const auto pushAll = [&](const auto& list) {
    const auto push = [&](auto from, auto to) {
      for (; from != to; ++from) pending.push_back({*from, false});
    };
    if (fromTail) push(list.begin(), list.end());
    else push(list.rbegin(), list.rend());
  };
  while (!pending.empty()) {
    Pending current = pending.back();
    pending.pop_back();
    CZTGroupBox* node = current.node;
    if (skip && !current.innerDone && skip(node, context)) continue;
    if (!current.innerDone) {
      // The inner boxes of a multi-record box are searched before the box itself.
      if (const CZTBoxList* inner = innerBoxesOf(node, flags)) {
        pending.push_back({node, true});
        pushAll(*inner);
        continue;
      }
    }
    if (isTested(node, flags) && test(node, context)) return node;
    if (isDescended(node, flags)) pushAll(node->GetChildList());
  }
  return nullptr;
}

}  // namespace

CZTGroupBox* CZTGroupBox::FindFirstOf(ZTBoxTest test, int flags, void* context, ZTBoxTest skip) {
  return findFirst(this, test, flags, context, false, skip);
}

CZTGroupBox* CZTGroupBox::FindFirstOfRight(ZTBoxTest test, int flags, void* context, ZTBoxTest skip) {
  return findFirst(this, test, flags, context, true, skip);
}

void CZTGroupBox::GetBranchBoxes(CZTBoxList& list, int flags) {
  list.SetOwner(false);
  if (GetPositionKind() != kCoManager || !m_pParent) {
    ForEachBox(collectBox, flags, &list);
    return;
  }
  for (CZTGroupBox* sibling : m_pParent->m_children)
    if (dynamic_cast<CZTBox*>(sibling)) sibling->ForEachBox(collectBox, flags, &list);
}

void CZTGroupBox::GetChildBranchBoxes(CZTBoxList& list, int flags) {
  CZTGroupBox* owner = this;
  if (GetPositionKind() == kCoManager) {
    owner = nullptr;
    if (m_pParent)
      for (CZTGroupBox* sibling : m_pParent->m_children)
        if (sibling->GetPositionKind() == kCoBox) {
          owner = sibling;
          break;
        }
    if (!owner) return;
  }
  list.SetOwner(false);
  for (CZTGroupBox* child : owner->m_children) child->ForEachBox(collectBox, flags, &list);
}
