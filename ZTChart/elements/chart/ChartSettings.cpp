// What the chart root answers about its settings, sizes and names, and its static utilities.
#include <cmath>
#include <cstring>
#include <vector>

#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/ChartSettings.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

// Project and chart settings

namespace {

bool ProjectSwitch(const CZTChart& chart, LONG member, bool fallback) {
  XProject* project = chart.GetXProject();
  if (!project) return fallback;
  CProjectStyle style(member);
  if (!project->GetProjectStyle(style)) return fallback;
  switch (member) {
    case CProjectStyle::M_SHOW_SYMBOLS: return style.showSymbols != 0;
    case CProjectStyle::M_SHOW_HIDDEN_BOXES: return style.showHiddenBoxes != 0;
    case CProjectStyle::M_SHOW_HIDDEN_LINES: return style.showHiddenLines != 0;
    case CProjectStyle::M_SHOW_PAGE_LINES: return style.showPageLines != 0;
    case CProjectStyle::M_SHOW_GRID: return style.showGrid != 0;
    default: return style.hideComments != 0;
  }
}

}  // namespace

bool IsShowGrid(const CZTChart& chart) { return ProjectSwitch(chart, CProjectStyle::M_SHOW_GRID, false); }

bool ReadChartStyle(const IElementChart* chart, CChartStyle& style) {
  XPtr<XChart> own = chart ? chart->GetXChart() : XPtr<XChart>();
  return own && own->GetChartStyle(style);
}

bool CZTChart::IsShowSymbols() const { return ProjectSwitch(*this, CProjectStyle::M_SHOW_SYMBOLS, true); }
bool CZTChart::IsShowHiddenBoxes() const { return ProjectSwitch(*this, CProjectStyle::M_SHOW_HIDDEN_BOXES, false); }
bool CZTChart::IsShowHiddenLines() const { return ProjectSwitch(*this, CProjectStyle::M_SHOW_HIDDEN_LINES, false); }
bool CZTChart::IsShowPageLines() const { return ProjectSwitch(*this, CProjectStyle::M_SHOW_PAGE_LINES, false); }
bool CZTChart::IsShowComments() const { return !ProjectSwitch(*this, CProjectStyle::M_HIDE_COMMENTS, false); }


int CZTChart::GetChartArrowStyle() const {
  CChartStyle style(CChartStyle::M_ARROW_STYLE);
  return ReadChartStyle(this, style) ? style.arrowStyle : 0;
}

CDSize CZTChart::GetDrillSize() const {
  if (IsExcludeDrillSpaces()) return {};
  switch (GetChartArrowStyle()) {
    case 1: return {0.25, 0.25};
    case 2: return {0.4, 0.11};
    case 3:
    case 4: return {};
    default: return {0.25, 0.22};
  }
}

void CZTChart::DrillSize(double& width, double& height) const {
  const CDSize size = GetDrillSize();
  width = size.cx;
  height = size.cy;
}

void CZTChart::MapOrientation(int& orientation) const {
  // Outside a layout it is read afresh; a layout reads it once.
  const bool inLayout = m_layoutCache.GetStamps().LayoutInput() != 0;
  if (!inLayout || !m_orientation.kept) {
    CChartStyle style(CChartStyle::M_MAP_ORIENTATION);
    m_orientation.read = ReadChartStyle(this, style);
    m_orientation.orientation = style.mapOrientation;
    m_orientation.kept = inLayout;
  }
  if (m_orientation.read) orientation = m_orientation.orientation;
}

void CZTChart::BoxAlignment(int& alignment) const {
  CChartStyle style(CChartStyle::M_BOX_ALIGNMENT);
  if (ReadChartStyle(this, style)) alignment = style.boxAlignment;
}

CString CZTChart::GetName() const {
  if (!m_pSubChart) return {};
  auto* named = dynamic_cast<XObject*>(m_pSubChart);
  if (!named) return CString(u"--invalid name--");
  const CString name = named->GetName();
  // Every CR LF, then every lone CR and lone LF, becomes one blank.
  CString out;
  for (int i = 0; i < name.GetLength(); ++i) {
    const WCHAR c = name[i];
    if (c == u'\r' && i + 1 < name.GetLength() && name[i + 1] == u'\n') ++i;
    out += (c == u'\r' || c == u'\n') ? u' ' : c;
  }
  return out;
}

