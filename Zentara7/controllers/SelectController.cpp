#include "controllers/SelectController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/page/CZTTitle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZT5Wizard/FormatSheets.h"
#include "controllers/LineTrackers.h"
#include "controllers/ZTTracker.h"
#include "controllers/ZTViewport.h"
#include "document/ModelProperties.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/WinApp.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace {

// Hot spots of a box's hit record that the press reads.
enum : int {
  kSpotCellRight = 4,
  kSpotCellLeft = 8,
  kSpotText = 9,
  kSpotTextEdge = 10,
  kSpotLink = 11,
  kSpotPicture = 13,
  kSpotLegendEntry = 15,
  kSpotMRBChild = 16,
  kSpotAuxLine = 21,
  kSpotDotReport = 22,
  kSpotComment = 23,
  kSpotTable = 24,
  kSpotTableRow = 25,
  kSpotTableColumn = 26,
};

// Context menus.
constexpr UINT kMenuSelect = 240, kMenuBox = 644, kMenuComment = 796, kMenuFreeTable = 759, kMenuFreePicture = 642,
               kMenuFreeText = 643, kMenuLegend = 765, kMenuSubChart = 246;
// Cursors of the program's resources: the link hand, and a line between two end squares.
constexpr UINT kCursorLink = 276, kCursorLine = 1041;
// The Properties command.
constexpr UINT kCommandProperties = 279;
// The drawing kind of a picture.
constexpr int kPictureDrawing = 6;
// The drawing kind of a picture frame, which takes no handle cursor over its inside.
constexpr int kPictureFrameDrawing = 5;
// An arrow key moves free objects by this many pixels per press.
constexpr int kNudgePixels = 5;

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

int HotSpot(const CHitTestInfo& hit) {
  const CElHitTestInfo* record = hit.GetElHitTestInfo();
  return record ? int(record->GetHitTestType()) : 0;
}

bool OnLink(const CHitTestInfo& hit) { return hit.GetElHitTestInfo() && hit.GetElHitTestInfo()->IsLink(); }

// A free object's hyperlink address; empty when it has none.
CString FreeObjectLink(CZTElement* element) {
  auto* object = dynamic_cast<CZTFreeObj*>(element);
  XChDrawing* drawing = object ? object->GetXDrawing() : nullptr;
  CDrawingStyle style(CDrawingStyle::M_LINK_ADDRESS);
  if (!drawing || !object->IsHyperLink() || !drawing->GetDrawingStyle(style)) return {};
  return style.linkAddress.Tag() == XVariant::kText ? CString(style.linkAddress.GetText()) : CString();
}

// The hyperlink text of a field that carries an engine field; empty otherwise.
CString FieldLink(CZTField* field) {
  CString text;
  if (field && field->GetXField() && field->IsLinkField()) CComparer::GetFieldText(text, field->GetXField());
  return text;
}

XPtr<XChFieldVal> FieldValue(CZTField* field) {
  XPtr<XChFieldVal> value;
  if (field && field->GetXField()) field->GetXField()->GetFieldVal(&value);
  return value;
}

CPoint CursorInClient(CWnd* view) {
  POINT at{0, 0};
  GetCursorPos(&at);
  view->ScreenToClient(&at);
  return CPoint(at.x, at.y);
}

// Whether the box walk went from one box to the other without turning round at an end of the
// chart.
bool StepsOn(CZTChart* chart, CZTBox* from, CZTBox* to, bool forwards) {
  CZTBoxList walk(false);
  chart->GetVisibleAndHiddenPositions(walk);
  for (CZTBox* box : walk) {
    if (box == from) return forwards;
    if (box == to) return !forwards;
  }
  return false;
}

// The chart shows its dotted-line reports as a mark beside the box.
bool IsDottedCallout(CZTChart* chart) {
  XPtr<XChart> engine = chart ? chart->GetXChart() : XPtr<XChart>();
  CChartStyle style(CChartStyle::M_DOTTED_REPORT);
  return engine && engine->GetChartStyle(style) && style.dottedReport == CChartStyle::DOTTED_CALLOUT;
}

// The direction code a free line is stored with, from its first end to its second.
LONG LineDirectionOf(const CDRect& line, bool horizontal, bool vertical) {
  if (horizontal) return line.right > line.left ? 3 : 4;
  if (vertical) return line.bottom > line.top ? 5 : 6;
  const bool right = line.right >= line.left, down = line.bottom >= line.top;
  if (right) return down ? 1 : 2;
  return down ? 8 : 7;
}

// Loaded once, as the tools' cursors are.
CDRect Normalized(CDRect rect) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

