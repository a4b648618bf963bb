#include "frame/ChartGridRuler.h"

#include <QWidget>

#include "VLZtxx/records/CProjectStyle.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/PaintDC.h"
#include "vlx/XProject.h"

namespace {

constexpr COLORREF kCrossColour = RGB(100, 200, 255);

}  // namespace

bool IsProjectRulerVisible(XProject* project) {
  CProjectStyle style(CProjectStyle::M_SHOW_RULER);
  return project && project->GetProjectStyle(style) && style.showRuler != 0;
}

BEGIN_MESSAGE_MAP(CChartGridRuler, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CChartGridRuler::~CChartGridRuler() = default;

BOOL CChartGridRuler::Create(CWnd* parent) {
  if (GetSafeHwnd()) return FALSE;
  if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), parent, UINT(-1))) return FALSE;
  // Every pixel is painted, so a scroll moves the picture and repaints only what it uncovers.
  GetSafeHwnd()->setAttribute(Qt::WA_OpaquePaintEvent);
  return TRUE;
}

void CChartGridRuler::OnPaint() {
  CPaintDC dc(this);
  dc.SetWindowExt(1, 1);
  dc.SetViewportExt(1, 1);
  if (m_kind == kCorner) {
    PaintCorner(dc);
    return;
  }
  // The ticks and numbers are the ruler painter's; until it comes the ruler stays blank.
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

void CChartGridRuler::PaintCorner(CDC& dc) const {
  CRect client;
  GetClientRect(&client);
  CPen frame(PS_SOLID, 0, RGB(0, 0, 0));
  CBrush face(GetSysColor(COLOR_BTNFACE));
  CPen* oldPen = dc.SelectObject(&frame);
  CBrush* oldBrush = dc.SelectObject(&face);
  dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
  // The frame line shows on the right and bottom edges only.
  dc.Rectangle(client.left - 1, client.top - 1, client.right, client.bottom);
  CPen cross(PS_DOT, 0, kCrossColour);
  dc.SelectObject(&cross);
  constexpr int middle = g_nRulerThickness / 2 - 1;
  dc.MoveTo(client.left, client.top + middle);
  dc.LineTo(client.left + g_nRulerThickness - 1, client.top + middle);
  dc.MoveTo(client.left + middle, client.top);
  dc.LineTo(client.left + middle, client.bottom - 1);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}
