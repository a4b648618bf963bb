// Auxiliary lines between boxes of a real project: what is drawn of a route, hit testing,
// selection handles, dragging limits, navigation, routing over the chart's grid and drawing in
// the chart's passes.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/ElementFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "layout/ChartGrid.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/view/CZTView.h"

namespace elements {
namespace {

// A view at 96 pixels to the inch.
class CInchView : public CZTView {
public:
  CDSize DPtoABS(int cx, int cy) const override { return {cx / 96.0, cy / 96.0}; }
};

using Route = std::vector<CDPoint>;

void ExpectRoute(const Route& got, const Route& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << i;
  }
}

// From the bottom of A (0, 0, 1, 0.5) to the top of B (3, 2, 4, 2.5), the middle leg at x 2.
const Route kDownRoute = {{0.5, 0.5}, {0.5, 0.6}, {2, 0.6}, {2, 1.9}, {3.5, 1.9}, {3.5, 2}};

class AuxLineElementTest : public ElementTest {
protected:
  AuxLineElementTest() {
    boss = Add(root, "Boss");
    a = Add(boss, "A");
    b = Add(boss, "B");
  }
  // The chart with A and B placed as the routes here assume.
  CZTChart& Built() {
    chart_ = std::make_unique<CZTChart>(subChart.get());
    chart_->Init(nullptr, nullptr);
    Place(a, {0, 0});
    Place(b, {3, 2});
    return *chart_;
  }
  CZTBox* Place(XChPosition* position, const CDPoint& at) {
    CZTBox* box = BoxOf(*chart_, position);
    EXPECT_NE(box, nullptr);
    if (!box) return nullptr;
    box->SetPosition(at);
    box->SetAdjustedSize(1.0, 0.5);
    return box;
  }
  // A line from the bottom of A to the top of B along the route.
  std::unique_ptr<CZTAuxLine> Line(const Route& route = kDownRoute) {
    auto line = std::make_unique<CZTAuxLine>(nullptr, chart_.get());
    line->SetEnds(BoxOf(*chart_, a), ebeBottom, BoxOf(*chart_, b), ebeTop);
    line->GetPoints() = route;
    return line;
  }

