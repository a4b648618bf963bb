// The chart's free objects over a real project: which list a drawing joins, how the chart grows
// around objects bound to the page, and how master-page objects bound below the title are
// rebound. The objects place themselves through a stand-in for their own layout.
#include "tests/support/FreeObjectFixture.h"
#include "tests/support/SpyDevice.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "platform/gdi/Graphics.h"

namespace elements {
namespace {

// Places itself at a rectangle relative to its binding origin, moved to the chart's origin
// while offsetting is on; a move is kept, as a real object stores it.
class CPlacedObject : public CZTFreeObjBox {
public:
  CPlacedObject(XChDrawing* drawing, CZTChart* chart, bool masterPage, const CDRect& at)
      : CZTFreeObjBox(drawing, chart, masterPage), m_at(at) {}
  void Layout() override {
    m_rect = m_at;
    if (!IsEnableOffset()) return;
    const CDPoint origin = GetObjOffset(GetZTChart());
    m_rect.OffsetRect(origin.x, origin.y);
  }
  void Offset(const CDPoint& by) override {
    m_at.OffsetRect(by.x, by.y);
    m_rect.OffsetRect(by.x, by.y);
  }

private:
  CDRect m_at;
};

class CPlacedComment : public CZTComment {
public:
  CPlacedComment(XChDrawing* drawing, CZTChart* chart, const CDRect& at) : CZTComment(drawing, chart) { m_rect = at; }
};

// Keeps how the drawing stood when it was asked to draw itself.
class CRecordingObject : public CZTFreeObjBox {
public:
  using CZTFreeObjBox::CZTFreeObjBox;
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override {
    Gdiplus::Matrix world;
    g->GetTransform(&world);
    offset = CDPoint(world.OffsetX(), world.OffsetY());
    scale = g->GetPageScale();
    asMasterPage = vi->IsMPORendering();
  }
  // Drawing is const; what it saw is kept for the test.
  mutable CDPoint offset;
  mutable double scale = 0;
  mutable bool asMasterPage = false;
};

class ChartFreeObjectsTest : public FreeObjectTest {
protected:
  ChartFreeObjectsTest() { boss = Add(root, "Boss"); }

