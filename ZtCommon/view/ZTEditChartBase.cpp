#include "ZtCommon/ZTEditChartBase.h"

#include <algorithm>

#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/view/CZTView.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

// The engine's class value of sub-charts, asked when the chart has none.
constexpr LONG kSubChartClass = -41;
// A sub-chart change word that concerns no view.
constexpr DWORD kSubChartOnly = 0x8000;
constexpr DWORD kDeleted = 2;

}  // namespace

CZTEditChartBase::CZTEditChartBase(XChSubChart* subChart, const CZTChartAttr* attributes)
    : CZTChart(subChart, attributes), m_held(subChart) {}

CZTEditChartBase::~CZTEditChartBase() = default;

void CZTEditChartBase::Init(XChPosition* root) { CZTChart::Init(root, nullptr); }

void CZTEditChartBase::AddView(CZTView* view) {
  if (view && !HasView(view)) m_views.push_back(view);
}

bool CZTEditChartBase::RemoveView(CZTView* view) {
  const auto found = std::find(m_views.begin(), m_views.end(), view);
  if (!view || found == m_views.end()) return false;
  m_views.erase(found);
  // Held while any view shows it, so the remaining views keep a live sub-chart.
  if (m_views.empty()) m_held.Release();
  return true;
}

bool CZTEditChartBase::HasView(CZTView* view) const {
  return view && std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

void CZTEditChartBase::ClearSelection() {
  if (!m_views.empty() && m_views.front()->GetSelection()) m_views.front()->ClearSelection(false, true);
}

void CZTEditChartBase::OnItemsChanged(XUpdator* updator) {
  XPtr<XChart> chart = GetXChart();
  if (!updator || !chart || updator->GetProject() != GetXProject()) return;
  XChSubChart* subChart = GetXSubChart();
  const DWORD subChartFlags = subChart ? updator->GetObjectFlags(subChart) : updator->GetChangeFlags(kSubChartClass);
  if (subChartFlags == kSubChartOnly && !CViewUpdateInfo::ChangesAuxLines(updator)) return;
  if (updator->GetObjectFlags(chart.get()) & kDeleted) {
    m_bRebuildPending = true;
    return;
  }
  CViewUpdateInfo info(this, updator);
  if (!info.IsNeedReconstruction()) return;
  // A copy: a view may leave while it hears the change.
  const std::vector<CZTView*> views = m_views;
  for (CZTView* view : views) view->PreReconstruct(info);
  Reconstruct(info);
  for (CZTView* view : views) view->PostReconstruct(info);
}
