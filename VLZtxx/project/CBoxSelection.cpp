#include "project/CBoxSelection.h"

#include <algorithm>

#include "orgdata/boxes/BoxWalk.h"
#include "vlx/XBoxTreeEdits.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {

constexpr LONG kRefused = -4;
constexpr LONG kGroupKind = 6;
constexpr DWORD kStandsIn = 0x4;
constexpr DWORD kOwnerBox = 0x1;

bool isMovable(XChPosition* box) {
  const LONG kind = box->GetKind();
  return kind >= 2 && kind <= 4;
}

bool isOwnerBox(XChPosition* box) { return (box->GetFlags(0) & kOwnerBox) != 0; }

std::vector<XPtr<XChPosition>> childrenOf(XChPosition* box) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> all;
  box->EnumChildrenAll(&all);
  XPtr<XObj> item;
  if (all)
    for (all->Restart(); all->GetNext(&item);)
      if (auto* child = dynamic_cast<XChPosition*>(item.get())) children.emplace_back(child);
  return children;
}

// Visits the boxes below the top: `visit` answers whether to go below the box it is given (kBelow),
// not (kSkip), or to stop the walk (kStop); the walk answers false when it was stopped.
enum EStep { kBelow, kSkip, kStop };
template <class Visit>
bool WalkBelow(XChPosition* top, Visit visit) {
  return WalkPreorder(XPtr<XChPosition>(top), [&](const XPtr<XChPosition>& box, std::vector<XPtr<XChPosition>>& below) {
    const EStep step = box.get() == top ? kBelow : visit(box.get());
    if (step == kBelow) below = childrenOf(box);
    return step != kStop;
  });
}

}  // namespace

CBoxSelection::CBoxSelection(XBoxTreeEdits& edits, XChPosition* root, bool eachBox)
    : m_edits(edits), m_root(root), m_eachBox(eachBox) {}

void CBoxSelection::Add(XChPosition* box, bool check) {
  if (check) {
    XPtr<XChPosition> owner;
    m_edits.GetOwnerBox(box, &owner);
    if (!isMovable(box) || (box->GetFlags(0) & kStandsIn) || owner != m_root) {
      m_status = kRefused;
      return;
    }
    if (std::find(m_added.begin(), m_added.end(), box) == m_added.end()) m_added.emplace_back(box);
  }
  if (!m_seen.count(box)) {
    m_tops[box] = 1;
    enterDescendants(box);
  }
  m_seen[box] = 1;
}

void CBoxSelection::enterDescendants(XChPosition* box) {
  WalkBelow(box, [this](XChPosition* child) {
    if (isMovable(child)) {
      if (m_seen.count(child)) {
        m_tops.erase(child);  // covered by the new branch
        return kSkip;
      }
      m_seen[child] = 0;
    }
    return isOwnerBox(child) ? kSkip : kBelow;
  });
}

bool CBoxSelection::anyDescendantOnly() const {
  return std::any_of(m_seen.begin(), m_seen.end(), [](const auto& entry) { return entry.second == 0; });
}

CBoxSelection::EClass CBoxSelection::Classify() {
  if (m_status != 0 || m_seen.empty() || m_tops.empty()) return kNothing;
  if (m_eachBox || anyDescendantOnly()) return prepareMoveList(), kEach;
  if (m_tops.size() == 1) return kOneBranch;
  XPtr<XChPosition> parent;
  m_tops.begin()->first->GetParentAll(&parent);
  while (parent && parent->GetKind() == kGroupKind) {
    XPtr<XChPosition> next;
    parent->GetParentAll(&next);
    parent = next;
  }
  if (parent && isOwnerBox(parent)) {
    XPtr<XChPosition> original;
    if (parent->GetOriginal(&original) && original) parent = original;
  }
  if (!parent) return prepareMoveList(), kEach;
  Add(parent, false);
  if (anyDescendantOnly() || m_tops.size() != 1) return prepareMoveList(), kEach;
  return kAllChildren;
}

bool CBoxSelection::wholeBranch(XChPosition* box) {
  return WalkBelow(box, [this](XChPosition* child) {
    const auto seen = m_seen.find(child);
    if (isMovable(child) && (seen == m_seen.end() || seen->second != 1)) return kStop;
    return isOwnerBox(child) ? kSkip : kBelow;
  });
}

// Boxes inside the complete branch of another selected box move with it.
void CBoxSelection::prepareMoveList() {
  std::vector<XChPosition*> whole;
  for (const XPtr<XChPosition>& box : m_added)
    if (wholeBranch(box)) whole.push_back(box.get());
  const auto insideWhole = [&](const XPtr<XChPosition>& box) {
    XPtr<XChPosition> up;
    for (box->GetParentAll(&up); up;) {
      if (std::find(whole.begin(), whole.end(), up.get()) != whole.end()) return true;
      XPtr<XChPosition> next;
      up->GetParentAll(&next);
      up = next;
    }
    return false;
  };
  std::erase_if(m_added, insideWhole);
}

}  // namespace vlx
