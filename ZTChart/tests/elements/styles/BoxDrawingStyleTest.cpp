// Box frames: border styles and their strokes, small boxes, empty boxes, shadows in their layer
// and the order of background, inner shadow and border.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ElementFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"

namespace {

constexpr COLORREF kBlue = 0xFF0000, kGreen = 0x00FF00, kBlack = 0;
constexpr Gdiplus::ARGB kOpaqueBlue = 0xFF0000FF, kOpaqueGreen = 0xFF00FF00;
const CDRect kBox(1, 1, 3, 2);

CBoxStyle Framed(EBorderStyle border, int32_t fill = CBackground::STYLE_SIMPLE) {
  CBoxStyle style(CBoxStyle::kAllMembers);
  style.style = border;
  style.lineColor = kGreen;
  style.background.style = fill;
  style.background.color = kBlue;
  style.background.gradColor2 = kBlack;
  return style;
}

}  // namespace

TEST(BoxDrawingStyle, BorderStylesAreLinesAndGapsInPoints) {
  struct Case {
    EBorderStyle style;
    int e, i;
    double points;
  };
  const Case cases[] = {{BORDER_NONE, 0, 0, 0},        {BORDER_HAIR, 0, 0, 0},         {BORDER_QUAD, 4, 0, 4},
                        {BORDER_SINGLE_SINGLE, 1, 1, 4}, {BORDER_QUAD_SINGLE, 1, 4, 7}, {BORDER_SINGLE_QUAD, 4, 1, 7},
                        {EBorderStyle(13), 1, 0, 1},     {EBorderStyle(-1), 1, 0, 1}};
  for (const Case& c : cases) {
    int e = -1, i = -1;
    CZTBoxStyle::GetBorderExtInner(c.style, e, i);
    EXPECT_EQ(e, c.e) << c.style;
    EXPECT_EQ(i, c.i) << c.style;
    EXPECT_DOUBLE_EQ(CZTBoxStyle::GetBorderWidth(c.style), c.points / 72) << c.style;
    const CZTBoxStyle box(Framed(c.style), nullptr);
    EXPECT_DOUBLE_EQ(box.GetBorderWidth(), c.points / 72) << c.style;
    EXPECT_DOUBLE_EQ(box.GetExtLineWidth(), c.e / 72.0) << c.style;
  }
  EXPECT_DOUBLE_EQ(CZTBoxStyle::GetExtBorderWidth(BORDER_SINGLE_SINGLE), 7.0 / 72);
  EXPECT_DOUBLE_EQ(CZTBoxStyle::GetExtBorderWidthDelta(BORDER_SINGLE_SINGLE), 3.0 / 72);
  EXPECT_EQ(CZTBoxStyle::DistToStagger(CSize(10, 7)), 1);
}

TEST(BoxDrawingStyle, DoubleBordersStrokeTheOuterLineGapAndInnerLineInsideTheBox) {
  struct Case {
    EBorderStyle style;
    std::vector<float> widths;   // points, outermost first
    std::vector<float> centres;  // points inside the box edge
  };
  const Case cases[] = {{BORDER_SINGLE, {1}, {0.5f}},
                        {BORDER_SINGLE_SINGLE, {1, 1}, {0.5f, 3.5f}},
                        {BORDER_SINGLE_QUAD, {4, 1}, {2, 6.5f}},
                        {EBorderStyle(13), {1}, {0.5f}}};
  for (const Case& c : cases) {
    CInchSurface s;
    CZTBoxStyle box(Framed(c.style, CBackground::STYLE_NONE), nullptr);
    ASSERT_TRUE(box.Draw(&s.g, nullptr, kBox, true));
    ASSERT_EQ(s.spy.ops.size(), c.widths.size()) << c.style;
    std::vector<size_t> order(s.spy.ops.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s.spy.Bounds(a).X < s.spy.Bounds(b).X; });
    for (size_t k = 0; k < order.size(); ++k) {
      const CSpyDevice::Op& op = s.spy.ops[order[k]];
      EXPECT_TRUE(op.stroke);
      EXPECT_EQ(op.color, kOpaqueGreen);
      EXPECT_NEAR(op.width, c.widths[k], 1e-4) << c.style;
      EXPECT_NEAR(s.spy.Bounds(order[k]).X, 96 + c.centres[k] * 96 / 72, 1e-3) << c.style;
    }
  }
}

