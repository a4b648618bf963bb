// The element of a real chart under a point or inside a rectangle: selected lines and comments
// first, the box drawn last, drill buttons, intermediate boxes, master-page objects, titles and
// free space. Free objects stand in through small subclasses that answer their hit tests as a
// line, a text box or a comment does; auxiliary lines are the real ones.
#include "tests/support/BoxContentFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"

using namespace elements;

namespace {

// Hit on its rectangle, with a handle at its top-left corner (an end of a line).
template <class Base>
class CPlaced : public Base {
public:
  template <class... Args>
  explicit CPlaced(const CDRect& at, Args... args) : Base(args...), m_at(at) {}
  bool PtIn(const CDPoint& point, CViewInfo*) override { return m_at.PtInRect(point); }
  int PtInSelector(const CDPoint& point, CViewInfo*) override {
    CDRect handle(m_at.TopLeft(), CDSize());
    handle.InflateRect(0.02, 0.02);
    return handle.PtInRect(point) ? ehtTopLeft : 0;
  }
  bool InRect(const CDRect& rect, CViewInfo*) override {
    return rect.PtInRect(m_at.TopLeft()) && rect.PtInRect(m_at.BottomRight());
  }
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint&, EHitTestType type, CViewInfo*) override {
    return new CElHitTestInfo(type);
  }

private:
  CDRect m_at;
};

// A view at 96 pixels per inch.
class CInchView : public CZTView {
public:
  CDSize DPtoABS(int cx, int cy) const override { return {cx / 96.0, cy / 96.0}; }
};

class CLinkedBox : public CPlaced<CZTFreeObjBox> {
public:
  using CPlaced::CPlaced;
  bool IsHyperLink() const override { return linked; }
  bool linked = false;
};

class ChartHitTestingTest : public BoxContentTest {
protected:
  ChartHitTestingTest() {
    top = Add(root, "top");
    a = Add(top, "a");
    b = Add(top, "b");
    view.SetSelection(&selection);
  }
  // The chart with a and b moved side by side, well away from the connectors and titles.
  void Build(const CZTChartAttr* attributes = nullptr) {
    built = std::make_unique<CZTChart>(subChart, attributes);
    built->Init(nullptr, nullptr);
    view.SetOwnRenderObjects(false);
    view.AddRenderObject(built.get());
    for (auto [position, x] : {std::pair{a, 5.0}, std::pair{b, 7.0}}) {
      Box(position)->SetPosition(x, 5.0);
      Box(position)->SetAdjustedSize(1.5, 0.75);
    }
  }
  CZTBox* Box(XChPosition* position) { return BoxOf(*built, position); }
  // The hit element, or null.
  CZTElement* Hit(const CDPoint& point, int levels = 2, int flags = 0x2ffff) {
    CHitTestFilter filter(levels, flags);
    info = CHitTestInfo();
    CViewInfo vi(&view);
    const bool hit = built->HitTest(point, info, &vi, &filter);
    EXPECT_EQ(hit, info.GetHitElement() != nullptr);
    return info.GetHitElement();
  }
  XPtr<XChDrawing> Drawing(int type) {
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, nullptr, 0);
    XPtr<XProperty> property;
    EXPECT_TRUE(drawing && XCreateProp(&property, XP_DRAWING));
    if (!drawing || !property) return drawing;
    dynamic_cast<CDrawingStyle&>(*property).drawingType = type;
    property->SetMembers(CDrawingStyle::M_DRAWING_TYPE);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(drawing.get())));
    return drawing;
  }

  XChPosition *top, *a, *b;
  std::unique_ptr<CZTChart> built;
  CZTSelection selection;
  CInchView view;
  CHitTestInfo info;
};

TEST_F(ChartHitTestingTest, NothingIsThereOnAChartWithoutASubChartOrOutsideEveryElement) {
  CZTChart empty(nullptr);
  empty.Init(nullptr, nullptr);
  CHitTestInfo none;
  EXPECT_FALSE(empty.HitTest(CDPoint(0.5, 0.5), none, nullptr, nullptr));
  CHitTestGroupInfo group(CDRect(), nullptr);
  EXPECT_FALSE(empty.HitTest(CDRect(-100, -100, 100, 100), group, nullptr, nullptr));
  Build();
  const CDPoint inside = Box(a)->GetRect(false).CenterPoint();
  EXPECT_EQ(Hit(inside), Box(a));
  // A new test forgets the last hit and its record.
  EXPECT_EQ(Hit(CDPoint(-50, -50)), nullptr);
  EXPECT_EQ(info.GetElHitTestInfo(), nullptr);
  EXPECT_EQ(info.GetPt(), CDPoint(-50, -50));
  EXPECT_FALSE(info.IsRunLinkOnly());
}

