#include "ZTChart/elements/boxes/CZTBox.h"

#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "vlx/XChart.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"

CZTBox::CZTBox(IElementChart* chart, CZTGroupBox* parent, XChPosition* position, int level)
    : CZTGroupBox(chart, parent, position), m_iLevel(level) {}

CZTBox::~CZTBox() = default;

CZTBox::CExtras& CZTBox::extras() {
  if (!m_pExtras) m_pExtras = std::make_unique<CExtras>();
  return *m_pExtras;
}

void CZTBox::SetDrillLabelHeight(double height) {
  if (m_pExtras || height != 0.0) extras().drillLabelHeight = height;
}

void CZTBox::TakeOwnedNodes(std::vector<CZTGroupBox*>& into) {
  if (!m_pExtras || !m_pExtras->mrbChildren) return;
  for (CZTBox* inner : *m_pExtras->mrbChildren)
    if (inner) into.push_back(inner);
  m_pExtras->mrbChildren->RemoveAll();
}

const CZTBoxList& CZTBox::GetMRBChildList() const {
  static const CZTBoxList none(false);
  return m_pExtras && m_pExtras->mrbChildren ? *m_pExtras->mrbChildren : none;
}

bool CZTBox::IsSelectable() const {
  const LONG kind = GetPositionKind();
  return kind >= kCoManager && kind <= kOrdinary;
}

bool CZTBox::IsFreeFormElement() const {
  int flags = 0;
  return IsFreeForm(flags);
}

void CZTBox::AddMRBBox(IElementChart* chart, CZTGroupBox* parent, XChPosition* record, int level) {
  std::unique_ptr<CZTBoxList>& inners = extras().mrbChildren;
  if (!inners) inners = std::make_unique<CZTBoxList>(true);
  auto* inner = new CZTMRBInnerBox(chart, nullptr, record, level);
  inner->SetParent(parent);
  inner->SetMRBHeadBox(this);
  inners->TransferAddTail(inner);
}

void CZTBox::DeleteMRBBox(CZTBox* inner) {
  if (!m_pExtras || !m_pExtras->mrbChildren) return;
  CZTBoxList& inners = *m_pExtras->mrbChildren;
  auto found = inners.Find(inner);
  if (found == inners.end()) return;
  inners.RemoveAt(found);
  delete inner;
}

XPtr<XChSubChart> CZTBox::GetChildSubChart() const {
  XPtr<XChSubChart> below;
  // The box interface names the sub-chart a box opens GetOpenedSubChart.
  if (XChPosition* position = GetXPosition()) position->GetOpenedSubChart(&below, nullptr);
  return below;
}

bool CZTBox::GetGroupBoxList(CZTElementList& list) {
  if (!GetParent()) {
    if (!IsIntermediate()) list.AddTail(this);
    return !list.IsEmpty();
  }
  for (CZTGroupBox* sibling : GetParent()->GetChildList()) {
    auto* box = dynamic_cast<CZTBox*>(sibling);
    if (box && !box->IsIntermediate()) list.AddTail(box);
  }
  return !list.IsEmpty();
}

void CZTBox::GetAssistants(CZTGroupBoxList& list) {
  XChPosition* position = GetXPosition();
  if (!position || !GetZTChart()) return;
  // The position's assistants stand in its assistants' group: the kind of each child there is
  // what the box asks for, up to the first that is no assistant.
  for (LONG i = 0;; ++i) {
    XPtr<XChPosition> child;
    if (position->GetAssistant(i, &child) != kAssistant || !child) return;
    if (CZTGroupBox* node = GetZTChart()->FindBox(child, 7)) list.AddTail(node);
  }
}

int CZTBox::GetChildGroupCount() const {
  int groups = 0;
  for (const CZTGroupBox* child : GetChildList())
    if (child->IsGroup()) ++groups;
  return groups;
}

bool CZTBox::IsSmallBox() const { return m_extents.Width() <= 0.1 && m_extents.Height() <= 0.1; }

void CZTBox::AdjustedSize(double& width, double& height) const {
  width = m_adjustedSize.cx;
  height = m_adjustedSize.cy;
}

void CZTBox::LayoutReset() {
  CZTGroupBox::LayoutReset();
  const DWORD flags = GetPositionFlags();
  if (flags & kAutoWidth) setLayoutFlag(kLayoutAutoWidth, true);
  if (flags & kAutoHeight) setLayoutFlag(kLayoutAutoHeight, true);
}

bool CZTMRBInnerBox::DeleteChild(CZTGroupBox* child) {
  if (CZTBox::DeleteChild(child)) return true;
  return m_pHeadBox && m_pHeadBox->DeleteChild(child);
}

bool CZTBox::IsCollapsed() const {
  return HasPositionFlag(kCollapsed) && !(GetZTChart() && GetZTChart()->IsIgnoreCollapsed());
}

bool CZTBox::IsHiddenBox() const {
  if (!HasPositionFlag(kHidden) || GetEditMode()) return false;
  return !(GetZTChart() && GetZTChart()->IsShowHiddenBoxes());
}
