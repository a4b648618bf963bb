#pragma once
// The description of an engine change that a chart follows: what must be built again, laid out
// again and redrawn.
#include "ZTChart/ZTChartApi.h"
#include <vector>

#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "vlx/ChartGeometry.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"
#include "vlx/XPtr.h"

class ZTCHART_API CInitInfo {
public:
  // Init kinds; any other non-zero kind builds the chart again.
  static constexpr int kNone = 0;
  static constexpr int kPositionsAddedOrRemoved = 32;
  static constexpr int kFreeObjectsChanged = 64;
  static constexpr int kSubChartReplaced = 256;

  explicit CInitInfo(int kind = kNone) : m_iInitKind(kind) {}

  int GetInitKind() const { return m_iInitKind; }
  void SetInitKind(int kind) { m_iInitKind = kind; }
  bool IsNeedInit() const { return m_iInitKind != kNone; }

  // The positions added and deleted, each an iterator and its current object.
  XIterator* GetAddedPositions() const { return m_added.first.get(); }
  void SetAddedPositions(XIterator* positions) { m_added.first = positions; }
  XIterator* GetDeletedPositions() const { return m_deleted.first.get(); }
  void SetDeletedPositions(XIterator* positions) { m_deleted.first = positions; }
  // The positions whose content (texts, styles, box layout) changed: their boxes measure it again.
  XIterator* GetChangedPositions() const { return m_changed.first.get(); }
  void SetChangedPositions(XIterator* positions) { m_changed.first = positions; }
  // Whether nothing changed but the content of the changed positions, so that the other boxes
  // keep what they read of the project for the layout; otherwise every box reads it again.
  bool IsContentOnly() const { return m_bContentOnly; }
  void SetContentOnly(bool on) { m_bContentOnly = on; }

private:
  int m_iInitKind;
  bool m_bContentOnly = false;
  XPtrPair<XIterator, vlx::XObj> m_added;
  XPtrPair<XIterator, vlx::XObj> m_deleted;
  XPtrPair<XIterator, vlx::XObj> m_changed;
};

class ZTCHART_API CInvalidateInfo {
public:
  // Nothing, the whole window, or the listed rectangles (chart inches).
  static constexpr int kNone = 0;
  static constexpr int kAll = 1;
  static constexpr int kRects = 32;

  bool IsNeedInvalidate() const { return m_iMode != kNone; }
  int GetMode() const { return m_iMode; }
  void SetMode(int mode) { m_iMode = mode; }
  std::vector<CDRect>& GetRects() { return m_rects; }

private:
  int m_iMode = kNone;
  std::vector<CDRect> m_rects;
};

class IElementChart;
class XUpdator;

class ZTCHART_API CViewUpdateInfo {
public:
  CViewUpdateInfo() = default;
  // Reads what an engine change means for the chart: built again, laid out again or redrawn.
  CViewUpdateInfo(IElementChart* chart, XUpdator* changes);
  // The change moved, reconnected or switched an auxiliary line.
  static bool ChangesAuxLines(const XUpdator* changes);

  bool IsNeedInit() const { return m_initInfo.IsNeedInit(); }
  bool IsNeedLayout() const { return m_layoutInfo.IsNeedLayout(); }
  bool IsNeedInvalidate() const { return m_invalidateInfo.IsNeedInvalidate(); }
  bool IsNeedReconstruction() const { return IsNeedInit() || IsNeedLayout() || IsNeedInvalidate(); }

  CInitInfo& GetInitInfo() { return m_initInfo; }
  CLayoutInfo& GetLayoutInfo() { return m_layoutInfo; }
  CInvalidateInfo& GetInvalidateInfo() { return m_invalidateInfo; }

private:
  void checkChart(DWORD flags, DWORD subChartFlags);
  void checkSubChart(DWORD flags);
  void checkPositions();
  // Whether the change touched the content of positions alone: the chart and the sub-chart
  // report nothing beyond it, and no position any other change.
  bool isContentOnly(DWORD chartFlags, DWORD subChartFlags) const;
  // The changed positions of the chart's sub-chart with a change flag.
  std::vector<XChPosition*> changedPositions(DWORD flag) const;

  IElementChart* m_pChart = nullptr;
  XUpdator* m_pChanges = nullptr;
  bool m_bContinue = true;
  CInitInfo m_initInfo;
  CLayoutInfo m_layoutInfo;
  CInvalidateInfo m_invalidateInfo;
};
