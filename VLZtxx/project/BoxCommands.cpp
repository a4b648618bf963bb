// The commands that rearrange a chart's boxes: re-homing, moving and sibling arrangements. The
// tree edits themselves belong to the hierarchy that holds the boxes.
#include <algorithm>
#include "vlx/XCommand.h"

#include "VLZtxx/ClassIds.h"
#include "objects/core/CAutoUpdate.h"
#include "project/CBoxSelection.h"
#include "project/CCommandTargets.h"
#include "project/CCommandDispatcher.h"
#include "project/CProject.h"
#include "vlx/XBoxTreeEdits.h"
#include "vlx/XChPosition.h"

namespace vlx {

namespace {

constexpr LONG kUnderPlacement = 2;
constexpr LONG kRehomePerson = -4;
constexpr LONG kRefused = -4;
constexpr LONG kStandsInStatus = 2;
constexpr DWORD kStandsIn = 0x4;
constexpr DWORD kEachBoxFlag = 0x400000;  // bit 22 of the destination's flag word
constexpr LONG kGroupKind = 6;

bool isMovable(XChPosition* box) {
  const LONG kind = box->GetKind();
  return kind >= 2 && kind <= 4;
}

XPtr<XChHierarchy> hierarchyOf(XChPosition* box) {
  XPtr<XChHierarchy> hierarchy;
  if (box) box->GetHierarchy(&hierarchy);
  return hierarchy;
}

XBoxTreeEdits* editsOf(XChHierarchy* hierarchy) { return dynamic_cast<XBoxTreeEdits*>(hierarchy); }

// The box another box stands for; the box itself when it stands for none.
XPtr<XChPosition> counterpart(XChPosition* box) {
  XPtr<XChPosition> original;
  if ((box->GetFlags(0) & kStandsIn) && box->GetOriginal(&original) && original) return original;
  return XPtr<XChPosition>(box);
}

XPtr<XChPosition> counterpartIn(XBoxTreeEdits& edits, XChPosition* box, XChPosition* tree) {
  XPtr<XChPosition> found;
  if (!edits.FindCounterpart(box, tree, &found) || !found) found = box;
  return found;
}

// The nearest ancestor that is not a group node.
XPtr<XChPosition> structuralParent(XChPosition* box) {
  XPtr<XChPosition> parent;
  box->GetParentAll(&parent);
  while (parent && parent->GetKind() == kGroupKind) {
    XPtr<XChPosition> next;
    parent->GetParentAll(&next);
    parent = next;
  }
  return parent;
}

std::vector<XPtr<XChPosition>> boxTargets(const XCommand& command) {
  std::vector<XPtr<XChPosition>> boxes;
  XPtr<XIterator> list;
  if (!command.target) return boxes;
  if (!XObjQueryIterator(command.target.get(), &list)) {
    if (auto* box = dynamic_cast<XChPosition*>(command.target.get())) boxes.emplace_back(box);
    return boxes;
  }
  XPtr<XObj> item;
  for (list->Restart(); list->GetNext(&item);)
    if (auto* box = dynamic_cast<XChPosition*>(item.get())) boxes.emplace_back(box);
  return boxes;
}

}  // namespace

void CCommandDispatcher::moveBoxes(const XCommand& command) {
  auto* destination = command.value.Tag() == XVariant::kObjectWord ? dynamic_cast<XChPosition*>(command.value.GetObject()) : nullptr;
  if (!destination) return;
  const LONG placement = command.value.GetWord();
  const std::vector<XPtr<XChPosition>> boxes = boxTargets(command);
  if (boxes.empty()) return;
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  m_project.m_cycle.StopRecording();
  const XPtr<XChHierarchy> hierarchy = hierarchyOf(destination);
  if (boxes.size() == 1) {
    const XPtr<XChPosition> box = counterpart(boxes.front());
    if (!isMovable(box) || !hierarchy || hierarchyOf(box) != hierarchy) return;
    XBoxTreeEdits* edits = editsOf(hierarchy);
    if (!edits) return (void)m_project.failNotAvailable();
    edits->MoveBox(box, counterpartIn(*edits, destination, box), placement);
    return;
  }
  if (!hierarchy || hierarchyOf(boxes.front()) != hierarchy) return;
  XBoxTreeEdits* edits = editsOf(hierarchy);
  if (!edits) return (void)m_project.failNotAvailable();
  XPtr<XChPosition> root;
  edits->GetOwnerBox(boxes.front(), &root);
  CBoxSelection selection(*edits, root, (destination->GetFlags(0) & kEachBoxFlag) != 0);
  for (const XPtr<XChPosition>& box : boxes) selection.Add(box, true);
  const XPtr<XChPosition> to = counterpartIn(*edits, destination, boxes.front());
  switch (selection.Classify()) {
    case CBoxSelection::kOneBranch: edits->MoveBox(selection.Top(), to, placement); break;
    case CBoxSelection::kAllChildren: edits->MoveChildren(selection.Top(), to, placement); break;
    case CBoxSelection::kEach:
      for (const XPtr<XChPosition>& box : selection.MoveList()) edits->MoveBox(box, to, placement);
      break;
    case CBoxSelection::kNothing: break;
  }
}

void CCommandDispatcher::rehomeTargets(const XCommand& command) {
  XPtr<XDataUnknown> anchor;
  if (command.value.Tag() != XVariant::kObject || !XObjQueryData(command.value.GetObject(), &anchor) || !anchor) return;
  const LONG cls = anchor->GetClassId();
  if (cls != kPositionClass && cls != kPersonClass) return;
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  CCommandTargets targets(command);
  auto* anchorData = dynamic_cast<CDataUnknown*>(anchor.get());
  auto* anchorBox = dynamic_cast<XChPosition*>(anchor.get());
  XCommand move(kMoveBoxesCode, nullptr, nullptr);
  move.value.SetObjectWord(anchorBox, kUnderPlacement);
  const XPtr<XChHierarchy> hierarchy = hierarchyOf(anchorBox);
  for (; targets.Current(); targets.Next()) {
    auto* target = dynamic_cast<CDataUnknown*>(targets.Current());
    if (!target) continue;
    if (cls == kPersonClass) {
      if (target->GetClassId() == kPersonClass && anchorData && target->GetOwner() == anchorData->GetOwner())
        target->SetValueById(kRehomePerson, anchor.get(), 0);
      continue;
    }
    auto* box = dynamic_cast<XChPosition*>(target);
    if (!box || target->GetClassId() != kPositionClass || !isMovable(box) || hierarchyOf(box) != hierarchy) continue;
    move.target = box;
    m_project.m_cycle.StopRecording();
    moveBoxes(move);
  }
}

void CCommandDispatcher::arrangeSiblings(const XCommand& command) {
  if (command.value.Tag() != XVariant::kLong) return;
  const std::vector<XPtr<XChPosition>> boxes = boxTargets(command);
  XPtr<XIterator> list;
  if (boxes.empty() || !XObjQueryIterator(command.target.get(), &list)) return;
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  LONG status = 0;
  XPtr<XChPosition> parent;
  XPtr<CStdListIterator> selected(new CStdListIterator);
  for (const XPtr<XChPosition>& box : boxes) {
    if (status != 0) break;
    if (!isMovable(box)) status = kRefused;
    else if (box->GetFlags(0) & kStandsIn) status = kStandsInStatus;
    if (status != 0) break;
    const XPtr<XChPosition> shown = counterpart(box);
    const XPtr<XChPosition> above = structuralParent(shown);
    if (!parent) parent = above;
    if (!above || above != parent) status = kRefused;
    else if (std::find(selected->begin(), selected->end(), XPtr<XObj>(shown.get())) == selected->end())
      selected->emplace_back(shown.get());
  }
  m_project.m_cycle.StopRecording();
  if (status != 0 || !parent) return;
  XBoxTreeEdits* edits = editsOf(hierarchyOf(parent));
  if (!edits) return (void)m_project.failNotAvailable();
  edits->ArrangeSiblings(parent, command.value.GetLong(), selected);
}

}  // namespace vlx