void SetResourceCursor(UINT id) { ::SetCursor(CZTController::GetToolCursor(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CSelectController, CSelController)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CSelectController::CSelectController() {
  CWinApp* app = AfxGetApp();
  m_dragMinDistance = std::max(kMinDragDistance, app ? int(app->GetProfileInt(u"windows", u"DragMinDist", 2)) : 0);
  m_dragDelay = std::max(kMinDragDelay, app ? int(app->GetProfileInt(u"windows", u"DragDelay", 200)) : 0);
}

CSelectController::~CSelectController() { KillDragTimer(); }

bool CSelectController::IsSnapToGrid() const {
  CZTSelection* selection = GetSelection();
  if (!CSelController::IsSnapToGrid() || !selection || selection->IsEmpty()) return false;
  return std::all_of(selection->GetSelectionList().begin(), selection->GetSelectionList().end(), [](CZTElement* e) {
    return e->GetType() == eztFreeObj || e->GetType6() == eztLegend;
  });
}

bool CSelectController::IsLegendActive() const {
  auto* object = dynamic_cast<CZTFreeObj*>(GetActiveElement());
  return !IsChartLocked() && object && object->GetType() == eztFreeObj && dynamic_cast<CZTLegend*>(object);
}

bool CSelectController::IsMultiRecordBoxActive() const {
  auto* box = dynamic_cast<CZTBox*>(GetActiveElement());
  return !IsChartLocked() && box && box->GetType() == eztBox && box->IsMultiRecord();
}

void CSelectController::OnDoubleClick(int x, int y) {
  if (!IsChartLocked()) CSelController::OnDoubleClick(x, y);
}

// ---- The drag delay

void CSelectController::StartDragTimer(CPoint point) {
  CZentaraView* view = GetView();
  if (!view) return;
  m_pressPoint = point;
  m_pressPointAbs = CDPoint(point.x, point.y);
  view->DPtoABS(m_pressPointAbs);
  m_pressPending = true;
  KillDragTimer();
  m_timerId = view->SetTimer(kDragTimer, UINT(m_dragDelay));
}

void CSelectController::KillDragTimer() {
  if (m_timerId == 0) return;
  if (CZentaraView* view = GetView(); view && view->GetSafeHwnd()) view->KillTimer(m_timerId);
  m_timerId = 0;
}

void CSelectController::OnMouseMove(UINT, CPoint) {
  CZentaraView* view = GetView();
  if (!m_pressPending || !view) return;
  const CPoint at = CursorInClient(view);
  if (std::abs(at.x - m_pressPoint.x) > m_dragMinDistance || std::abs(at.y - m_pressPoint.y) > m_dragMinDistance)
    OnDeferredPress();
}

void CSelectController::OnTimer(UINT_PTR id) {
  if (id == kDragTimer && m_pressPending) OnDeferredPress();
}

void CSelectController::OnDeferredPress() {
  m_pressPending = false;
  KillDragTimer();
  CZentaraView* view = GetView();
  CHitTestInfo hit;
  if (!view || !HitTest(m_pressPoint, hit)) return;
  CZTElement* element = hit.GetHitElement();
  const int type = element->GetType();
  {
    CZTViewUpdator update(view);
    if (type != eztTitle && type != eztHeader) {
      if (Down(VK_SHIFT) || Down(VK_CONTROL)) {
        view->SetActiveElement(element, false, true, true);
      } else if (!GetSelection()->IsSelect(element)) {
        view->SetActiveElement(element, true, true, true);
      }
    }
  }
  if (type == eztBox && Down(VK_SHIFT))
    DragBoxOffset(static_cast<CZTBox*>(element));
  else if (type == eztBox)
    DragSelectedBoxes(static_cast<CZTBox*>(element));
  else if (type == eztFreeObj)
    DragFreeObject(static_cast<CZTFreeObj*>(element));
}

// ---- Press

void CSelectController::OnLButtonDown(UINT flags, CPoint point) {
  m_editOnRelease = false;
  CZentaraView* view = GetView();
  CRect chart;
  if (!view || !view->GetClientRect().PtInRect(point) || !GetChartRect(chart, false, true) || !chart.PtInRect(point))
    return;
  OnLButtonDownHit(flags, point);
}

void CSelectController::OnLButtonDownHit(UINT flags, CPoint point) {
  CHitTestInfo hit;
  if (HitTest(point, hit)) OnLButtonDownOnElement(hit, flags, point);
  else RubberBandSelect(flags, point);
}

void CSelectController::OnLButtonDownOnElement(const CHitTestInfo& hit, UINT flags, CPoint point) {
  CZTElement* element = hit.GetHitElement();
  switch (element->GetType()) {
    case eztMargins:
      if (IsMasterPageMode()) TrackPageMargin(HotSpot(hit), point);
      return;
    case eztTitle:
      OnTitleHit(element, HotSpot(hit), point);
      return;
    case eztHeader:
      OnHeaderHit(element, HotSpot(hit), point, 0);
      return;
    case eztFreeObj:
      if (flags & MK_CONTROL) {
        if (const CString link = FreeObjectLink(element); !link.IsEmpty()) {
          OpenLink(link, true);
          return;
        }
      } else if (OnLink(hit)) {
        return;
      }
      break;
    case eztBox:
      if (!OnBoxPress(hit, flags, point)) return;
      break;
    default:
      break;
  }
  PressElement(hit, flags, point);
}

bool CSelectController::OnBoxPress(const CHitTestInfo& hit, UINT flags, CPoint point) {
  auto* box = static_cast<CZTBox*>(hit.GetHitElement());
  if (IsMasterPageMode()) return false;
  if (OnClickExpandSymbol(point.x, point.y) || OnClickSubchartSymbol(point.x, point.y)) return false;
  if (HotSpot(hit) == kSpotDotReport) {
    // A report shown as a mark, not as a list in the box, lets the user pick in its balloon.
    const int order = IsDottedCallout(GetZTChart()) ? GetView()->GetCalloutOrder(box) : hit.GetElHitTestInfo()->GetDotReportOrder();
    if (order >= 0) {
      if (XPtr<XChPosition> next = box->GetNextDottedPosition(order)) {
        CZTViewUpdator update(GetView());
        GetView()->DoSelectPosition(next.get(), true, false);
      }
      return false;
    }
  }
  if (!box->IsSelectable()) return false;
  if (!GetSelection()->IsSelect(box) || box->IsHiddenBox()) return true;
  CZTField* field = GetFieldAt(point);
  const CString link = FieldLink(field);
  if (!field || !OnLink(hit) || !field->IsLinkField()) return true;
  const bool ctrl = (flags & MK_CONTROL) != 0, shift = (flags & MK_SHIFT) != 0;
  if (field->GetFieldType() == eftPicture) {
    if (shift) EditFieldHyperlink(field->GetXField());
    else if (ctrl && !link.IsEmpty()) OpenObjectHyperlink(FieldValue(field).get(), true);
    else m_editOnRelease = true;
    return false;
  }
  if (link.IsEmpty()) return true;
  if (ctrl) {
    OpenObjectHyperlink(FieldValue(field).get(), true);
    return false;
  }
  if (shift) {
    EditFieldHyperlink(field->GetXField());
    return false;
  }
  return true;
}

void CSelectController::PressElement(const CHitTestInfo& hit, UINT flags, CPoint point) {
  CZentaraView* view = GetView();
  CZTElement* element = hit.GetHitElement();
  const bool modified = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
  if (!GetSelection()->IsSelect(element)) {
    // Selecting waits for the release, or for the drag.
    StartDragTimer(point);
    return;
  }
  if (!modified) view->SetActiveElement(element, false, true, true);
  XPtr<vlx::XObj> object(element->GetXObj());
  switch (OnElementCommand(element, hit, point.x, point.y)) {
    case 0:
      if (flags & MK_SHIFT) {
        if (CZTElement* changed = GetZTChart()->Find(object.get(), true)) view->SetActiveElement(changed, false, true, true);
      }
      return;
    case 1:
      break;
    default:
      return;
  }
  const int spot = HotSpot(hit);
  const bool stillSelected = GetSelection()->IsSelect(element);
  if ((spot == kSpotText || spot == kSpotTextEdge || spot == kSpotLink) && !modified && stillSelected &&
      CanEditText()) {
    EditElementText(element, point, 0, 0, 0);
    return;
  }
  if (spot == kSpotPicture || spot == kSpotLegendEntry || spot == kSpotMRBChild || spot == kSpotComment) {
    m_editOnRelease = true;
  } else if ((spot == kSpotTable || spot == kSpotTableRow || spot == kSpotTableColumn) && !modified && stillSelected &&
             CanEditText() && dynamic_cast<CZTFreeObjTable*>(element)) {
    StartTableEditor(element, spot != kSpotTable, point, 0, 0, 0);
    return;
  }
  StartDragTimer(point);
}

void CSelectController::RubberBandSelect(UINT flags, CPoint point) {
  CZTSelectTracker band(this);
  if (band.TrackRubberBandInView(point, true)) {
    CRect rect;
    band.GetConstrainedRect(rect);
    rect.NormalizeRect();
    SelectElementsInRect(rect, flags);
  } else if (!(flags & (MK_SHIFT | MK_CONTROL)) && GetView()) {
    GetView()->ClearSelection(true, true);
  }
}

bool CSelectController::SelectElementsInRect(const CRect& rect, UINT flags) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  if (!view || !chart) return false;
  const bool exclusive = !(flags & (MK_SHIFT | MK_CONTROL));
  CDRect area(rect.left, rect.top, rect.right, rect.bottom);
  view->DPtoABS(area);
  CViewInfo vi(view);
  CHitTestGroupInfo found(area, &vi);
  if (chart->HitTest(area, found, &vi, nullptr) && !found.IsEmpty()) {
    view->SelectElements(found.GetElementList(), exclusive);
    return true;
  }
  if (exclusive) view->ClearSelection(true, true);
  return false;
}

// ---- Release

void CSelectController::OnLButtonUp(UINT, CPoint point) {
  CZentaraView* view = GetView();
  const bool extend = Down(VK_SHIFT) || Down(VK_CONTROL);
  if (!view || !GetViewport()) return;
  if (m_pressPending) {
    KillDragTimer();
    m_pressPending = false;
    CHitTestInfo hit;
    if ((extend || !m_editOnRelease) && HitTest(point, hit)) {
      CZTElement* element = hit.GetHitElement();
      if (!extend) view->SetActiveElement(element, true, true, true);
      else if (GetSelection()->IsSelect(element)) view->UnselectElement(element, true);
      else view->SetActiveElement(element, false, true, true);
    }
  }
  if (m_editOnRelease) {
    m_editOnRelease = false;
    EditOnRelease(point, extend);
  }
}

void CSelectController::EditOnRelease(CPoint point, bool extend) {
  CZentaraView* view = GetView();
  CZTViewport* viewport = GetViewport();
  CHitTestInfo hit;
  if (!HitTest(point, hit) || !GetSelection()->IsSelect(hit.GetHitElement())) return;
  CZTElement* element = hit.GetHitElement();
  const int spot = HotSpot(hit);
  if (spot == kSpotComment) {
    viewport->Fill(element, CPoint(0, 0), 0, 0, 0);
    view->HideTooltip();
    RequestControllerKind(12, false);
    return;
  }
  if (CZTField* field = CanEditPicture() && !extend && (spot == kSpotLink || spot == kSpotPicture) ? GetFieldAt(point)
                                                                                                   : nullptr) {
    viewport->Fill(field, point, 0, 0, 0);
    RequestControllerKind(3, false);
    return;
  }
  if (auto* legend = dynamic_cast<CLegendHitTestInfo*>(hit.GetElHitTestInfo()); legend && IsLegendActive()) {
    if (CZTElement* item = legend->GetLegendItem()) {
      CZTViewUpdator update(view);
      view->SetActiveElement(item, true, true, true);
    }
    RequestControllerKind(5, false);
    return;
  }
  auto* child = dynamic_cast<CMRBChildHitTestInfo*>(hit.GetElHitTestInfo());
  if (child && IsMultiRecordBoxActive() && child->GetMRBChild() && !child->GetMRBChild()->IsIntermediate()) {
    {
      CZTViewUpdator update(view);
      CZTSelChanger batch(view);
      view->SetActiveElement(child->GetMRBChild(), true, true, false);
    }
    RequestControllerKind(6, false);
  }
}

// ---- Right button and double click

void CSelectController::OnRButtonDown(UINT flags, CPoint point) {
  CZentaraView* view = GetView();
  CHitTestInfo hit;
  const bool extending = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
  if (view && HitTest(point, hit)) {
    CZTElement* element = hit.GetHitElement();
    if (extending) view->SetActiveElement(element, false, true, true);
    else if (!GetSelection()->IsSelect(element)) view->SetActiveElement(element, true, true, true);
  } else if (view && !extending) {
    // As a click there does: the menu is then the chart's own, not one whose Cut and Delete act
    // on boxes the click was not near.
    view->ClearSelection(true, true);
  }
  CSelController::OnRButtonDown(flags, point);
}

void CSelectController::OnLButtonDblClk(UINT flags, CPoint point) {
  CZentaraView* view = GetView();
  if (!view) return;
  // The second press came before its double click: the double click takes its place, so the
  // release that follows neither selects nor edits.
  KillDragTimer();
  m_pressPending = false;
  m_editOnRelease = false;
  CHitTestInfo hit;
  if (HitTest(point, hit)) OnDoubleClickElement(hit, flags, point);
  else view->ClearSelection(true, true);
}

void CSelectController::OnDoubleClickElement(const CHitTestInfo& hit, UINT, CPoint point) {
  CZentaraView* view = GetView();
  CZTElement* element = hit.GetHitElement();
  const int type = element->GetType();
  if (IsChartLocked() && type != eztBox) return;
  switch (type) {
    case eztConnectorSegment:
    case eztAuxLine:
      view->SendMessage(WM_COMMAND, kCommandProperties, 0);
      return;
    case eztFreeObj:
    case eztComment: {
      // A free picture's sheet opens on its Picture page.
      auto* object = dynamic_cast<CZTFreeObj*>(element);
      if (object && object->GetDrawingType() == kPictureDrawing) SetLastActivePropPage(XP_IMAGE);
      view->SendMessage(WM_COMMAND, kCommandProperties, 0);
      return;
    }
    case eztTitle:
      OnTitleHit(element, HotSpot(hit), point);
      return;
    case eztHeader:
      OnHeaderHit(element, HotSpot(hit), point, 0);
      return;
    case eztBox:
      if (!IsMasterPageMode() && static_cast<CZTBox*>(element)->IsSelectable() && !IsExpandSymbolAt(point.x, point.y))
        SelectBranch(static_cast<CZTBox*>(element));
      return;
    default:
      return;
  }
}

void CSelectController::SelectBranch(CZTBox* box) {
  CZentaraView* view = GetView();
  if (!view || !box) return;
  // The branches of the given boxes; the peers' target 1 would select the box's siblings.
  constexpr int kBranchTarget = 17;
  {
    CZTViewUpdator update(view);
    CZTElementList branch(false);
    CZTBoxList from(false);
    from.AddTail(box);
    view->GetObjList(branch, kBranchTarget, box, &from);
      view->SelectElements(branch, !(Down(VK_SHIFT) || Down(VK_CONTROL)));
    view->SetActiveElement(box, false, true, true);
    view->RedrawSelection(false);
  }
  FitSelectionInView();
}

void CSelectController::FitSelectionInView() {
  CZentaraView* view = GetView();
  CZTSelection* selection = GetSelection();
  if (!view || !selection) return;
  CDRect all;
  int boxes = 0;
  for (CZTElement* element : selection->GetSelectionList()) {
    if (element->GetType() != eztBox) continue;
    const CDRect rect = Normalized(element->GetDrawRect());
    if (boxes++ == 0) all = rect;
    else all.UnionRect(all, rect);
  }
  const CRect client = view->GetClientRect();
  CDRect window(client.left, client.top, client.right, client.bottom);
  view->DPtoABS(window);
  window = Normalized(window);
  const bool fits = window.Width() >= all.Width() && window.Height() >= all.Height();
  const bool inSight = window.left <= all.left && all.right <= window.right && window.top <= all.top &&
                       all.bottom <= window.bottom;
  if (boxes >= 2 && fits && !inSight) {
    // Widening the union to the window's size keeps its centre, where the view goes.
    CDPoint centre((all.left + all.right) / 2, (all.top + all.bottom) / 2);
    view->ABStoLP(centre);
    view->CenterOnLogicalPoint(CPoint(int(std::lround(centre.x)), int(std::lround(centre.y))));
    view->Invalidate(TRUE);
  }
  view->SetFocus();
}

UINT CSelectController::GetContextMenuId() const {
  CZTSelection* selection = GetSelection();
  CZentaraView* view = GetView();
  if (!selection) return kMenuSelect;
  if (selection->IsEmpty()) return kMenuSubChart;
  CHitTestInfo hit;
  if (selection->GetCount() != 1 || !view || !HitTest(CursorInClient(view), hit) || OnLink(hit)) return kMenuSelect;
  CZTElement* element = hit.GetHitElement();
  if (element->GetType() == eztBox) return kMenuBox;
  if (element->GetType() == eztComment) return kMenuComment;
  auto* object = dynamic_cast<CZTFreeObj*>(element);
  if (!object || element->GetType() != eztFreeObj || !object->GetXDrawing()) return kMenuSelect;
  if (dynamic_cast<CZTFreeObjTable*>(object)) return kMenuFreeTable;
  if (dynamic_cast<CZTLegend*>(object)) return kMenuLegend;
  const int kind = object->GetDrawingType();
  if (kind == kPictureDrawing) return kMenuFreePicture;
  if (kind == 3 || kind == 4) return kMenuFreeText;
  return kMenuSelect;
}

// ---- Keys

void CSelectController::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CZTElement* active = GetActiveElement();
  const bool ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  bool handled = false;
  if (active && active->GetType() == eztBox) handled = OnKeyOnBox(key, ctrl, shift);
  else if (active && active->GetType() == eztFreeObj) handled = OnKeyOnFreeObject(key, repeat, ctrl, shift);
  if (!handled) CSelController::OnKeyDown(key, repeat, flags);
}

