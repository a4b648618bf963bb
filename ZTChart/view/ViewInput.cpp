// The chart view's left button, cursor, tool tips and keys: a click expands or collapses a
// branch, follows a link, goes to another sub-chart, a dotted-line superior or a comment, enters
// the inner boxes of a multi-record box, or changes the selection.
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/text/LinkOpener.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

// The link text of the field hit in a box, or an empty text.
CString FieldLink(const CBoxHitTestInfo* record) {
  CZTField* field = record ? record->GetField() : nullptr;
  CString text;
  if (field && field->IsLinkField()) CComparer::GetFieldText(text, field->GetXField());
  return text;
}

// The address and the shown text of a free object's hyperlink; false when it has none.
bool FreeObjectLink(CZTFreeObj* object, CString& address, CString& title) {
  XChDrawing* drawing = object ? object->GetXDrawing() : nullptr;
  CDrawingStyle style(CDrawingStyle::M_LINK_TITLE | CDrawingStyle::M_LINK_ADDRESS);
  if (!drawing || !object->IsHyperLink() || !drawing->GetDrawingStyle(style)) return false;
  if (style.linkAddress.Tag() != XVariant::kText) return false;
  address = CString(style.linkAddress.GetText());
  title = style.linkTitle.Tag() == XVariant::kText ? CString(style.linkTitle.GetText()) : CString();
  return !address.IsEmpty();
}

// The folder of the project's file, where relative links start; empty without a file.
CString ProjectFolder(XProject* project) {
  XVersion* version = project ? project->GetVersion() : nullptr;
  CString path;
  if (!version || !version->GetFilePath(path)) return CString();
  return path.Left(path.ReverseFind(u'/') + 1);
}

CString SubChartName(XChSubChart* subChart) {
  auto* data = dynamic_cast<XObject*>(subChart);
  return data ? data->GetName() : CString();
}

CString FollowHint(const CString& text) { return text + u" (CTRL + " + CString(u"click to follow link") + u")"; }

bool IsSymbolHit(EHitTestType type) {
  return type == ehtExpand || type == ehtCollapse || type == ehtDrillDown || type == ehtDrillUp ||
         type == ehtDotReport;
}

// Line feeds as blanks, carriage returns dropped.
CString OneLine(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const WCHAR c = text[i];
    if (c == u'\r') continue;
    out += c == u'\n' ? WCHAR(u' ') : c;
  }
  return out;
}

}  // namespace

bool CZTView::HitTestAt(CPoint point, CHitTestInfo& info) const {
  CZTChart* chart = GetZTChart();
  if (!chart || !m_pSelection) return false;
  CDPoint at(point.x, point.y);
  DPtoABS(at);
  CViewInfo vi(const_cast<CZTView*>(this));
  return chart->HitTest(at, info, &vi, nullptr) && info.GetHitElement() && info.GetElHitTestInfo();
}

int CZTView::OpenLink(const CString& target) {
  if (target.IsEmpty() || !GetXProject()) return 0;
  CAskingFileConfirmer confirmer;
  return ExShellExecute(target.GetString(), 1, 0, ProjectFolder(GetXProject()).GetString(), &confirmer) ||
         confirmer.Declined();
}

void CZTView::OnLButtonDown(UINT flags, CPoint point) { DoLButtonDown(flags, point); }

