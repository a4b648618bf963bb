#pragma once
// The drawing rectangles a building or layout of the chart changes, and the master-page objects
// it rebinds to the top of the page. While a pass runs (passes nest) they are held, so that the
// chart sees them at once but the project receives them only when the outermost pass ends, as
// one command and only in an editing host: building and laying out never record a command of
// their own.
#include <utility>
#include <vector>

#include "vlx/ChartGeometry.h"
#include "vlx/XChDrawing.h"
#include "vlx/XPtr.h"

class CZTChart;

class CDrawingChanges {
public:
  using CRebound = std::vector<std::pair<XPtr<XChDrawing>, CDPoint>>;  // and how far each moves

  explicit CDrawingChanges(const CZTChart& chart) : m_chart(chart) {}

  // The drawing's stored rectangle with the change held for it.
  CDRect GetRect(XChDrawing* drawing) const;
  // Stored at once unless a pass holds the changes.
  void SetRect(XChDrawing* drawing, const CDRect& rect);
  // Replaces the rebinding the last layout decided.
  void SetRebound(CRebound rebound) { m_rebound = std::move(rebound); }

  void Hold() { ++m_iHolds; }
  // Ends one pass; the outermost end hands the changes to the project. True when none holds them
  // any more.
  bool Release();
  bool IsHeld() const { return m_iHolds > 0; }

private:
  void store();

  const CZTChart& m_chart;
  int m_iHolds = 0;
  std::vector<std::pair<XPtr<XChDrawing>, CDRect>> m_moved;
  CRebound m_rebound;
};