bool CSelectController::OnKeyOnBox(UINT key, bool ctrl, bool shift) {
  auto* box = static_cast<CZTBox*>(GetActiveElement());
  CZTBox* found = nullptr;
  switch (key) {
    case VK_TAB:
      found = shift ? box->GetPrevBox(true) : box->GetNextBox(true);
      if (found && !StepsOn(GetZTChart(), box, found, !shift)) found = nullptr;
      break;
    case VK_LEFT: found = box->GetPrevSameLevel(true); break;
    case VK_RIGHT: found = box->GetNextSameLevel(true); break;
    case VK_UP: found = box->GetParentBox(true); break;
    case VK_DOWN: found = box->GetFirstChild(true); break;
    case VK_RETURN:
      if (!ctrl) EditText();
      return true;
    default:
      return false;
  }
  if (found) GetView()->SetActiveElement(found, !ctrl, true, true);
  return true;
}

bool CSelectController::OnKeyOnFreeObject(UINT key, UINT repeat, bool ctrl, bool shift) {
  CZTElement* object = GetActiveElement();
  switch (key) {
    case VK_TAB:
      if (CZTElement* found = shift ? object->GetPrevObject() : object->GetNextObject())
        GetView()->SetActiveElement(found, !ctrl, true, true);
      return true;
    case VK_RETURN:
      if (!ctrl) EditText();
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      if (ctrl || shift) return true;
      const int steps = int(std::max(repeat, 1u));
      const int dx = key == VK_LEFT ? -steps : key == VK_RIGHT ? steps : 0;
      const int dy = key == VK_UP ? -steps : key == VK_DOWN ? steps : 0;
      MoveFreeObjectsByKey(dx, dy);
      return true;
    }
    default:
      return false;
  }
}

