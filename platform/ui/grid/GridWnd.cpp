#include "platform/ui/grid/GridWnd.h"

#include "GridTable.h"

namespace {
// Shown when the style says so; a child without a parent cannot be.
void ShowGrid(QWidget* table, DWORD style, CWnd* parent) {
  if ((style & WS_VISIBLE) && (parent || !(style & WS_CHILD))) table->show();
}
}  // namespace

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

// The widget goes while the core it shows still exists.
CGXGridWnd::~CGXGridWnd() { DestroyWindow(); }

BOOL CGXGridWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return FALSE;
  CGridTable* table = CreateGridTable(*this, *this, style, rect, parent);
  AttachOwned(table);
  SetDlgCtrlID(int(id));
  ShowGrid(table, style, parent);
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

BEGIN_MESSAGE_MAP(CGXGridView, CView)
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CGXGridView::~CGXGridView() { DestroyWindow(); }

BOOL CGXGridView::Create(LPCWSTR, LPCWSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return FALSE;
  CGridTable* table = CreateGridTable(*this, *this, style, rect, parent);
  AttachOwned(table);
  SetDlgCtrlID(int(id));
  ShowGrid(table, style, parent);
  return TRUE;
}

void CGXGridView::OnRButtonDown(UINT, CPoint) {}
void CGXGridView::OnRButtonUp(UINT, CPoint) {}
