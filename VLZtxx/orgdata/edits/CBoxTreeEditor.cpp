#include "orgdata/edits/CBoxTreeEditor.h"

#include "VLZtxx/XChartTree.h"
#include "objects/core/CAutoUpdate.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/edits/CLevelFormats.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"
#include "vlx/XCast.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

using Ops = CChartBoxOps;

bool ShowsAll(CPosition* box) { return box->Chart() && box->Chart()->ShowsAllBoxes(); }
bool IsClone(CPosition* box) { return box->GetFlags(0) & CPosition::kClone; }
bool IsChartRoot(CPosition* box) {
  auto* tree = XCast<XChartTree>(box->Chart());
  return tree && tree->GetRootPosition() == static_cast<XChPosition*>(box);
}
CPosition* AsBox(XChPosition* box) { return XCast<CPosition>(box); }

// The box a sub-chart opens at: the original of a clone; for a co-manager the group of the
// co-managers.
CPosition* SubChartTarget(CPosition* box) {
  CPosition* target = box->FindCounterpart(nullptr);
  return target->GetKind() == CPosition::kCoManager ? Ops::CoManagerGroup(target->GetParentBox()) : target;
}

// The boxes under the box's structural parent, its assistants counted and their group not; one
// fewer under a root box, whose only box opens no sub-chart.
LONG BoxesUnderParent(CPosition* box) {
  CPosition* parent = box->GetStructuralParent();
  if (!parent) return 0;
  LONG count = static_cast<LONG>(parent->ChildrenInOrder().size());
  if (CPosition* assistants = Ops::AssistantsGroup(parent)) count += static_cast<LONG>(assistants->ChildrenInOrder().size()) - 1;
  return parent->GetKind() == CPosition::kRoot ? count - 1 : count;
}

bool HandOut(CPosition* made, XChPosition** out) {
  if (!made) return XNoInterface(out);
  return XObjCopyRef(static_cast<XChPosition*>(made), out);
}

}  // namespace

bool CBoxTreeEditor::CanInsert(CPosition* box, LONG placement) {
  if (!box || !ShowsAll(box)) return false;
  const LONG kind = box->GetKind();
  if (kind == CPosition::kCoManagerGroup || kind == CPosition::kGroupNode) return false;
  if (kind == CPosition::kRoot && !IsChartRoot(box)) return false;
  switch (placement) {
    case kRightPeer:
    case kLeftPeer:
    case kManager: return !IsClone(box) && kind != CPosition::kRoot;
    case kSubordinate:
    case kAssistant: return !(box->StoredFlags() & CPosition::kOpensSubChart);
    default: return false;
  }
}

bool CBoxTreeEditor::Insert(CPosition* box, LONG placement, XChPosition** made) {
  if (!CanInsert(box, placement)) return XNoInterface(made);
  const XPtr<CHierarchy> hierarchy = CTreeEdits::HierarchyOf(box);
  if (!hierarchy) return XNoInterface(made);
  CAutoUpdate update(static_cast<XChPosition*>(box));
  CTreeEdits edits(*hierarchy);
  CPosition* out = nullptr;
  switch (placement) {
    case kRightPeer:
    case kLeftPeer: edits.InsertPeer(&out, box, placement == kLeftPeer, -1); break;
    case kSubordinate: edits.InsertSubordinate(&out, box, -1); break;
    case kAssistant: edits.InsertAssistant(&out, box, -1); break;
    default: edits.InsertManager(&out, box, -1); break;
  }
  if (out) CLevelFormats::Apply(out, nullptr);
  return HandOut(out, made);
}

bool CBoxTreeEditor::InsertSubordinate(CPosition* box, XChPosition** made, LONG recordId, bool applyFormats) {
  const bool allowed = box && (box->GetKind() == CPosition::kGroupNode ? ShowsAll(box) : CanInsert(box, kSubordinate));
  const XPtr<CHierarchy> hierarchy = allowed ? CTreeEdits::HierarchyOf(box) : XPtr<CHierarchy>();
  if (!hierarchy || (recordId != -1 && hierarchy->GetRecord(recordId, nullptr))) return XNoInterface(made);
  CAutoUpdate update(static_cast<XChPosition*>(box));
  CPosition* out = nullptr;
  CTreeEdits(*hierarchy).InsertSubordinate(&out, box, recordId);
  if (out && applyFormats) CLevelFormats::Apply(out, nullptr);
  return HandOut(out, made);
}