TEST_F(ChartHitTestingTest, TheBoxDrawnLastWinsAndBringsItsRecordAtLevelTwo) {
  Build();
  CZTBox *first = Box(a), *last = Box(b);
  last->SetPosition(first->GetPosition());
  const CDPoint at = first->GetRect(false).CenterPoint();
  EXPECT_EQ(Hit(at), last);
  ASSERT_NE(dynamic_cast<CBoxHitTestInfo*>(info.GetElHitTestInfo()), nullptr);
  EXPECT_EQ(Hit(at, 1), last);
  EXPECT_EQ(info.GetElHitTestInfo(), nullptr);  // no record below level two
  EXPECT_EQ(Hit(at, 2, eztTitle), nullptr);      // boxes are not asked for
  // The right and bottom edges lie outside.
  const CDRect r = last->GetRect(false);
  EXPECT_EQ(Hit(CDPoint(r.right, r.CenterPoint().y)), nullptr);
  EXPECT_EQ(Hit(CDPoint(r.left, r.top)), last);
}

TEST_F(ChartHitTestingTest, DrillButtonsCountStrictlyInsideAndIntermediateBoxesOnlyOnTheirMarks) {
  chart->SetMultiSubCharts(true);
  XPtr<XChSubChart> below;
  ASSERT_TRUE(a->CreateSubChart(&below, true) && below);
  Add(b, "b1");
  FilterOutLevel(2);  // a and b
  Build();
  CZTBox *drilled = Box(a), *plain = Box(b);
  ASSERT_TRUE(drilled->IsIntermediate() && plain->IsIntermediate() && drilled->IsDownDrill());
  const CDRect button = drilled->GetDrillRect(false, nullptr);
  ASSERT_GT(button.Width(), 0.0);
  EXPECT_EQ(Hit(button.CenterPoint()), drilled);
  ASSERT_NE(info.GetElHitTestInfo(), nullptr);
  EXPECT_EQ(info.GetElHitTestInfo()->GetHitTestType(), ehtDrillDown);
  EXPECT_EQ(Hit(CDPoint(button.left, button.CenterPoint().y)), nullptr);  // its edge is not the button
  const CDPoint mark = plain->GetSymbolRect(nullptr, estExpandCollapse).CenterPoint();
  EXPECT_EQ(Hit(mark), plain);
  ASSERT_NE(info.GetElHitTestInfo(), nullptr);
  EXPECT_EQ(info.GetElHitTestInfo()->GetHitTestType(), ehtCollapse);
  // Elsewhere an intermediate box lets the point through.
  EXPECT_EQ(Hit(drilled->GetRect(false).TopLeft()), nullptr);
  EXPECT_EQ(Hit(plain->GetRect(false).TopLeft()), nullptr);
}

TEST_F(ChartHitTestingTest, SelectedLinesWinOnTheirHandlesAndSelectedCommentsOnTheirBodies) {
  Build();
  CZTBox* box = Box(a);
  const CDRect r = box->GetRect(false);
  const CDRect over(r.left + 0.1, r.top + 0.1, r.right - 0.1, r.bottom - 0.1);
  XPtr<XChDrawing> lineDrawing = Drawing(1), noteDrawing = Drawing(7);
  CPlaced<CZTFreeObj> line(over, lineDrawing.get(), built.get(), false);
  CPlaced<CZTComment> note(CDRect(r.left, r.top, r.CenterPoint().x, r.bottom), noteDrawing.get(), built.get());
  CViewInfo plain(&view);
  const auto hit = [&](const CDPoint& at, int flags = 0x2ffff) {
    CHitTestFilter filter(2, flags);
    CHitTestInfo result;
    built->HitTest(at, result, &plain, &filter);
    return result.GetHitElement();
  };
  EXPECT_EQ(hit(over.TopLeft()), box);  // not selected
  selection.AddElement(&line, false);
  EXPECT_EQ(hit(over.TopLeft()), &line);
  EXPECT_EQ(hit(over.CenterPoint()), box);  // a line's body gives way to the box
  EXPECT_EQ(hit(over.TopLeft(), eztBox), box);  // selected objects are asked for with free objects only
  selection.AddElement(&note, false);
  EXPECT_EQ(hit(CDPoint(r.left + 0.05, r.CenterPoint().y)), &note);
  selection.Clear();
}

