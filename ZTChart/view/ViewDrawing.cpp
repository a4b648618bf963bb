// How the chart view paints its current page, through the shared off-screen buffer or straight,
// draws single elements again, and keeps the user's place across a rebuild after engine changes.
#include <algorithm>
#include <cmath>

#include "OffscreenBuffer.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "platform/SysColors.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Graphics.h"
#include "vlx/XNotify.h"

namespace {

// The button-shadow system colour around the page.
constexpr COLORREF kBackdrop = RGB(160, 160, 160);
constexpr int kElementPadding = 6;
constexpr int kRectPadding = 2;
constexpr double kHighlightPadding = 1.0 / 72;
// The private message sent before the view rebuilds.
constexpr UINT kMsgBeforeRebuild = 0x950;
// The publishing target whose pages keep the chart's margins on screen.
constexpr int kPageTarget = 2;

}  // namespace

void CZTView::OnDraw(CDC* dc) {
  if (IsPagePublishTarget()) {
    DrawPaper(dc);
    m_bOffscreen = false;
  }
  DrawContent(dc, nullptr);
}

CRect CZTView::GetPaperRect() const {
  const CZTPrintInfo* info = m_renderObjects.empty() ? nullptr : m_renderObjects.front()->GetZTPrintInfo(false);
  if (!info) return {};
  const CSize dpi = CZTChart::GetDCResolution();
  return CRect(0, 0, LONG(info->paperWidth * dpi.cx + 0.5), LONG(info->paperHeight * dpi.cy + 0.5));
}

void CZTView::DrawPaper(CDC* dc) {
  const CRect paper = GetPaperRect();
  if (!dc || paper.IsRectEmpty()) return;
  dc->FillSolidRect(&paper, RGB(255, 255, 255));
  CPen frame(PS_SOLID, 2, GetSysColor(COLOR_WINDOWFRAME));
  CPen* old = dc->SelectObject(&frame);
  const POINT outline[] = {{paper.left, paper.top}, {paper.right, paper.top}, {paper.right, paper.bottom},
                           {paper.left, paper.bottom}, {paper.left, paper.top}};
  dc->Polyline(outline, 5);
  dc->SelectObject(old);
}

CDSize CZTView::GetPaperOffset() const {
  const CZTPrintInfo* info = m_renderObjects.empty() ? nullptr : m_renderObjects.front()->GetZTPrintInfo(false);
  return info ? CDSize(info->printerMargins.left, info->printerMargins.top) : CDSize();
}

void CZTView::MapToView(Gdiplus::Graphics& g, const CDSize& factors, const CDSize& offset) {
  const double scale = EffectiveScale();
  const CPoint origin = Mapping().origin;
  g.SetPageScale(float(factors.cx * scale / g.GetDpiX()));
  g.TranslateTransform(float(origin.x / (factors.cx * scale) + offset.cx), float(origin.y / (factors.cy * scale) + offset.cy));
}

void CZTView::RenderElement(CDC* dc, CZTPrintElem* element, CViewInfo& vi) {
  Gdiplus::Graphics g(dc);
  if (g.GetLastStatus() != Gdiplus::Ok) return;
  CZTChart* chart = dynamic_cast<CZTChart*>(element);
  const CDSize factors = chart ? chart->GetABStoLPFactor() : CDSize(g.GetDpiX(), g.GetDpiY());
  const bool pages = IsPagePublishTarget();
  // A published page: its background on the paper, at the printable area's corner.
  const CDSize offset = pages ? GetPaperOffset() : CDSize();
  if (pages && !dc->IsPrinting()) {
    const Gdiplus::GraphicsState state = g.Save();
    g.SetPageUnit(Gdiplus::UnitInch);
    MapToView(g, CDSize(g.GetDpiX(), g.GetDpiY()), offset);
    element->DrawPage(&g, &vi);
    g.Restore(state);
    if (element->IsBookModeLayout()) vi.EnableBkGrd(false);
  }
  const CDataInterfaceHolder& job = GetZTPubAdvancedDataInterface();
  const bool margins = chart && (dc->IsPrinting() || (!job.IsEmpty() && job->GetPublishTargetType() == kPageTarget));
  if (margins) chart->RemoveViewAndPrintMargins();
  if (chart) {
    chart->PrepareBufferBitmap(g, dc, &vi);
  } else {
    element->InitGraphics(g, dc, &vi);
  }
  // The view's zoom and scroll over the element's own inch drawing.
  if (!dc->IsPrinting()) MapToView(g, factors, offset);
  element->Render(&g, &vi);
  if (margins) chart->RestoreViewAndPrintMargins();
}

