#pragma once
// An auxiliary line between two boxes: an orthogonal route of six points that leaves an edge of
// the first box, runs around the other boxes and enters an edge of the second. The chart lays it
// out, draws it between the box shadows and the connectors, and the view hit-tests and drags it.
#include "ZTChart/ZTChartApi.h"
#include <vector>

#include "VLZtxx/records/CAuxLineStyle.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/XChDrawing.h"

class CZTBox;
class CChartGrid;

// The engine's box edges under the chart's names; 5 is the box's centre.
constexpr EBoxEdge ebeNone = EBoxEdge(0);
constexpr EBoxEdge ebeLeft = EDGE_LEFT;
constexpr EBoxEdge ebeTop = EDGE_TOP;
constexpr EBoxEdge ebeRight = EDGE_RIGHT;
constexpr EBoxEdge ebeBottom = EDGE_BOTTOM;
constexpr EBoxEdge ebeCentre = EDGE_BOTTOM_DOWN;

class ZTCHART_API CZTAuxLine : public CZTElement {
public:
  // Search directions of a route: which leg is searched, and how the end lies from the start.
  static constexpr int kSearchY = 0x1000;  // horizontal middle leg, its y searched
  static constexpr int kSearchX = 0x2000;  // vertical middle leg, its x searched
  static constexpr int kEndGreater = 0x100;
  static constexpr int kEndNotGreater = 0x200;

  CZTAuxLine(XChAuxLine* line, IElementChart* chart) : CZTElement(chart), m_pLine(line) {}

  // The element
  int GetType() const override { return eztAuxLine; }
  vlx::XObj* GetXObj() const override { return m_pLine; }
  CDRect GetDrawRect() const override { return m_rect; }
  bool GetSelInfo(CSelectionInfo& info) override;
  bool PtIn(const CDPoint& point, CViewInfo* vi) override;
  bool InRect(const CDRect& rect, CViewInfo* vi) override;
  // 21 on the first or the last point of a selected line in a chart view.
  int PtInSelector(const CDPoint& point, CViewInfo* vi) override;
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  // The other auxiliary lines of the chart, in its list's order and round again.
  CZTElement* GetPrevObject() override;
  CZTElement* GetNextObject() override;

  // Finds both boxes, the edges used and the route.
  virtual void Layout();
  virtual void Offset(const CDPoint& by);
  // How segment i may be dragged: its end points, whether it lies horizontal, and the limits that
  // keep a stub out of its box; false for the stubs' outer ends and indexes past the route.
  virtual bool GetDragInfo(int i, double& min, double& max, bool& horizontal, CDPoint& a, CDPoint& b) const;
  // Both boxes exist, are shown and are not hidden boxes.
  virtual bool IsVisible() const;
  bool IsConnectToFreeFormBox() const;
  // The route with collinear pieces merged and zero-length pieces dropped.
  void GetPointsForDrawing(std::vector<CDPoint>& out) const;
  // Segment 2 between two stubs that leave their boxes crosswise: it moves sideways alone.
  bool IsMiddleSide(int i) const;
  // The search direction of the current route; the boxes are found again. 0 without both.
  int GetSrchDirection();

  // Each gives its own side's box or edge for a non-zero argument and the other side's for 0;
  // GetStartOPBox and GetEndOPBox both give the first end's box for a non-zero argument.
  CZTBox* GetStartZTBox(int own) const { return own ? m_pBoxes[0] : m_pBoxes[1]; }
  CZTBox* GetEndZTBox(int own) const { return own ? m_pBoxes[1] : m_pBoxes[0]; }
  EBoxEdge GetStartBoxEdge(int own) const { return own ? m_edges[0] : m_edges[1]; }
  EBoxEdge GetEndBoxEdge(int own) const { return own ? m_edges[1] : m_edges[0]; }
  CZTBox* GetStartOPBox(int first) const { return first ? m_pBoxes[0] : m_pBoxes[1]; }
  CZTBox* GetEndOPBox(int first) const { return GetStartOPBox(first); }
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

  // Routing
  // A fresh route from edge e1 of box1 to edge e2 of box2 over the chart's grid, appended to the
  // list: 5 (segments), or -1 without a box, the list or the chart.
  static int GetAuxLinePoints(CZTBox* box1, EBoxEdge e1, CZTBox* box2, EBoxEdge e2, std::vector<CDPoint>* list,
                              IElementChart* chart);
  // The outward unit direction of a box edge; the centre counts as the bottom, and other values
  // leave the direction alone.
  static void GetDirectionPoint(EBoxEdge edge, CPoint& direction);
  // c lies ahead of a in the direction, or abeam; a rectangle when both its corners do.
  static bool IsSameDirection(const CDPoint& a, const CPoint& direction, const CDPoint& c);
  static bool IsSameDirection(const CDPoint& a, const CPoint& direction, const CDRect& r);
  // Where p2 on edge e lies from p1, as an area code 0 to 6.
  static int GetArea(const CDPoint& p1, const CPoint& d1, EBoxEdge e, const CDPoint& p2, const CPoint& d2,
                     const CDRect& r);

private:
  static bool BuildByOffset(CZTBox* box1, EBoxEdge e1, CZTBox* box2, EBoxEdge e2, std::vector<CDPoint>* list,
                            const XVariant& offsets);
  // The middle point of the cheapest route between the stub ends; the best price or -1.
  static int CalculateBestBend(const CDPoint& a, const CDPoint& b, int dir, const CChartGrid* grid, CDPoint& mid,
                               const CDRect* limit);
  static int GetSrchDirection(EBoxEdge e1, EBoxEdge e2, const CDPoint& p1, const CDPoint& p2);

  void findBoxes(const CAuxLineStyle& style);
  // The grid's route, with a centre edge replaced by the side the route leaves its box through.
  void routeFromEdges(std::vector<CDPoint>& route);
  void cutSpikes();
  // Index and middle-segment flag of the segment under the point; -1 for none.
  int hitSegment(const CDPoint& point, double tolerance, bool& middle) const;
  static double hitTolerance(CViewInfo* vi);

  XChAuxLine* m_pLine;
  CDRect m_rect;
  CZTBox* m_pBoxes[2] = {nullptr, nullptr};
  EBoxEdge m_edges[2] = {ebeNone, ebeNone};
  std::vector<CDPoint> m_points;
};