TEST_F(ChartHitTestingTest, AnAuxiliaryLineComesAfterTheBoxesUnlessItsSelectedHandleIsHit) {
  Build();
  CZTBox *from = Box(a), *to = Box(b);
  auto* line = new CZTAuxLine(nullptr, built.get());
  line->SetEnds(from, ebeBottom, to, ebeBottom);
  // From inside a to below b.
  line->GetPoints() = {{5.5, 5.5}, {5.5, 6.0}, {6.8, 6.0}, {6.8, 6.5}, {7.5, 6.5}, {7.5, 5.9}};
  built->GetAuxLineList().AddTail(line);
  const CDPoint start(5.5, 5.5), body(5.5, 5.65), below(6.0, 6.0);
  EXPECT_EQ(Hit(below), line);
  EXPECT_EQ(Hit(start), from);
  EXPECT_EQ(Hit(below, 2, eztBox), nullptr);  // lines are not asked for
  selection.AddElement(line, false);
  EXPECT_EQ(Hit(start), line);  // its selected handle lies over the box
  EXPECT_EQ(Hit(body), from);   // its body does not
  selection.Clear();
}

// The search passes by branches whose pieces lie away from the point: what it keeps of their
// places follows every move.
TEST_F(ChartHitTestingTest, AConnectorPieceIsHitWhereItLiesAfterItOrTheTreeMoves) {
  Build();
  CZTConnectorSegment* piece = nullptr;
  built->ForEachBox(
      [](CZTGroupBox* node, void* found) {
        auto& first = *static_cast<CZTConnectorSegment**>(found);
        if (!first && node->GetConnector().SegmentCount() > 0) first = node->GetConnector().GetAt(0);
      },
      kWalkHidden, &piece);
  ASSERT_NE(piece, nullptr);
  piece->Segment(12, 1, 12, 3);
  EXPECT_EQ(Hit(CDPoint(12, 2)), piece);
  piece->Segment(14, 1, 14, 3);
  EXPECT_NE(Hit(CDPoint(12, 2)), piece);
  EXPECT_EQ(Hit(CDPoint(14, 2)), piece);
  built->GetRootGroupBox()->Offset(CDPoint(2, 0));
  EXPECT_NE(Hit(CDPoint(14, 2)), piece);
  // Within half the width and three pixels beside it.
  const double beside = piece->GetLineWidth() / 2 + 3 / 96.0;
  EXPECT_EQ(Hit(CDPoint(16 + beside * 0.99, 2)), piece);
  EXPECT_NE(Hit(CDPoint(16 + beside * 1.01, 2)), piece);
  EXPECT_EQ(Hit(CDPoint(16 - beside * 0.99, 2)), piece);
}

TEST_F(ChartHitTestingTest, ABoxIsHitWhereItLiesAfterItMovesOrGrowsAndOnTheHandlesBesideIt) {
  Build();
  CZTBox* box = Box(a);
  EXPECT_EQ(Hit(CDPoint(5.75, 5.4)), box);
  box->SetPosition(20, 5);
  EXPECT_NE(Hit(CDPoint(5.75, 5.4)), box);
  EXPECT_EQ(Hit(CDPoint(20.75, 5.4)), box);
  box->SetAdjustedSize(4, 0.75);
  EXPECT_EQ(Hit(CDPoint(23.5, 5.4)), box);
  built->GetRootGroupBox()->Offset(CDPoint(0, 3));
  EXPECT_NE(Hit(CDPoint(23.5, 5.4)), box);
  EXPECT_EQ(Hit(CDPoint(23.5, 8.4)), box);
  // The top-right handle of the selected box, three pixels at 96 per inch each way.
  selection.AddElement(box, false);
  const double half = 3 / 96.0;
  EXPECT_EQ(Hit(CDPoint(24 + half * 0.99, 8 - half * 0.99)), box);
  EXPECT_EQ(Hit(CDPoint(24 + half * 1.01, 8 - half * 0.99)), nullptr);
  selection.Clear();
}

