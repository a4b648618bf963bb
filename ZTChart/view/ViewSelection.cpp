// What the chart view selects and shows: single elements, everything of one kind, positions and
// persons handed in from outside, other sub-charts, and the boxes it scrolls to.
#include <algorithm>
#include <memory>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Frame.h"
#include "vlx/XChPosition.h"

namespace {

// The message that tells the view an inner box of a multi-record box was selected.
constexpr UINT kMsgChildSelected = 0x928;
constexpr int kPositionCoManager = 2, kPositionAssistant = 3;

bool IsActivatable(CZTElement* element) {
  switch (element->GetType()) {
    case eztBox: {
      auto* box = dynamic_cast<CZTBox*>(element);
      return box && !box->IsIntermediate();
    }
    case eztFreeObj:
    case eztConnectorSegment:
    case eztAuxLine:
    case eztComment:
    case eztField:
      return true;
    default:
      return false;
  }
}

// Every group box above the box is expanded.
void ExpandAbove(CZTBox* box) {
  for (CZTGroupBox* up = box->GetParent(); up; up = up->GetParent()) up->SetCollapsed(false);
}

// The class of a box's data object in a binding.
constexpr int kAnchorPosition = 512;

// The box an object is bound to, or null.
vlx::XObj* PositionAnchor(CZTFreeObj* object) {
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  if (!object->IsAnchorToPosition()) return nullptr;
  if (!object->GetBinding(horizontal, vertical, kind, std::addressof(anchor))) return nullptr;
  // The drawing and its project keep the anchor alive.
  return kind == kAnchorPosition ? anchor.get() : nullptr;
}

// Whether the two positions read the same property kind alike in the fields of the mask.
bool SameProperty(vlx::XObj* a, vlx::XObj* b, EXProperty kind, LONG mask, LONG variant) {
  auto* first = dynamic_cast<XProped*>(a);
  auto* second = dynamic_cast<XProped*>(b);
  XPtr<XProperty> one, two;
  if (!first || !second || !XCreateProp(&one, kind) || !XCreateProp(&two, kind)) return false;
  one->SetMembers(mask);
  two->SetMembers(mask);
  first->GetProp(variant, one.get());
  second->GetProp(variant, two.get());
  return one->IsEqual(*two);
}

// Formatted like the reference: the box's lines, shadows, text, frame and placement, and its
// content layout record.
bool IsFormattedLike(CZTBox* box, CZTBox* reference) {
  struct CKind {
    EXProperty kind;
    LONG mask;
  };
  static constexpr CKind kKinds[] = {{XP_LINE, 0x7F},     {XP_LINE_SHADOW, 0x3F}, {XP_TEXT, 0x3FF}, {XP_TEXT_SHADOW, 0x3F},
                                     {XP_BOX_SHADOW, 0x3F}, {XP_BOX, 0x1F},         {XP_POS_LAYOUT, 0x8010}};
  XChPosition *a = box->GetXPosition(), *b = reference->GetXPosition();
  if (!a || !b) return false;
  for (const CKind& k : kKinds)
    if (!SameProperty(a, b, k.kind, k.mask, 1)) return false;
  // Bit 22 of the reference's flags chooses which reading of the layout counts.
  const LONG variant = (reference->GetPositionFlags() & (1u << 22)) ? 2 : 1;
  return SameProperty(a, b, XP_L6_POS, -1, variant);
}

void AddOnce(CZTElementList& list, CZTElement* element) {
  if (element && !list.Contains(element)) list.AddTail(element);
}

bool IsManager(CZTBox* box) {
  if (box->GetPositionKind() == kPositionCoManager) return box->HasChilds();
  return box->HasChilds() || box->GetChildSubChart();
}

}  // namespace

bool CZTView::IsInsideClient(CZTElement* element) const {
  if (!element) return false;
  CDRect rect = element->GetDrawRect();
  ABStoDP(rect);
  const CRect client = GetClientRect();
  return client.PtInRect(ToCPoint(rect.TopLeft())) && client.PtInRect(ToCPoint(rect.BottomRight()));
}

void CZTView::ClearSelection(bool notify, bool redraw) {
  if (!m_pSelection || m_pSelection->IsEmpty()) return;
  CZTSelChanger batch(this, !notify);
  CZTViewUpdator update(this);
  std::vector<CRect> rects;
  if (redraw && m_pSelection->IsShowSelection()) {
    for (CZTElement* element : m_pSelection->GetSelectionList()) {
      if (!element) continue;
      CDRect rect = element->GetDrawRect();
      ABStoDP(rect);
      rects.push_back(ToCRect(rect));
    }
  }
  m_pSelection->Clear();
  for (const CRect& rect : rects) RedrawElemDrawRect(rect);
  if (GetSafeHwnd()) SetFocus();
}