  XChPosition* boss = nullptr;
  XChPosition* a = nullptr;
  XChPosition* b = nullptr;
  std::unique_ptr<CZTChart> chart_;
};

TEST_F(AuxLineElementTest, ALineToACollapsedOrHiddenBoxIsNotThere) {
  enum { kShown, kCollapsed, kHidden };
  CInchView view;
  CViewInfo vi(&view);
  for (const int change : {kShown, kCollapsed, kHidden}) {
    if (change == kCollapsed) Collapse(boss);
    if (change == kHidden) {
      Undo();
      Hide(a);
    }
    Built();
    auto line = Line();
    const bool shown = change == kShown;
    EXPECT_EQ(line->IsVisible(), shown) << change;
    EXPECT_EQ(line->PtIn({2, 1.25}, &vi), shown) << change;
    EXPECT_EQ(line->InRect({-1, -1, 5, 5}, &vi), shown) << change;
  }
}

TEST_F(AuxLineElementTest, DrawnWithCollinearPiecesMergedAndRepeatedPointsDropped) {
  Built();
  struct Case {
    Route stored, drawn;
  } cases[] = {
      {kDownRoute, kDownRoute},
      // The stub runs on into the first leg: one segment less.
      {{{1, 0.25}, {1.1, 0.25}, {1.5, 0.25}, {1.5, 2.25}, {2.9, 2.25}, {3, 2.25}},
       {{1, 0.25}, {1.5, 0.25}, {1.5, 2.25}, {3, 2.25}}},
      // Both bends on the stubs' line: one straight segment.
      {{{1, 0.25}, {1.1, 0.25}, {1.1, 0.25}, {2.9, 0.25}, {2.9, 0.25}, {3, 0.25}}, {{1, 0.25}, {3, 0.25}}},
      // A stub of no length.
      {{{0.5, 0.5}, {0.5, 0.5}, {2, 0.5}, {2, 1.9}, {3.5, 1.9}, {3.5, 2}},
       {{0.5, 0.5}, {2, 0.5}, {2, 1.9}, {3.5, 1.9}, {3.5, 2}}},
      {{{0, 0}, {1, 1}}, {}},
  };
  for (const Case& c : cases) {
    Route drawn;
    Line(c.stored)->GetPointsForDrawing(drawn);
    EXPECT_EQ(drawn, c.drawn) << c.stored.size();
  }
}

TEST_F(AuxLineElementTest, SegmentsAndHandlesUnderThePoint) {
  Built();
  auto line = Line();
  CInchView view;
  CViewInfo vi(&view);
  struct Case {
    CDPoint at;
    int segment;
    bool middle;
  } cases[] = {
      {{2.01, 1.25}, 2, true},    // the middle leg
      {{0.5, 0.5}, 0, false},     // the first point
      {{1.2, 0.61}, 1, true},     // the leg after the start stub
      {{3.5, 1.95}, 4, false},    // the end stub
      {{1.0, 1.5}, -1, false},    // beside the route
  };
  line->SetSelect(true);
  for (const Case& c : cases) {
    std::unique_ptr<CElHitTestInfo> hit(line->CreateElHitTestInfo(c.at, ehtNone, &vi));
    auto* info = dynamic_cast<CAuxLineHitTestInfo*>(hit.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetHitTestType(), ehtAuxLine);
    EXPECT_EQ(info->GetPointIndex(), c.segment) << c.at.x << "," << c.at.y;
    EXPECT_EQ(info->IsMiddleSegment(), c.middle) << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ(line->PtInSelector({3.51, 2.01}, &vi), ehtAuxLine);
  EXPECT_EQ(line->PtInSelector({2, 1.25}, &vi), ehtNone);
  CViewInfo noView;
  EXPECT_EQ(line->PtInSelector({0.5, 0.5}, &noView), ehtNone);
  line->SetSelect(false);
  EXPECT_EQ(line->PtInSelector({0.5, 0.5}, &vi), ehtNone);

  // Beside a short end stub the leg before it lies under the end handle: the end is taken.
  auto shortStub = Line({{0.5, 0.5}, {0.5, 0.6}, {2, 0.6}, {2, 1.9}, {3.5, 1.9}, {3.5, 1.92}});
  shortStub->SetSelect(true);
  std::unique_ptr<CElHitTestInfo> hit(shortStub->CreateElHitTestInfo({3.5, 1.925}, ehtNone, &vi));
  auto* info = dynamic_cast<CAuxLineHitTestInfo*>(hit.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetPointIndex(), 5);
  EXPECT_FALSE(info->IsMiddleSegment());

  CSelectionInfo selection;
  ASSERT_TRUE(line->GetSelInfo(selection));
  EXPECT_EQ(selection.GetKind(), CSelectionInfo::kLine);
  EXPECT_EQ(selection.GetRect(), CDRect(0.5, 0.5, 3.5, 2));
}

TEST_F(AuxLineElementTest, DragLimitsKeepTheStubsOutOfTheirBoxes) {
  Built();
  auto line = Line();
  constexpr double kOpen = 1e38;
  struct Case {
    int segment;
    bool draggable, horizontal;
    double min, max;
  } cases[] = {
      {0, false, false, 0, 0},
      {1, true, true, 0.5, kOpen},    // below A's bottom
      {2, true, false, -kOpen, kOpen},  // the middle leg between crosswise stubs
      {3, true, true, -kOpen, 2.0},   // above B's top
      {4, true, false, 0.5, kOpen},
      {5, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    double min = 0, max = 0;
    bool horizontal = false;
    CDPoint from, to;
    ASSERT_EQ(line->GetDragInfo(c.segment, min, max, horizontal, from, to), c.draggable) << c.segment;
    if (!c.draggable) continue;
    EXPECT_EQ(from, kDownRoute[c.segment]);
    EXPECT_EQ(to, kDownRoute[c.segment + 1]);
    EXPECT_EQ(horizontal, c.horizontal) << c.segment;
    EXPECT_DOUBLE_EQ(min, c.min) << c.segment;
    EXPECT_DOUBLE_EQ(max, c.max) << c.segment;
  }
  EXPECT_TRUE(line->IsMiddleSide(2));
  EXPECT_FALSE(line->IsMiddleSide(1));
}

TEST_F(AuxLineElementTest, EndsNamedFromEitherSideAndNavigationGoesRound) {
  CZTChart& built = Built();
  auto line = Line();
  EXPECT_EQ(line->GetStartZTBox(1), BoxOf(built, a));
  EXPECT_EQ(line->GetEndZTBox(1), BoxOf(built, b));
  EXPECT_EQ(line->GetEndZTBox(0), BoxOf(built, a));
  EXPECT_EQ(line->GetEndBoxEdge(1), ebeTop);
  EXPECT_EQ(line->GetStartBoxEdge(0), ebeTop);

  CZTAuxLineList& list = built.GetAuxLineList();
  ASSERT_TRUE(list.IsEmpty());
  auto* first = new CZTAuxLine(nullptr, &built);
  list.AddTail(first);
  EXPECT_EQ(first->GetNextObject(), first);
  EXPECT_EQ(first->GetPrevObject(), first);
  auto* second = new CZTAuxLine(nullptr, &built);
  auto* third = new CZTAuxLine(nullptr, &built);
  list.AddTail(second);
  list.AddTail(third);
  EXPECT_EQ(first->GetNextObject(), second);
  EXPECT_EQ(third->GetNextObject(), first);
  EXPECT_EQ(first->GetPrevObject(), third);
  EXPECT_EQ(third->GetPrevObject(), second);
  EXPECT_EQ(CZTAuxLine(nullptr, nullptr).GetNextObject(), nullptr);
}

// Routes over the chart's grid between boxes placed by hand, and lines of the project laid out.
class AuxLineRoutingTest : public AuxLineElementTest {
protected:
  // A and B side by side, 1 x 0.5, from x 0 and x 6; the wall and the obstacle between them.
  CZTChart& Built(int obstacles) {
    for (int i = 0; i < obstacles; ++i) walls.push_back(Add(boss, "W"));
    chart_ = std::make_unique<CZTChart>(subChart.get());
    chart_->Init(nullptr, nullptr);
    Place(boss, {20, 20});
    Place(a, {0, 0});
    Place(b, {6, 0});
    return *chart_;
  }
  Route Routed(EBoxEdge from, EBoxEdge to) {
    Route route;
    EXPECT_EQ(CZTAuxLine::GetAuxLinePoints(BoxOf(*chart_, a), from, BoxOf(*chart_, b), to, &route, chart_.get()), 5);
    return route;
  }
  // The grid's price between the stub ends.
  int Price(const Route& route) {
    int price = 0;
    for (size_t i = 2; i + 1 < route.size(); ++i)
      price += chart_->GetChartGrid()->GetLinePrice({route[i - 1].x, route[i - 1].y}, {route[i].x, route[i].y});
    return price;
  }
  static Route Drawn(const Route& route) {
    CZTAuxLine line(nullptr, nullptr);
    line.GetPoints() = route;
    Route drawn;
    line.GetPointsForDrawing(drawn);
    return drawn;
  }
  // A line of the project from an edge of A to an edge of B, with stored offsets when given.
  XPtr<XChAuxLine> ProjectLine(EBoxEdge from, EBoxEdge to, std::vector<double> offsets = {}) {
    XPtr<XChAuxLine> line;
    EXPECT_TRUE(chart->CreateAuxLine(&line));
    XPtr<XChRecord> first, second;
    a->GetRecord(&first);
    b->GetRecord(&second);
    SetStyle<CAuxLineStyle>(line.get(), XP_AUX_LINE,
                            CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_POSITION_TWO | CAuxLineStyle::M_EDGE_ONE |
                                CAuxLineStyle::M_EDGE_TWO | CAuxLineStyle::M_DISPLACEMENT,
                            [&](CAuxLineStyle& style) {
                              style.positionOne = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(first.get()));
                              style.positionTwo = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(second.get()));
                              style.edgeOne = from;
                              style.edgeTwo = to;
                              style.displacement.SetArray(static_cast<DWORD>(offsets.size()), offsets.data());
                            });
    return line;
  }
  CZTAuxLine* LaidOut() {
    chart_->AuxLinesLayout();
    EXPECT_EQ(chart_->GetAuxLineList().GetCount(), 1);
    return chart_->GetAuxLineList().GetHead();
  }

  std::vector<XChPosition*> walls;
};

TEST_F(AuxLineRoutingTest, WithoutAGridTheSecondOfTheLShapesIsTaken) {
  Built(0);
  ASSERT_FALSE(chart_->GetChartGrid()->WasInit());
  EXPECT_EQ(Routed(ebeBottom, ebeTop), (Route{{0.5, 0.5}, {0.5, 0.6}, {6.5, 0.6}, {6.5, -0.1}, {6.5, -0.1}, {6.5, 0}}));
  Route none;
  EXPECT_EQ(CZTAuxLine::GetAuxLinePoints(nullptr, ebeTop, BoxOf(*chart_, b), ebeTop, &none, chart_.get()), -1);
  EXPECT_EQ(CZTAuxLine::GetAuxLinePoints(BoxOf(*chart_, a), ebeTop, BoxOf(*chart_, b), ebeTop, nullptr, chart_.get()), -1);
  EXPECT_TRUE(none.empty());
}

TEST_F(AuxLineRoutingTest, AnObstacleIsPassedWhereTheGridCostsLeast) {
  Built(1);
  Place(walls[0], {3, 0})->SetAdjustedSize(1, 0.4);  // lower than A and B: there is room below it
  chart_->DoBuildChartGrid(true);
  const Route straight = {{1, 0.25}, {1.1, 0.25}, {1.1, 0.25}, {5.9, 0.25}, {5.9, 0.25}, {6, 0.25}};
  EXPECT_EQ(Price(straight), 400);
  const Route route = Routed(ebeRight, ebeLeft);
  EXPECT_EQ(Price(route), 0);
  ASSERT_EQ(route.size(), 6u);
  EXPECT_EQ(route[1], CDPoint(1.1, 0.25));
  EXPECT_EQ(route[4], CDPoint(5.9, 0.25));
  // The middle leg runs between the obstacle's bottom and the boxes' bottoms.
  EXPECT_GT(route[2].y, 0.4);
  EXPECT_LT(route[2].y, 0.5);
  EXPECT_EQ(route[2].y, route[3].y);
}

TEST_F(AuxLineRoutingTest, AWallWithoutAWayThroughGivesTheStraightLine) {
  Built(5);
  for (int i = 0; i < 5; ++i) Place(walls[i], {3, -2.0 + i})->SetAdjustedSize(1, 1);
  chart_->DoBuildChartGrid(true);
  const Route route = Routed(ebeRight, ebeLeft);
  EXPECT_EQ(Price(route), 400);
  EXPECT_EQ(Drawn(route), (Route{{1, 0.25}, {6, 0.25}}));
}

TEST_F(AuxLineRoutingTest, StoredOffsetsRebuildTheDraggedRoute) {
  ProjectLine(ebeBottom, ebeTop, {0.3, -0.2, 0.3});
  Built(0);
  Place(b, {3, 2});
  CZTAuxLine* line = LaidOut();
  ASSERT_NE(line, nullptr);
  ExpectRoute(line->GetPoints(), {{0.5, 0.5}, {0.5, 0.8}, {0.7, 0.8}, {0.7, 1.7}, {3.5, 1.7}, {3.5, 2}});
  EXPECT_EQ(line->GetStartZTBox(1), BoxOf(*chart_, a));
  EXPECT_EQ(line->GetEndBoxEdge(1), ebeTop);
  const CDRect drawn = line->GetDrawRect();
  ExpectRoute({drawn.TopLeft(), drawn.BottomRight()}, {{0, 0}, {4, 2.5}});
  EXPECT_EQ(line->GetSrchDirection(), CZTAuxLine::kSearchX | CZTAuxLine::kEndGreater);
  EXPECT_FALSE(chart_->GetChartGrid()->WasInit());  // the grid lives for the layout alone
}

TEST_F(AuxLineRoutingTest, ZeroOffsetsSearchAFreshRoute) {
  ProjectLine(ebeRight, ebeLeft, {0, 0, 0});
  Built(0);
  CZTAuxLine* line = LaidOut();
  ASSERT_NE(line, nullptr);
  Route drawn;
  line->GetPointsForDrawing(drawn);
  EXPECT_EQ(drawn, (Route{{1, 0.25}, {6, 0.25}}));
}

TEST_F(AuxLineRoutingTest, ACentreEdgeBecomesTheSideTheRouteLeavesThrough) {
  ProjectLine(ebeCentre, ebeCentre);
  Built(0);
  Place(b, {3, 2});
  CZTAuxLine* line = LaidOut();
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->GetStartBoxEdge(1), ebeCentre);
  EXPECT_NE(line->GetEndBoxEdge(1), ebeCentre);
  const Route& route = line->GetPoints();
  ASSERT_EQ(route.size(), 6u);
  EXPECT_FALSE(CDRect(0, 0, 1, 0.5).PtInRect(route[1]));
  EXPECT_FALSE(CDRect(3, 2, 4, 2.5).PtInRect(route[4]));
}