TEST_F(ChartHitTestingTest, MasterPageObjectsAreThereForTheirLinksAlone) {
  Build();
  XPtr<XChDrawing> drawing = Drawing(3);
  const CDRect at(-0.9, -0.9, -0.5, -0.5);
  auto* object = new CLinkedBox(at, drawing.get(), built.get(), true);
  built->GetFreeMPObjList().AddTail(object);
  const CDPoint inside = at.CenterPoint();
  EXPECT_EQ(Hit(inside), nullptr);
  object->linked = true;
  EXPECT_EQ(Hit(inside), object);
  EXPECT_TRUE(info.IsRunLinkOnly());
  ASSERT_NE(info.GetElHitTestInfo(), nullptr);
  EXPECT_TRUE(info.GetElHitTestInfo()->IsLink());
  // The same record used again for a box no longer tells to run a link.
  CViewInfo normal(&view);
  EXPECT_TRUE(built->HitTest(Box(a)->GetRect(false).CenterPoint(), info, &normal, nullptr));
  EXPECT_FALSE(info.IsRunLinkOnly());
  // The master page's own view edits them and sees no box.
  object->linked = false;
  view.SetMasterPageOnly(true);
  CViewInfo masterPage(&view);
  CHitTestInfo own;
  EXPECT_TRUE(built->HitTest(inside, own, &masterPage, nullptr));
  EXPECT_EQ(own.GetHitElement(), object);
  EXPECT_FALSE(own.IsRunLinkOnly());
  EXPECT_FALSE(built->HitTest(Box(a)->GetRect(false).CenterPoint(), own, &masterPage, nullptr));
  // An object without a drawing is passed over.
  auto* bare = new CLinkedBox(CDRect(-2, -2, -1.5, -1.5), nullptr, built.get(), true);
  built->GetFreeMPObjList().AddTail(bare);
  EXPECT_FALSE(built->HitTest(CDPoint(-1.75, -1.75), own, &masterPage, nullptr));
}

TEST_F(ChartHitTestingTest, TitlesAreHitUnlessTheChartLocksThem) {
  for (const bool locked : {false, true}) {
    CZTChartAttr attributes;
    attributes.lockTitleHitTest = locked;
    Build(&attributes);
    CZTTitle* title = built->GetTitle(0);
    CZTTitle* header = built->GetTitle(3);
    title->SetRect(CDRect(-3, -3, -2, -2.5));
    header->SetRect(CDRect(-3, -5, -2, -4.5));
    EXPECT_EQ(Hit(title->GetTextRect(false).CenterPoint()), locked ? nullptr : title) << locked;
    if (!locked) EXPECT_EQ(info.GetElHitTestInfo()->GetHitTestType(), ehtText);
    EXPECT_EQ(Hit(header->GetTextRect(false).CenterPoint()), locked ? nullptr : header) << locked;
    EXPECT_EQ(Hit(header->GetTextRect(false).CenterPoint(), 2, eztTitle), nullptr);  // headers not asked for
  }
}

TEST_F(ChartHitTestingTest, ARubberBandCollectsTheBoxesAndFieldsWhollyInsideIt) {
  Build();
  const LONG given = NewField(u"Given"), role = NewField(u"Role");
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 1);
  Place(layout.get(), 0, 0, given);
  Place(layout.get(), 1, 0, role);
  CLayoutInfo request;
  CDSize needed(1.0, 0.0);
  CZTBox* shown = Box(a);
  shown->FieldsLayout(&request, needed, layout.get());
  const CDRect outer = shown->GetOuterRect(CDRect(CDPoint(), shown->GetInnerSize()));
  shown->SetAdjustedSize(outer.Width(), outer.Height());
  CInchSurface s;
  CViewInfo drawing;
  built->Render(&s.g, &drawing);
  CZTBox *first = Box(a), *second = Box(b);
  CDRect band = first->GetRect(false);
  band.InflateRect(0.01, 0.01);
  const auto collect = [&](const CDRect& rect, int flags) {
    CHitTestFilter filter(2, flags);
    CHitTestGroupInfo group(CDRect(), nullptr);
    CViewInfo vi(&view);
    const bool any = built->HitTest(rect, group, &vi, &filter);
    EXPECT_EQ(any, !group.IsEmpty());
    EXPECT_EQ(group.GetRect(), rect);
    std::vector<CZTElement*> found(group.GetElementList().begin(), group.GetElementList().end());
    return found;
  };
  EXPECT_EQ(collect(band, eztBox), std::vector<CZTElement*>{first});
  CDRect both = band;
  both.UnionRect(band, second->GetRect(false));
  both.InflateRect(0.01, 0.01);
  EXPECT_EQ(collect(both, eztBox).size(), 2u);
  EXPECT_TRUE(collect(CDRect(-9, -9, -8, -8), 0x2ffff).empty());
  // The fields of the box lie in it too.
  const std::vector<CZTElement*> fields = collect(band, eztField);
  ASSERT_EQ(fields.size(), 2u);
  for (CZTElement* field : fields) EXPECT_EQ(field->GetType(), eztField);
}

}  // namespace
