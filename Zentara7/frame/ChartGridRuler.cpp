#include "frame/ChartGridRuler.h"

#include <QWidget>

#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/XChartApp.h"
#include "frame/ChildTabWnd.h"
#include "frame/RulerPainter.h"
#include "platform/SysColors.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/PaintDC.h"
#include "view/ZentaraView.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

constexpr COLORREF kCrossColour = RGB(100, 200, 255);

// The user's measurement system: inches unless the locale is metric.
bool UsesInches() {
  constexpr LCTYPE kMeasure = 0x0D;
  XChartApp* app = AfxGetChartApp();
  XLocaleInfo* locale = app ? app->getLocaleInfo() : nullptr;
  std::u16string system;
  return !locale || !locale->LocaleInfo(system, kMeasure) || system != u"0";
}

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
  CRect client;
  GetClientRect(&client);
  auto* tabs = dynamic_cast<CZTChildTabWnd*>(GetParent());
  CZentaraView* view = tabs ? tabs->GetActiveChartView() : nullptr;
  CZTChart* chart = view ? view->GetZTChart() : nullptr;
  if (!chart) {
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return;
  }
  CRulerPainter painter(&dc, chart);
  FillPainter(painter, *view, client);
  painter.Paint();
}

void CChartGridRuler::FillPainter(CRulerPainter& painter, CZentaraView& view, const CRect& client) const {
  const bool horizontal = m_kind == kHorizontal;
  painter.SetHorizontal(horizontal);
  painter.SetInches(UsesInches());
  painter.SetClientRect(client);
  // The view's mapping: where logical 0 lands, and the device pixels of a logical unit.
  constexpr int kSpan = 10000;
  POINT mapped[2] = {{0, 0}, {kSpan, kSpan}};
  view.ViewLPtoDP(mapped, 2);
  const int origin = horizontal ? mapped[0].x : mapped[0].y;
  const double zoom = double(horizontal ? mapped[1].x - mapped[0].x : mapped[1].y - mapped[0].y) / kSpan;
  painter.SetViewOrigin(origin);
  painter.SetZoom(zoom);
  painter.UpdatePixelsPerUnit();
  painter.SetLabelStep(CRulerPainter::LabelStepFor(zoom, UsesInches()));
  const int low = horizontal ? client.left : client.top, high = horizontal ? client.right : client.bottom;
  painter.SetRange(painter.DeviceToUnit(low - origin), painter.DeviceToUnit(high - origin));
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