TEST(BoxDrawingStyle, SmallBoxesAreOnlyFilledOnScreen) {
  struct Case {
    const char* name;
    int32_t fill;
    bool metafile, printing;
    Gdiplus::ARGB colour;  // of the one fill on screen
  };
  const Case cases[] = {{"solid", CBackground::STYLE_SIMPLE, false, false, kOpaqueBlue},
                        {"empty", CBackground::STYLE_NONE, false, false, kOpaqueGreen},
                        {"gradient", CBackground::STYLE_GRADIENT, false, false, kOpaqueGreen},
                        {"metafile", CBackground::STYLE_SIMPLE, true, false, 0},
                        {"printer", CBackground::STYLE_SIMPLE, false, true, 0}};
  for (const Case& c : cases) {
    CInchSurface s;
    CViewInfo vi(0.04, nullptr);  // 2 x 1 inch become 0.08 x 0.04
    vi.SetDCMetafile(c.metafile, false);
    vi.SetPrinting(c.printing);
    CZTBoxStyle box(Framed(BORDER_SINGLE, c.fill), nullptr);
    ASSERT_TRUE(box.Draw(&s.g, &vi, kBox, true)) << c.name;
    if (c.metafile || c.printing) {
      EXPECT_EQ(s.spy.Strokes(), 1u) << c.name;
      EXPECT_EQ(s.spy.ops.size(), 2u) << c.name;
      continue;
    }
    ASSERT_EQ(s.spy.ops.size(), 1u) << c.name;
    EXPECT_FALSE(s.spy.ops[0].stroke);
    EXPECT_EQ(s.spy.ops[0].color, c.colour) << c.name;
    EXPECT_EQ(s.spy.Bounds(0), Gdiplus::RectF(96, 96, 192, 96)) << c.name;
  }
}

TEST(BoxDrawingStyle, EmptyBoxesArePaintedWhiteUnlessKeptEmpty) {
  for (const bool keepEmpty : {false, true}) {
    CInchSurface s;
    CZTBoxStyle box(Framed(BORDER_NONE, CBackground::STYLE_NONE), nullptr);
    ASSERT_TRUE(box.Draw(&s.g, nullptr, kBox, keepEmpty));
    ASSERT_EQ(s.spy.ops.size(), keepEmpty ? 0u : 1u);
    if (!keepEmpty) EXPECT_EQ(s.spy.ops[0].color, 0xFFFFFFFFu);
    // The box's own background is left as it was.
    EXPECT_EQ(box.CBoxStyle::background.style, CBackground::STYLE_NONE);
  }
}

TEST(BoxDrawingStyle, TransparentBoxesWithoutBorderCastAShadowOnlyWhenSolid) {
  for (const bool solid : {false, true}) {
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderLayer(ezrlShadows);
    CZTBoxStyle box(Framed(BORDER_NONE, CBackground::STYLE_NONE), nullptr);
    box.CShadowStyle::style = SHADOW_DROP;
    box.CShadowStyle::offsetHorizontal = box.CShadowStyle::offsetVertical = 0.05;
    box.SetSolidShadow(solid);
    ASSERT_TRUE(box.Draw(&s.g, &vi, kBox, true));
    EXPECT_EQ(s.spy.ops.size(), solid ? 1u : 0u);
  }
}