// A red line from the bottom of A to the top of B, drawn by the chart into a metafile and onto a
// device that keeps the order of what it draws.
class AuxLineDrawingTest : public AuxLineRoutingTest {
protected:
  static constexpr COLORREF kRed = RGB(255, 0, 0);
  AuxLineDrawingTest() {
    const XPtr<XChAuxLine> made = ProjectLine(ebeBottom, ebeTop);
    SetStyle<CLineStyle>(made.get(), XP_LINE, CLineStyle::M_STYLE | CLineStyle::M_WIDTH | CLineStyle::M_COLOR,
                         [](CLineStyle& style) {
                           style.style = LINE_SOLID;
                           style.width = 1.0 / 72;
                           style.color = kRed;
                         });
    Built(0);
    Place(b, {3, 2});
    line = LaidOut();
  }
  CZTAuxLine* line = nullptr;
};

TEST_F(AuxLineDrawingTest, TheRecordedMetafileHoldsTheRoute) {
  ASSERT_NE(line, nullptr);
  Route drawn;
  line->GetPointsForDrawing(drawn);
  ASSERT_GE(drawn.size(), 3u);  // an L between the boxes
  const CRecordedDrawing recorded([&](Gdiplus::Graphics& g) {
    CViewInfo vi;
    vi.SetDCMetafile(true, false);
    chart_->Render(&g, &vi);
  });
  // Pieces of lines: a move and the lines on from it, or a polyline, in 1/16 device pixels at 96 dpi.
  constexpr uint32_t kMoveTo = 27, kLineTo = 54, kPolyline = 4, kPolylineTo = 6;
  std::vector<std::pair<CDPoint, CDPoint>> pieces;
  CDPoint at;
  const auto pointAt = [&](size_t offset) {
    int32_t xy[2];
    std::memcpy(xy, recorded.emf.data() + offset, sizeof xy);
    return CDPoint(xy[0] / 16.0 / 96, xy[1] / 16.0 / 96);
  };
  for (const CEmfPlayer::Record& record : recorded.records) {
    if (record.type == kMoveTo) at = pointAt(record.offset + 8);
    if (record.type == kLineTo) {
      const CDPoint next = pointAt(record.offset + 8);
      pieces.emplace_back(at, next);
      at = next;
    }
    if (record.type != kPolylineTo && record.type != kPolyline) continue;
    uint32_t count = 0;
    std::memcpy(&count, recorded.emf.data() + record.offset + 24, sizeof count);
    if (record.type == kPolyline && count > 0) at = pointAt(record.offset + 28);
    for (uint32_t i = record.type == kPolyline ? 1 : 0; i < count; ++i) {
      const CDPoint next = pointAt(record.offset + 28 + 8 * i);
      pieces.emplace_back(at, next);
      at = next;
    }
  }
  // Inner ends reach over by half the line's width so that the corners close.
  const auto near = [](const CDPoint& p, const CDPoint& q) { return std::abs(p.x - q.x) < 0.02 && std::abs(p.y - q.y) < 0.02; };
  for (size_t i = 1; i < drawn.size(); ++i) {
    const bool found = std::any_of(pieces.begin(), pieces.end(), [&](const auto& piece) {
      return near(piece.first, drawn[i - 1]) && near(piece.second, drawn[i]);
    });
    EXPECT_TRUE(found) << "segment " << i - 1;
  }
}