void CZTView::SetActiveElement(CZTElement* element, bool clear, bool notify, bool withGroup) {
  if (!element || !m_pSelection) return;
  if (m_pSelection->IsActiveElement(element) && !clear) return;
  CZTSelChanger batch(this, !notify);
  CZTViewUpdator update(this);
  if (clear) ClearSelection(false, true);
  if (IsActivatable(element)) {
    CZTElement* previous = m_pSelection->GetActiveElement();
    m_pSelection->SetActiveElement(element, withGroup);
    if (m_pSelection->IsShowSelection()) {
      RedrawElement(previous);
      RedrawElement(element);
      auto* box = dynamic_cast<CZTBox*>(element);
      if (box && element->GetType() == eztBox && GetSafeHwnd() && !IsInsideClient(box)) Navigate(box, true);
    }
  }
  if (GetSafeHwnd()) SetFocus();
}

void CZTView::UnselectElement(CZTElement* element, bool notify) {
  if (!element || !m_pSelection) return;
  CZTSelChanger batch(this, !notify);
  CZTViewUpdator update(this);
  CDRect rect = element->GetDrawRect();
  ABStoDP(rect);
  m_pSelection->RemoveElement(element, true);
  if (m_pSelection->IsShowSelection()) {
    RedrawElemDrawRect(ToCRect(rect));
    RedrawElement(m_pSelection->GetActiveElement());
  }
}

void CZTView::SelectMRBInnerBox(CZTBox* box) {
  if (!box) return;
  CZTViewUpdator update(this);
  CZTSelChanger batch(this);
  SetActiveElement(box, true, true, false);
  if (GetSafeHwnd()) SendMessage(kMsgChildSelected, 6, 0);
}

void CZTView::doSelectAction(DWORD_PTR target) {
  DoSelectPosition(reinterpret_cast<XChPosition*>(target), false, false);
}

bool CZTView::HasSelectedPositions() const {
  return m_pSelection && m_pSelection->IsShowSelection() && m_pSelection->IsPositions();
}

bool CZTView::DoSelectPosition(XChPosition* position, bool keepZoom, bool innerBox) {
  CZTChart* chart = GetZTChart();
  if (!m_pSelection || !chart || !position) return false;
  CZTSelChanger batch(this);
  CZTViewUpdator update(this);
  ClearSelection(true, false);
  auto findBox = [&] { return dynamic_cast<CZTBox*>(GetZTChart()->FindBox(position, 7)); };
  CZTBox* box = findBox();
  bool switched = false;
  if (!box) {
    XPtr<XChSubChart> sub;
    if (position->GetSubChart(&sub) && sub) {
      CreateZTChart(sub.get(), nullptr, nullptr);
      CScrollLockGuard guard(this);
      UpdateScrollSize(true);
      switched = true;
      box = findBox();
    }
  }
  CZTMRBInnerBox* inner = dynamic_cast<CZTMRBInnerBox*>(box);
  if (inner) {
    box = inner->GetParentBox(false);
    m_pSelection->SetMRBInnerBox(inner);
  }
  if (box) {
    if (!box->IsVisible()) SetBoxVisible(box);
    m_pSelection->AddElement(box, true);
    Navigate(box, !(switched && !keepZoom));
    if (innerBox) SelectMRBInnerBox(inner ? inner : box->IsMultiRecord() ? box : nullptr);
  }
  Invalidate(TRUE);
  return box != nullptr;
}

void CZTView::DoSelectPerson(XChPerson* person) {
  CZTChart* chart = GetZTChart();
  if (!m_pSelection || !chart || !person) return;
  CZTSelChanger batch(this);
  CZTViewUpdator update(this);
  ClearSelection(true, false);
  XChSubChart* own = chart->GetXSubChart();
  XChart* ownChart = GetXChart();
  XPtr<XChPosition> inChart;
  XPtr<XIterator> offices;
  person->EnumOffices(&offices);
  XPtr<vlx::XObj> office;
  while (offices && offices->GetNext(&office)) {
    auto* o = dynamic_cast<XChOffice*>(office.get());
    XPtr<XIterator> records;
    if (o) o->EnumRecords(&records);
    XPtr<vlx::XObj> record;
    while (records && records->GetNext(&record)) {
      auto* r = dynamic_cast<XChRecord*>(record.get());
      XPtr<XIterator> boxes;
      if (r) r->EnumBoxes(&boxes);
      XPtr<vlx::XObj> each;
      while (boxes && boxes->GetNext(&each)) {
        auto* position = dynamic_cast<XChPosition*>(each.get());
        XPtr<XChSubChart> sub;
        XPtr<XChart> itsChart;
        if (!position) continue;
        if (position->GetSubChart(&sub) && sub.get() == own) {
          DoSelectPosition(position, false, false);
          return;
        }
        if (position->GetChart(&itsChart) && itsChart.get() == ownChart) inChart = position;
        each = nullptr;
      }
      record = nullptr;
    }
    office = nullptr;
  }
  if (inChart) DoSelectPosition(inChart.get(), false, false);
}

