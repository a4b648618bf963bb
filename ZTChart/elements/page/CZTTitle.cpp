#include "ZTChart/elements/page/CZTTitle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/richtext/RichHelper.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Pen.h"
#include "vlx/XVariant.h"

namespace {

constexpr double kTolerance = 1e-6;
// A laid-out title is 5 % taller than its text.
constexpr double kHeightExtra = 1.05;
constexpr double kMinSideWidth = 0.5;
// No text is measured taller than this many pixels.
constexpr int kUnlimited = 1 << 20;

// Switches the project to the master page's values (mode 2) or its own (1) for as long as it
// lives.
class CPropertyMode {
public:
  CPropertyMode(XProject* project, bool masterPage)
      : m_pProject(project), m_iPrevious(project ? project->SetMode(masterPage ? 2 : 1) : 0) {}
  CPropertyMode(const CPropertyMode&) = delete;
  CPropertyMode& operator=(const CPropertyMode&) = delete;
  ~CPropertyMode() {
    if (m_pProject) m_pProject->SetMode(m_iPrevious);
  }

private:
  XProject* m_pProject;
  LONG m_iPrevious;
};

bool isSide(int type, bool left) { return left ? (type == 1 || type == 4) : (type == 3 || type == 6); }
bool isCentred(int type) { return type == 0 || type == 2 || type == 5; }

}  // namespace

void CZTTitle::GetViewString(CString& text, bool masterPage) const {
  text.Empty();
  if (!m_pSubTitle) return;
  CPropertyMode mode(GetZTChart() ? GetZTChart()->GetXProject() : nullptr, masterPage);
  XVariant value;
  m_pSubTitle->GetRichText(value, true);
  text = value.GetText();
}

bool CZTTitle::measure(const CTextStyle& style, const CString& text, int width, CSize& size) const {
  size = CSize(0, 0);
  return CRichHelper::GetRTFSize(style, text, CSize(width, kUnlimited), size, nullptr);
}

int CZTTitle::tightWidth(const CTextStyle& style, const CString& text, int width, int height) const {
  CSize size;
  if (!measure(style, text, 0, size)) return 0;
  if (!style.wordWrap || size.cy <= height) return size.cx;
  int low = size.cx, high = std::max(width, low);
  while (high - low > 1) {
    const int middle = (low + high + 1) / 2;
    CSize at;
    measure(style, text, middle, at);
    if (at.cy <= height) high = middle;
    else low = middle;
  }
  return high;
}

void CZTTitle::SetChartInfo(CZTChart* chart, double& left, double& right, bool flag, int pass) {
  SetZTChart(chart);
  m_pSubTitle.Release();
  const int type = GetSubTitleType();
  if (chart && chart->GetXSubChart()) {
    XPtr<XChSubTitle> subTitle;
    if (chart->GetXSubChart()->GetSubTitle(type, &subTitle)) m_pSubTitle = subTitle;
  }
  if (pass == 0) SetSize(0.0, 0.0);
  if (!chart || !m_pSubTitle) return;
  if (type == 0 ? chart->IsRemoveTitle() : chart->IsRemoveHeadersFooters()) return;

  CString text;
  GetViewString(text, pass == 0);
  CTextStyle style;
  CSubTitleStyle layout(CSubTitleStyle::M_WIDTH);
  double available = chart->GetSize().cx;
  {
    CPropertyMode mode(pass == 0 && !flag ? chart->GetXProject() : nullptr, true);
    m_pSubTitle->GetTextStyle(style);
    m_pSubTitle->GetSubTitleStyle(layout);
    const double scale = chart->GetUniformMPOScale();
    if (pass == 0 && !flag && chart->IsUniformMPO() && std::abs(scale - 1.0) > kTolerance) available /= scale;
  }
  const CSize dpi = CChartDrawing::GetDCResolution();
  const auto widenChart = [&](double by) { chart->SetSize(CDSize(chart->GetSize().cx + by, chart->GetSize().cy)); };
  double width = 0.0;
  if (type == 0) {
    width = available;
  } else if (isSide(type, true) || isSide(type, false)) {
    width = std::max(layout.width, kMinSideWidth);
    (isSide(type, true) ? left : right) = width;
  } else if (type == 2 || type == 5) {
    width = available - left - right;
    if (width <= 0.0) widenChart(-width), width = 0.0;
  }

  int pixels = static_cast<int>(std::lround(width * dpi.cx));
  CSize size;
  if (text.IsEmpty()) {
    // An empty text takes no width; it keeps one line's height while it can be typed into.
    const double line = CChartDrawing::GetTextSize(CString(u"|"), style, 0.0).cy;
    if (flag || pass == 1) size.cy = static_cast<LONG>(std::ceil(line * dpi.cy));
    pixels = 0;
  } else {
    measure(style, text, pixels, size);
    if (isCentred(type) && size.cy > size.cx) {
      const int start = pixels, tries = size.cy;
      while (size.cy > size.cx && pixels - start < tries) measure(style, text, ++pixels, size);
      widenChart(double(pixels - start) / dpi.cx);
    }
    if (const int excess = size.cx - pixels; excess > 0) {
      const double by = double(excess) / dpi.cx;
      if (isSide(type, true)) left += by;
      else if (isSide(type, false)) right += by;
      else widenChart(by);
      pixels = size.cx;
    }
  }
  if (chart->IsRemoveSpaces()) {
    const double tight = (tightWidth(style, text, pixels, size.cy) + (text.IsEmpty() ? 0 : 2)) / double(dpi.cx);
    m_dMinWidth = pass == 1 ? std::max(m_dMinWidth, tight) : tight;
  }
  const double inchWidth = double(pixels) / dpi.cx;
  double inchHeight = double(size.cy) / dpi.cy * kHeightExtra;
  if (pass == 0) {
    m_dMPWidth = inchWidth;
    m_dMPHeight = inchHeight;
  } else {
    inchHeight = std::max(inchHeight, m_dHeight);
  }
  SetSize(inchWidth, inchHeight);
}

