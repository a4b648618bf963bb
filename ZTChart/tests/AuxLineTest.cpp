// Auxiliary lines between boxes of a real project: what is drawn of a route, hit testing,
// selection handles, dragging limits and navigation.
#include <memory>
#include <vector>

#include "ElementFixture.h"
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

}  // namespace
}  // namespace elements
