// Restructuring boxes inside their branch: side groups left and right of the branch line, group
// levels one deeper or higher, ungrouping, and bands of a banding branch. The chart's box tree
// gives neighbours, groups and levels; the project changes only through its commands, inside one
// step of the caller. Walks keep to what they have seen, so that no tree makes them loop.
#include <algorithm>
#include <map>
#include <set>

#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XIterator.h"

namespace {

constexpr LONG kAssistantsFamily = 21, kBandingFamily = 22;
constexpr LONG kCoManager = 2, kOrdinary = 4, kGroupingNode = 6, kRootBox = 5;
constexpr DWORD kCloneFlag = 0x4, kSideGroupsFlag = 0x8, kNestedFlag = 0x4000, kLeftFlag = 0x20000, kRightFlag = 0x10000;
constexpr DWORD kSideBits = kLeftFlag | kRightFlag | kNestedFlag;
constexpr LONG kSideLeft = 1, kSideRight = 2, kNestedLeft = 3, kNestedRight = 4;

LONG BranchStyleOf(XChPosition* position) {
  CBranchLayout layout(CBranchLayout::M_STYLE);
  return position && position->GetBranchLayout(layout) ? layout.style : 0;
}

bool IsBanding(LONG style) {
  return (style & 31) == kBandingFamily && ((style & 0xFF16) == 0x216 || (style & 0xFF16) == 0x316);
}

LONG BandLevel(XChPosition* position) {
  CPosLayout layout(CPosLayout::M_POS_CODE2);
  return position && position->GetPosLayout(layout, 0) ? layout.posCode2 : 0;
}

DWORD FlagsOf(XChPosition* position) { return position ? position->GetFlags(0) : 0; }
bool IsSideGroup(XChPosition* position) { return (FlagsOf(position) & (kLeftFlag | kRightFlag)) != 0; }

XPtr<XChPosition> ParentOf(XChPosition* position) {
  XPtr<XChPosition> parent;
  if (!position || position->GetParent(&parent) == -1) parent.Release();
  return parent;
}

std::vector<XPtr<XChPosition>> ChildrenOf(XChPosition* position) {
  std::vector<XPtr<XChPosition>> children;
  XPtr<XIterator> list;
  if (position) position->EnumChildren(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (XPtr<XChPosition> child(item.get()); child) children.push_back(child);
  return children;
}

// A box of the chart that restructuring may move: not free-form, and in a branch.
CZTBox* UsableBox(CZTElement* element) {
  auto* box = element && element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr;
  return box && !box->IsFreeFormElement() && box->GetParent() && box->GetXPosition() ? box : nullptr;
}

bool IsGroupingBox(const CZTGroupBox* node) { return node && node->IsGroup() && !dynamic_cast<const CZTBox*>(node); }

// The neighbouring box among the parent's children, before or after the box.
CZTBox* SiblingBox(CZTBox* box, bool after) {
  CZTGroupBox* parent = box->GetParent();
  for (CZTGroupBox* node = after ? parent->GetNextChild(box) : parent->GetPrevChild(box); node;
       node = after ? parent->GetNextChild(node) : parent->GetPrevChild(node))
    if (auto* sibling = dynamic_cast<CZTBox*>(node)) return sibling;
  return nullptr;
}

// A group level per box at most: the boxes of the branch under the node, its side groups included.
int DeepestLevel(const CZTGroupBox* node) {
  int boxes = 0;
  std::vector<const CZTGroupBox*> pending{node};
  std::set<const CZTGroupBox*> seen;
  while (!pending.empty()) {
    const CZTGroupBox* current = pending.back();
    pending.pop_back();
    if (!current || !seen.insert(current).second) continue;
    for (const CZTGroupBox* child : current->GetChildList()) {
      if (dynamic_cast<const CZTBox*>(child)) ++boxes;
      else pending.push_back(child);
    }
  }
  return boxes;
}

// One child of a branch while its boxes change group levels.
struct CGroupRecord {
  XPtr<XChPosition> position;
  DWORD side = 0;  // the side flags of a side group, 0 for a box
  LONG level = 0;
  int count = 0;  // selected boxes counted into it
};

// Nested left groups (deeper first), left groups, boxes, right groups, nested right groups
// (shallower first).
int SiblingRank(const CGroupRecord& record) {
  const bool nested = record.side & kNestedFlag;
  if (record.side & kLeftFlag) return nested ? 0 : 1;
  if (record.side & kRightFlag) return nested ? 4 : 3;
  return 2;
}

void SortRecords(std::vector<CGroupRecord>& records) {
  std::stable_sort(records.begin(), records.end(), [](const CGroupRecord& a, const CGroupRecord& b) {
    const int rankA = SiblingRank(a), rankB = SiblingRank(b);
    if (rankA != rankB) return rankA < rankB;
    if (rankA == 0) return a.level > b.level;
    if (rankA == 4) return a.level < b.level;
    return false;
  });
}

}  // namespace

LONG CZTModel::GetRestructureFlags(const CZTElementList& elements) {
  LONG flags = 0;
  for (CZTElement* element : elements) {
    CZTBox* box = UsableBox(element);
    if (!box) continue;
    CZTGroupBox* parent = box->GetParent();
    XChPosition* parentPosition = parent->GetXPosition();
    const LONG style = BranchStyleOf(parentPosition);
    if (IsBanding(style)) {
      const LONG level = BandLevel(box->GetXPosition());
      CZTBox* previous = SiblingBox(box, false);
      CZTBox* next = SiblingBox(box, true);
      if (previous || (next && BandLevel(next->GetXPosition()) <= level)) flags |= kPromoteBox;
      if (next || (previous && BandLevel(previous->GetXPosition()) >= level)) flags |= kDemoteBox;
    } else if ((style & 31) == kAssistantsFamily) {
      flags |= kGroupLeft | kGroupRight;
      XPtr<XChPosition> owner = ParentOf(parentPosition);
      if (owner && ((FlagsOf(owner.get()) & kSideGroupsFlag) || owner->GetChildCount(nullptr) > 0)) flags |= kDemoteLeft | kDemoteRight;
    } else if (IsGroupingBox(parent) && parent->GetParent()) {
      flags |= kGroupLeft | kGroupRight;
      const LONG level = parentPosition ? parentPosition->GetDemoteLevel() : 0;
      if (level < DeepestLevel(parent->GetParent()))
        flags |= level <= 0 ? (kDemoteLeft | kDemoteRight) : ((FlagsOf(parentPosition) & kRightFlag) ? kDemoteRight : kDemoteLeft);
      if (level > 0) flags |= kPromote;
      int boxes = 0;
      for (CZTGroupBox* child : parent->GetChildList()) boxes += dynamic_cast<CZTBox*>(child) ? 1 : 0;
      if (boxes >= 2) flags |= kUngroup;
    } else {
      int counted = 0;
      bool leading = true;
      for (CZTGroupBox* child : parent->GetChildList()) {
        const bool selectable = dynamic_cast<CZTBox*>(child) && child->IsSelectable();
        if (leading && !selectable) continue;
        leading = false;
        ++counted;
      }
      if (counted >= 2) flags |= kGroupLeft | kGroupRight | kDemoteLeft | kDemoteRight;
    }
  }
  return flags;
}

void CZTModel::Restructure(const CZTElementList& elements, int mode) {
  if (!m_project) return;
  const XPtr<XProject> holding(m_project);
  CZTTransaction step(this, u"");
  std::vector<CZTBox*> usable;
  for (CZTElement* element : elements) {
    CZTBox* box = UsableBox(element);
    CZTElementList one(false);
    if (box) one.AddTail(box);
    if (box && (GetRestructureFlags(one) & mode)) usable.push_back(box);
  }
  switch (mode) {
    case kGroupLeft:
    case kGroupRight: GroupSide(usable, mode == kGroupLeft); break;
    case kDemoteLeft:
    case kDemoteRight:
    case kPromote: ChangeGroupLevels(usable, mode); break;
    case kUngroup: Ungroup(usable); break;
    case kDemoteBox:
    case kPromoteBox: ChangeBandLevels(usable, mode == kDemoteBox); break;
    default: break;
  }
}

void CZTModel::RunOnPositions(LONG code, const XVariant& argument, const std::vector<XChPosition*>& targets) {
  CXObjVector list;
  for (XChPosition* target : targets) list.Add(target);
  CZTCommand command(static_cast<vlx::XObj*>(&list), 0, 0);
  command.kind = code;
  command.value = argument;
  m_project->ExecuteCommand(XCommand(command));
}

void CZTModel::ArrangePositions(const std::vector<XChPosition*>& positions, LONG styleCode) {
  XVariant code;
  code.SetTag5(styleCode);
  if (!positions.empty()) RunOnPositions(kArrangeCode, code, positions);
}

void CZTModel::SetGroupLayout(XChPosition* node, LONG style, LONG side, LONG level, bool sideOnly) {
  CGroupLayout layout(sideOnly ? CGroupLayout::M_GROUP_PARAM1
                               : CGroupLayout::M_GROUP_STYLE | CGroupLayout::M_GROUP_PARAM1 | CGroupLayout::M_GROUP_PARAM2);
  layout.groupStyle = style;
  layout.groupParam1 = side;
  layout.groupParam2 = level;
  m_project->ExecuteCommand(XCommand(MakeProperty(XP_GROUP_LAYOUT, layout).get(), node));
}

void CZTModel::GroupSide(const std::vector<CZTBox*>& boxes, bool left) {
  // The boxes by their superior, in selection order.
  std::vector<std::pair<XPtr<vlx::XObj>, std::vector<XChPosition*>>> bySuperior;
  for (CZTBox* box : boxes) {
    XChPosition* position = box->GetXPosition();
    XPtr<XChPosition> superior;
    XPtr<vlx::XObj> key;
    if (position->GetSuperior(&superior) != -1 && superior) key = XPtr<vlx::XObj>(superior.get());
    else if (XPtr<XChSubChart> holder; position->GetSubChart(&holder) && holder) key = XPtr<vlx::XObj>(holder.get());
    auto found = std::find_if(bySuperior.begin(), bySuperior.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == bySuperior.end()) found = bySuperior.insert(bySuperior.end(), {key, {}});
    found->second.push_back(position);
  }
  const DWORD wanted = (left ? kLeftFlag : kRightFlag) | kNestedFlag;
  for (const auto& [key, list] : bySuperior) {
    XPtr<XChPosition> superior(key.get());
    std::vector<XPtr<XChPosition>> subordinates = ChildrenOf(superior.get());
    if (!left) std::reverse(subordinates.begin(), subordinates.end());
    const auto existing = std::find_if(subordinates.begin(), subordinates.end(),
                                       [&](const XPtr<XChPosition>& child) { return (FlagsOf(child.get()) & wanted) == wanted; });
    if (existing != subordinates.end()) {
      const std::vector<XPtr<XChPosition>> members = ChildrenOf(existing->get());
      XVariant place;
      if (members.empty()) {
        place.SetObject(existing->get());
        RunOnPositions(kAttachCode, place, list);
      } else {
        place.SetObjectWord(members.back().get(), 0);
        RunOnPositions(kMoveBoxesCode, place, list);
      }
      continue;
    }
    LONG style = 0;
    for (XChPosition* position : list) {
      const LONG parentStyle = BranchStyleOf(ParentOf(position).get());
      if ((parentStyle & 31) != kAssistantsFamily) {
        style = parentStyle;
        break;
      }
    }
    XVariant code;
    code.SetTag5(style);
    RunOnPositions(kArrangeCode, code, list);
    XPtr<XChPosition> node = ParentOf(list.front());
    if (!node || node->GetKind() != kGroupingNode) continue;
    if (superior) {
      subordinates = ChildrenOf(superior.get());
      if (!left) std::reverse(subordinates.begin(), subordinates.end());
      const auto outside = std::find_if(subordinates.begin(), subordinates.end(), [&](const XPtr<XChPosition>& child) {
        return child.get() != node.get() && !IsSideGroup(child.get());
      });
      if (outside != subordinates.end()) {
        XVariant anchor;
        anchor.SetObject(outside->get());
        RunOnPositions(left ? kMoveBeforeCode : kMoveAfterCode, anchor, {node.get()});
      }
    }
    SetGroupLayout(node.get(), 0, left ? kSideLeft : kSideRight, 0, true);
  }
}

void CZTModel::ChangeGroupLevels(const std::vector<CZTBox*>& boxes, int mode) {
  const bool promote = mode == kPromote;
  const bool right = mode == kDemoteRight;
  // The boxes by the branch they lie in: a side group's box by the group's own parent.
  std::vector<std::pair<CZTGroupBox*, std::vector<CZTBox*>>> byParent;
  for (CZTBox* box : boxes) {
    CZTGroupBox* parent = box->GetParent();
    if (IsGroupingBox(parent) && parent->GetParent()) parent = parent->GetParent();
    auto found = std::find_if(byParent.begin(), byParent.end(), [&](const auto& entry) { return entry.first == parent; });
    if (found == byParent.end()) found = byParent.insert(byParent.end(), {parent, {}});
    found->second.push_back(box);
  }
  for (const auto& [parent, list] : byParent) {
    XPtr<XChPosition> owner(parent->GetXPosition());
    if (!owner) continue;
    if (owner->GetKind() == kCoManager) {
      XPtr<XChPosition> group;
      if (owner->GetCoManagerGroup(&group) && group) owner = group;
    }
    if (!promote && !(FlagsOf(owner.get()) & kSideGroupsFlag)) {
      const LONG style = BranchStyleOf(owner.get());
      std::vector<XChPosition*> positions;
      for (CZTBox* box : list) positions.push_back(box->GetXPosition());
      XVariant code;
      code.SetTag5(style);
      RunOnPositions(kArrangeCode, code, positions);
      if ((FlagsOf(owner.get()) & kSideGroupsFlag) && owner->GetChildCount(nullptr) == 1) {
        CBranchLayout layout(CBranchLayout::M_STYLE);
        layout.style = style;
        CXObjVector targets;
        for (XChPosition* position : positions) targets.Add(position);
        m_project->ExecuteCommand(XCommand(MakeProperty(XP_BRANCH_LAYOUT, layout).get(), static_cast<vlx::XObj*>(&targets)));
      } else if (XPtr<XChPosition> node = ParentOf(positions.front()); node && node->GetKind() == kGroupingNode) {
        SetGroupLayout(node.get(), style, right ? kNestedRight : kNestedLeft, 1, false);
      }
      continue;
    }
    MoveBetweenLevels(parent, list, promote, right);
  }
}

void CZTModel::MoveBetweenLevels(CZTGroupBox* parent, const std::vector<CZTBox*>& boxes, bool promote, bool right) {
  std::vector<CGroupRecord> records;
  bool first = true;
  for (CZTGroupBox* child : parent->GetChildList()) {
    XChPosition* position = child->GetXPosition();
    const bool skip = first && (BranchStyleOf(position) & 31) == kAssistantsFamily;
    first = false;
    if (skip || !position) continue;
    CGroupRecord record{XPtr<XChPosition>(position), FlagsOf(position) & kSideBits, 0, 0};
    if (IsGroupingBox(child)) record.level = position->GetDemoteLevel();
    for (CZTBox* box : boxes) record.count += box->GetParent() == child ? 1 : 0;
    records.push_back(record);
  }
  const int deepest = DeepestLevel(parent);
  std::set<XChPosition*> handled;
  for (CZTBox* box : boxes) {
    XChPosition* position = box->GetXPosition();
    if (!handled.insert(position).second) continue;
    SortRecords(records);
    XChPosition* group = box->GetParent()->GetXPosition();
    auto own = std::find_if(records.begin(), records.end(), [&](const CGroupRecord& r) { return r.position.get() == group && r.side; });
    if (!promote && own != records.end() && own->level >= deepest) continue;
    const LONG level = own != records.end() ? own->level : 0;
    const DWORD side = promote ? (own != records.end() ? own->side : 0) : (right ? kRightFlag : kLeftFlag);
    const bool toRight = (side & kRightFlag) != 0;
    if (own != records.end() && --own->count <= 0) records.erase(own);
    const LONG target = promote ? level - 1 : level + 1;
    auto joined = records.end();
    if (!promote && toRight) {
      joined = std::find_if(records.begin(), records.end(), [&](const CGroupRecord& r) { return (r.side & kRightFlag) && r.level > level; });
    } else {
      const DWORD sideFlag = toRight ? kRightFlag : kLeftFlag;
      for (auto it = records.begin(); it != records.end(); ++it)
        if ((it->side & sideFlag) && it->level == target) {
          joined = it;
          if (promote) break;
        }
    }
    if (joined != records.end() && joined->level == target) {
      XVariant under;
      under.SetObject(joined->position.get());
      RunOnPositions(kAttachCode, under, {position});
      ++joined->count;
      continue;
    }
    const LONG style = BranchStyleOf(group);
    XVariant code;
    code.SetTag5(style);
    RunOnPositions(kArrangeCode, code, {position});
    XPtr<XChPosition> node = ParentOf(position);
    if (!node || (node->GetKind() != kGroupingNode && node->GetKind() != kRootBox)) continue;
    // Promoted out of the first level, a box heads a plain side group again.
    const bool outer = promote && level == 1;
    const LONG sideCode = outer ? (toRight ? kSideRight : kSideLeft) : (toRight ? kNestedRight : kNestedLeft);
    SetGroupLayout(node.get(), style, sideCode, target, false);
    DWORD flags = toRight ? kRightFlag : kLeftFlag;
    if (!outer) flags |= kNestedFlag;
    records.push_back(CGroupRecord{node, flags, target, 1});
  }
}

void CZTModel::Ungroup(const std::vector<CZTBox*>& boxes) {
  for (CZTBox* box : boxes) {
    XChPosition* position = box->GetXPosition();
    const LONG kind = position->GetKind();
    if (kind < kCoManager || kind > kOrdinary || (FlagsOf(position) & kCloneFlag)) continue;
    XPtr<XChPosition> parent = ParentOf(position);
    if (!parent || parent->GetKind() != kGroupingNode) continue;
    XVariant plain;
    plain.SetTag5(0);
    RunOnPositions(kArrangeCode, plain, {position});
    XPtr<XChPosition> group = ParentOf(position);
    if (!group) continue;
    if (FlagsOf(group.get()) & kNestedFlag) {
      const std::vector<XPtr<XChPosition>> siblings = ChildrenOf(ParentOf(group.get()).get());
      size_t run = 0;
      while (run < siblings.size() && IsSideGroup(siblings[run].get())) ++run;
      const bool isLeft = std::any_of(siblings.begin(), siblings.begin() + static_cast<std::ptrdiff_t>(run),
                                      [&](const XPtr<XChPosition>& s) { return s.get() == group.get(); });
      XVariant anchor;
      if (isLeft) {
        if (run < siblings.size()) anchor.SetObject(siblings[run].get());
        RunOnPositions(kMoveBeforeCode, anchor, {group.get()});
      } else {
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
          if (!IsSideGroup(it->get())) {
            anchor.SetObject(it->get());
            break;
          }
        RunOnPositions(kMoveAfterCode, anchor, {group.get()});
      }
    }
    SetGroupLayout(group.get(), 0, 0, 0, true);
  }
}

void CZTModel::ChangeBandLevels(const std::vector<CZTBox*>& boxes, bool demote) {
  for (CZTBox* box : boxes) {
    XChPosition* position = box->GetXPosition();
    const LONG kind = position->GetKind();
    if (kind != kCoManager && kind != kOrdinary) continue;
    XPtr<XChPosition> parent = ParentOf(position);
    if (!IsBanding(BranchStyleOf(parent.get()))) continue;
    LONG level = BandLevel(position) + (demote ? 1 : -1);
    // Band levels never take -1.
    if (level == -1) level = demote ? 0 : -2;
    const std::vector<XPtr<XChPosition>> siblings = ChildrenOf(parent.get());
    XVariant anchor;
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
      if (it->get() != position && BandLevel(it->get()) <= level) {
        anchor.SetObject(it->get());
        break;
      }
    RunOnPositions(kMoveAfterCode, anchor, {position});
    CPosLayout layout(CPosLayout::M_POS_CODE2);
    layout.posCode2 = level;
    m_project->ExecuteCommand(XCommand(MakeProperty(XP_POS_LAYOUT, layout).get(), position));
  }
}