TEST(BoxDrawingStyle, InnerShadowLiesOverTheBackgroundAndUnderTheBorder) {
  CInchSurface s;
  CZTBoxStyle box(Framed(BORDER_TRIPLE), nullptr);
  box.CShadowStyle::style = SHADOW_RAISED_LINE;
  box.CShadowStyle::offsetHorizontal = box.CShadowStyle::offsetVertical = 0.05;
  box.CShadowStyle::shadowColor = 0x0000FF;
  box.CShadowStyle::hiliteColor = 0xFFFFFF;
  ASSERT_TRUE(box.Draw(&s.g, nullptr, kBox, true));
  const auto& ops = s.spy.ops;
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops.front().color, kOpaqueBlue);
  EXPECT_FALSE(ops.front().stroke);
  for (size_t i = 1; i + 1 < ops.size(); ++i) {
    EXPECT_FALSE(ops[i].stroke) << i;
    EXPECT_TRUE(ops[i].color == 0xFFFF0000u || ops[i].color == 0xFFFFFFFFu) << i;
  }
  EXPECT_TRUE(ops.back().stroke);
  EXPECT_EQ(ops.back().color, kOpaqueGreen);
  EXPECT_EQ(s.spy.depth, 0);
}

TEST(BoxDrawingStyle, IgnoringTheBorderWidthStrokesOneDevicePixel) {
  CInchSurface s;
  CZTBoxStyle box(Framed(BORDER_QUAD, CBackground::STYLE_NONE), nullptr);
  box.SetIgnoreBorderWidth(true);
  ASSERT_TRUE(box.Draw(&s.g, nullptr, kBox, true));
  ASSERT_EQ(s.spy.ops.size(), 1u);
  EXPECT_EQ(s.spy.ops[0].width, 0.0f);
}

TEST(BoxDrawingStyle, DrawModesAndUndecoratedBoxesLeaveOutTheirParts) {
  struct Case {
    ZTBoxDrawMode mode;
    bool decorated, outlineOnly;
    size_t fills, strokes;
  };
  const Case cases[] = {{ezbdmAll, true, false, 1, 1},          {ezbdmNoBorder, true, false, 1, 0},
                        {ezbdmNoBackground, true, false, 0, 1}, {ezbdmAll, false, false, 1, 0},
                        {ezbdmAll, false, true, 0, 1}};
  for (const Case& c : cases) {
    CInchSurface s;
    CZTBoxStyle box(Framed(BORDER_SINGLE), nullptr);
    box.CBoxStyle::shape = SHAPE_CIRCLE;
    box.SetDrawMode(c.mode);
    box.SetDecorated(c.decorated);
    box.SetOutlineOnly(c.outlineOnly);
    ASSERT_TRUE(box.Draw(&s.g, nullptr, kBox, true));
    EXPECT_EQ(s.spy.Strokes(), c.strokes) << c.mode << c.decorated << c.outlineOnly;
    EXPECT_EQ(s.spy.ops.size() - s.spy.Strokes(), c.fills) << c.mode << c.decorated << c.outlineOnly;
    EXPECT_EQ(box.GetBoxShape(), SHAPE_CIRCLE);
  }
}

namespace {

class BoxStyleSourceTest : public elements::ElementTest {
public:
  // Sets a property record on an object through the project's set-property command.
  template <class Record>
  void Set(EXProperty kind, vlx::XObj* target, void (*fill)(Record&)) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, kind));
    auto& record = dynamic_cast<Record&>(*property);
    fill(record);
    property->SetMembers(record.members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target));
  }
};

void DoubleBlueBorder(CBoxStyle& style) {
  style.members = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR;
  style.style = BORDER_SINGLE_SINGLE;
  style.lineColor = kBlue;
}

void RaisedShadow(CShadowStyle& shadow) {
  shadow.members = CShadowStyle::M_STYLE;
  shadow.style = SHADOW_RAISED;
}

}  // namespace