void CZTView::DrawContent(CDC* dc, CPrintInfo*) {
  CZTPrintElem* element = GetRenderElement(-1);
  if (!element || !dc) return;
  // Drawing into the overview: the chart at the overview's scale.
  if (GetZoomMode() == kZoomPanOver) SetPanMode(true, EffectiveScale());
  CViewInfo vi(this);
  CDRect clip;
  CZTChart* chart = GetZTChart();
  if (!dc->IsPrinting() && chart && !IsPagePublishTarget()) {
    CRect client = GetClientRect();
    client.InflateRect(2, 2);
    clip = CDRect(client.left, client.top, client.right, client.bottom);
    DPtoABS(clip);
    vi.SetClipRects(&clip, nullptr);
  }
  vi.SetPrinting(dc->IsPrinting());
  TakeJobFlags(vi, dc->IsPrinting());
  if (m_bOffscreen && !dc->IsPrinting() && chart && DrawOffscreen(dc, element, vi)) return;
  m_bOffscreen = false;
  // The backdrop around the page is the window's: paper, and a preview of it, show none.
  if (!dc->IsPrinting()) OnEraseBackground(dc);
  RenderElement(dc, element, vi);
}

// Comments go on paper only when the chart's page set-up asks for them.
void CZTView::TakeJobFlags(CViewInfo& vi, bool printing) {
  const CDataInterfaceHolder& job = GetZTPubAdvancedDataInterface();
  vi.SetPublishing(!job.IsEmpty());
  const bool pageJob = !job.IsEmpty() && job->GetPublishTargetType() == kPageTarget;
  CZTChart* chart = GetZTChart();
  if (!chart || !(printing || pageJob)) return;
  if (const CPageSettings* settings = chart->GetPageSettings(false)) vi.SetDrawComments(settings->printComments);
  if (pageJob && !job->IsWallPublishMode()) vi.SetDrawComments(false);
}

bool CZTView::DrawOffscreen(CDC* dc, CZTPrintElem* element, CViewInfo& vi) {
  const CRect client = GetClientRect();
  COffscreenBuffer& buffer = COffscreenBuffer::Get();
  if (client.IsRectEmpty() || !buffer.Prepare(client.Size()) || !dc->Device()) return false;
  CDC& memory = buffer.DC();
  const int saved = memory.SaveDC();
  memory.SetMapMode(MM_TEXT);
  memory.SetViewportOrg(0, 0);
  CRect area = client;
  area.InflateRect(1, 1);
  memory.FillSolidRect(&area, kBackdrop);
  RenderElement(&memory, element, vi);
  memory.RestoreDC(saved);
  buffer.Release();
  // The client area, copied pixel for pixel.
  const Gdiplus::RectF rect(0, 0, float(client.Width()), float(client.Height()));
  dc->Device()->SetTransform(Gdiplus::Matrix());
  dc->Device()->DrawImage(buffer.Bitmap().Pixels(), rect, rect, 1.0f, false);
  return true;
}