bool CBoxTreeEditor::CreateGroup(CPosition* box, XChPosition** group, bool assistants) {
  const bool allowed = box && (box->GetKind() == CPosition::kCoManagerGroup ? ShowsAll(box) : CanInsert(box, kSubordinate));
  const XPtr<CHierarchy> hierarchy = allowed ? CTreeEdits::HierarchyOf(box) : XPtr<CHierarchy>();
  if (!hierarchy) return XNoInterface(group);
  CPosition* target = box->FindCounterpart(nullptr);
  if (target->GetKind() == CPosition::kCoManager) target = Ops::CoManagerGroup(target->GetParentBox());
  if (!target) return XNoInterface(group);
  if (assistants)
    if (CPosition* existing = Ops::AssistantsGroup(target)) return XObjCopyRef(static_cast<XChPosition*>(existing), group);
  CAutoUpdate update(static_cast<XChPosition*>(box));
  CTreeEdits edits(*hierarchy);
  CPosition* out = nullptr;
  if (assistants) edits.CreateAssistantsGroup(&out, target, -1);
  else edits.CreateDepartmentGroup(&out, target, -1);
  if (out) CLevelFormats::ApplyToGroupNode(out, nullptr);
  return HandOut(out, group);
}

bool CBoxTreeEditor::CanCreateSubChart(CPosition* box, bool withoutChildren) {
  XPtr<XChRecord> record;
  if (!box || !ShowsAll(box) || !box->GetRecord(&record) || (box->StoredFlags() & CPosition::kCoBox)) return false;
  CPosition* target = SubChartTarget(box);
  if (!target || (target->StoredFlags() & CPosition::kOpensSubChart)) return false;
  if (withoutChildren) return true;
  return !target->ChildrenInOrder().empty() && BoxesUnderParent(target) > 0;
}

bool CBoxTreeEditor::CreateSubChart(CPosition* box, XChSubChart** subChart, bool withoutChildren) {
  if (!CanCreateSubChart(box, withoutChildren)) return XNoInterface(subChart);
  CAutoUpdate update(static_cast<XChPosition*>(box));
  CPosition* target = SubChartTarget(box);
  XChart* chart = target->Chart();
  XDataFactory* factory = target->GetFactory();
  XDataUnknown* made = chart && factory ? factory->Create(chart->QueryData(), kSubChartClass, target->GetId(), nullptr) : nullptr;
  if (!made) return XNoInterface(subChart);
  const XPtr<XChSubChart> opened(made);
  return opened ? XObjCopyRef(opened.get(), subChart) : XNoInterface(subChart);
}

bool CBoxTreeEditor::CanDelete(CPosition* box) {
  return box && ShowsAll(box) && box->IsReal() && !IsClone(box);
}

bool CBoxTreeEditor::DeleteWithPromotion(CPosition* box) {
  const XPtr<CHierarchy> hierarchy = CanDelete(box) ? CTreeEdits::HierarchyOf(box) : XPtr<CHierarchy>();
  if (!hierarchy) return false;
  const XPtr<CPosition> keep(box);
  CAutoUpdate update(static_cast<XChPosition*>(box));
  CTreeEdits edits(*hierarchy);
  if (box->StoredFlags() & CPosition::kCoBox) edits.SetCoBox(box, false);
  CPosition* parent = box->GetParentBox();
  if (box->GetKind() == CPosition::kCoManager) {
    if (parent && Ops::Others(parent).size() == 1) edits.SetBranchStyle(parent, 0, -1);
  } else {
    if (Ops::HasDepartments(box)) edits.GroupDepartments(box, false, 0, -1);
    if (box->HasCoManagerLayout()) edits.SetBranchStyle(box, 0, -1);
  }
  CPosition* structural = box->GetStructuralParent();
  while (CPosition* assistants = Ops::AssistantsGroup(box)) {
    const auto list = assistants->ChildrenInOrder();
    if (!structural || list.empty() || !edits.MoveBox(list.front(), structural, CTreeEdits::kUnder)) break;
  }
  for (auto others = Ops::Others(box); !others.empty(); others = Ops::Others(box))
    if (!edits.MoveBox(others.back(), box, CTreeEdits::kAfter)) break;
  edits.DeleteBox(box);
  return true;
}

bool CBoxTreeEditor::MoveBox(XChPosition* box, XChPosition* target, LONG placement) {
  CPosition* moved = AsBox(box);
  const XPtr<CHierarchy> hierarchy = CTreeEdits::HierarchyOf(moved);
  if (!hierarchy || !AsBox(target)) return false;
  CAutoUpdate update(box);
  return CTreeEdits(*hierarchy).MoveBox(moved, AsBox(target), placement);
}

bool CBoxTreeEditor::MoveChildren(XChPosition* box, XChPosition* target, LONG placement) {
  CPosition* moved = AsBox(box);
  const XPtr<CHierarchy> hierarchy = CTreeEdits::HierarchyOf(moved);
  if (!hierarchy || !AsBox(target)) return false;
  CAutoUpdate update(box);
  return CTreeEdits(*hierarchy).MoveChildren(moved, AsBox(target), placement);
}

}  // namespace vlx