ZTAction CZTView::DoLButtonDown(UINT flags, CPoint point) {
  CZTChart* chart = GetZTChart();
  if (!chart) return 0;
  if (m_viewMode == evmZoomArmed) {
    DoZoomRect(flags, point);
    return 0;
  }
  if (m_viewMode == evmInnerBoxes && DoLButtonDownMRB(flags, point)) return 0;
  const bool modifier = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
  const bool ctrl = (flags & MK_CONTROL) != 0;
  CHitTestInfo info;
  auto noHit = [&] {
    if (!modifier) ClearSelection(true, true);
    return 0;
  };
  if (!HitTestAt(point, info) || !chart->GetXSubChart()) return noHit();
  CZTElement* element = info.GetHitElement();
  const EHitTestType type = info.GetElHitTestInfo()->GetHitTestType();
  auto select = [&](CZTElement* target) {
    const bool selected = m_pSelection->IsSelect(target);
    if (modifier) {
      if (selected) {
        UnselectElement(target, true);
      } else {
        SetActiveElement(target, false, true, true);
      }
    } else if (!selected) {
      SetActiveElement(target, true, true, true);
    }
    return 0;
  };
  auto* box = element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr;
  if (!box) {
    auto* free = dynamic_cast<CZTFreeObj*>(element);
    if (ctrl && free && free->IsHyperLink()) {
      CString address, title;
      if (FreeObjectLink(free, address, title) && GetXProject() && !OpenLink(address))
        MessageBox(u"Unable to open link.", nullptr, MB_OK | MB_ICONERROR);
      return 0;
    }
    return select(element);
  }
  if (!box->IsSelectable() && !IsSymbolHit(type)) return noHit();
  CZTViewUpdator update(this);
  auto* record = dynamic_cast<CBoxHitTestInfo*>(info.GetElHitTestInfo());
  switch (type) {
    case ehtExpand:
    case ehtCollapse: {
      {
        CScrollLockGuard guard(this);
        box->SetCollapsed(type == ehtCollapse);
        SetActiveElement(box, true, true, true);
        Layout();
        ScrollToCollapsedSymbol(box, point);
      }
      ReOverView();
      Invalidate(TRUE);
      return 1;
    }
    case ehtMRBChild: {
      auto* child = dynamic_cast<CMRBChildHitTestInfo*>(record);
      CZTBox* inner = child ? child->GetMRBChild() : nullptr;
      if (m_pSelection->IsSelect(box) && inner && !inner->IsIntermediate()) {
        SetActiveElement(inner, true, true, false);
        SetViewMode(evmInnerBoxes);
        m_pMRBInEdit = box;
        m_pSelection->SetSelectionType(eslInnerBoxes);
        return 0;
      }
      return select(box);
    }
    case ehtLink:
      OpenLink(FieldLink(record));
      return select(box);
    case ehtDrillDown:
    case ehtDrillUp: {
      if (XPtr<XChSubChart> child = box->GetChildSubChart(); child && type == ehtDrillDown) {
        NavigateSubchart(child.get(), nullptr);
      } else {
        XPtr<XChSubChart> parent;
        XPtr<XChPosition> link;
        if (chart->GetXSubChart()->GetShownParent(&parent, &link) && parent) {
          NavigateSubchart(parent.get(), link.get());
        }
      }
      ReOverView();
      Invalidate(TRUE);
      return 0;
    }
    case ehtComment: {
      CZTComment* comment = box->GetComment();
      if (!comment) return select(box);
      if (!IsInsideClient(comment)) Navigate(comment, true);
      SetActiveElement(comment, true, true, true);
      return 0;
    }
    case ehtDotReport: {
      int n = record ? record->GetDotReportOrder() : -1;
      if (n < 0) return select(box);
      if (XPtr<XChPosition> superior = box->GetNextDottedPosition(n)) {
        CZTViewUpdator inner(this);
        DoSelectPosition(superior.get(), true, false);
      }
      ReOverView();
      Invalidate(TRUE);
      return 0;
    }
    default:
      return select(box);
  }
}

bool CZTView::DoLButtonDownMRB(UINT flags, CPoint point) {
  CHitTestInfo info;
  const bool modifier = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
  if (HitTestAt(point, info) && info.GetHitElement() == m_pMRBInEdit) {
    auto* child = dynamic_cast<CMRBChildHitTestInfo*>(info.GetElHitTestInfo());
    CZTBox* inner = child ? child->GetMRBChild() : nullptr;
    if (inner && !inner->IsIntermediate()) {
      if (m_pSelection->IsSelect(inner)) {
        if (modifier) UnselectElement(inner, true);
      } else {
        SetActiveElement(inner, !modifier, true, false);
      }
      return true;
    }
  }
  ClearSelection(true, true);
  SetViewMode(evmNormal);
  return false;
}

