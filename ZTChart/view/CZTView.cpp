#include "ZTChart/view/CZTView.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/view/CNotifySelectionProhibitor.h"
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XNotify.h"
#include "vlx/XProject.h"

namespace {

// Logical units without a chart are the screen's pixels.
CDSize ScreenPixelsPerInch() {
  const CSize dpi = CZTChart::GetDCResolution();
  return CDSize(dpi.cx, dpi.cy);
}

}  // namespace

BEGIN_MESSAGE_MAP(CZTView, ZTSECPanView)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivateMessage)
ON_MESSAGE(0x96F, OnScrollToBoxMessage)
END_MESSAGE_MAP()

CZTView::CZTView() { SetZoomMode(kZoomNormal); }

CZTView::~CZTView() {
  if (m_pActiveUpdator) m_pActiveUpdator->Abort();
  releaseAllData();
}

bool CZTView::CreateView(CWnd* parent, const CRect& rect) {
  if (!Create(nullptr, u"", (parent ? WS_CHILD : WS_OVERLAPPEDWINDOW) | WS_VISIBLE, rect, parent, 0)) return false;
  OnInitialUpdate();
  return true;
}

void CZTView::OnInitialUpdate() {
  SetZoomMinMax(kDefaultZoomMin, kDefaultZoomMax);
  SetPanMode(SEC_PANLIVE);
  if (!m_pSelection) {
    m_pSelection = CreateSelection();
    m_bOwnSelection = true;
  }
  Init(nullptr, nullptr, nullptr);
}

CZTSelection* CZTView::CreateSelection() { return new CZTSelection(); }

void CZTView::SetSelection(CZTSelection* selection) {
  if (m_bOwnSelection) delete m_pSelection;
  m_pSelection = selection;
  m_bOwnSelection = false;
}

void CZTView::Init(XChSubChart* subChart, XChPosition* position, CZTChartAttr* attributes) {
  ClearSelection(false, false);
  ClearRenderObjects();
  if (!subChart) subChart = GetInitXSubChart();
  if (subChart) CreateZTChart(subChart, position, attributes);
  DoInit();
}

XChSubChart* CZTView::GetInitXSubChart() { return GetXSubChart(); }

void CZTView::CreateZTChart(XChSubChart* subChart, XChPosition* position, CZTChartAttr* attributes) {
  auto chart = std::make_unique<CZTChart>(subChart, attributes);
  ClearSelection(true, false);
  ClearRenderObjects();
  chart->Init(position, nullptr);
  m_renderObjects.push_back(chart.release());
  m_iPageNumber = 0;
  m_bOwnRenderObjects = true;
}

void CZTView::ClearRenderObjects() {
  // The selection lists elements of the pages that go.
  if (m_pSelection) m_pSelection->Init();
  if (m_bOwnRenderObjects)
    for (CZTPrintElem* element : m_renderObjects) delete element;
  m_renderObjects.clear();
  // The chart handed out goes with its pages, while the project that holds it is still there.
  m_shownChart = XPtr<XChart>();
  SetViewMode(evmNormal);
}

void CZTView::releaseAllData() {
  m_pSavedPosition.reset();
  if (m_pSelection) m_pSelection->Init();
  if (m_bOwnSelection) delete m_pSelection;
  m_pSelection = nullptr;
  m_bOwnSelection = false;
  ClearRenderObjects();
}

CZTPrintElem* CZTView::GetRenderElement(int page) const {
  if (page < 0) page = m_iPageNumber;
  if (m_renderObjects.empty()) return nullptr;
  if (page == 0) return m_renderObjects.front();
  int first = 0;
  for (CZTPrintElem* element : m_renderObjects) {
    const int count = element->GetPageCount();
    if (page < first + count) return element;
    first += count;
  }
  return nullptr;
}

int CZTView::GetPageCount() const {
  int count = 0;
  for (CZTPrintElem* element : m_renderObjects) count += element->GetPageCount();
  return count;
}

int CZTView::GetElementPage() const {
  int first = 0;
  for (CZTPrintElem* element : m_renderObjects) {
    const int count = element->GetPageCount();
    if (m_iPageNumber < first + count) return m_iPageNumber - first;
    first += count;
  }
  return 0;
}