void CSelectController::MoveFreeObjectsByKey(int dx, int dy) {
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  CDRect bound;
  if (!GetModel() || !view || !chart || !selection || (dx == 0 && dy == 0) ||
      !selection->GetBoundRect(bound, true, false))
    return;
  const CDSize size = chart->GetSize();
  const CDSize pixels = view->DPtoABS(dx * kNudgePixels, dy * kNudgePixels);
  // The step stops at the chart's edges.
  const auto keep = [](double step, double low, double high, double extent) {
    return step > 0 ? std::min(step, std::max(0.0, extent - high)) : std::max(step, std::min(0.0, -low));
  };
  const CDPoint by(keep(pixels.cx, bound.left, bound.right, size.cx),
                   keep(pixels.cy, bound.top, bound.bottom, size.cy));
  if (std::abs(by.x) < 1e-6 && std::abs(by.y) < 1e-6) return;
  // The status bar shows the last one moved, found again on the chart the moves made anew.
  const CZTElementList& selected = selection->GetSelectionList();
  XPtr<vlx::XObj> shown(selected.IsEmpty() ? nullptr : selected.GetTail()->GetXObj());
  if (!MoveFreeObjectsBy(selection, by, true) || !shown) return;
  ShowPlaceOf(dynamic_cast<CZTFreeObj*>(GetZTChart()->Find(shown.get(), true)));
}