  XChPosition* boss = nullptr;
};

TEST_F(ChartFreeObjectsTest, DrawingsJoinTheMasterPageOrTheSubChartByTheirBinding) {
  Drawing(3, 0, 0, nullptr);                    // bound to the page: the master page's
  Drawing(1, 0, 0, subChart.get());             // a line of the sub-chart
  Drawing(7, 0, 0, boss);                       // a comment on a box
  Drawing(0, 0, 0, subChart.get());             // no kind: no element
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  ASSERT_EQ(built.GetFreeMPObjList().GetCount(), 1);
  EXPECT_TRUE(built.GetFreeMPObjList().GetHead()->IsMPO());
  ASSERT_EQ(built.GetFreeObjList().GetCount(), 2);
  EXPECT_NE(dynamic_cast<CZTFreeObjLine*>(built.GetFreeObjList().GetHead()), nullptr);
  EXPECT_EQ(built.GetFreeObjList().GetTail()->GetType(), eztComment);
  EXPECT_TRUE(built.GetFreeObjList().GetTail()->IsAnchorToPosition());

  // A branch shows only the objects of its own boxes.
  CZTChart branch(subChart.get());
  branch.Init(boss, nullptr);
  ASSERT_EQ(branch.GetFreeObjList().GetCount(), 1);
  EXPECT_EQ(branch.GetFreeObjList().GetHead()->GetType(), eztComment);
}

TEST_F(ChartFreeObjectsTest, TheChartGrowsAroundObjectsBoundToThePage) {
  XPtr<XChDrawing> centred = Drawing(3, 1, 0, subChart.get());
  XPtr<XChDrawing> offPage = Drawing(3, 0, 0, subChart.get());
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  built.GetFreeObjList().Clear();
  built.GetFreeObjList().AddTail(new CPlacedObject(centred, &built, false, {-1.5, -0.5, 1.5, 0.5}));
  built.SetSize(CDSize(1.0, 0.5));
  built.AdjustChartSizebyNonAnchoredFreeObjects(true, false);
  built.AdjustChartSizebyNonAnchoredFreeObjects(false, false);
  EXPECT_EQ(built.GetSize(), CDSize(3.0, 1.0));
  EXPECT_TRUE(built.GetFreeObjList().GetHead()->IsEnableOffset());

  // Objects partly off the page are moved into view first, then the chart grows to them.
  built.GetFreeObjList().AddTail(new CPlacedObject(offPage, &built, false, {-0.5, -0.25, 3.5, 0.5}));
  built.LayoutNonAnchoredWithAdjustment(false);
  const CDRect placed = built.GetNonAnchoredFreeObjectsRect(false);
  EXPECT_NEAR(placed.left, 0.0, 1e-9);
  EXPECT_NEAR(placed.top, 0.0, 1e-9);
  EXPECT_NEAR(built.GetSize().cx, 4.0, 1e-9);
  const CDSize grown = built.GetSize();
  built.LayoutNonAnchoredWithAdjustment(false);
  EXPECT_EQ(built.GetSize(), grown);
  EXPECT_EQ(built.GetNonAnchoredFreeObjectsRect(true), CDRect());  // master-page mode leaves them out
}

TEST_F(ChartFreeObjectsTest, ACommentOnABoxWidensTheBoxesButNotTheBoxesAlone) {
  XPtr<XChDrawing> comment = Drawing(7, 0, 0, boss);
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  CZTBox* box = BoxOf(built, boss);
  box->SetAdjustedSize(1.0, 0.5);
  box->SetPosition(1.0, 1.0);
  built.GetFreeObjList().Clear();
  built.GetFreeObjList().AddTail(new CPlacedComment(comment, &built, {2.5, 0.5, 3.0, 1.0}));
  CDRect boxes;
  const CDRect all = built.GetBoxSizes(true, false, &boxes);
  EXPECT_EQ(built.GetBoxSizes(false, false, nullptr), boxes);
  EXPECT_EQ(boxes.bottom, 1.5);
  EXPECT_LT(boxes.right, 2.5);
  EXPECT_EQ(all, CDRect(boxes.left, std::min(boxes.top, 0.5), 3.0, 1.5));
  EXPECT_EQ(built.GetAnchoredFreeObjectsRect(false), CDRect(2.5, 0.5, 3.0, 1.0));
  EXPECT_EQ(built.GetMaxBoxSize(), CDSize(1.0, 0.5));
  built.SetSize(CDSize());
  built.SetPageMargins(CDRect());
  EXPECT_EQ(built.GetBoxRatio(false), 1.0);  // a chart of no width
}

TEST_F(ChartFreeObjectsTest, RemovingTheHeadersKeepsTheBandDownToAnObjectInIt) {
  XPtr<XChSubTitle> header;
  ASSERT_TRUE(subChart->GetSubTitle(1, &header));
  project->ExecuteCommand(XCommand(u"Header", static_cast<vlx::XObj*>(header.get())));
  XPtr<XChDrawing> inBand = Drawing(3, 0, 0, subChart.get());
  double plainHeight = 0, top = 0, bottom = 0;
  for (const bool remove : {false, true}) {
    for (const bool withObject : {false, true}) {
      CZTChartAttr attributes;
      attributes.removeHeadersFooters = remove;
      attributes.enableViewMargins = false;
      CZTChart built(subChart.get(), &attributes);
      built.Init(nullptr, nullptr);
      built.GetFreeObjList().Clear();
      if (withObject) built.GetFreeObjList().AddTail(new CPlacedObject(inBand, &built, false, {0.0, 0.1, 0.5, 0.2}));
      built.Layout(nullptr);
      if (!remove && !withObject) {
        plainHeight = built.GetSize().cy;
        top = built.GetTitleHeight(false) + built.GetHeaderHeight(false);
        bottom = built.GetFooterHeight(false);
        ASSERT_GT(top, 0.1);
      }
      if (!remove) continue;
      // Without the object both bands go; with it the top band stays down to the object's top.
      EXPECT_NEAR(plainHeight - built.GetSize().cy, (withObject ? 0.1 : top) + bottom, 1e-9) << withObject;
    }
  }
}

TEST_F(ChartFreeObjectsTest, AMasterPageObjectBelowTheTitleIsReboundToTheTopOfThePage) {
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(0, &title));
  project->ExecuteCommand(XCommand(u"Title", static_cast<vlx::XObj*>(title.get())));
  struct Case {
    bool editing;   // the host edits the project
    LONG steps;     // undo steps the layout adds
  };
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    XPtr<XChDrawing> below = Drawing(3, 0, 0x10, nullptr, {0.5, 0.25, 1.5, 0.75});
    CZTChartAttr attributes;
    attributes.rebindMasterPageObjects = c.editing;
    CZTChart built(subChart.get(), &attributes);
    const LONG before = UndoSteps();
    built.Init(nullptr, nullptr);
    EXPECT_EQ(UndoSteps() - before, c.steps) << c.editing;
    const double band = built.GetTitleHeight(false) + built.GetHeaderHeight(false);
    ASSERT_GT(band, 0.0);
    const CDrawingStyle style = StyleOf(below);
    EXPECT_EQ(style.vertBinding, c.editing ? BIND_TOP : BIND_TOP2) << c.editing;
    EXPECT_NEAR(style.rect.top, c.editing ? 0.25 + band : 0.25, 1e-9) << c.editing;
    if (c.editing) {
      Undo();
      EXPECT_EQ(StyleOf(below).vertBinding, BIND_TOP2);
    }
  }
}

