// Drill marks of a box that opens a sub-chart: where the buttons and their labels lie for each
// chart direction and arrow style, what each arrow style draws and when, and the room the marks
// take in the chart.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/ChartLayoutFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "tests/support/PngDrawing.h"
#include "tests/support/RecordedDrawing.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"

using namespace elements;

namespace {

constexpr COLORREF kArrowFill = 0x00336699, kArrowBorder = 0x00102030;

// A colour as drawn: opaque, in ARGB.
Gdiplus::ARGB Drawn(COLORREF c) { return 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

void ExpectRect(const CDRect& got, const CDRect& want, const std::string& what) {
  EXPECT_NEAR(got.left, want.left, 1e-9) << what;
  EXPECT_NEAR(got.top, want.top, 1e-9) << what;
  EXPECT_NEAR(got.right, want.right, 1e-9) << what;
  EXPECT_NEAR(got.bottom, want.bottom, 1e-9) << what;
}

class DrillMarkTest : public ChartLayoutFixture {
protected:
  // person heads leaf, which opens the sub-chart "Plans".
  DrillMarkTest() {
    leaf = Add(person, "leaf");
    Fill({person, leaf});
    chart->SetMultiSubCharts(true);
    XPtr<XChSubChart> below;
    EXPECT_TRUE(leaf->CreateSubChart(&below, true) && below);
    project->ExecuteCommand(XCommand(u"Plans", static_cast<vlx::XObj*>(below.get())));
  }
  void Arrows(int direction, int arrowStyle, CChartStyle::DrillLabelType label = CChartStyle::DRILL_NONE,
              bool right = false, bool boxColours = false) {
    SetStyle<CChartStyle>(chart.get(), XP_CHART,
                          CChartStyle::M_MAP_ORIENTATION | CChartStyle::M_ARROW_STYLE | CChartStyle::M_DRILL_LABEL |
                              CChartStyle::M_LABEL_RIGHT | CChartStyle::M_USE_BOX_COLORS,
                          [&](CChartStyle& style) {
                            style.mapOrientation = direction;
                            style.arrowStyle = arrowStyle;
                            style.drillLabel = label;
                            style.labelRight = right;
                            style.useBoxColors = boxColours;
                            style.arrowFillColor = kArrowFill;
                            style.arrowBorderColor = kArrowBorder;
                          });
  }
  CChartStyle Style() {
    CChartStyle style;
    chart->GetChartStyle(style);
    return style;
  }
  // The drilled box alone, at (1, 2) to (3, 3).
  CZTBox* Placed(const CZTChartAttr* attributes = nullptr) {
    built = std::make_unique<CZTChart>(subChart, attributes);
    built->Init(nullptr, nullptr);
    CZTBox* box = BoxOf(*built, leaf);
    box->Layout(nullptr);
    box->SetPosition(1.0, 2.0);
    box->SetAdjustedSize(2.0, 1.0);
    return box;
  }
  CZTBox* LaidOut() {
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    LayOutChart(*built);
    return BoxOf(*built, leaf);
  }

  XChPosition* leaf = nullptr;
};

TEST_F(DrillMarkTest, TheButtonsLieOnTheSideTheChartRunsToAndBackAgainstIt) {
  struct Case {
    int direction, arrowStyle;
    bool up;
    CDRect button;
  };
  // The default button is 0.25 along the box edge and 0.22 deep; style 2 is 0.4 by 0.11.
  const Case cases[] = {{0, 0, false, {1.875, 3, 2.125, 3.22}}, {0, 0, true, {1.875, 1.78, 2.125, 2}},
                        {1, 0, false, {3, 2.375, 3.22, 2.625}}, {1, 0, true, {0.78, 2.375, 1, 2.625}},
                        {2, 1, false, {0.75, 2.375, 1, 2.625}}, {3, 2, false, {1.8, 1.89, 2.2, 2}},
                        {3, 2, true, {1.8, 3, 2.2, 3.11}}};
  for (const Case& k : cases) {
    Arrows(k.direction, k.arrowStyle);
    CZTBox* box = Placed();
    ASSERT_TRUE(box->IsDownDrill());
    ExpectRect(box->GetDrillRect(k.up, nullptr), k.button,
               "direction " + std::to_string(k.direction) + " style " + std::to_string(k.arrowStyle) +
                   (k.up ? " up" : " down"));
  }
  // Symbol styles put the mark into the box, wherever the chart runs.
  for (int arrowStyle : {3, 4}) {
    Arrows(1, arrowStyle);
    CZTBox* box = Placed();
    ExpectRect(box->GetDrillRect(false, nullptr), box->GetSymbolRect(nullptr, estDrillArrow),
               "style " + std::to_string(arrowStyle));
  }
  // A chart that leaves no room for drill marks has a button of no size at the box edge.
  CZTChartAttr attributes;
  attributes.excludeDrillSpaces = true;
  Arrows(0, 0);
  ExpectRect(Placed(&attributes)->GetDrillRect(false, nullptr), {2, 3, 2, 3}, "no drill spaces");
}

TEST_F(DrillMarkTest, LabelsFlankTheButtonOnOneSideOrBoth) {
  struct Case {
    CChartStyle::DrillLabelType label;
    bool right;
    CDRect first, second;
  };
  // Down the chart, below the box, beside the button (1.875 to 2.125), 0.3 deep.
  const double off = 1.0 / 18;
  const Case cases[] = {{CChartStyle::DRILL_NAME, false, {1, 3 + off, 1.875, 3.3}, {}},
                        {CChartStyle::DRILL_NUMBER, true, {2.125, 3 + off, 3, 3.3}, {}},
                        {CChartStyle::DRILL_NAME_NUMBER, false, {1, 3 + off, 1.875, 3.3}, {2.125, 3 + off, 3, 3.3}}};
  for (const Case& k : cases) {
    Arrows(0, 0, k.label, k.right);
    CZTBox* box = Placed();
    box->SetDrillLabelHeight(0.3);
    const CChartStyle style = Style();
    ExpectRect(box->GetDrillLabelRect(false, nullptr, style, false), k.first, "first " + std::to_string(k.label));
    ExpectRect(box->GetDrillLabelRect(false, nullptr, style, true), k.second, "second " + std::to_string(k.label));
  }
  // Across a left-to-right chart the labels stand above and below the button.
  Arrows(1, 0, CChartStyle::DRILL_NAME_NUMBER);
  CZTBox* box = Placed();
  box->SetDrillLabelHeight(0.3);
  ExpectRect(box->GetDrillLabelRect(false, nullptr, Style(), false), {3 + off, 2, 3.3, 2.375}, "above");
  ExpectRect(box->GetDrillLabelRect(false, nullptr, Style(), true), {3 + off, 2.625, 3.3, 3}, "below");
}

TEST_F(DrillMarkTest, TheLabelNamesTheSubChartAndIsDrawnInItsPlace) {
  Arrows(0, 0, CChartStyle::DRILL_NAME);
  CZTBox* box = LaidOut();
  ASSERT_NE(box, nullptr);
  CString first, second;
  box->GetDrillLabel(false, Style(), first, second);
  EXPECT_EQ(std::u16string(first.GetString()), u"Plans");
  EXPECT_TRUE(second.IsEmpty());
  // Sizing gave the label its depth, and the chart's boxes take in button and label.
  EXPECT_GT(box->GetDrillLabelHeight(), 0.22);
  const CDRect label = box->GetDrillLabelRect(false, nullptr, Style(), false);
  const CDRect all = built->GetBoxSizes(false, true, nullptr);
  EXPECT_GE(all.bottom, label.bottom - 1e-9);
  EXPECT_GE(all.bottom, box->GetDrillRect(false, nullptr).bottom - 1e-9);
  EXPECT_GT(all.bottom, box->GetRect(false).bottom + 0.22 - 1e-9);

  const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) {
    CViewInfo vi;
    vi.SetRenderChildren(false);
    box->Render(&g, &vi);
  });
  bool found = false;
  for (const auto& t : drawing.texts) {
    if (t.text != u"Plans") continue;
    const double x = (t.bounds.left + t.bounds.right) / 2.0 / 96, y = (t.bounds.top + t.bounds.bottom) / 2.0 / 96;
    found = x >= label.left && x <= label.right && y >= label.top && y <= label.bottom;
  }
  EXPECT_TRUE(found);
}