void CSelectController::ShowPlaceOf(CZTFreeObj* object) {
  if (!object || !GetView()) return;
  if (auto* line = dynamic_cast<CZTFreeObjLine*>(object)) {
    const CDPoint start = line->GetStartPoint(), end = line->GetEndPoint();
    GetView()->ShowPlace(CDRect(start.x, start.y, end.x, end.y), true);
  } else {
    GetView()->ShowPlace(object->GetDrawRect(), false);
  }
}

// ---- Trackers

int CSelectController::OnElementCommand(CZTElement* element, const CHitTestInfo& hit, int x, int y) {
  if (!element || !hit.GetElHitTestInfo() || !CanTrackElements()) return 1;
  const int code = HotSpot(hit);
  if (code == kSpotAuxLine) return TrackAuxLine(element, hit, x, y);
  if (element->GetType() == eztConnectorSegment && code >= 0 && code <= 8) return TrackConnectorSegment(element, hit, x, y);
  if (code < 1 || code > 8) return 1;
  if (element->GetType() == eztFreeObj) return TrackFreeObject(element, x, y);
  if (element->GetType() == eztBox) return TrackResizeBox(element, x, y, true);
  if (element->GetType() == eztComment) return TrackCommentResize(element, x, y);
  return 1;
}

int CSelectController::TrackFreeObject(CZTElement* element, int x, int y) {
  if (auto* line = dynamic_cast<CZTFreeObjLine*>(element)) return TrackLine(line, x, y);
  if (auto* object = dynamic_cast<CZTFreeObjBox*>(element)) return TrackResizeObject(object, x, y, true);
  return 1;
}

int CSelectController::TrackLine(CZTFreeObjLine* line, int x, int y) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  CSelectionInfo info;
  if (!model || !view || !line->GetSelInfo(info) || !ReadProperty(line->GetXObj(), XP_LINE)) return 1;
  const CDPoint start = line->GetStartPoint(), end = line->GetEndPoint();
  std::unique_ptr<CLineTracker> tracker;
  if (line->IsHorizontal()) tracker = std::make_unique<CHorLineTracker>(this, start.y);
  else if (line->IsVertical()) tracker = std::make_unique<CVertLineTracker>(this, start.x);
  else tracker = std::make_unique<CLineTracker>(this);
  // The tracker's handles stand on the corners of the normalised rectangle that the ends span.
  const bool rising = (end.x - start.x) * (end.y - start.y) < 0;
  tracker->SetRising(rising);
  // Centred on the ends, where the line shows its handles.
  tracker->m_nStyle = CRectTracker::dottedLine;
  tracker->SetAbsRect(CDRect(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
                             std::max(start.y, end.y)));
  CPoint at(x, y);
  if (!tracker->HitHandleNear(at) || !tracker->TrackInView(at, true)) return 2;
  CDRect corners;
  tracker->GetFinalAbsRect(corners);
  const CDPoint first = rising ? CDPoint(corners.right, corners.top) : CDPoint(corners.left, corners.top);
  const CDPoint second = rising ? CDPoint(corners.left, corners.bottom) : CDPoint(corners.right, corners.bottom);
  const bool startFirst = rising ? start.x > end.x : start.x <= end.x;
  const CDPoint newStart = startFirst ? first : second, newEnd = startFirst ? second : first;
  const CDRect moved(newStart.x, newStart.y, newEnd.x, newEnd.y);
  const LONG direction = LineDirectionOf(moved, line->IsHorizontal(), line->IsVertical());
  const double grid = IsSnapToGrid() ? view->GetGridNode() : -1.0;
  view->SetNeedRestoreCurrentPosition(false);
  const bool stored = model->MoveFreeObject(line, &moved, direction, grid, 0);
  view->SetNeedRestoreCurrentPosition(true);
  return stored ? 0 : 2;
}

