// What an engine change means for a shown chart. The numbers are the engine's change flags: the
// chart's, its sub-chart's and those of the positions of the sub-chart.
#include "ZTChart/elements/chart/CViewUpdateInfo.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "vlx/XChart.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

constexpr LONG kPositionClass = -39;
constexpr LONG kHierarchyClass = -47;
// An auxiliary line of a hierarchy changed its ends, its course or its switch.
constexpr DWORD kAuxLinesChanged = 0x10000;
constexpr int kRebuild = 255;
// More changed boxes than these are drawn or measured again whole.
constexpr size_t kMaxRemeasured = 20;
constexpr size_t kMaxRepainted = 4;
// A position's content changed; the sub-chart hears of it as its boxes' change.
constexpr DWORD kContentChanged = 0x2000;
constexpr DWORD kBoxesChanged = 64;

}  // namespace

CViewUpdateInfo::CViewUpdateInfo(IElementChart* chart, XUpdator* changes) : m_pChart(chart), m_pChanges(changes) {
  if (!chart || !changes) return;
  XPtr<XChart> xchart = chart->GetXChart();
  const DWORD chartFlags = xchart ? changes->GetObjectFlags(xchart.get()) : 0;
  XChSubChart* sub = chart->GetXSubChart();
  const DWORD subFlags = sub ? changes->GetObjectFlags(sub) : 0;
  checkChart(chartFlags, subFlags);
  if (m_bContinue) checkSubChart(subFlags);
  if (m_bContinue) checkPositions();
  // A building or a rebuilt list of free objects lays out the lines anyway.
  if (ChangesAuxLines(changes) && !m_initInfo.IsNeedInit())
    m_layoutInfo.SetLayoutKind(m_layoutInfo.GetLayoutKind() | CLayoutInfo::kFreeObjects);
  if (m_initInfo.GetChangedPositions()) m_initInfo.SetContentOnly(isContentOnly(chartFlags, subFlags));
}

// The lines belong to the hierarchy, so neither the chart nor its sub-chart hears of them.
bool CViewUpdateInfo::ChangesAuxLines(const XUpdator* changes) {
  return changes && (changes->GetChangeFlags(kHierarchyClass) & kAuxLinesChanged);
}

bool CViewUpdateInfo::isContentOnly(DWORD chartFlags, DWORD subChartFlags) const {
  return chartFlags == 0 && !(subChartFlags & ~(kContentChanged | kBoxesChanged)) &&
         changedPositions(~kContentChanged).empty();
}

void CViewUpdateInfo::checkChart(DWORD flags, DWORD subChartFlags) {
  if (flags & 0x800) {
    m_bContinue = false;
    m_initInfo.SetInitKind(subChartFlags & 2 ? CInitInfo::kSubChartReplaced : kRebuild);
    return;
  }
  if (flags & 0x4000) m_layoutInfo.SetLayoutKind(CLayoutInfo::kPageSetup);
  if (flags & 0x2000) {
    m_layoutInfo.SetLayoutKind(CLayoutInfo::kBoxes);
    m_layoutInfo.SetForceFieldsLayout(true);
    return;
  }
  if (flags & 0x100) m_invalidateInfo.SetMode(CInvalidateInfo::kAll);
  if (flags & 0x1000) m_layoutInfo.SetLayoutKind(CLayoutInfo::kBoxWidths);
}

void CViewUpdateInfo::checkSubChart(DWORD flags) {
  flags &= ~DWORD(64);
  if (!flags) return;
  if (!(flags & ~DWORD(0x2C0))) {
    m_initInfo.SetInitKind(CInitInfo::kFreeObjectsChanged);
  } else if (flags == 32) {
    m_initInfo.SetInitKind(kRebuild);
  } else if (flags == 0x2000) {
  } else if (flags & ~DWORD(0x5800)) {
    m_bContinue = false;
    m_initInfo.SetInitKind(kRebuild);
  } else {
    if (flags & 0x1800) m_layoutInfo.SetLayoutKind(CLayoutInfo::kBoxWidths);
    if (flags & 0x4000) {
      if (changedPositions(1).empty() && changedPositions(2).empty()) {
        m_initInfo.SetInitKind(kRebuild);
      } else if (changedPositions(0x8000).empty()) {
        m_initInfo.SetInitKind(CInitInfo::kPositionsAddedOrRemoved);
      } else {
        m_initInfo.SetInitKind(kRebuild);
      }
    }
  }
}

void CViewUpdateInfo::checkPositions() {
  if (!changedPositions(0x8000).empty()) {
    m_initInfo.SetInitKind(kRebuild);
    return;
  }
  const std::vector<XChPosition*> remeasured = changedPositions(kContentChanged);
  if (remeasured.size() > kMaxRemeasured) {
    m_initInfo.SetInitKind(kRebuild);
    return;
  }
  if (!remeasured.empty()) {
    // The chart measures their content again rather than take the sizes it measured before,
    // and clears their sizes as it hears of the change.
    XPtr<CStdListIterator> changed(new CStdListIterator);
    for (XChPosition* position : remeasured) changed->emplace_back(position);
    m_initInfo.SetChangedPositions(changed.get());
    m_layoutInfo.SetLayoutKind(CLayoutInfo::kBoxWidths);
    return;
  }
  if (!changedPositions(0x4800).empty()) {
    m_layoutInfo.SetLayoutKind(CLayoutInfo::kBoxWidths);
    return;
  }
  const std::vector<XChPosition*> repainted = changedPositions(4);
  if (repainted.size() > kMaxRepainted) {
    m_invalidateInfo.SetMode(CInvalidateInfo::kAll);
  } else if (!repainted.empty()) {
    m_invalidateInfo.SetMode(CInvalidateInfo::kRects);
    for (XChPosition* position : repainted)
      if (CZTGroupBox* box = m_pChart->FindBox(position, 7)) m_invalidateInfo.GetRects().push_back(box->GetDrawRect());
  }
}

std::vector<XChPosition*> CViewUpdateInfo::changedPositions(DWORD flag) const {
  std::vector<XChPosition*> found;
  XPtr<XIterator> changed;
  if (!m_pChanges->EnumChanged(flag, kPositionClass, &changed) || !changed) return found;
  XChSubChart* own = m_pChart->GetXSubChart();
  XPtr<vlx::XObj> each;
  while (changed->GetNext(&each)) {
    auto* position = dynamic_cast<XChPosition*>(each.get());
    XPtr<XChSubChart> sub;
    const bool deleted = flag == 2 && (m_pChanges->GetObjectFlags(position) & 2);
    if (position && (deleted || (position->GetSubChart(&sub) && sub.get() == own))) found.push_back(position);
    each = nullptr;
  }
  return found;
}