void CZTView::OnSelect(int target) {
  if (!m_pSelection) return;
  CZTSelChanger batch(this);
  CZTViewUpdator update(this);
  CZTElement* reference = m_pSelection->GetActiveElement();
  CZTBoxList selected(false);
  if (target == 14 || target == 15 || target == 17) m_pSelection->GetBoxList(selected);
  ClearSelection(false, true);
  CZTElementList list(false);
  GetObjList(list, target, reference, &selected);
  for (CZTElement* element : list) {
    auto* box = dynamic_cast<CZTBox*>(element);
    if ((box && box->IsIntermediate()) || m_pSelection->IsSelect(element)) continue;
    m_pSelection->AddElement(element, true);
  }
  RedrawSelection(false);
  if (GetSafeHwnd()) SetFocus();
}

void CZTView::GetObjList(CZTElementList& list, int target, CZTElement* reference, CZTBoxList* selectedBoxes) {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  auto* referenceBox = dynamic_cast<CZTBox*>(reference);
  const bool masterPage = GetMasterPageMode();
  CZTFreeObjList& freeObjects = masterPage ? chart->GetFreeMPObjList() : chart->GetFreeObjList();
  auto addFree = [&](auto test) {
    for (CZTFreeObj* object : freeObjects)
      if (object && test(object)) list.AddTail(object);
  };
  auto addAuxLines = [&] {
    if (masterPage) return;
    for (CZTAuxLine* line : chart->GetAuxLineList()) list.AddTail(line);
  };
  auto freeBoxKind = [](CZTFreeObj* o, auto kinds) {
    return dynamic_cast<CZTFreeObjBox*>(o) && kinds(o->GetDrawingType());
  };
  switch (target) {
    case 0:
      addFree([](CZTFreeObj*) { return true; });
      addAuxLines();
      break;
    case 1:
      if (referenceBox) referenceBox->GetGroupBoxList(list);
      return;
    case 2:
      addFree([&](CZTFreeObj* o) { return freeBoxKind(o, [](int k) { return k != CZTFreeObj::kPicture; }); });
      return;
    case 3:
      addFree([&](CZTFreeObj* o) { return freeBoxKind(o, [](int k) { return k == CZTFreeObj::kPicture; }); });
      return;
    case 4:
      addFree([](CZTFreeObj* o) { return dynamic_cast<CZTFreeObjLine*>(o) != nullptr; });
      return;
    case 5:
      addFree([&](CZTFreeObj* o) { return freeBoxKind(o, [](int k) { return k == 3 || k == 4; }); });
      return;
    case 6:
      addAuxLines();
      return;
    case 7:
      addFree([](CZTFreeObj*) { return true; });
      addAuxLines();
      return;
    case 14:
      GetDirectReportList(list, selectedBoxes);
      return;
    case 15:
      GetAnchoredObjList(chart, list, selectedBoxes);
      return;
    case 16:
      GetPositionsWithAnchoredList(chart, list, dynamic_cast<CZTFreeObj*>(reference));
      return;
    case 17:
      GetBranchList(list, selectedBoxes);
      return;
    case 20:
      GetLowestLevelList(chart, list);
      return;
    case 18:
    case 19: {
      CZTElementList segments(false);
      chart->GetConnectLineSegmentList(segments);
      for (CZTElement* e : segments)
        if (auto* s = dynamic_cast<CZTConnectorSegment*>(e); s && s->IsHidden() == (target == 19)) list.AddTail(s);
      return;
    }
    default:
      break;
  }
  CZTBoxList boxes(false);
  chart->GetBoxList(&boxes, 1);
  if (target == 0 && boxes.IsEmpty()) {
    CZTElementList segments(false);
    chart->GetConnectLineSegmentList(segments);
    for (CZTElement* e : segments)
      if (auto* s = dynamic_cast<CZTConnectorSegment*>(e); s && !s->IsHidden()) list.AddTail(s);
    return;
  }
  for (CZTBox* box : boxes) {
    if (box->IsIntermediate() || !box->GetXPosition()) continue;
    bool take = false;
    switch (target) {
      case 0: take = true; break;
      case 8: take = box->IsSelectable(); break;
      case 9: take = box->GetPositionKind() == kPositionAssistant; break;
      case 10: take = box->GetPositionKind() == kPositionCoManager; break;
      case 11: take = IsManager(box); break;
      case 12: take = !IsManager(box); break;
      case 13: take = box->IsHiddenBox(); break;
      case 21: take = referenceBox && IsFormattedLike(box, referenceBox); break;
      case 22: take = box->IsLockedBox(); break;
      case 23: take = box->IsMultiRecord(); break;
      default: break;
    }
    if (take) list.AddTail(box);
  }
}

