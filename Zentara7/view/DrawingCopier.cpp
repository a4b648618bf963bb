#include "view/DrawingCopier.h"

#include <algorithm>
#include <utility>

#include "VLZtxx/records/CDoubleRect.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ZTModel.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr double kPasteStep = 0.1;
// The project mode in which the master page is shown.
constexpr LONG kMasterPageMode = 2;

// Shifts [low, high] back from the span's far end, away from the side the object is aligned to;
// when that moves it past the aligned side, the aligned side wins.
void Fit(double& low, double& high, double from, double to, bool alignedHigh) {
  if (!alignedHigh && high > to) {
    low -= high - to, high = to;
    if (low < from) high += from - low, low = from;
  } else if (alignedHigh && low < from) {
    high += from - low, low = from;
    if (high > to) low -= high - to, high = to;
  }
}

}  // namespace

CDrawingCopier::CDrawingCopier(CZentaraView* view, const CPositionMap& map, const CDPoint* offset)
    : m_view(view), m_map(&map), m_offset(offset ? *offset : CDPoint(kPasteStep, kPasteStep)) {}

void CDrawingCopier::KeepInsideChart(CDoubleRect& rect, const CDPoint& offset, double width, double height,
                                     double title, int horizontal, int vertical) {
  rect.left += offset.x, rect.right += offset.x;
  rect.top += offset.y, rect.bottom += offset.y;
  switch (horizontal) {
    case BIND_LEFT: Fit(rect.left, rect.right, 0, width, false); break;
    case BIND_CENTER: Fit(rect.left, rect.right, -width / 2, width / 2, false); break;
    case BIND_RIGHT: Fit(rect.left, rect.right, -width, 0, true); break;
    default: break;
  }
  switch (vertical) {
    case BIND_TOP: Fit(rect.top, rect.bottom, 0, height, false); break;
    case BIND_TOP2: Fit(rect.top, rect.bottom, 0, height - title, false); break;
    case BIND_MIDDLE: Fit(rect.top, rect.bottom, -height / 2, height / 2, false); break;
    case BIND_BOTTOM: Fit(rect.top, rect.bottom, -height, 0, true); break;
    default: break;
  }
}

LONG CDrawingCopier::getPropIds(const EXProperty*& ids) {
  ids = nullptr;
  auto* target = dynamic_cast<XProped*>(m_target);
  return target ? target->GetPropIds(&ids) : 0;
}

bool CDrawingCopier::preAnalyze(XProperty* property) {
  auto* style = dynamic_cast<CDrawingStyle*>(property);
  XChSubChart* subChart = m_view ? m_view->GetXSubChart() : nullptr;
  if (!style || !subChart) return true;
  CDoubleRect& rect = style->rect;
  if (rect.right < rect.left) std::swap(rect.left, rect.right);
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
  CZTModel* model = m_view->GetModel();
  if (model && model->GetProject() && model->GetProject()->GetMode() == kMasterPageMode) {
    property->SetMembers(property->GetMembers() & ~LONG(CDrawingStyle::M_BINDING));
    return true;
  }
  if (style->binding == BIND_BOX && !m_map->empty()) {
    const auto found = m_map->find(dynamic_cast<XChPosition*>(style->anchor.get()));
    if (found != m_map->end()) {
      style->anchor = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(found->second));
      return true;
    }
  }
  style->binding = BIND_SUBCHART;
  style->anchor = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(subChart));
  property->SetMembers(property->GetMembers() | CDrawingStyle::M_BINDING);
  CZTChart* chart = model ? model->FindEditChart(subChart) : nullptr;
  if (!chart) chart = m_view->GetZTChart();
  if (!chart) return true;
  const CDSize size = chart->GetSize();
  KeepInsideChart(rect, m_offset, size.cx, size.cy, chart->GetTitleHeight(false), style->horBinding, style->vertBinding);
  return true;
}