namespace {

// A box outline that follows a resize: not an inner box of a multi-record box.
CZTBox* ResizableBox(CZTElement* element) {
  auto* box = dynamic_cast<CZTBox*>(element);
  return box && element->GetType() == eztBox && !box->IsMRBInnerBox() && box->GetXPosition() ? box : nullptr;
}

bool StoreBoxSize(CZTModel* model, CZTBox* box, const CDRect& outer) {
  const CDRect inner = box->GetInnerRect(&outer);
  const double size[2] = {std::max(0.0, inner.right - inner.left), std::max(0.0, inner.bottom - inner.top)};
  return model->ChangeBoxSize(box->GetXPosition(), size);
}

std::unique_ptr<CDrawingStyle> DrawingStyleOf(CZTElement* element) {
  XPtr<XProperty> stored = ReadProperty(element ? element->GetXObj() : nullptr, XP_DRAWING);
  auto* style = dynamic_cast<CDrawingStyle*>(stored.get());
  return style ? std::make_unique<CDrawingStyle>(*style) : nullptr;
}

// A picture keeps its proportions unless it is set to stretch.
bool KeepsAspect(CZTElement* element, const CDrawingStyle& drawing) {
  if (drawing.drawingType != 6) return false;
  const XPtr<XProperty> stored = ReadProperty(element->GetXObj(), XP_PICTURE);
  const auto* picture = dynamic_cast<const CPictureStyle*>(stored.get());
  return !picture || !(picture->placement & CPictureStyle::F_STRETCHED);
}

// A free object box with a readable drawing style.
CZTFreeObjBox* ResizableObject(CZTElement* element) {
  auto* object = dynamic_cast<CZTFreeObjBox*>(element);
  return object && DrawingStyleOf(object) ? object : nullptr;
}

}  // namespace

int CSelectController::TrackResizeBox(CZTElement* element, int x, int y, bool withOthers) {
  CZTBox* box = ResizableBox(element);
  CZTModel* model = GetModel();
  CSelectionInfo info;
  if (!box || !model || !box->GetSelInfo(info)) return 1;
  CShapeTracker tracker(this);
  tracker.SetAbsRect(info.GetRect());
  const std::vector<vlx::XObj*> others =
      withOthers ? AddSelectionToTracker(tracker, box) : std::vector<vlx::XObj*>();
  CPoint at(x, y);
  if (!tracker.HitHandleNear(at)) return 1;
  if (!tracker.TrackInView(at, true)) return 2;
  CDRect outer;
  tracker.GetFinalAbsRect(outer);
  outer = Normalized(outer);
  // The fields above and below the box are not part of its size.
  if (const CZTBoxLayoutInfo* layout = box->GetBoxLayoutInfo()) {
    outer.top += layout->GetAboveHeight();
    outer.bottom -= layout->GetBelowHeight();
  }
  outer.bottom = std::max(outer.bottom, outer.top);
  CZTTransaction step(model, ViewString(IDS_STEP_RESIZE_BOX));
  if (!StoreBoxSize(model, box, outer)) {
    step.Rollback();
    return 2;
  }
  if (!others.empty()) ResizeOtherSelectedObjects(tracker, others);
  return 0;
}

std::vector<vlx::XObj*> CSelectController::AddSelectionToTracker(CZTTracker& tracker,
                                                                const CZTElement* tracked) const {
  std::vector<vlx::XObj*> added;
  for (CZTElement* element : GetSelection()->GetSelectionList()) {
    CSelectionInfo info;
    if (element == tracked || !element->GetXObj() || !element->GetSelInfo(info)) continue;
    if (ResizableBox(element)) {
      tracker.AddAbsRect(info.GetRect(), false);
    } else if (CZTFreeObjBox* object = ResizableObject(element)) {
      tracker.AddAbsRect(info.GetRect(), KeepsAspect(object, *DrawingStyleOf(object)));
    } else {
      continue;
    }
    added.push_back(element->GetXObj());
  }
  return added;
}

// The elements are found again by their objects: each change may rebuild the chart.
bool CSelectController::ResizeOtherSelectedObjects(const CZTTracker& tracker, const std::vector<vlx::XObj*>& others) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  if (!model || !chart) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_RESIZE_OTHER_OBJECTS));
  bool changed = true;
  for (size_t i = 0; i < others.size(); ++i) {
    CDRect rect;
    CZTElement* element = chart->Find(others[i], true);
    if (!element || !tracker.GetAuxFinalAbsRect(rect, int(i))) continue;
    if (CZTBox* box = ResizableBox(element)) changed = StoreBoxSize(model, box, Normalized(rect)) && changed;
    else if (CZTFreeObjBox* object = ResizableObject(element)) changed = PlaceResized(object, rect) && changed;
  }
  return changed;
}

