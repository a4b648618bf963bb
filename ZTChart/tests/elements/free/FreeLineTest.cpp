// Free lines over a real project: their end points by direction code, the rectangle they cover
// with width and shadow, hit tests along the line, and their arrows in a recorded metafile.
#include <map>

#include "tests/support/FreeObjectFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/view/CZTView.h"

namespace elements {
namespace {

// A chart view in which one device pixel is a thousandth of an inch.
class CFineView : public CZTView {
public:
  CDSize DPtoABS(int cx, int cy) const override { return {cx / 1000.0, cy / 1000.0}; }
};

class FreeLineTest : public FreeObjectTest {
protected:
  XPtr<XChDrawing> Line(const CDRect& rect, int direction, double width) {
    XPtr<XChDrawing> drawing = Drawing(1, 0, 0, subChart.get(), rect);
    SetLine(drawing, direction, width);
    return drawing;
  }
  void SetLine(XChDrawing* drawing, int direction, double width) {
    SetStyle<CLineStyle>(drawing, XP_LINE, CLineStyle::M_DIRECTION | CLineStyle::M_WIDTH, [&](CLineStyle& s) {
      s.direction = direction;
      s.width = width;
    });
  }
  // The chart's first line, as the chart built it.
  CZTFreeObjLine* Built(CZTChart& built) {
    built.Init(nullptr, nullptr);
    return dynamic_cast<CZTFreeObjLine*>(built.GetFreeObjList().GetHead());
  }
  // The chart's only line, laid out where it is stored.
  CZTFreeObjLine* LaidOut(CZTChart& built) {
    built.Init(nullptr, nullptr);
    auto* line = dynamic_cast<CZTFreeObjLine*>(built.GetFreeObjList().GetTail());
    if (!line) return nullptr;
    line->DisableOffset();
    line->Layout();
    return line;
  }
};

TEST_F(FreeLineTest, TheDirectionCodeChoosesTheEndPoints) {
  struct Case {
    int direction;
    CDPoint start, end;
    bool horizontal, vertical;
  };
  const Case cases[] = {
      {1, {1, 1}, {3, 2}, false, false}, {2, {1, 2}, {3, 1}, false, false}, {3, {1, 1}, {3, 1}, true, false},
      {4, {3, 1}, {1, 1}, true, false},  {5, {1, 1}, {1, 2}, false, true},  {6, {1, 2}, {1, 1}, false, true},
      {7, {3, 2}, {1, 1}, false, false}, {8, {3, 1}, {1, 2}, false, false},
  };
  XPtr<XChDrawing> drawing = Line({1, 1, 3, 2}, 0, 0.0);
  CZTChart built(subChart.get());
  for (const Case& c : cases) {
    SetLine(drawing, c.direction, 0.0);
    CZTFreeObjLine* line = LaidOut(built);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStartPoint(), c.start) << c.direction;
    EXPECT_EQ(line->GetEndPoint(), c.end) << c.direction;
    EXPECT_EQ(line->IsHorizontal(), c.horizontal) << c.direction;
    EXPECT_EQ(line->IsVertical(), c.vertical) << c.direction;
  }
  // Code 9 is none of them: the end points stay where they were.
  SetLine(drawing, 9, 0.0);
  CZTFreeObjLine* line = LaidOut(built);
  EXPECT_EQ(line->GetStartPoint(), CDPoint());
}

TEST_F(FreeLineTest, TheElementCoversTheWidthAndTheShadow) {
  XPtr<XChDrawing> hairline = Line({1, 1, 3, 2}, 1, 0.0);
  XPtr<XChDrawing> shadowed = Line({1, 1, 3, 2}, 1, 0.1);
  SetStyle<CShadowStyle>(shadowed, XP_LINE_SHADOW, 0x3F, [](CShadowStyle& s) {
    s.style = SHADOW_DROP;
    s.SetDisplacement(-0.05, 0.05);
  });
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  std::map<XChDrawing*, CDRect> rects;
  for (CZTFreeObj* object : built.GetFreeObjList()) {
    object->DisableOffset();
    object->Layout();
    rects[object->GetXDrawing()] = object->GetDrawRect();
  }
  const double point = 1.0 / 72;
  EXPECT_EQ(rects[hairline.get()], CDRect(1 - point, 1 - point, 3 + point, 2 + point));
  const CDRect r = rects[shadowed.get()];
  EXPECT_NEAR(r.left, 1 - 0.1 - 0.05, 1e-9);
  EXPECT_NEAR(r.right, 3 + 0.1, 1e-9);
  EXPECT_NEAR(r.top, 1 - 0.1, 1e-9);
  EXPECT_NEAR(r.bottom, 2 + 0.1 + 0.05, 1e-9);
}

TEST_F(FreeLineTest, HitsFollowTheLineAndItsWidth) {
  XPtr<XChDrawing> drawing = Line({1, 1, 2, 2}, 1, 0.02);
  CZTChart built(subChart.get());
  CZTFreeObjLine* line = Built(built);
  ASSERT_NE(line, nullptr);
  CFineView view;
  CViewInfo vi(&view);
  const auto at = [&](double x, double y) { return CDPoint(line->GetStartPoint().x + x, line->GetStartPoint().y + y); };
  // Beside the diagonal by d along its normal: tolerance 0.01 + 3 pixels of 0.001 inch.
  const auto beside = [&](double d) { return at(0.5 + d / std::sqrt(2.0), 0.5 - d / std::sqrt(2.0)); };
  EXPECT_TRUE(line->PtIn(beside(0.01), &vi));
  EXPECT_FALSE(line->PtIn(beside(0.02), &vi));
  EXPECT_FALSE(line->PtIn(at(0.9, 0.1), &vi));  // inside the box around it, far from it
  line->SetSelect(true);
  EXPECT_EQ(line->PtInSelector(at(1.002, 0.998), &vi), ehtBottomRight);
  EXPECT_EQ(line->PtInSelector(at(0.5, 0.5), &vi), ehtNone);

  // Turned horizontal, the whole grown box hits; turned back, the distance counts again. The
  // chart lays the same element out again.
  const auto relayout = [&](int direction) {
    SetLine(drawing, direction, 0.02);
    CViewUpdateInfo changed;
    changed.GetInitInfo().SetInitKind(CInitInfo::kFreeObjectsChanged);
    built.Reconstruct(changed);
    ASSERT_EQ(built.GetFreeObjList().GetHead(), line);
  };
  relayout(3);
  EXPECT_TRUE(line->PtIn(at(0.9, 0.012), &vi));
  relayout(1);
  EXPECT_FALSE(line->IsHorizontal());
  EXPECT_FALSE(line->PtIn(at(0.9, 0.1), &vi));

  // A line of no length is never hit.
  SetStyle<CDrawingStyle>(drawing, XP_DRAWING, CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM, [](CDrawingStyle& s) {
    s.rect = CDoubleRect{1, 1, 1, 1};
  });
  relayout(1);
  EXPECT_FALSE(line->PtIn(line->GetStartPoint(), &vi));
}

// The hit tolerance is three screen pixels at the scale drawn, with or without a chart view.
TEST_F(FreeLineTest, TheHitToleranceIsThreePixelsAtTheDrawingScale) {
  XPtr<XChDrawing> drawing = Line({1, 1, 2, 2}, 1, 0.02);
  CZTChart built(subChart.get());
  CZTFreeObjLine* line = Built(built);
  ASSERT_NE(line, nullptr);
  const auto beside = [&](double d) {
    return CDPoint(line->GetStartPoint().x + 0.5 + d / std::sqrt(2.0), line->GetStartPoint().y + 0.5 - d / std::sqrt(2.0));
  };
  const double pixel = 1.0 / CZTChart::GetDCResolution().cx;
  for (bool withView : {false, true})
    for (double zoom : {1.0, 2.0}) {
      CZTView view;
      view.SetOwnRenderObjects(false);
      view.AddRenderObject(&built);
      view.SetZoom(zoom);
      CViewInfo vi = withView ? CViewInfo(&view) : CViewInfo(zoom, nullptr);
      const double reach = 0.01 + 3 * pixel / zoom;  // half the width and three pixels
      EXPECT_TRUE(line->PtIn(beside(reach - 0.002), &vi)) << withView << " " << zoom;
      EXPECT_FALSE(line->PtIn(beside(reach + 0.002), &vi)) << withView << " " << zoom;
    }
}

TEST_F(FreeLineTest, TheAccurateRectangleAddsHalfTheWidthAcrossTheLine) {
  Line({0, 1, 2, 1}, 3, 0.1);
  CZTChart built(subChart.get());
  CZTFreeObjLine* line = LaidOut(built);
  ASSERT_NE(line, nullptr);
  const CDRect r = line->GetAccurateRect();
  EXPECT_NEAR(r.left, 0.0, 1e-9);
  EXPECT_NEAR(r.top, 0.95, 1e-9);
  EXPECT_NEAR(r.right, 2.0, 1e-9);
  EXPECT_NEAR(r.bottom, 1.05, 1e-9);
}

TEST_F(FreeLineTest, ALineWithArrowsAtBothEndsDrawsBothHeads) {
  XPtr<XChDrawing> plain = Line({0.5, 0.5, 2.5, 0.5}, 3, 0.02);
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  const auto record = [&] {
    return CRecordedDrawing([&](Gdiplus::Graphics& g) {
      CViewInfo vi;
      built.DrawFreeObjects(&g, &vi);
      EXPECT_FALSE(vi.IsDrawFailed());
    });
  };
  const CRecordedDrawing without = record();
  SetStyle<CLineStyle>(plain, XP_LINE, CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW, [](CLineStyle& s) {
    s.startArrow = s.endArrow = CArrowStyle{1, 0.1, 0.15, 0.0};
  });
  const CRecordedDrawing with = record();
  ASSERT_GT(without.records.size(), 2u);
  size_t fills = 0;
  for (const uint32_t type : {62u /* fill path */, 3u /* polygon */, 86u /* polygon16 */})
    fills += with.Count(type) - without.Count(type);
  EXPECT_EQ(fills, 2u);
}

}  // namespace
}  // namespace elements