CDRect CZTTitle::GetTextRect(bool masterPage) const {
  CDRect r = masterPage ? GetMPRect() : m_rect;
  const int type = GetSubTitleType();
  if (r.Height() < kTolerance) {
    if (type >= 4) r.top = r.bottom - 0.1;
    else if (type == 0 && std::abs(r.top) < kTolerance) r = CDRect(r.left, 0.1, r.right, 0.2);
    else r.bottom = r.top + 0.1;
  }
  const double inset = r.Height() * (1.0 - 1.0 / kHeightExtra) / 2;
  r.top += inset;
  r.bottom -= inset;
  return r;
}

CDRect CZTHeader::GetTextRect(bool masterPage) const {
  CDRect r = CZTTitle::GetTextRect(masterPage);
  if (r.Width() < kTolerance) {
    if (std::abs(r.left) < kTolerance) r.right = r.left + 0.2;
    else r.left = r.right - 0.2;
  }
  return r;
}

bool CZTTitle::PtIn(const CDPoint& point, CViewInfo* /*view*/) { return GetTextRect(false).PtInRect(point); }

CElHitTestInfo* CZTTitle::CreateElHitTestInfo(const CDPoint& /*point*/, EHitTestType /*type*/, CViewInfo* /*view*/) {
  return new CElHitTestInfo(ehtText);
}

CZTElement* CZTTitle::GetPrevObject() {
  return GetZTChart() ? GetZTChart()->GetTitle((GetSubTitleType() + 6) % 7) : nullptr;
}

CZTElement* CZTTitle::GetNextObject() {
  return GetZTChart() ? GetZTChart()->GetTitle((GetSubTitleType() + 1) % 7) : nullptr;
}

CElHitTestInfo* CZTHeader::CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* view) {
  const int kind = GetSubTitleType();
  const CDRect text = GetTextRect(false);
  const bool leftPart = isSide(kind, true), rightPart = isSide(kind, false);
  if (leftPart || rightPart) {
    // The edge is hit as a line is.
    CZTConnectorSegment edge(GetZTChart(), nullptr);
    const double x = leftPart ? text.right : text.left;
    edge.Segment(x, text.bottom, x, text.top);
    if (edge.PtIn(point, view)) return new CElHitTestInfo(leftPart ? ehtRight : ehtLeft);
  }
  return CZTTitle::CreateElHitTestInfo(point, type, view);
}

// Drawing

bool CZTTitle::isRemoved() const {
  const IElementChart* chart = GetZTChart();
  return !chart || (GetSubTitleType() == 0 ? chart->IsRemoveTitle() : chart->IsRemoveHeadersFooters());
}

