// Model operations that change one field of one property as an undo step of their own.
#include <algorithm>

#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

bool CZTModel::SetCollapsed(XChPosition* box, bool collapse, LONG hint) {
  if (!box) return false;
  CPosLayout layout(CPosLayout::M_COLLAPSED);
  layout.flags = collapse ? DWORD(CPosLayout::F_COLLAPSED) : 0;
  CZTTransaction step(this, ModelString(collapse ? IDS_COLLAPSE : IDS_UNCOLLAPSE));
  return ChangeProperties(static_cast<vlx::XObj*>(box), MakeProperty(XP_POS_LAYOUT, layout).get(), 6, hint);
}

bool CZTModel::ShowBranch(const std::vector<XChPosition*>& boxes, bool collapse) {
  if (!m_project) return false;
  CZTTransaction step(this, ModelString(IDS_SHOW_BRANCH));
  bool changed = true;
  for (XChPosition* box : boxes) changed = SetCollapsed(box, collapse, 0) && changed;
  return changed;
}

bool CZTModel::SetShowSymbols(bool show) {
  return SetProjectSwitch(CProjectStyle::M_SHOW_SYMBOLS, show, ModelString(show ? IDS_SHOW_SYMBOLS : IDS_HIDE_SYMBOLS), 8);
}

BYTE* CZTModel::ProjectSwitch(CProjectStyle& style, LONG member) {
  switch (member) {
    case CProjectStyle::M_SHOW_SYMBOLS: return &style.showSymbols;
    case CProjectStyle::M_SHOW_HIDDEN_BOXES: return &style.showHiddenBoxes;
    case CProjectStyle::M_SHOW_HIDDEN_LINES: return &style.showHiddenLines;
    case CProjectStyle::M_SHOW_PAGE_LINES: return &style.showPageLines;
    case CProjectStyle::M_SHOW_HIDDEN_FIELDS: return &style.showHiddenFields;
    case CProjectStyle::M_AUTO_RECALC_OFF: return &style.autoRecalcOff;
    case CProjectStyle::M_SHOW_RULER: return &style.showRuler;
    case CProjectStyle::M_SHOW_GRID: return &style.showGrid;
    case CProjectStyle::M_HIDE_COMMENTS: return &style.hideComments;
    default: return nullptr;
  }
}

bool CZTModel::SetProjectSwitch(LONG member, bool on, const WCHAR* stepName, LONG endHint) {
  CProjectStyle style(member);
  BYTE* field = ProjectSwitch(style, member);
  if (!m_project || !field) return false;
  *field = on ? 1 : 0;
  CZTTransaction step(this, stepName);
  return ChangeProperties(static_cast<vlx::XObj*>(m_project.get()), MakeProperty(XP_PROJECT, style).get(), endHint, 0);
}

bool CZTModel::SetSubChartPageSize(XChSubChart* subChart, double width, double height, LONG hint) {
  if (!subChart) return false;
  // The page is a paper of the custom size (code 0), which the chart's page settings lay out on.
  CSubChartStyle style(CSubChartStyle::M_PAPER_SIZE);
  style.paperSize = 0;
  style.paperExtent = {width, height};
  return ChangeProperties(static_cast<vlx::XObj*>(subChart), MakeProperty(XP_SUBCHART, style).get(), 6, hint);
}

std::pair<double, double> CZTModel::ContentSize(XChSubChart* subChart) {
  if (m_contentSize) return m_contentSize(subChart);
  CZTChart chart(subChart);
  chart.Init(nullptr, nullptr);
  chart.Layout(nullptr);
  const CDSize size = chart.GetSize();
  return {size.cx, size.cy};
}

bool CZTModel::SetPageSize(const std::vector<XChSubChart*>& subCharts, double width, double height) {
  if (!m_project || subCharts.empty()) return false;
  // Fitted to their contents when the open break batch closes, together with the others.
  if (m_pendingBreaks && width == 0.0 && height == 0.0) {
    m_pendingBreaks->Add(m_pendingBreaks->pages, m_pendingBreaks->sized, subCharts);
    return true;
  }
  // No page becomes smaller than the content of any listed sub-chart.
  for (XChSubChart* subChart : subCharts) {
    if (!subChart) continue;
    const auto [needWidth, needHeight] = ContentSize(subChart);
    width = std::max(width, needWidth);
    height = std::max(height, needHeight);
  }
  CZTTransaction step(this, ModelString(IDS_CHANGE_PAGE_SIZE));
  bool changed = true;
  for (XChSubChart* subChart : subCharts) changed = subChart && SetSubChartPageSize(subChart, width, height, 0) && changed;
  return changed;
}