TEST_F(AuxLineDrawingTest, DrawnAfterTheShadowsAndBeforeTheBoxes) {
  ASSERT_NE(line, nullptr);
  CSpyDevice device;
  {
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo vi;
    chart_->Render(&g, &vi);
  }
  const Gdiplus::ARGB red = Gdiplus::Color(255, 0, 0).GetValue();
  constexpr Gdiplus::ARGB kShadow = 0xFF7F7F7F;
  const std::vector<CSpyDevice::Op>& ops = device.ops;
  size_t firstRed = ops.size(), lastRed = 0, lastShadow = 0, reds = 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].stroke && ops[i].color == red) firstRed = std::min(firstRed, i), lastRed = i, ++reds;
    if (!ops[i].stroke && ops[i].color == kShadow) lastShadow = i;
  }
  Route drawn;
  line->GetPointsForDrawing(drawn);
  EXPECT_EQ(reds, drawn.size() - 1);
  EXPECT_GE(reds, 2u);
  EXPECT_GT(lastShadow, 0u);
  EXPECT_LT(lastShadow, firstRed);
  EXPECT_EQ(lastRed - firstRed + 1, reds);
  EXPECT_LT(lastRed + 1, ops.size());  // the boxes follow
}

TEST_F(AuxLineDrawingTest, NothingIsDrawnOfALineToACollapsedBox) {
  Collapse(boss);
  Built(0);
  Place(b, {3, 2});
  chart_->AuxLinesLayout();
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  g.SetPageUnit(Gdiplus::UnitInch);
  CViewInfo vi;
  chart_->GetAuxLineList().GetHead()->Render(&g, &vi);
  EXPECT_TRUE(device.ops.empty());
}

