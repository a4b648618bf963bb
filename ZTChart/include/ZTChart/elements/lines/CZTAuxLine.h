#pragma once
// An auxiliary line between two boxes. Its routing and drawing come with the auxiliary lines;
// here are its fields and accessors.
#include "ZTChart/ZTChartApi.h"
#include <vector>

#include "ZTChart/elements/chart/CZTElement.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/XChDrawing.h"

class CZTBox;

// Box edges.
enum EBoxEdge : int { ebeNone = 0, ebeLeft = 1, ebeTop = 2, ebeRight = 3, ebeBottom = 4, ebeCentre = 5 };

class ZTCHART_API CZTAuxLine : public CZTElement {
public:
  CZTAuxLine(XChAuxLine* line, CZTChart* chart) : CZTElement(chart), m_pLine(line) {}

  int GetType() const override { return eztAuxLine; }
  vlx::XObj* GetXObj() const override { return m_pLine; }
  CDRect GetDrawRect() const override { return m_rect; }
  virtual void Layout() {}
  virtual void Offset(const CDPoint& /*by*/) {}

  // Both give the first end's box for a non-zero argument and the second end's otherwise.
  CZTBox* GetStartOPBox(int first) const { return first ? m_pBoxes[0] : m_pBoxes[1]; }
  CZTBox* GetEndOPBox(int first) const { return GetStartOPBox(first); }
  EBoxEdge GetStartBoxEdge(int first) const { return first ? m_edges[0] : m_edges[1]; }
  EBoxEdge GetEndBoxEdge(int first) const { return GetStartBoxEdge(first); }
  void SetEnds(CZTBox* first, EBoxEdge firstEdge, CZTBox* second, EBoxEdge secondEdge) {
    m_pBoxes[0] = first;
    m_pBoxes[1] = second;
    m_edges[0] = firstEdge;
    m_edges[1] = secondEdge;
  }
  std::vector<CDPoint>& GetPoints() { return m_points; }
  // Whether the path point lies in the first half of the path.
  bool IsStartSide(int index) const { return index < static_cast<int>(m_points.size()) / 2; }
  static double GetDefStartOffset() { return 0.1; }
  // The outward unit direction of a box edge; the centre counts as the bottom, and other values
  // leave the direction alone.
  static void GetDirectionPoint(EBoxEdge edge, CPoint& direction);

private:
  XChAuxLine* m_pLine;
  CDRect m_rect;
  CZTBox* m_pBoxes[2] = {nullptr, nullptr};
  EBoxEdge m_edges[2] = {ebeNone, ebeNone};
  std::vector<CDPoint> m_points;
};