bool CZTView::GetDirectReportList(CZTElementList& list, CZTBoxList* boxes) {
  if (!boxes) return !list.IsEmpty();
  for (CZTBox* box : *boxes) {
    // A co-manager's reports hang below the first box of its group.
    if (box && box->GetPositionKind() == kPositionCoManager && box->GetParent())
      box = dynamic_cast<CZTBox*>(box->GetParent()->GetChildList().GetHead());
    if (!box) return false;
    for (CZTGroupBox* child : box->GetChildList()) {
      if (!child->IsGroup()) {
        AddOnce(list, dynamic_cast<CZTBox*>(child));
        continue;
      }
      for (CZTGroupBox* inner : child->GetChildList())
        if (!inner->IsGroup()) AddOnce(list, dynamic_cast<CZTBox*>(inner));
    }
  }
  return !list.IsEmpty();
}

bool CZTView::GetBranchList(CZTElementList& list, CZTBoxList* boxes) {
  if (!boxes) return !list.IsEmpty();
  for (CZTBox* box : *boxes) {
    AddOnce(list, box);
    CZTBoxList branch(false);
    box->GetBranchBoxes(branch, 1);
    for (CZTBox* member : branch) AddOnce(list, member);
  }
  return !list.IsEmpty();
}

int CZTView::GetLowestLevel(const CZTBoxList& boxes) {
  int lowest = 1;
  for (CZTBox* box : boxes) lowest = std::max(lowest, box->GetLevel());
  return lowest;
}

bool CZTView::GetLowestLevelList(CZTChart* chart, CZTElementList& list) {
  CZTBoxList boxes(false);
  if (!chart || !chart->GetVisibleAndHiddenPositions(boxes)) return !list.IsEmpty();
  const int lowest = GetLowestLevel(boxes);
  for (CZTBox* box : boxes)
    if (box->GetLevel() == lowest && !box->IsIntermediate()) AddOnce(list, box);
  return !list.IsEmpty();
}

bool CZTView::GetAnchoredObjList(CZTChart* chart, CZTElementList& list, CZTBoxList* boxes) {
  if (!chart) return !list.IsEmpty();
  const bool anyBox = !boxes || boxes->IsEmpty();
  for (CZTFreeObj* object : chart->GetFreeObjList()) {
    if (!object || !object->IsAnchorToPosition() || !object->IsVisible()) continue;
    if (anyBox) {
      AddOnce(list, object);
      continue;
    }
    vlx::XObj* anchor = PositionAnchor(object);
    for (CZTBox* box : *boxes)
      if (anchor && box->GetXPosition() == anchor) AddOnce(list, object);
  }
  return !list.IsEmpty();
}

bool CZTView::GetPositionsWithAnchoredList(CZTChart* chart, CZTElementList& list, CZTFreeObj* object) {
  if (!chart) return !list.IsEmpty();
  auto addAnchor = [&](CZTFreeObj* anchored) {
    if (vlx::XObj* anchor = PositionAnchor(anchored)) AddOnce(list, chart->Find(anchor, true));
  };
  if (object && object->IsAnchorToPosition()) {
    addAnchor(object);
    return !list.IsEmpty();
  }
  for (CZTFreeObj* each : chart->GetFreeObjList())
    if (each && each->IsVisible()) addAnchor(each);
  return !list.IsEmpty();
}

bool CZTView::IsEnableBranchMode() const {
  CZTChart* chart = GetZTChart();
  return chart && (chart->IsBranchMode() || GetHotBox());
}

void CZTView::DoBranch() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  if (chart->IsBranchMode()) {
    ClearSelection(true, true);
    chart->Init(nullptr, nullptr);
  } else if (CZTBox* hot = GetHotBox()) {
    // A co-manager's branch is its parent's.
    XChPosition* root = hot->GetXPosition();
    if (root && root->GetKind() == kPositionCoManager) {
      CZTBox* parent = hot->GetParentBox(false);
      root = parent ? parent->GetXPosition() : nullptr;
    }
    ClearSelection(true, true);
    chart->Init(root, nullptr);
    SetViewMode(evmNormal);
    m_pMRBInEdit = nullptr;
  }
  UpdateScrollSize(true);
}