// What each arrow style draws, in the drill rectangle, with the chart's two arrow colours.
TEST_F(DrillMarkTest, EachArrowStyleDrawsItsMarkInTheArrowColours) {
  struct Case {
    int arrowStyle;
    size_t fills, strokes;
  };
  // 0: framed button and block arrow; 1: framed button and a line with its arrowhead; 2: button
  // with a triangle; 3 and 4: a framed square with a triangle.
  const Case cases[] = {{0, 3, 1}, {1, 3, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 1}};
  for (const Case& k : cases) {
    Arrows(0, k.arrowStyle);
    CZTBox* box = Placed();
    CDRect area = box->GetDrillRect(false, nullptr);
    area.InflateRect(0.05, 0.05);
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderChildren(false);
    box->Render(&s.g, &vi);
    size_t fills = 0, strokes = 0;
    for (size_t i = 0; i < s.spy.ops.size(); ++i) {
      const Gdiplus::ARGB colour = s.spy.ops[i].color;
      if (colour != Drawn(kArrowFill) && colour != Drawn(kArrowBorder)) continue;
      const Gdiplus::RectF r = s.spy.Bounds(i);
      EXPECT_TRUE(r.X >= area.left * 96 && r.GetRight() <= area.right * 96 && r.Y >= area.top * 96 &&
                  r.GetBottom() <= area.bottom * 96)
          << k.arrowStyle;
      (s.spy.ops[i].stroke ? strokes : fills) += 1;
    }
    EXPECT_EQ(fills, k.fills) << k.arrowStyle;
    EXPECT_EQ(strokes, k.strokes) << k.arrowStyle;
    EXPECT_EQ(s.spy.depth, 0) << k.arrowStyle;
  }
}