namespace {

// The one-based first page of the first element that matches, or one past the last page.
template <class Matches>
int FirstPageOf(const std::vector<CZTPrintElem*>& elements, Matches matches) {
  int page = 1;
  for (CZTPrintElem* element : elements) {
    if (matches(element)) return page;
    page += element->GetPageCount();
  }
  return page;
}

}  // namespace

int CZTView::GetPageNumberByType(int contentType) const {
  int pageType = -1;
  switch (contentType) {
    case 4: pageType = CZTPrintElem::kCover; break;
    case 5: pageType = CZTPrintElem::kContents; break;
    case 6: pageType = CZTPrintElem::kIndex; break;
    default: break;
  }
  return FirstPageOf(m_renderObjects, [&](CZTPrintElem* e) { return e->GetPageType() == pageType; });
}

int CZTView::GetPageNumberBySubChartID(LONGLONG subChartId) const {
  return FirstPageOf(m_renderObjects, [&](CZTPrintElem* e) {
    auto* chart = vlx::XCast<CZTChart>(e);
    auto* sub = chart ? vlx::XCast<XObject>(chart->GetXSubChart()) : nullptr;
    return sub && sub->GetKey64() == subChartId;
  });
}

CDSize CZTView::GetMaxChartSize() const {
  CDSize largest;
  for (CZTPrintElem* element : m_renderObjects)
    if (auto* chart = dynamic_cast<CZTChart*>(element)) {
      const CDSize size = chart->GetSizeWithoutViewMargins();
      largest.cx = std::max(largest.cx, size.cx);
      largest.cy = std::max(largest.cy, size.cy);
    }
  return largest;
}

const CDataInterfaceHolder& CZTView::GetZTPubAdvancedDataInterface() const {
  static const CDataInterfaceHolder s_empty;
  if (!m_renderObjects.empty() && !m_renderObjects.front()->GetDataInterfaceHolder().IsEmpty())
    return m_renderObjects.front()->GetDataInterfaceHolder();
  return s_empty;
}

bool CZTView::IsPagePublishTarget() const {
  const CDataInterfaceHolder& job = GetZTPubAdvancedDataInterface();
  if (job.IsEmpty()) return false;
  const int target = job->GetPublishTargetType();
  return target == 2 || target == 3 || target == 4 || (target == 8 && !job->IsWallPublishMode());
}

CZTChart* CZTView::GetZTChart() const { return dynamic_cast<CZTChart*>(GetRenderElement(-1)); }

XChSubChart* CZTView::GetXSubChart() const {
  CZTChart* chart = GetZTChart();
  return chart ? chart->GetXSubChart() : nullptr;
}

XChart* CZTView::GetXChart() const {
  CZTChart* chart = GetZTChart();
  m_shownChart = chart ? chart->GetXChart() : XPtr<XChart>();
  return m_shownChart.get();
}

void CZTView::PostNcDestroy() {
  m_shownChart = XPtr<XChart>();
  ZTSECPanView::PostNcDestroy();
}

XProject* CZTView::GetXProject() const {
  CZTChart* chart = GetZTChart();
  return chart ? chart->GetXProject() : nullptr;
}

XChScenario* CZTView::getXScenario() {
  XChSubChart* sub = GetXSubChart();
  XPtr<XChScenario> scenario;
  if (sub) sub->GetScenario(&scenario);
  return scenario.get();
}

XChHierarchy* CZTView::getXHierarchy() {
  XChSubChart* sub = GetXSubChart();
  XPtr<XChHierarchy> hierarchy;
  if (sub) sub->GetHierarchy(&hierarchy);
  return hierarchy.get();
}

bool CZTView::GetMasterPageMode() const {
  XProject* project = GetXProject();
  return project && project->GetMode() == 2;
}

CZTBox* CZTView::GetActiveBox() const { return m_pSelection ? m_pSelection->GetActiveBox() : nullptr; }

CZTBox* CZTView::GetHotBox() const { return m_pSelection ? m_pSelection->GetHotBox() : nullptr; }

void CZTView::SetViewMode(EViewMode mode) {
  m_viewMode = mode;
  if (mode == evmInnerBoxes) return;
  m_pMRBInEdit = nullptr;
  if (m_pSelection) m_pSelection->SetSelectionType(eslElements);
}

// --- Coordinates ---