void CZTTitle::drawText(Gdiplus::Graphics* g, CViewInfo* view, bool masterPage, const CDRect& rect, bool output) const {
  CString text;
  GetViewString(text, masterPage);
  if (text.IsEmpty()) return;
  CTextStyle style;
  CShadowStyle shadow;
  {
    const bool switchMode = masterPage && !(view && view->IsMasterPageOnly());
    CPropertyMode mode(switchMode ? GetZTChart()->GetXProject() : nullptr, true);
    m_pSubTitle->GetTextStyle(style);
    m_pSubTitle->GetShadowStyle(shadow);
  }
  CRichHelper::DrawRTFText(g, style, text, rect, view ? view->GetViewZoom() : 1.0, output, &shadow);
}

namespace {

bool isOutputView(const CViewInfo* view) {
  return view && (view->IsPrinting() || view->IsPreviewMode() || view->IsDCMetafile());
}

}  // namespace

void CZTTitle::Render(Gdiplus::Graphics* g, CViewInfo* view) const {
  if (!g || GetEditMode() || isRemoved() || !m_pSubTitle) return;
  IElementChart* chart = GetZTChart();
  for (const bool masterPage : {true, false}) {
    if (!masterPage && view && view->IsMasterPageOnly()) break;
    const double f = chart->GetUniformMPOScale();
    const bool scaled = masterPage && chart->IsUniformMPO() && f > kTolerance && std::abs(f - 1.0) > kTolerance;
    Gdiplus::GraphicsState state = 0;
    if (scaled) {
      // Master-page text keeps its size on pages the chart is shrunk to.
      state = g->Save();
      Gdiplus::Matrix transform;
      g->GetTransform(&transform);
      const double dx = transform.OffsetX(), dy = transform.OffsetY();
      const Gdiplus::REAL scale = g->GetPageScale();
      g->TranslateTransform(Gdiplus::REAL(dx / f - dx), Gdiplus::REAL(dy / f - dy), Gdiplus::MatrixOrderPrepend);
      g->SetPageScale(Gdiplus::REAL(scale * f));
      if (view) view->SetScaleMPO(true);
    }
    drawText(g, view, masterPage, GetTextRect(masterPage), scaled || isOutputView(view));
    if (scaled) {
      g->Restore(state);
      if (view) view->SetScaleMPO(false);
    }
  }
}

void CZTTitle::RenderUniformedMP(Gdiplus::Graphics* g, double scale, CViewInfo* view) {
  if (!g || !m_pSubTitle || !GetZTChart()) return;
  CDRect r = GetTextRect(true);
  if (std::abs(scale - 1.0) > kTolerance && scale > kTolerance) {
    const int type = GetSubTitleType();
    const double x = isSide(type, true) ? r.left : (isSide(type, false) ? r.right : r.CenterPoint().x);
    const double y = type >= 4 ? r.bottom : r.top;
    r.OffsetRect(x / scale - x, y / scale - y);
  }
  drawText(g, view, true, r, isOutputView(view));
}

// Margins

namespace {

// The four margin lines across the background at the chart's edges, with the margin each
// stands for: left, right, top, bottom.
struct CMarginLine {
  CDPoint from, to;
  int margin;
};

std::array<CMarginLine, 4> marginLines(const IElementChart& chart) {
  const CDRect b = chart.GetBackgroundRect(), c = chart.GetChartRect();
  return {{{{c.left, b.top}, {c.left, b.bottom}, 8},
           {{c.right, b.top}, {c.right, b.bottom}, 4},
           {{b.left, c.top}, {b.right, c.top}, 2},
           {{b.left, c.bottom}, {b.right, c.bottom}, 6}}};
}

}  // namespace

void CZTMargins::Render(Gdiplus::Graphics* g, CViewInfo* /*view*/) const {
  if (!g || !GetZTChart()) return;
  Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 0.0f);
  pen.SetDashStyle(Gdiplus::DashStyleDot);
  for (const CMarginLine& line : marginLines(*GetZTChart()))
    g->DrawLine(&pen, Gdiplus::REAL(line.from.x), Gdiplus::REAL(line.from.y), Gdiplus::REAL(line.to.x),
                Gdiplus::REAL(line.to.y));
}

bool CZTMargins::PtIn(const CDPoint& point, CViewInfo* view) {
  if (!GetZTChart()) return false;
  for (const CMarginLine& line : marginLines(*GetZTChart())) {
    CZTConnectorSegment edge(GetZTChart(), nullptr);
    edge.Segment(line.from.x, line.from.y, line.to.x, line.to.y);
    if (!edge.PtIn(point, view)) continue;
    if (view) view->SetMarginHit(line.margin);
    return true;
  }
  return false;
}

CZTEditor* CZTTitle::CreateEditor(IElementView* view) { return view ? view->CreateEditor(this, eekTitle) : nullptr; }