void CZTView::Navigate() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  if (m_bFitOnFirstShow) {
    DoZoomToFit();
    return;
  }
  CZTGroupBox* root = chart->GetRootGroupBox();
  auto* first = root ? dynamic_cast<CZTBox*>(root) : nullptr;
  if (first && m_pSelection) {
    m_pSelection->AddElement(first, true);
    ScrollToBox(first, false, false);
  }
}

void CZTView::Navigate(CZTBox* box, bool exact) {
  if (!box) return;
  CScrollLockGuard guard(this);
  ScrollToBox(box, false, !exact);
  UpdateGridRulers();
}

void CZTView::Navigate(CZTFreeObj* object, bool exact) {
  if (!object) return;
  CScrollLockGuard guard(this);
  CDRect rect = object->GetDrawRect();
  ABStoLP(rect);
  ScrollToRect(ToCRect(rect), false, !exact);
  UpdateGridRulers();
}

void CZTView::Navigate(CZTSelection* selection) {
  if (!selection || selection->IsEmpty()) return;
  CZTBoxList boxes(false);
  selection->GetBoxList(boxes);
  if (boxes.IsEmpty()) return;
  if (boxes.GetCount() == 1) {
    Navigate(boxes.GetHead(), true);
    return;
  }
  CDRect united = boxes.GetHead()->GetDrawRect();
  for (CZTBox* box : boxes) united.UnionRect(united, box->GetDrawRect());
  const CDSize client = DPtoABS(GetClientRect().Width(), GetClientRect().Height());
  const double growX = std::max(0.0, client.cx - united.Width()) / 2, growY = std::max(0.0, client.cy - united.Height()) / 2;
  united.InflateRect(growX, growY);
  SetZoomMode(kZoomNormal);
  ABStoLP(united);
  CRect logical = ToCRect(united);
  ZoomIn(logical);
}

CZTView* CZTView::NavigateSubchart(XChSubChart* subChart, XChPosition* position) {
  if (!subChart) return this;
  CWaitCursor wait;
  CZTSelChanger batch(this);
  const float zoom = GetZoomLevel();
  const int mode = GetZoomMode();
  CreateZTChart(subChart, nullptr, nullptr);
  CXPositionArray firstLevel;
  if (!position) {
    SetZoomMode(kZoomNormal);
    if (mode == kZoomFit) {
      DoZoomToFit();
    } else {
      SetZoomLevel(zoom);
      subChart->ForEachBox(&FindSubchartFirstLevelBoxesFunc, &firstLevel, false, true);
      if (!firstLevel.IsEmpty()) position = firstLevel.GetAt(0);
    }
  }
  {
    CScrollLockGuard guard(this);
    UpdateScrollSize(false);
    if (position && !GetMasterPageMode())
      if (auto* box = dynamic_cast<CZTBox*>(GetZTChart()->Find(position, true))) Navigate(box, true);
    ReOverView();
  }
  // The frame that shows the view comes to the front among the main window's frames.
  if (auto* frame = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
    if (CMDIFrameWnd* main = frame->GetMDIFrame()) main->MDIActivate(frame);
  return this;
}

CZTBox* CZTView::FindTopMostBox() const {
  CZTChart* chart = GetZTChart();
  if (!chart) return nullptr;
  CZTBoxList boxes(false);
  chart->GetBoxList(&boxes, 0);
  CZTBox* best = nullptr;
  for (CZTBox* box : boxes)
    if (!best || box->GetRect(false).top < best->GetRect(false).top) best = box;
  return best;
}

CZTBox* CZTView::FindBottomMostBox() const {
  CZTChart* chart = GetZTChart();
  if (!chart) return nullptr;
  CZTBoxList boxes(false);
  chart->GetBoxList(&boxes, 0);
  CZTBox* best = nullptr;
  for (CZTBox* box : boxes) {
    if (!best) {
      best = box;
      continue;
    }
    const CDRect r = box->GetRect(false), b = best->GetRect(false);
    if (r.bottom > b.bottom + 1e-6 || (std::abs(r.bottom - b.bottom) <= 1e-6 && r.right > b.right)) best = box;
  }
  return best;
}

void CZTView::SetBoxVisible(CZTBox* box) {
  if (!box) return;
  ExpandAbove(box);
  Layout();
}

void CZTView::SetBoxVisible(CZTBoxList& boxes) {
  for (CZTBox* box : boxes) ExpandAbove(box);
  Layout();
}