void CZTView::DoCollapsed(CZTBox* box, CPoint& point) {
  if (!GetZTChart() || !box) return;
  box->SetCollapsed(!box->IsCollapsed());
  Layout();
  ScrollToCollapsedSymbol(box, point);
  Invalidate(TRUE);
  ReOverView();
}

UINT CZTView::GetCursorIdAt(CPoint point) const {
  CHitTestInfo info;
  if (!HitTestAt(point, info)) return 0;
  CZTElement* element = info.GetHitElement();
  if (element->GetType() != eztBox) {
    CString address, title;
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    return ctrl && FreeObjectLink(dynamic_cast<CZTFreeObj*>(element), address, title) ? kCursorLink : 0;
  }
  switch (info.GetElHitTestInfo()->GetHitTestType()) {
    case ehtLink: return FieldLink(dynamic_cast<CBoxHitTestInfo*>(info.GetElHitTestInfo())).IsEmpty() ? 0 : kCursorLink;
    case ehtExpand: return kCursorExpand;
    case ehtCollapse: return kCursorCollapse;
    case ehtDrillDown: return kCursorSubChartBelow;
    case ehtDrillUp: return kCursorSubChartAbove;
    case ehtDotReport: return kCursorDottedLine;
    case ehtComment: return kCursorLink;
    default: return 0;
  }
}

BOOL CZTView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  POINT at{};
  if (wnd == this && hitTest == HTCLIENT && !IsPanning() && GetCursorPos(&at)) {
    ScreenToClient(&at);
    if (const UINT id = GetCursorIdAt(CPoint(at.x, at.y)))
      if (HCURSOR cursor = GetSymbolCursor(id)) {
        ::SetCursor(cursor);
        return TRUE;
      }
  }
  return ZTSECPanView::OnSetCursor(wnd, hitTest, message);
}

// The top-level window the message names plays no part here.
LRESULT CZTView::OnMouseActivateMessage(WPARAM, LPARAM lParam) {
  return OnMouseActivate(nullptr, LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam)));
}

int CZTView::OnMouseActivate(CWnd*, UINT, UINT) {
  // A view-like window, or any while a table is edited in place, becomes its frame's active view.
  if (IsTableEditorActive() || isViewBehaviour())
    if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
  // A window's own answer activates it; the view takes the keyboard focus with it.
  if (GetSafeHwnd()) SetFocus();
  return MA_ACTIVATE;
}

int CZTView::GetToolTip(CPoint point, CString& text) {
  CHitTestInfo info;
  if (!HitTestAt(point, info)) return 0;
  CZTElement* element = info.GetHitElement();
  auto* box = element->GetType() == eztBox ? dynamic_cast<CZTBox*>(element) : nullptr;
  auto* record = dynamic_cast<CBoxHitTestInfo*>(info.GetElHitTestInfo());
  int id = 1;
  if (box && record) {
    if (record->GetHotSpotID() != -1 && ActivateProfileTooltip(record)) return 0;
    if (record->GetHitTestType() == ehtComment) {
      // A hidden comment shows itself as the tip.
      CZTComment* comment = box->GetComment();
      if (comment && !comment->GetEditMode() && !GetZTChart()->IsShowComments() && !comment->IsForceShowComment()) {
        ActivateCommentTooltip(box);
        return 0;
      }
    }
    const CString link = FieldLink(record);
    XPtr<XChSubChart> child = box->GetChildSubChart();
    XPtr<XChSubChart> above;
    XPtr<XChPosition> from;
    if (!link.IsEmpty()) {
      text = FollowHint(link);
      id = int(record->GetField()->GetID()) + 4;
    } else if (record->GetHitTestType() == ehtDrillDown && child) {
      text = SubChartName(child.get());
      id = 2;
    } else if (record->GetHitTestType() == ehtDrillUp && GetXSubChart() &&
               GetXSubChart()->GetShownParent(&above, &from) && above) {
      text = SubChartName(above.get());
      id = 3;
    } else {
      text = element->GetName();
    }
  } else if (CString address, title; FreeObjectLink(dynamic_cast<CZTFreeObj*>(element), address, title)) {
    text = FollowHint(title.IsEmpty() ? address : title);
  } else {
    text = element->GetName();
  }
  text = OneLine(text);
  return id;
}