// Each master-page object is drawn at its binding point on the printed page, all of them shrunk
// alike until every one fits the page within its margins.
TEST_F(ChartFreeObjectsTest, MasterPageObjectsAreFittedIntoAPrintedPage) {
  struct Case {
    int horizontal, vertical;
    CDRect rect;  // around the binding point
    double scale;
    CDPoint at;  // the binding point within the page's margins
  } cases[] = {
      {1, 0, {-3, -0.5, 1, 0.5}, 2.0 / 3, {2, 0.5}},  // centred: its left half decides
      {2, 0x30, {-1, -1, 0, 0}, 1.0, {4, 3}},          // at the lower right corner, fitting as it is
      {0, 0, {0, 0, 8, 1}, 0.5, {0, 0}},               // twice too wide
  };
  for (const Case& c : cases) {
    XPtr<XChDrawing> drawing = Drawing(3, c.horizontal, c.vertical, nullptr, c.rect);
    CZTChart built(subChart.get());
    built.Init(nullptr, nullptr);
    built.GetFreeMPObjList().Clear();
    auto* object = new CRecordingObject(drawing, &built, true);
    built.GetFreeMPObjList().AddTail(object);
    // A page that leaves 4 by 3 inches inside its print margins.
    const CDRect m = built.GetPageMargins();
    const CDSize v = built.GetViewMargin();
    const CDRect page(0, 0, 4 + m.left + m.right - 2 * v.cx, 3 + m.top + m.bottom - 2 * v.cy);
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo vi;
    built.DrawMPO(&g, &vi, page);
    EXPECT_NEAR(object->scale, c.scale, 1e-6) << c.horizontal;
    EXPECT_NEAR(object->offset.x, (c.at.x + m.left) / c.scale, 1e-5) << c.horizontal;
    EXPECT_NEAR(object->offset.y, (c.at.y + m.top) / c.scale, 1e-5) << c.horizontal;
    EXPECT_TRUE(object->asMasterPage);
    EXPECT_FALSE(vi.IsMPORendering());
    EXPECT_EQ(g.GetPageScale(), 1.0f);
  }
}

}  // namespace
}  // namespace elements