// Sizes and rectangles

CDRect CZTChart::GetBackgroundRect() const {
  CDRect rect(GetOrigin(), GetSizeWithMargins());
  rect.DeflateRect(m_geometry.viewMargin.cx, m_geometry.viewMargin.cy);
  return rect;
}

CDPoint CZTChart::GetBackgroundOrigin() const {
  return GetOrigin() + CDPoint(m_geometry.viewMargin.cx, m_geometry.viewMargin.cy);
}

CSize CZTChart::GetHiMetricSize() const {
  const CDRect background = GetBackgroundRect();
  return CSize(LONG(std::lround(background.Width() * 2540)), LONG(std::lround(background.Height() * 2540)));
}

int CZTChart::GetPageCount() {
  // A published sub-chart is one page, unless it is printed.
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  if (job && job->GetPublishTargetType() != 2) return 1;
  return GetZTPrintInfo(false)->GetPageCount();
}

void CZTChart::CorrectRect(CDRect& rect) const {
  const auto clamp = [](double v, double high) { return v < 0.0 ? 0.0 : (v > high ? high : v); };
  rect.left = clamp(rect.left, m_geometry.size.cx);
  rect.right = clamp(rect.right, m_geometry.size.cx);
  rect.top = clamp(rect.top, m_geometry.size.cy);
  rect.bottom = clamp(rect.bottom, m_geometry.size.cy);
}

// Binding of a drawing