INT_PTR CZTView::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  // Asking for the tip lets a derived view start its own profile or comment tip.
  CString text;
  const int id = const_cast<CZTView*>(this)->GetToolTip(point, text);
  if (id == 0) return 0;
  info->hwnd = GetSafeHwnd();
  info->uId = UINT_PTR(id);
  GetClientRect(&info->rect);
  info->lpszText = text;
  return id;
}

void CZTView::OnKeyDown(UINT key, UINT repeat, UINT) {
  if (IsPanning()) return;
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  switch (key) {
    case VK_TAB: OnVkTab(repeat); break;
    case VK_RETURN: OnVkReturn(repeat); break;
    case VK_PRIOR: OnVkPrior(repeat); break;
    case VK_NEXT: OnVkNext(repeat); break;
    case VK_END: OnVkEnd(repeat); break;
    case VK_HOME: OnVkHome(repeat); break;
    case VK_LEFT: OnVkLeft(repeat); break;
    case VK_UP: OnVkUp(repeat); break;
    case VK_RIGHT: OnVkRight(repeat); break;
    case VK_DOWN: OnVkDown(repeat); break;
    case VK_INSERT: OnVkInsert(repeat); break;
    case VK_DELETE: OnVkDelete(repeat); break;
    case VK_ADD: OnVkAdd(repeat); break;
    case VK_SUBTRACT: OnVkSubtract(repeat); break;
    case VK_F1 + 7:
      if (ctrl) {
        DoSetZoomLevel(1.0);
      } else {
        DoZoomToFit();
      }
      break;
    case 'H':
    case VK_NUMPAD0 + 8:
      if (ctrl) DoOverviewWindow();
      break;
    default:
      break;
  }
}

void CZTView::OnVkHome(UINT) {
  if (CZTBox* box = FindTopMostBox()) Navigate(box, true);
}

void CZTView::OnVkEnd(UINT) {
  if (CZTBox* box = FindBottomMostBox()) Navigate(box, true);
}

void CZTView::KeyScroll(UINT key) {
  UINT code = 0;
  switch (key) {
    case VK_PRIOR: code = 0x02FF; break;
    case VK_NEXT: code = 0x03FF; break;
    case VK_LEFT: code = 0xFF00; break;
    case VK_UP: code = 0x00FF; break;
    case VK_RIGHT: code = 0xFF01; break;
    case VK_DOWN: code = 0x01FF; break;
    default: return;
  }
  OnScroll(code, 0, TRUE);
  UpdateOverviewRect();
}

BOOL CZTView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  auto over = [&](int bar) {
    CWnd* control = GetScrollBarCtrl(bar);
    if (!control || !IsScrollBarActive(bar)) return false;
    RECT rect;
    control->GetWindowRect(&rect);
    return CRect(rect).PtInRect(point);
  };
  if (over(SB_HORZ)) {
    SendMessage(WM_HSCROLL, delta <= 0 ? SB_LINEDOWN : SB_LINEUP, LPARAM(GetScrollBarCtrl(SB_HORZ)->GetSafeHwnd()));
    return TRUE;
  }
  if (s_bZoomWheel && !over(SB_VERT)) return DoZoomWheel(flags, delta, point);
  const BOOL moved = ZTSECPanView::OnMouseWheel(flags, delta, point);
  UpdateOverviewRect();
  return moved;
}
