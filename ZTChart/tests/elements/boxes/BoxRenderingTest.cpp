// Drawing laid-out boxes: what each render layer draws, the names inside their boxes, collapsed
// branches and the collapse mark, read back from recorded metafiles and from a spy device.
#include <gtest/gtest.h>

#include "tests/support/ChartLayoutFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/content/CComparer.h"

using namespace elements;

namespace {

constexpr uint32_t kFillPath = 62, kStrokePath = 64, kLineTo = 54, kPolyline = 4;

// Stroked paths, and straight lines drawn as lines.
size_t Strokes(const CRecordedDrawing& drawing) {
  return drawing.Count(kStrokePath) + drawing.Count(kLineTo) + drawing.Count(kPolyline);
}
// The makers centre the chart on the top box; the drawing moves it into the metafile's frame.
constexpr float kShift = 3;

std::u16string WithoutSpaces(std::u16string text) {
  std::erase(text, u' ');
  return text;
}

class BoxRenderingTest : public ChartLayoutFixture {
protected:
  // person heads a, b and c; b heads d.
  BoxRenderingTest() {
    a = Add(person, "a");
    b = Add(person, "b");
    c = Add(person, "c");
    d = Add(b, "d");
    boxes = {person, a, b, c, d};
    Fill(boxes);
    const char16_t* const kNames[] = {u"Maria Keller", u"Arno Quist", u"Bea Yates", u"Cyril Voss", u"Dana Zorn"};
    for (size_t i = 0; i < boxes.size(); ++i) SetValue(boxes[i], name, kNames[i]);
  }
  void LayOut() {
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    LayOutChart(*built);
  }
  // The passes of a frame: every shadow, then connectors and boxes together.
  CRecordedDrawing Draw(std::initializer_list<int> layers) {
    return CRecordedDrawing([&](Gdiplus::Graphics& g) {
      CViewInfo vi;
      g.TranslateTransform(kShift, 0);
      for (int layer : layers) {
        vi.SetRenderLayer(layer);
        built->GetRootGroupBox()->Render(&g, &vi);
      }
      EXPECT_FALSE(vi.IsDrawFailed());
    });
  }
  // The texts whose middle lies in the box, joined.
  static std::u16string TextsIn(const CRecordedDrawing& drawing, const CDRect& inches) {
    std::u16string in;
    for (const auto& t : drawing.texts) {
      const double x = (t.bounds.left + t.bounds.right) / 2.0 / 96 - kShift, y = (t.bounds.top + t.bounds.bottom) / 2.0 / 96;
      if (x >= inches.left && x <= inches.right && y >= inches.top && y <= inches.bottom) in += t.text;
    }
    return WithoutSpaces(in);
  }
  std::u16string NameOf(XChPosition* position) {
    XPtr<XChField> field;
    CString text;
    if (!position->GetField(name, &field) || !CComparer::GetFieldText(text, field.get())) return {};
    return WithoutSpaces(text.GetString());
  }