bool CZTModel::FitPageSizes(XChart* chart) {
  if (!m_project || !chart) return false;
  std::vector<XPtr<XChSubChart>> held;
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  for (XPtr<vlx::XObj> item; subCharts && subCharts->GetNext(&item);)
    if (XPtr<XChSubChart> subChart(item.get()); subChart) held.push_back(subChart);
  std::vector<XChSubChart*> list;
  for (const auto& subChart : held) list.push_back(subChart.get());
  return SetPageSize(list, 0.0, 0.0);
}

bool CZTModel::SetSubChartRect(vlx::XObj* object, double left, double top, double right, double bottom, LONG hint) {
  XPtr<XChSubChart> subChart(dynamic_cast<XChSubChart*>(object));
  if (auto* box = dynamic_cast<XChPosition*>(object)) box->GetSubChart(&subChart);
  if (!subChart) return false;
  CSubChartStyle style(CSubChartStyle::M_PRINT_MARGINS);
  style.printMargins = CDoubleRect{left, top, right, bottom};
  return ChangeProperties(static_cast<vlx::XObj*>(subChart.get()), MakeProperty(XP_SUBCHART, style).get(), 6, hint);
}

bool CZTModel::SetSubTitleValue(vlx::XObj* subTitle, double value, LONG hint) {
  if (!dynamic_cast<XChSubTitle*>(subTitle)) return false;
  CSubTitleStyle style(CSubTitleStyle::M_WIDTH);
  style.width = value;
  return ChangeProperties(subTitle, MakeProperty(XP_SUBTITLE, style).get(), 6, hint);
}

bool CZTModel::SetColumnWidth(vlx::XObj* indexItem, LONG width, LONG hint) {
  if (!m_project || !indexItem) return false;
  CIndexItemStyle style(CIndexItemStyle::M_PARAM);
  style.param = static_cast<DWORD>(width);
  CZTTransaction step(this, ModelString(IDS_CHANGE_COLUMN_WIDTH), hint);
  const LONG result = DoCommand(CZTCommand(MakeProperty(XP_INDEX_ITEM, style).get(), indexItem, 0, 6));
  return IsSuccessCode(result);
}

bool CZTModel::ChangeDateFormat(vlx::XObj* field, LONG value, const WCHAR* format) {
  if (!m_project || !field || !format) return false;
  CZTTransaction step(this, ModelString(IDS_CHANGE_DATE_FORMAT));
  XVariant code;
  code.SetTag5(value);
  CDateTimeStyle style(CDateTimeStyle::M_DATE_TIME_FORMAT);
  style.dateTimeFormat.SetString(format);
  return ChangeContents(code, field, 3, 0) && ChangeProperties(field, MakeProperty(XP_DATE_TIME, style).get(), 3, 0);
}

bool CZTModel::MoveInnerBox(CZTElement* element) {
  auto* inner = dynamic_cast<CZTMRBInnerBox*>(element);
  CZTBox* head = inner ? inner->GetMRBHeadBox() : nullptr;
  if (!head) return false;
  // The record's neighbour is the one after it; the last record's the one before it.
  const CZTBoxList& records = head->GetMRBChildList();
  const auto at = std::find(records.begin(), records.end(), static_cast<CZTBox*>(inner));
  if (at == records.end() || records.GetCount() < 2) return false;
  const CZTBox* neighbour = std::next(at) != records.end() ? *std::next(at) : *std::prev(at);
  auto* own = static_cast<vlx::XObj*>(inner->GetXPosition());
  auto* other = static_cast<vlx::XObj*>(neighbour->GetXPosition());
  const XPtr<XProperty> ownLayouts = ReadProperty(own, XP_L6_POS), otherLayouts = ReadProperty(other, XP_L6_POS);
  if (!ownLayouts || !otherLayouts) return false;
  CZTTransaction step(this, ModelString(IDS_CHANGE_PROPERTIES));
  return ChangeProperties(own, otherLayouts.get(), 6, 0) && ChangeProperties(other, ownLayouts.get(), 6, 0);
}