namespace {

constexpr double kTolerance = 1e-6;

int chartBinding(const CDRect& r, const CDRect& reference, bool belowBand) {
  const CDPoint c = r.CenterPoint();
  const double width = reference.Width();
  const double height = reference.Height();
  int binding = c.x - reference.left <= width / 3 ? 0 : (c.x - reference.left > 2 * width / 3 ? 2 : 1);
  const double dy = c.y - reference.top;
  if (dy <= height / 3) binding |= belowBand ? 0x10 : 0;
  else if (dy <= 2 * height / 3) binding |= 0x20;
  else binding |= 0x30;
  return binding;
}

int boxBinding(const CDRect& r, const CDRect& reference, bool belowBand, bool inBand) {
  const auto anchors = [](const CDRect& a) {
    const double cx = (a.left + a.right) / 2;
    const double cy = (a.top + a.bottom) / 2;
    return std::vector<CDPoint>{{a.left, a.top},     {cx, a.top},       {a.right, a.top}, {a.right, cy},
                                {a.right, a.bottom}, {cx, a.bottom},    {a.left, a.bottom}, {a.left, cy}};
  };
  const std::vector<CDPoint> mine = anchors(r);
  const std::vector<CDPoint> theirs = anchors(reference);
  const int last = inBand ? 2 : 7;
  int nearest = 0;
  double best = -1.0;
  for (int i = 0; i <= last; ++i) {
    const double dx = mine[i].x - theirs[i].x;
    const double dy = mine[i].y - theirs[i].y;
    const double d = dx * dx + dy * dy;
    if (best < 0.0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  const int below = belowBand ? 0x10 : 0;
  switch (nearest) {
    case 0:
    case 1:
    case 7: return below;
    case 2:
    case 3: return 2 | below;
    case 4: return 0x32;
    default: return 0x30;
  }
}

}  // namespace

int CZTChart::GetBinding(const CDRect& rect, CZTElement* element) {
  CDRect reference;
  double band = 0.0;
  auto* chart = dynamic_cast<CZTChart*>(element);
  if (auto* box = dynamic_cast<CZTBox*>(element)) {
    double l = 0, t = 0, r = 0, b = 0;
    box->Extents(l, t, r, b, false);
    reference = CDRect(l, t, r, b);
  } else if (chart) {
    reference = chart->GetChartRect();
    band = chart->GetTitleHeight(false) + chart->GetHeaderHeight(false);
  } else {
    return 0;
  }
  bool belowBand = false;
  bool inBand = false;
  if (band > kTolerance) {
    if (reference.top + band <= rect.top) {
      belowBand = true;
      reference.top += band;
    } else {
      inBand = true;
    }
  }
  return chart ? chartBinding(rect, reference, belowBand) : boxBinding(rect, reference, belowBand, inBand);
}

// The layout-optimisation list: parameter 1179 at index -1, a byte block of 8-byte sub-chart ids.

namespace {

constexpr LONG kOptimizeParameter = 1179;

// Only whole 8-byte entries are read; a damaged tail is read no further.
std::vector<LONGLONG> readOptimizeList(XChProject* project) {
  std::vector<LONGLONG> ids;
  XVariant value;
  if (!project->GetParameterValue(kOptimizeParameter, -1, value) || !value.GetBytes()) return ids;
  const BYTE* bytes = value.GetBytes();
  for (DWORD at = 0; at + 8 <= value.GetLength(); at += 8) {
    LONGLONG id = 0;
    std::memcpy(&id, bytes + at, 8);
    ids.push_back(id);
  }
  return ids;
}

void writeOptimizeList(XChProject* project, const std::vector<LONGLONG>& ids) {
  XVariant value;
  value.SetBytes(static_cast<DWORD>(ids.size() * 8), ids.data());
  if (value.GetBytes() || ids.empty()) project->SetParameterValue(kOptimizeParameter, -1, value);
}

}  // namespace

bool CZTChart::IsSubchartToOptimizeLayout(XChProject* project, LONGLONG id) {
  if (!project) return false;
  for (LONGLONG listed : readOptimizeList(project))
    if (listed == id) return true;
  return false;
}

void CZTChart::AddSubchartToOptimizeLayout(XChProject* project, LONGLONG id) {
  if (!project || IsSubchartToOptimizeLayout(project, id)) return;
  std::vector<LONGLONG> ids = readOptimizeList(project);
  ids.push_back(id);
  writeOptimizeList(project, ids);
}

bool CZTChart::RemoveSubchartFromOptimizeLayout(XChProject* project, LONGLONG id) {
  if (!IsSubchartToOptimizeLayout(project, id)) return false;
  std::vector<LONGLONG> kept;
  for (LONGLONG listed : readOptimizeList(project))
    if (listed != id) kept.push_back(listed);
  writeOptimizeList(project, kept);
  return true;
}

bool CZTChart::IsSubchartToOptimizeLayout() const {
  return m_pSubChart && IsSubchartToOptimizeLayout(GetXProject(), m_pSubChart->GetKey64());
}

bool CZTChart::RemoveSubchartFromOptimizeLayout() {
  return m_pSubChart && RemoveSubchartFromOptimizeLayout(GetXProject(), m_pSubChart->GetKey64());
}

void CZTChart::OptimizeAllSubcharts(XChProject* project, const CDataInterfaceHolder& holder) {
  if (!project) return;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  for (XPtr<vlx::XObj> scenario; scenarios && scenarios->GetNext(&scenario) && scenario;) {
    XPtr<XIterator> charts;
    if (auto* s = dynamic_cast<XChScenario*>(scenario.get())) s->EnumCharts(&charts);
    for (XPtr<vlx::XObj> chart; charts && charts->GetNext(&chart) && chart;) {
      XPtr<XIterator> subCharts;
      if (auto* c = dynamic_cast<XChart*>(chart.get())) c->EnumSubCharts(&subCharts);
      for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item) && item;) {
        auto* subChart = dynamic_cast<XChSubChart*>(item.get());
        // A publishing job optimises only what it publishes.
        if (!subChart || (holder && !holder->IsSubchartInContents(subChart->GetKey64())) ||
            !IsSubchartToOptimizeLayout(project, subChart->GetKey64()))
          continue;
        CZTChart listed(subChart);
        listed.Init(nullptr, nullptr);
        listed.OptimizeLayout();
        listed.RemoveSubchartFromOptimizeLayout();
      }
    }
  }
}