  XChPosition *a, *b, *c, *d;
  std::vector<XChPosition*> boxes;
};

TEST_F(BoxRenderingTest, EveryNameIsDrawnInsideItsBox) {
  LayOut();
  const CRecordedDrawing drawing = Draw({ezrlShadows, ezrlConnectorsAndBoxes});
  for (XChPosition* position : boxes) {
    CZTBox* box = BoxOf(*built, position);
    ASSERT_NE(box, nullptr);
    const std::u16string name = NameOf(position);
    ASSERT_FALSE(name.empty());
    EXPECT_NE(TextsIn(drawing, box->GetRect(false)).find(name), std::u16string::npos) << names[position->GetId()];
  }
}

TEST_F(BoxRenderingTest, EachLayerDrawsItsOwnPart) {
  LayOut();
  struct Case {
    int layer;
    bool texts, strokes;
  };
  // Layer 1 holds the connectors alone; layer 2 the free-form boxes, of which there are none.
  const Case cases[] = {{ezrlShadows, false, false},
                        {ezrlConnectors, false, true},
                        {ezrlFreeFormBoxes, false, false},
                        {ezrlBoxes, true, true},
                        {ezrlConnectorsAndBoxes, true, true}};
  for (const Case& k : cases) {
    const CRecordedDrawing drawing = Draw({k.layer});
    EXPECT_EQ(!drawing.texts.empty(), k.texts) << k.layer;
    EXPECT_EQ(Strokes(drawing) > 0, k.strokes) << k.layer;
    if (k.layer == ezrlConnectors || k.layer == ezrlFreeFormBoxes) EXPECT_EQ(drawing.Count(kFillPath), 0u) << k.layer;
  }
  // Connectors and boxes together draw what the two layers draw apart.
  const size_t apart = Strokes(Draw({ezrlConnectors})) + Strokes(Draw({ezrlBoxes}));
  EXPECT_EQ(Strokes(Draw({ezrlConnectorsAndBoxes})), apart);
}

TEST_F(BoxRenderingTest, ACollapsedBoxDrawsNoneOfItsBranch) {
  Collapse(b);
  LayOut();
  const std::u16string all = WithoutSpaces(Draw({ezrlShadows, ezrlConnectorsAndBoxes}).AllText());
  EXPECT_NE(all.find(NameOf(b)), std::u16string::npos);
  EXPECT_EQ(all.find(NameOf(d)), std::u16string::npos);
}

// The mark is a framed square with a bar, and a second, upright bar while the branch is collapsed.
TEST_F(BoxRenderingTest, TheCollapseMarkShowsPlusWhileCollapsedAndMinusOtherwise) {
  for (bool collapsed : {false, true}) {
    if (collapsed) Collapse(b);
    LayOut();
    CZTBox* box = BoxOf(*built, b);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsSymbolRectVisible(nullptr, estExpandCollapse));
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderChildren(false);
    box->Render(&s.g, &vi);
    const CDPoint corner = box->GetSymbolPoint(false, estExpandCollapse);
    const CSize size = CZTBox::GetSymbolSize(&vi, estExpandCollapse);
    const Gdiplus::RectF mark(float(corner.x * 96 - size.cx - 1), float(corner.y * 96 - size.cy - 1), float(size.cx + 2),
                              float(size.cy + 2));
    size_t strokes = 0, fills = 0;
    for (size_t i = 0; i < s.spy.ops.size(); ++i) {
      const Gdiplus::RectF r = s.spy.Bounds(i);
      if (!mark.Contains(Gdiplus::PointF(r.X, r.Y)) || !mark.Contains(Gdiplus::PointF(r.GetRight(), r.GetBottom()))) continue;
      (s.spy.ops[i].stroke ? strokes : fills) += 1;
    }
    EXPECT_EQ(fills, 1u) << collapsed;
    EXPECT_EQ(strokes, collapsed ? 3u : 2u) << collapsed;
    EXPECT_EQ(s.spy.depth, 0);
  }
}

// Marks are for the screen: printed and exported charts show none.
TEST_F(BoxRenderingTest, NoCollapseMarkOnPaperOrInMetafiles) {
  LayOut();
  CZTBox* box = BoxOf(*built, b);
  ASSERT_NE(box, nullptr);
  auto opsOf = [&](bool printing, bool metafile) {
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderChildren(false);
    vi.SetPrinting(printing);
    vi.SetDCMetafile(metafile, false);
    box->Render(&s.g, &vi);
    return s.spy.ops.size();
  };
  const size_t screen = opsOf(false, false);
  EXPECT_EQ(opsOf(true, false) + 3, screen);
  EXPECT_EQ(opsOf(false, true) + 3, screen);
}

TEST_F(BoxRenderingTest, ADropTargetShowsFiveMarksOfFixedPixelSize) {
  LayOut();
  CZTBox* box = BoxOf(*built, a);
  ASSERT_NE(box, nullptr);
  box->HighLightEdge(true);
  for (double zoom : {1.0, 2.0}) {
    CInchSurface s;
    CViewInfo vi(zoom, nullptr);
    vi.SetRenderLayer(ezrlShadows);  // the marks come in every layer
    box->Render(&s.g, &vi);
    size_t marks = 0;
    for (const auto& op : s.spy.ops) {
      if (!op.stroke || op.color != 0xFFFF0000) continue;
      ++marks;
      EXPECT_NEAR(op.width * 96 * zoom, 1.7, 1e-4);
    }
    EXPECT_EQ(marks, 5u) << zoom;
  }
}

}  // namespace