// With the box's colours a mark takes the box's border and plain fill, or makes a fill that
// stands out from the border.
TEST_F(DrillMarkTest, WithTheBoxColoursTheMarkTakesTheBoxBorderAndFill) {
  struct Case {
    int arrowStyle;
    CBackground::EStyle background;
    COLORREF border;
    std::set<Gdiplus::ARGB> colours;
  };
  const Case cases[] = {{0, CBackground::STYLE_SIMPLE, 0x000011, {Drawn(0x000011), Drawn(0x00AA00)}},
                        {0, CBackground::STYLE_NONE, 0x000011, {Drawn(0x000011), Drawn(0xFFFFEE)}},
                        // The symbol styles draw only in the line colour: black where the border is white.
                        {3, CBackground::STYLE_NONE, 0xFFFFFF, {Drawn(0x000000)}}};
  for (const Case& k : cases) {
    SetStyle<CBoxStyle>(leaf, XP_BOX, CBoxStyle::M_BACKGROUND | CBoxStyle::M_LINE_COLOR, [&](CBoxStyle& style) {
      style.background.SetStyle(k.background);
      style.background.color = 0x00AA00;
      style.lineColor = k.border;
    });
    Arrows(0, k.arrowStyle, CChartStyle::DRILL_NONE, false, true);
    CZTBox* box = Placed();
    const CDRect mark = box->GetDrillRect(false, nullptr);
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderChildren(false);
    box->Render(&s.g, &vi);
    std::set<Gdiplus::ARGB> used;
    for (size_t i = 0; i < s.spy.ops.size(); ++i) {
      const Gdiplus::RectF r = s.spy.Bounds(i);
      const CDRect op(r.X / 96, r.Y / 96, r.GetRight() / 96, r.GetBottom() / 96);
      // The ops that lie within the mark and not around the whole box.
      if (op.left >= mark.left - 0.02 && op.right <= mark.right + 0.02 && op.top >= mark.top - 0.02 &&
          op.bottom <= mark.bottom + 0.02 && (k.arrowStyle == 3 || op.top >= box->GetRect(false).bottom - 0.02))
        used.insert(s.spy.ops[i].color);
    }
    EXPECT_EQ(used, k.colours) << k.arrowStyle << " " << k.background;
  }
}