TEST_F(BoxStyleSourceTest, ABoxDrawsWithItsPositionsStyleAndTheChartWithItsSubCharts) {
  XChPosition* box = Add(root, "box");
  Set<CBoxStyle>(XP_BOX, box, DoubleBlueBorder);
  Set<CShadowStyle>(XP_BOX_SHADOW, box, RaisedShadow);
  Set<CBoxStyle>(XP_BOX, subChart.get(), DoubleBlueBorder);
  const LONG steps = UndoSteps();
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  ASSERT_NE(BoxOf(built, box), nullptr);
  const CZTBoxStyle boxStyle(BoxOf(built, box), false);
  EXPECT_EQ(boxStyle.GetBorderStyle(), BORDER_SINGLE_SINGLE);
  EXPECT_EQ(boxStyle.GetBorderColor(), kBlue);
  EXPECT_DOUBLE_EQ(boxStyle.GetBorderWidth(), 4.0 / 72);
  EXPECT_EQ(boxStyle.GetInner(), 1);
  EXPECT_EQ(boxStyle.GetShadowKind(), SHADOW_RAISED);
  EXPECT_EQ(boxStyle.GetChart(), &built);
  const CZTBoxStyle chartStyle(&built);
  EXPECT_EQ(chartStyle.GetBorderStyle(), BORDER_SINGLE_SINGLE);
  // Reading styles for drawing changes nothing in the project.
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(BoxStyleSourceTest, BorderWidthsInLogicalUnitsKeepTheRatioOfTheLines) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);  // 96 logical units an inch
  struct Case {
    EBorderStyle style;
    int logical;
    double outer, inner;  // of GetDevBoxInfo, in points
  };
  // Style 12: a 4-point and a 1-point line, 5 and 1 units rounded, kept 4 : 1; the gap is one unit.
  const Case cases[] = {{BORDER_NONE, 0, 0, 0},
                        {BORDER_SINGLE, 1, 1, 0},
                        {BORDER_SINGLE_SINGLE, 3, 1, 1},
                        {BORDER_QUAD_SINGLE, 6, 1, 4},
                        {BORDER_SINGLE_QUAD, 6, 4, 1}};
  for (const Case& c : cases) {
    const CZTBoxStyle style(Framed(c.style), &built);
    EXPECT_EQ(style.GetLogBorderWidth(), c.logical) << c.style;
    CDRect outer, inner;
    double w1 = -1, w2 = -1;
    style.GetDevBoxInfo(kBox, outer, inner, w1, w2);
    EXPECT_DOUBLE_EQ(w1 * 72, c.outer) << c.style;
    EXPECT_DOUBLE_EQ(w2 * 72, c.inner) << c.style;
    EXPECT_DOUBLE_EQ(outer.left, kBox.left + w1 / 2) << c.style;
    const double gap = c.inner > 0 ? (w1 + w2 + 2 * built.GetSingleLineWidth()) / 2 : 0;
    EXPECT_DOUBLE_EQ(inner.left, outer.left + gap) << c.style;
  }
  EXPECT_EQ(CZTBoxStyle(Framed(BORDER_SINGLE), nullptr).GetLogBorderWidth(), 0);
}

TEST(BoxDrawingStyle, APlainStyleRecordKeepsItsBorderSizeInInches) {
  // A 1-point border is a 1-point stroke, however the record reaches the drawing.
  CBoxStyle plain = Framed(BORDER_SINGLE, CBackground::STYLE_NONE);
  CZTBoxStyle own(plain, nullptr);
  for (CBoxStyle* style : {&plain, static_cast<CBoxStyle*>(&own)}) {
    CInchSurface s;
    ASSERT_TRUE(CZTBoxStyle::DrawShape(&s.g, style, kBox, kBox, true, true, nullptr));
    ASSERT_EQ(s.spy.ops.size(), 1u);
    EXPECT_NEAR(s.spy.ops[0].width, 1, 1e-5);  // points: the stroke is drawn in points
    Gdiplus::GraphicsPath path;
    path.AddRectangle(ToRectF(kBox));
    ASSERT_TRUE(CZTBoxStyle::DrawShapeBorder(&s.g, style, path));
    ASSERT_EQ(s.spy.ops.size(), 2u);
    EXPECT_NEAR(s.spy.ops[1].width, 1.0 / 72, 1e-6);  // inches: the path's own unit
  }
}
