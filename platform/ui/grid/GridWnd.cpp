#include "platform/ui/grid/GridWnd.h"

#include "GridTable.h"

namespace {
// The window's widget with its id, shown when the style says so; a child without a parent cannot be.
CGridTable* MakeGrid(CWnd& wnd, CGXGridCore& core, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  CGridTable* table = CreateGridTable(wnd, core, style, rect, parent);
  wnd.SetDlgCtrlID(int(id));
  if ((style & WS_VISIBLE) && (parent || !(style & WS_CHILD))) table->show();
  return table;
}

// The press goes on to the table view, as any press of a button the kit has no use for.
void LeaveMiddleToCells(QWidget* widget) {
  if (auto* table = dynamic_cast<CGridTable*>(widget)) table->LeaveMiddleToView();
}
}  // namespace

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

// The widget goes while the core it shows still exists.
CGXGridWnd::~CGXGridWnd() { DestroyWindow(); }

BOOL CGXGridWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return FALSE;
  AttachOwned(MakeGrid(*this, *this, style, rect, parent, id));
  return TRUE;
}

void CGXGridWnd::SetParent(CWnd* parent) {
  QWidget* widget = GetSafeHwnd();
  if (!widget) return;
  const QRect place = widget->geometry();
  const bool shown = widget->isVisibleTo(widget->parentWidget());
  widget->setParent(parent ? parent->GetSafeHwnd() : nullptr);
  widget->setGeometry(place);
  widget->setVisible(shown);
}

// The kit shows no menu of its own.
void CGXGridWnd::OnRButtonDown(UINT, CPoint) {}
void CGXGridWnd::OnRButtonUp(UINT, CPoint) {}
void CGXGridWnd::OnMButtonDown(UINT, CPoint) { LeaveMiddleToCells(GetSafeHwnd()); }

BEGIN_MESSAGE_MAP(CGXGridView, CView)
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

CGXGridView::~CGXGridView() { DestroyWindow(); }

BOOL CGXGridView::Create(LPCWSTR, LPCWSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return FALSE;
  AttachOwned(MakeGrid(*this, *this, style, rect, parent, id));
  return TRUE;
}

void CGXGridView::OnRButtonDown(UINT, CPoint) {}
void CGXGridView::OnRButtonUp(UINT, CPoint) {}
void CGXGridView::OnMButtonDown(UINT, CPoint) { LeaveMiddleToCells(GetSafeHwnd()); }