BOOL CZTView::OnEraseBackground(CDC* dc) {
  if (m_bOffscreen || !dc) return TRUE;
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  dc->SetViewportOrg(0, 0);
  CRect client = GetClientRect();
  client.InflateRect(2, 2);
  if (IsPagePublishTarget()) {
    // The paper, drawn before the page.
    const CRect paper = GetPaperRect();
    POINT corners[2] = {{paper.left, paper.top}, {paper.right, paper.bottom}};
    ViewLPtoDP(corners, 2);
    const CRect device(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    dc->ExcludeClipRect(&device);
  } else if (CZTChart* chart = GetZTChart(); chart && !dc->IsPrinting()) {
    const CDRect margins = chart->GetPageMargins();
    CDRect page(CDPoint(-margins.left, -margins.top), chart->GetSizeWithMargins());
    ABStoDP(page);
    CRect device = ToCRect(page);
    device.DeflateRect(3, 3);
    dc->ExcludeClipRect(&device);
  }
  dc->FillSolidRect(&client, kBackdrop);
  dc->RestoreDC(saved);
  return TRUE;
}

void CZTView::DrawChartPreview(CDC* dc, CZTChart* chart) {
  if (!dc || !chart) return;
  const CSize viewport = dc->GetViewportExt(), window = dc->GetWindowExt();
  const CDSize ratio(window.cx ? double(viewport.cx) / window.cx : 1.0, window.cy ? double(viewport.cy) / window.cy : 1.0);
  CViewInfo vi(1.0, nullptr);
  vi.SetPreviewMode(true);
  vi.SetScale(ratio);
  Gdiplus::Graphics g(dc);
  if (g.GetLastStatus() != Gdiplus::Ok) return;
  chart->InitGraphics(g, dc, &vi);
  // Our graphics draws in the context's pixels: the caller's mapping follows the chart's inches.
  const CPoint shift(dc->GetViewportOrg().x - LONG(dc->GetWindowOrg().x * ratio.cx),
                     dc->GetViewportOrg().y - LONG(dc->GetWindowOrg().y * ratio.cy));
  g.ScaleTransform(float(ratio.cx), float(ratio.cy), Gdiplus::MatrixOrderAppend);
  g.TranslateTransform(float(shift.x / g.GetDpiX()), float(shift.y / g.GetDpiY()), Gdiplus::MatrixOrderAppend);
  chart->Render(&g, &vi);
}

void CZTView::UpdateWindowOffscreen() {
  if (!GetSafeHwnd()) return;
  m_bOffscreen = true;
  UpdateWindow();
  m_bOffscreen = false;
}

void CZTView::RedrawElemDrawRect(CRect rect) {
  rect.InflateRect(kElementPadding, kElementPadding);
  InvalidateRect(rect, false);
}

void CZTView::RedrawElement(CZTElement* element) {
  if (!element) return;
  CDRect rect = element->GetDrawRect();
  ABStoDP(rect);
  RedrawElemDrawRect(ToCRect(rect));
}

void CZTView::RedrawElements(const CZTElementList& elements) {
  for (CZTElement* element : elements) RedrawElement(element);
}

void CZTView::RedrawSelection(bool always) {
  if (!m_pSelection || !(always || m_pSelection->IsShowSelection())) return;
  RedrawElements(m_pSelection->GetSelectionList());
}

void CZTView::SetHighlightRect(const CDRect& rect) {
  CZTChart* chart = GetZTChart();
  if (!chart || chart->GetHighlightRect() == rect) return;
  CZTViewUpdator update(this);
  auto invalidate = [this](CDRect r) {
    if (r.IsRectEmpty()) return;
    r.InflateRect(kHighlightPadding, kHighlightPadding);
    ABStoDP(r);
    InvalidateRect(ToCRect(r), true);
  };
  invalidate(chart->GetHighlightRect());
  chart->SetHighlightRect(rect);
  invalidate(rect);
}

void CZTView::PreReconstruct(CViewUpdateInfo& info) {
  SaveCurrentPosition(info);
  SendMessage(kMsgBeforeRebuild, 0, 0);
  if (m_pSelection && m_pSelection->IsNeedSave(&info)) SaveZTSelection();
}

void CZTView::SaveCurrentPosition(CViewUpdateInfo& info) {
  m_pSavedPosition.reset();
  const bool rebuild = info.IsNeedInit() || info.IsNeedLayout();
  if (!rebuild || !m_pSelection || m_pSelection->IsEmpty()) return;
  double best = 1e10;
  CZTElement* chosen = nullptr;
  for (CZTElement* element : m_pSelection->GetSelectionList()) {
    if (!element) continue;
    CDRect rect = element->GetDrawRect();
    ABStoDP(rect);
    const double x = rect.left, y = rect.top;
    // Corners above or left of the window count three times.
    double score = std::abs(x) + std::abs(y);
    if (x < -1e-6) score += 2 * std::abs(x);
    if (y < -1e-6) score += 2 * std::abs(y);
    if (score < best) {
      best = score;
      chosen = element;
    }
  }
  if (!chosen) return;
  CDRect rect = chosen->GetDrawRect();
  ABStoDP(rect);
  m_pSavedPosition = std::make_unique<CViewPositionMark>();
  m_pSavedPosition->object = chosen->GetXObj();
  m_pSavedPosition->x = rect.CenterPoint().x;
  m_pSavedPosition->y = rect.CenterPoint().y;
}

void CZTView::PostReconstruct(CViewUpdateInfo& info) {
  CZTChart* chart = GetZTChart();
  if (!chart || !GetXProject()) return;
  const bool restored = RestoreZTSelection();
  XNotify* notify = GetNotify();
  const bool counts = notify && notify->GetActiveView() == this &&
                      (!restored || info.GetInitInfo().GetInitKind() == CInitInfo::kSubChartReplaced);
  CZTSelChanger batch(this, !counts);
  CZTViewUpdator update(this);
  const bool rebuild = info.IsNeedInit() || info.IsNeedLayout();
  if (!rebuild) {
    CInvalidateInfo& invalidate = info.GetInvalidateInfo();
    if (invalidate.GetMode() == CInvalidateInfo::kAll) {
      Invalidate(TRUE);
    } else if (invalidate.GetMode() != CInvalidateInfo::kNone) {
      for (CDRect rect : invalidate.GetRects()) {
        ABStoDP(rect);
        CRect device = ToCRect(rect);
        device.InflateRect(kRectPadding, kRectPadding);
        InvalidateRect(device, true);
      }
    }
    ReOverView();
  } else {
    CScrollLockGuard guard(this);
    // A rebuild may move or drop anything: the scroll sizes follow the chart and the whole
    // window is drawn again. A caller that keeps the view where it is gets the repaint alone.
    if (IfNeedRestoreCurrentPosition()) {
      UpdateScrollSize(true);
    } else {
      Invalidate(TRUE);
      ReOverView();
    }
    RestoreCurrentPosition(info);
  }
  SetEditElem(nullptr, false);
}

void CZTView::RestoreCurrentPosition(CViewUpdateInfo&) {
  CZTChart* chart = GetZTChart();
  if (!m_pSavedPosition || GetZoomMode() != kZoomNormal || !IfNeedRestoreCurrentPosition() ||
      !m_pSavedPosition->object || !chart)
    return;
  CZTElement* element = chart->Find(m_pSavedPosition->object, true);
  if (!element) return;
  CDRect rect = element->GetDrawRect();
  ABStoDP(rect);
  const double dx = rect.CenterPoint().x - m_pSavedPosition->x, dy = rect.CenterPoint().y - m_pSavedPosition->y;
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) return;
  const CPoint at = GetDeviceScrollPosition();
  ScrollToPosition(POINT{at.x + LONG(std::lround(dx)), at.y + LONG(std::lround(dy))});
}

void CZTView::PostOverview() {
  SetPanMode(false, 1.0);
  ZTSECPanView::PostOverview();
}