int CSelectController::TrackResizeObject(CZTFreeObjBox* object, int x, int y, bool withOthers) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  CSelectionInfo info;
  std::unique_ptr<CDrawingStyle> drawing = DrawingStyleOf(object);
  if (!model || !view || !object || !drawing || !object->GetSelInfo(info)) return 1;
  CShapeTracker tracker(this);
  tracker.SetAbsRect(info.GetRect());
  tracker.SetAspectRatio(KeepsAspect(object, *drawing));
  tracker.m_sizeMin = CSize(7, 7);
  const std::vector<vlx::XObj*> others =
      withOthers ? AddSelectionToTracker(tracker, object) : std::vector<vlx::XObj*>();
  CPoint at(x, y);
  if (!tracker.HitHandleNear(at)) return 1;
  if (!tracker.TrackInView(at, true)) return 2;
  CDRect rect;
  tracker.GetFinalAbsRect(rect);
  view->SetNeedRestoreCurrentPosition(false);
  CZTTransaction step(model, ViewString(IDS_STEP_RESIZE_OBJECT));
  // A text sized to its text keeps the size the user gave it from now on.
  if (drawing->members & CDrawingStyle::M_NO_WRAP && drawing->noWrap) {
    drawing->noWrap = 0;
    XPtr<XProperty> cleared = MakeProperty(XP_DRAWING, *drawing);
    model->DoCommandOnObject(object->GetXObj(), cleared.get(), 6, 0);
  }
  const bool placed = PlaceResized(object, rect);
  if (placed && !others.empty()) ResizeOtherSelectedObjects(tracker, others);
  if (!placed) step.Rollback();
  view->SetNeedRestoreCurrentPosition(true);
  return placed ? 0 : 2;
}

int CSelectController::TrackCommentResize(CZTElement* element, int x, int y) {
  auto* comment = dynamic_cast<CZTComment*>(element);
  CZTModel* model = GetModel();
  CSelectionInfo info;
  std::unique_ptr<CDrawingStyle> drawing = DrawingStyleOf(comment);
  if (!model || !GetView() || !GetZTChart() || !comment || !drawing || !comment->GetSelInfo(info)) return 1;
  CShapeTracker tracker(this);
  tracker.SetAbsRect(info.GetRect());
  CPoint at(x, y);
  if (!tracker.HitHandleNear(at)) return 1;
  if (!tracker.TrackInView(at, true)) return 2;
  CDRect rect;
  tracker.GetFinalAbsRect(rect);
  rect = Normalized(rect);
  const XPtr<XProperty> boxStored = ReadProperty(comment->GetXObj(), XP_BOX);
  if (const auto* box = dynamic_cast<const CBoxStyle*>(boxStored.get())) rect = CZTShape::GetInnerRect(*box, rect);
  comment->GetRealInnerRect(rect);
  // The note stays where it is pinned; only its size follows the outline.
  CDrawingStyle placed(CDrawingStyle::M_LEFT | CDrawingStyle::M_TOP | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  placed.rect = drawing->rect;
  placed.rect.right = placed.rect.left + std::abs(rect.Width());
  placed.rect.bottom = placed.rect.top + std::abs(rect.Height());
  constexpr LONG kSelectionHint = 6;
  CZTTransaction step(model, ViewString(IDS_STEP_RESIZE_OBJECT));
  if (model->DoCommandOnObject(comment->GetXObj(), MakeProperty(XP_DRAWING, placed).get(), kSelectionHint, 0)) return 0;
  step.Rollback();
  return 2;
}

bool CSelectController::PlaceResized(CZTFreeObjBox* object, const CDRect& tracked) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  if (!model || !view) return false;
  CDRect rect = Normalized(tracked);
  const XPtr<XProperty> boxStored = ReadProperty(object->GetXObj(), XP_BOX);
  if (const auto* box = dynamic_cast<const CBoxStyle*>(boxStored.get())) rect = CZTShape::GetInnerRect(*box, rect);
  object->GetRealInnerRect(rect);
  const double grid = IsSnapToGrid() ? view->GetGridNode() : -1.0;
  const CDRect before = object->GetDrawRect();
  if (!model->MoveFreeObject(object, &rect, 0, grid, 0)) return false;
  object->ActionAfterResize(before, model->GetProject());
  return true;
}

// ---- Titles and headers

bool CSelectController::OnTitleHit(CZTElement* element, int hitCode, CPoint point) {
  if (!element || !CanEditInPlace() || hitCode != kSpotText) return false;
  EditElementText(element, point, 0, 0, 0);
  return true;
}

bool CSelectController::OnHeaderHit(CZTElement* element, int hitCode, CPoint point, UINT flags) {
  if (!element || IsChartLocked()) return false;
  if (hitCode == kSpotText && flags == 0) return OnTitleHit(element, hitCode, point);
  auto* header = dynamic_cast<CZTHeader*>(element);
  if (!header || (hitCode != kSpotCellLeft && hitCode != kSpotCellRight)) return false;
  // The boundaries follow the parts: 0 to 2 the header's, 3 to 5 the footer's, left to right.
  const int boundary = header->GetHFType() - 1;
  CHeaderCellTracker tracker(this, boundary);
  CRect area;
  if (!tracker.TrackRubberBandInView(point, true) || !GetChartRect(area, false, false)) return false;
  CRect line;
  tracker.GetConstrainedRect(line);
  const bool left = boundary == 0 || boundary == 3, right = boundary == 2 || boundary == 5;
  const LONG width = left ? line.right - area.left : right ? area.right - line.right : 0;
  return SetHeaderCellSize(header, std::max<LONG>(width, 0));
}

bool CSelectController::SetHeaderCellSize(CZTElement* element, LONG pixels) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  if (!model || !view || !element) return false;
  return model->SetSubTitleValue(element->GetXObj(), view->DPtoABS(int(pixels), 0).cx, 0);
}

// ---- Cursor

bool CSelectController::OnSetCursor(CWnd*, UINT) {
  CZentaraView* view = GetView();
  CRect chart;
  if (!view || !GetChartRect(chart, false, true)) return false;
  const CPoint at = CursorInClient(view);
  if (!view->GetClientRect().PtInRect(at) || !chart.PtInRect(at)) return false;
  return UpdateCursor() || OnIdleCursor();
}