TEST(AuxLineDirections, AreasAndDirections) {
  CPoint down(0, 0);
  CZTAuxLine::GetDirectionPoint(ebeBottom, down);
  EXPECT_EQ(down, CPoint(0, 1));
  CPoint kept(7, 7);
  CZTAuxLine::GetDirectionPoint(ebeNone, kept);
  EXPECT_EQ(kept, CPoint(7, 7));
  EXPECT_TRUE(CZTAuxLine::IsSameDirection({0, 0}, down, CDPoint(5, 0)));  // abeam
  EXPECT_FALSE(CZTAuxLine::IsSameDirection({0, 0}, down, CDRect(-1, -1, 1, 1)));
  const CDRect r(0, 0, 4, 4);
  struct Case {
    CDPoint p1, p2;
    EBoxEdge edge;
    int area;
  } cases[] = {
      {{0, 0}, {0, 2}, ebeTop, 1},    // each ahead of the other
      {{0, 0}, {5, -2}, ebeTop, 2},   // right of the rectangle
      {{0, 0}, {-2, -2}, ebeRight, 2},
      {{0, 9}, {2, 5}, ebeBottom, 4},
      {{9, 9}, {2, 5}, ebeBottom, 3},
      {{0, 0}, {-2, -2}, ebeNone, 0},
  };
  for (const Case& c : cases) {
    CPoint up(0, -1);
    EXPECT_EQ(CZTAuxLine::GetArea(c.p1, down, c.edge, c.p2, up, r), c.area) << c.edge;
  }
}

}  // namespace
}  // namespace elements