TEST_F(DrillMarkTest, SymbolStylesPointDownForDrillingDownWhateverTheDirection) {
  for (int direction : {0, 1, 3}) {
    Arrows(direction, 3);
    CZTBox* box = Placed();
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderChildren(false);
    box->Render(&s.g, &vi);
    const Gdiplus::ARGB ink = Drawn(kArrowBorder);
    const CSpyDevice::Op* triangle = nullptr;
    for (const auto& op : s.spy.ops)
      if (!op.stroke && op.color == ink && op.points.size() >= 3) triangle = &op;
    ASSERT_NE(triangle, nullptr) << direction;
    // The lowest corner is the tip, alone in the middle.
    float lowest = -1e9f, lowestX = 0, sumX = 0;
    for (const auto& p : triangle->points) {
      sumX += p.X;
      if (p.Y > lowest) lowest = p.Y, lowestX = p.X;
    }
    EXPECT_NEAR(lowestX, sumX / triangle->points.size(), 0.5) << direction;
  }
}

TEST_F(DrillMarkTest, PaperAndMetafilesCarryTheMarksOnlyWhenTheChartIncludesThem) {
  Arrows(0, 0);
  struct Case {
    bool printing, metafile, preview, include, symbols;
    bool withoutSymbols;  // the drawing leaves the symbols out, whatever the chart shows
    bool drawn;
  };
  const Case cases[] = {
      {false, false, false, false, true, false, true},
      {false, false, false, false, false, false, false},
      {true, false, false, false, true, false, false},
      {false, true, false, false, true, false, false},
      {true, false, false, true, false, false, true},
      {false, true, false, true, false, false, true},
      {false, false, true, false, false, false, false},
      {false, false, true, true, false, false, true},
      {false, false, false, false, true, true, false},
      {false, false, true, true, true, true, true},
  };
  for (const Case& k : cases) {
    CZTChartAttr attributes;
    attributes.includeDrillButtons = k.include;
    CZTBox* box = Placed(&attributes);
    built->EnableShowSymbols(k.symbols);
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderChildren(false);
    vi.SetPrinting(k.printing);
    vi.SetDCMetafile(k.metafile, false);
    vi.SetPreviewMode(k.preview);
    vi.SetWithoutSymbols(k.withoutSymbols);
    box->Render(&s.g, &vi);
    size_t marks = 0;
    for (const auto& op : s.spy.ops) marks += op.color == Drawn(kArrowFill);
    EXPECT_EQ(marks > 0, k.drawn) << k.printing << k.metafile << k.preview << k.include << k.symbols << k.withoutSymbols;
  }
}

// In a picture, the default button below the box: its frame in the border colour, inside it
// the fill colour, and the block arrow from the box edge.
TEST_F(DrillMarkTest, ThePictureShowsTheFramedButtonBelowTheBox) {
  Arrows(0, 0);
  CZTBox* box = Placed();
  const QImage png = PngOf(400, 400, [&](Gdiplus::Graphics& g) {
    CViewInfo vi;
    vi.SetRenderChildren(false);
    box->Render(&g, &vi);
  });
  ASSERT_FALSE(png.isNull());
  auto colourAt = [&](double x, double y) { return png.pixel(int(x * 96), int(y * 96)) & 0xFFFFFF; };
  EXPECT_EQ(colourAt(1.885, 3.15), Drawn(kArrowBorder) & 0xFFFFFF);
  EXPECT_EQ(colourAt(1.92, 3.185), Drawn(kArrowFill) & 0xFFFFFF);
  EXPECT_EQ(colourAt(2.0, 3.06), Drawn(kArrowFill) & 0xFFFFFF);  // the arrow's body
  EXPECT_EQ(colourAt(2.3, 3.15), 0xFFFFFFu);                     // beside the button
}

}  // namespace