bool CSelectController::UpdateCursor() {
  CZentaraView* view = GetView();
  if (!view) return false;
  const CPoint at = CursorInClient(view);
  CHitTestInfo hit;
  if (!HitTest(at, hit) || !hit.GetElHitTestInfo()) {
    ShowFieldInStatusBar(nullptr, at);
    return false;
  }
  return UpdateCursorOnElement(hit, at, Down(VK_CONTROL));
}

bool CSelectController::UpdateCursorOnElement(const CHitTestInfo& hit, CPoint point, bool ctrl) {
  CZTElement* element = hit.GetHitElement();
  const bool selected = GetSelection() && GetSelection()->IsSelect(element);
  switch (element->GetType()) {
    case eztBox: {
      auto* box = static_cast<CZTBox*>(element);
      if (IsMasterPageMode()) return false;
      if (SetCursorAtCursorPart(true)) return true;
      if (!box->IsSelectable()) return false;
      if (selected && ctrl && OnLink(hit) && !box->IsHiddenBox() && !FieldLink(GetFieldAt(point)).IsEmpty()) {
        SetResourceCursor(kCursorLink);
        return true;
      }
      return GeneralCursor(hit, point);
    }
    case eztFreeObj:
      if ((ctrl || OnLink(hit)) && !FreeObjectLink(element).IsEmpty()) {
        if (ctrl) SetResourceCursor(kCursorLink);
        else ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return true;
      }
      return GeneralCursor(hit, point);
    case eztAuxLine:
      if (HotSpot(hit) != kSpotAuxLine) return GeneralCursor(hit, point);
      if (IsMasterPageMode()) return false;
      if (selected) return AuxLineEndCursor(element, hit);
      SetResourceCursor(kCursorLine);
      return true;
    case eztConnectorSegment:
      if (IsMasterPageMode()) return false;
      if (selected) return SegmentCursor(element, hit, point);
      SetResourceCursor(kCursorLine);
      return true;
    case eztMargins:
      if (!IsMasterPageMode()) return false;
      [[fallthrough]];
    case eztTitle:
    case eztHeader:
      if (IsChartLocked()) return false;
      SetCursorForHitPart(HotSpot(hit));
      return true;
    default:
      return GeneralCursor(hit, point);
  }
}

bool CSelectController::GeneralCursor(const CHitTestInfo& hit, CPoint point) {
  CZTElement* element = hit.GetHitElement();
  ShowFieldInStatusBar(element, point);
  if (IsChartLocked()) {
    ShowFieldInStatusBar(nullptr, point);
    return false;
  }
  if (GetSelection() && GetSelection()->IsSelect(element) && HandleCursor(element, hit, point)) return true;
  ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
  return true;
}

bool CSelectController::HandleCursor(CZTElement* element, const CHitTestInfo& hit, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || !element || !hit.GetElHitTestInfo()) return false;
  CDRect rect = element->GetDrawRect();
  view->ABStoDP(rect);
  CShapeTracker tracker(this);
  tracker.SetDeviceRect(CRect(int(rect.left), int(rect.top), int(rect.right), int(rect.bottom)));
  tracker.m_rect.NormalizeRect();
  tracker.m_rect.InflateRect(2, 2);
  // The element marks its handles on its edges, so the tracker's squares are centred there too.
  tracker.m_nStyle = CRectTracker::dottedLine;
  int code = HotSpot(hit);
  const bool corner = code == 1 || code == 3 || code == 5 || code == 7;
  const bool side = code == 2 || code == 6 || ((code == 4 || code == 8) && element->GetType() != eztField);
  if (corner && IsChartLocked()) return false;
  if (side) {
    const int onTracker = tracker.HitTest(point);
    if (IsChartLocked() || onTracker == CRectTracker::hitMiddle || onTracker == CRectTracker::hitNothing) return false;
  }
  if (auto* line = dynamic_cast<CZTFreeObjLine*>(element); line && corner)
    code = line->IsHorizontal() ? 4 : line->IsVertical() ? 2 : code;
  const bool modified = Down(VK_SHIFT) || Down(VK_CONTROL);
  const bool boxOrObject = element->GetType() == eztBox || element->GetType() == eztFreeObj;
  const bool textSpot = code == kSpotText || code == kSpotTextEdge || code == kSpotLink || code == kSpotPicture ||
                        code == kSpotLegendEntry;
  // Where a press would start editing, the handle cursor gives way.
  if ((!CanEditInPlace() || (modified && boxOrObject)) && textSpot) return false;
  if (CanEditInPlace() && modified && !boxOrObject)
    return FieldCursorAllowed(element, code, point) && SetCursorForHitPart(code);
  if (auto* object = dynamic_cast<CZTFreeObj*>(element); object && element->GetType() == eztFreeObj) {
    if (code >= kSpotText && code <= kSpotLink && object->GetDrawingType() == kPictureFrameDrawing) return false;
    return SetCursorForHitPart(code);
  }
  return FieldCursorAllowed(element, code, point) && SetCursorForHitPart(code);
}

bool CSelectController::FieldCursorAllowed(CZTElement* element, int code, CPoint point) {
  if (element->GetType() != eztBox || code != kSpotLink) return true;
  CZTField* field = GetFieldAt(point);
  return !field || !field->IsPicture();
}

bool CSelectController::ShowFieldInStatusBar(CZTElement* element, CPoint point) {
  CZentaraView* view = GetView();
  if (!view) return false;
  if (!element || element->GetType() != eztBox) {
    m_statusField = nullptr;
    view->drawStatusString(CString());
    return false;
  }
  CZTField* field = GetFieldAt(point);
  if (field == m_statusField) return false;
  m_statusField = field;
  if (field) view->drawStatusString(field->GetStatusBarString());
  return true;
}