CDSize CZTView::DPtoABS(int cx, int cy) const {
  const double zoom = GetPanViewZoom();
  CDSize size(cx / zoom, cy / zoom);
  if (CZTChart* chart = GetZTChart()) {
    chart->LPtoABS(size);
  } else {
    const CDSize dpi = ScreenPixelsPerInch();
    size = CDSize(size.cx / dpi.cx, size.cy / dpi.cy);
  }
  return size;
}

void CZTView::ABStoDP(CDSize& size) const {
  if (CZTChart* chart = GetZTChart()) {
    chart->ABStoLP(size);
  } else {
    const CDSize dpi = ScreenPixelsPerInch();
    size = CDSize(size.cx * dpi.cx, size.cy * dpi.cy);
  }
  const double zoom = GetPanViewZoom();
  size = CDSize(std::lround(size.cx) * zoom, std::lround(size.cy) * zoom);
}

void CZTView::ABStoLP(CDPoint& point) const {
  if (CZTChart* chart = GetZTChart()) {
    chart->ABStoLP(point);
  } else {
    const CDSize dpi = ScreenPixelsPerInch();
    point = CDPoint(point.x * dpi.cx, point.y * dpi.cy);
  }
}

void CZTView::LPtoABS(CDPoint& point) const {
  if (CZTChart* chart = GetZTChart()) {
    chart->LPtoABS(point);
  } else {
    const CDSize dpi = ScreenPixelsPerInch();
    point = CDPoint(point.x / dpi.cx, point.y / dpi.cy);
  }
}

void CZTView::ABStoLP(CDRect& rect) const {
  CDPoint a = rect.TopLeft(), b = rect.BottomRight();
  ABStoLP(a);
  ABStoLP(b);
  rect = CDRect(a.x, a.y, b.x, b.y);
}

void CZTView::LPtoABS(CDRect& rect) const {
  CDPoint a = rect.TopLeft(), b = rect.BottomRight();
  LPtoABS(a);
  LPtoABS(b);
  rect = CDRect(a.x, a.y, b.x, b.y);
}

void CZTView::ABStoDP(CDPoint& point) const {
  ABStoLP(point);
  POINT p{LONG(std::lround(point.x)), LONG(std::lround(point.y))};
  ViewLPtoDP(&p);
  point = CDPoint(p.x, p.y);
}

void CZTView::DPtoABS(CDPoint& point) const {
  POINT p{LONG(std::lround(point.x)), LONG(std::lround(point.y))};
  ViewDPtoLP(&p);
  point = CDPoint(p.x, p.y);
  LPtoABS(point);
}

void CZTView::ABStoDP(CDRect& rect) const {
  CDPoint a = rect.TopLeft(), b = rect.BottomRight();
  ABStoDP(a);
  ABStoDP(b);
  rect = CDRect(a.x, a.y, b.x, b.y);
}

void CZTView::DPtoABS(CDRect& rect) const {
  CDPoint a = rect.TopLeft(), b = rect.BottomRight();
  DPtoABS(a);
  DPtoABS(b);
  rect = CDRect(a.x, a.y, b.x, b.y);
}

CRect CZTView::GetClientRect() const { return GetSafeHwnd() ? GetViewClientRect() : CRect(); }

void CZTView::InvalidateRect(const CRect& rect, bool erase) { InvalidateDeviceRect(rect, erase); }

// --- Selection notices ---

void CZTView::DecreaseSelChange() {
  if (m_iSelChangeDepth > 0) --m_iSelChangeDepth;
  notifySelChanged();
}

XNotify* CZTView::GetNotify() const {
  XProject* project = GetXProject();
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  return holder ? holder->getNotify() : nullptr;
}

void CZTView::notifySelChanged() {
  if (m_iSelChangeDepth > 0 || CNotifySelectionProhibitor::IsNotifySelectionProhibited()) return;
  XNotify* notify = GetNotify();
  if (notify && notify->GetActiveView() == this) notify->NotifySelectionChanged(this, this);
}

void CZTView::RedrawAfterUpdate() {}

CScrollLockGuard::CScrollLockGuard(CZTView* view) {
  if (!view || view->GetLockScrollUpdate()) return;
  view->SetLockScrollUpdate(true);
  view->ScrollLockUpdate();
  m_pView = view;
}

CScrollLockGuard::~CScrollLockGuard() {
  if (!m_pView) return;
  m_pView->ScrollUnlockUpdate();
  m_pView->SetLockScrollUpdate(false);
}
