#include "controllers/MoveTrackers.h"

#include <cstdlib>

#include "ZTChart/elements/chart/CZTChart.h"
#include "controllers/ZTController.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Keyboard.h"

CMoveRectTracker::CMoveRectTracker(CZTController* controller, const CDRect* objectRect, bool keepInside)
    : CZTTracker(controller), m_objectRect(objectRect ? *objectRect : CDRect()), m_bKeepInside(keepInside) {}

void CMoveRectTracker::AdjustRect(int handle, RECT* rect) {
  if (!GetController() || !rect) return;
  CZTTracker::AdjustRect(handle, rect);
  if (std::abs(rect->right - rect->left) > kMoveDistance || std::abs(rect->bottom - rect->top) > kMoveDistance)
    m_bMoved = true;
}

void CMoveRectTracker::KeepInside(SIZE& offset, const CRect& bounds) const {
  CRect object = ToDevice(m_objectRect);
  object.NormalizeRect();
  if (object.left + offset.cx < bounds.left) offset.cx = bounds.left - object.left;
  if (object.right + offset.cx > bounds.right) offset.cx = bounds.right - object.right;
  if (object.top + offset.cy < bounds.top) offset.cy = bounds.top - object.top;
  if (object.bottom + offset.cy > bounds.bottom) offset.cy = bounds.bottom - object.bottom;
}

void CMoveRectTracker::ComputeOffset(SIZE& out, const RECT& band) const {
  out = CSize(band.right - band.left, band.bottom - band.top);
  CZTController* controller = GetController();
  CRect area;
  if (m_bKeepInside && controller && controller->GetChartRect(area, false, false)) KeepInside(out, area);
}

void CMoveRectTracker::DrawMoved(const RECT& band, CDC* dc) const {
  SIZE offset;
  ComputeOffset(offset, band);
  CRect moved = ToDevice(m_objectRect);
  moved.NormalizeRect();
  moved.OffsetRect(offset.cx, offset.cy);
  dc->Rectangle(&moved);
}

void CMoveRectTracker::DrawTrackerRect(const RECT* rect, CWnd*, CDC* dc, CWnd*) {
  if (rect && dc) DrawMoved(*rect, dc);
}

void CMoveChartTracker::ComputeOffset(SIZE& out, const RECT& band) const {
  out = CSize(band.right - band.left, band.bottom - band.top);
  CZTController* controller = GetController();
  CZTChart* chart = controller ? controller->GetZTChart() : nullptr;
  if (!chart) return;
  CDRect page(CDPoint(0, 0), chart->GetSize());
  page.top += chart->GetHeaderHeight(false) + chart->GetTitleHeight(false);
  page.bottom -= chart->GetFooterHeight(false);
  KeepInside(out, ToDevice(page));
}

void CFreeFormTracker::AdjustRect(int handle, RECT* rect) {
  if (rect && (GetKeyState(VK_SHIFT) & 0x8000)) {
    if (std::abs(rect->right - rect->left) < std::abs(rect->bottom - rect->top)) rect->right = rect->left;
    else rect->bottom = rect->top;
  }
  CMoveRectTracker::AdjustRect(handle, rect);
}
