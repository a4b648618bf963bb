// Legends over a real project: entries arranged in one or more columns inside a frame that grows
// to hold them, wrapped entries widened to their column, hits on the frame, keys and texts,
// entries' selection and neighbours, the frame widened by an entry's editor, and the entries drawn
// inside the frame (read back from a recorded metafile).
#include "tests/support/FreeObjectFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"

namespace elements {
namespace {

constexpr double kEps = 1e-9;

class LegendTest : public FreeObjectTest {
protected:
  // A legend drawing at the rectangle with an entry for each text.
  XPtr<XChDrawing> Legend(const CDRect& rect, std::initializer_list<const char16_t*> texts) {
    XPtr<XChDrawing> drawing;
    chart->CreateDrawing(&drawing, subChart.get(), 1);
    EXPECT_TRUE(drawing && drawing->GetLegend());
    if (!drawing || !drawing->GetLegend()) return drawing;
    SetStyle<CDrawingStyle>(drawing.get(), XP_DRAWING, CDrawingStyle::M_DRAWING_TYPE | 0xF0, [&](CDrawingStyle& s) {
      s.drawingType = 2;
      s.rect = CDoubleRect{rect.left, rect.top, rect.right, rect.bottom};
    });
    for (const char16_t* text : texts) Entry(drawing, text);
    return drawing;
  }
  XPtr<XChDrawingLegendItem> Entry(XChDrawing* legend, const char16_t* text) {
    XPtr<XChDrawingLegendItem> item;
    EXPECT_TRUE(legend->GetLegend()->AddItem(&item) && item);
    if (item) project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(item.get())));
    return item;
  }
  void Wrap(XChDrawingLegendItem* item) {
    SetStyle<CTextStyle>(item, XP_TEXT, CTextStyle::M_WORD_WRAP, [](CTextStyle& s) { s.wordWrap = 1; });
  }
  // The chart's legend, or that of the drawing.
  CZTLegend* LegendIn(CZTChart& built, const XChDrawing* drawing = nullptr) {
    built.Init(nullptr, nullptr);
    for (CZTFreeObj* object : built.GetFreeObjList())
      if (auto* legend = dynamic_cast<CZTLegend*>(object); legend && (!drawing || object->GetXDrawing() == drawing))
        return legend;
    return nullptr;
  }
  static std::vector<CZTLegendItem*> Items(CZTLegend* legend) {
    return {legend->GetLegendItemList().begin(), legend->GetLegendItemList().end()};
  }
  // The sizes the layout works with, from the measured entries.
  struct Measures {
    double lineHeight = 1e9, widestText = 0, totalHeight = 0, column = 0;
  };
  static Measures MeasuresOf(CZTLegend* legend) {
    Measures m;
    for (CZTLegendItem* item : Items(legend)) {
      const CDSize text = item->GetTextSize();
      m.lineHeight = std::min(m.lineHeight, text.cy / item->GetLineCount());
      m.widestText = std::max(m.widestText, text.cx);
      m.totalHeight += text.cy;
    }
    m.column = 2 * m.lineHeight + 0.1 + m.widestText;
    return m;
  }
};

// One column: the stored rectangle grows to the entries to the right and downwards, or keeps a
// larger size and centres the block of entries in it.
TEST_F(LegendTest, OneColumnGrowsTheFrameOrIsCentredInIt) {
  struct Case {
    CDRect stored;
    bool grows;
  };
  for (const Case& c : {Case{{1.0, 1.0, 1.1, 1.1}, true}, Case{{1.0, 1.0, 2.8, 3.0}, false}}) {
    XPtr<XChDrawing> drawing = Legend(c.stored, {u"Vacant", u"Interim head", u"External"});
    CZTChart built(subChart.get());
    CZTLegend* legend = LegendIn(built, drawing);
    ASSERT_NE(legend, nullptr);
    const std::vector<CZTLegendItem*> items = Items(legend);
    ASSERT_EQ(items.size(), 3u);
    const Measures m = MeasuresOf(legend);
    // Each line is at least 0.1 inch high; the entries have no shadows.
    for (CZTLegendItem* item : items) {
      EXPECT_GE(item->GetTextSize().cy, 0.1);
      EXPECT_EQ(item->GetShadowMargins(), CDRect());
    }
    const double width = m.column + 0.04 - 0.05, height = m.totalHeight + 2 * 0.05 + 0.04;
    const CDRect inner = legend->GetInnerRect();
    EXPECT_NEAR(inner.left, c.stored.left, kEps);
    EXPECT_NEAR(inner.top, c.stored.top, kEps);
    EXPECT_NEAR(inner.Width(), c.grows ? width : c.stored.Width(), kEps);
    EXPECT_NEAR(inner.Height(), c.grows ? height : c.stored.Height(), kEps);
    EXPECT_EQ(StoredRect(drawing), c.stored);  // the layout writes nothing back
    // The block is centred: as far from the left edge as the right, keys two lines wide.
    const double x1 = inner.left + 0.5 * (inner.Width() - width) + 0.02;
    double y = inner.top + 0.5 * (inner.Height() - height) + 0.02;
    for (CZTLegendItem* item : items) {
      EXPECT_NEAR(item->GetExtRect().left, x1, kEps);
      EXPECT_NEAR(item->GetExtRect().Width(), 2 * m.lineHeight, kEps);
      EXPECT_NEAR(item->GetExtRect().Height(), m.lineHeight, kEps);
      EXPECT_NEAR(item->GetInnerRect().left, x1 + 2 * m.lineHeight + 0.05, kEps);
      EXPECT_NEAR(item->GetInnerRect().Width(), m.widestText, kEps);
      EXPECT_NEAR(item->GetInnerRect().top, y, kEps);
      const CDRect whole = item->GetDrawRect();
      EXPECT_NEAR(whole.left, x1, kEps);
      EXPECT_NEAR(whole.right, x1 + width - 0.04, kEps);
      EXPECT_NEAR(whole.Height(), item->GetTextSize().cy, kEps);
      y += item->GetTextSize().cy + 0.05;
    }
  }
}

// The width decides the columns: entries go down the first column, then the next; with more
// columns than entries the entries fill the first ones and the whole block is centred.
TEST_F(LegendTest, TheWidthDecidesTheColumns) {
  XPtr<XChDrawing> probe = Legend({0, 0, 0.1, 0.1}, {u"Alpha", u"Beta", u"Gamma", u"Delta"});
  CZTChart measured(subChart.get());
  const Measures m = MeasuresOf(LegendIn(measured));
  struct Case {
    double shares;  // (W - 0.04) / the column width
    int columns;
  };
  for (const Case& c : {Case{0.5, 1}, Case{2.5, 2}, Case{4.0, 4}, Case{6.2, 6}}) {
    const double w = c.shares * m.column + 0.04;
    SetStyle<CDrawingStyle>(probe.get(), XP_DRAWING, 0xF0, [&](CDrawingStyle& s) { s.rect = CDoubleRect{0.5, 0.5, 0.5 + w, 0.6}; });
    CZTChart built(subChart.get());
    CZTLegend* legend = LegendIn(built);
    const std::vector<CZTLegendItem*> items = Items(legend);
    const int rows = (4 + c.columns - 1) / c.columns;
    const double width = c.columns * m.column + 0.04 - 0.05;
    const CDRect inner = legend->GetInnerRect();
    EXPECT_NEAR(inner.Width(), std::max(w, width), kEps) << c.shares;
    const double x1 = inner.left + 0.5 * (inner.Width() - width) + 0.02;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(items[size_t(i)]->GetExtRect().left, x1 + (i / rows) * m.column, kEps) << c.shares << " " << i;
      if (i % rows) EXPECT_GT(items[size_t(i)]->GetDrawRect().top, items[size_t(i - 1)]->GetDrawRect().bottom);
    }
  }
}

// A wrapped entry in a wide legend: the first pass gives the texts their column's spare room and
// the second measures them again in it, so that they take fewer lines; the width persists.
TEST_F(LegendTest, WrappedEntriesAreWidenedToTheirColumn) {
  XPtr<XChDrawing> drawing = Legend({0.5, 0.5, 6.0, 0.6}, {u"Short"});
  Wrap(Entry(drawing, u"A long explanation of the dotted reporting lines"));
  CZTChart built(subChart.get());
  CZTLegend* legend = LegendIn(built);
  ASSERT_NE(legend, nullptr);
  EXPECT_TRUE(legend->IsMultiLine());
  CZTLegendItem* wrapped = Items(legend)[1];
  CTextStyle style;
  wrapped->GetXDrawing()->GetStoredTextStyle(style);
  int lines = 0;
  CZTChart::GetTextSize(CString(u"A long explanation of the dotted reporting lines"), style, -1.0, &lines);
  ASSERT_GT(lines, 2);
  EXPECT_LT(wrapped->GetLineCount(), lines);
  const double width = legend->GetTextWidth();
  legend->Layout();
  EXPECT_GE(legend->GetTextWidth(), width);  // layouts never narrow it
  EXPECT_TRUE(legend->IsMultiLine());
}

TEST_F(LegendTest, HitsTellTheFrameFromKeysAndTexts) {
  Legend({0.5, 0.5, 3.0, 2.0}, {u"Vacant", u"Interim"});
  CZTChart built(subChart.get());
  CZTLegend* legend = LegendIn(built);
  ASSERT_NE(legend, nullptr);
  const std::vector<CZTLegendItem*> items = Items(legend);
  const CDRect frame = legend->GetExtRect();
  const auto middle = [](const CDRect& r) { return CDPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
  struct Case {
    CDPoint at;
    int type;
    CZTLegendItem* item;
    bool onText;
  };
  const Case cases[] = {
      {{frame.left + 1.4 / 96, frame.top + 0.5}, 14, nullptr, false},  // within 1.5 pixels of the outline
      {{frame.left + 1.6 / 96, frame.top + 0.5}, 0, nullptr, false},
      {middle(items[0]->GetExtRect()), 15, items[0], false},
      {middle(items[1]->GetInnerRect()), 15, items[1], true},
  };
  CInchView view(&built);
  CViewInfo vi(&view);
  for (const Case& c : cases)
    for (CZTFreeObjBox* asked : {static_cast<CZTFreeObjBox*>(legend), static_cast<CZTFreeObjBox*>(items[1])}) {
      std::unique_ptr<CElHitTestInfo> hit(asked->CreateElHitTestInfo(c.at, ehtNone, &vi));
      auto* info = dynamic_cast<CLegendHitTestInfo*>(hit.get());
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->GetHitTestType(), c.type) << c.at.x << " " << c.at.y;
      EXPECT_EQ(info->GetLegendItem(), c.item);
      EXPECT_EQ(info->IsOnText(), c.onText);
    }
  // A type already decided is kept; an entry without a legend hits nothing.
  std::unique_ptr<CElHitTestInfo> given(legend->CreateElHitTestInfo(middle(frame), ehtText, &vi));
  EXPECT_EQ(given->GetHitTestType(), ehtText);
  CZTLegendItem alone(nullptr, items[0]->GetXDrawing(), &built);
  EXPECT_EQ(alone.CreateElHitTestInfo(middle(frame), ehtNone, &vi), nullptr);
}

TEST_F(LegendTest, EntriesAreSelectedWholeAndCycleThroughTheirLegend) {
  Legend({0.5, 0.5, 3.0, 2.0}, {u"One", u"Two", u"Three"});
  CZTChart built(subChart.get());
  CZTLegend* legend = LegendIn(built);
  ASSERT_NE(legend, nullptr);
  const std::vector<CZTLegendItem*> items = Items(legend);
  CSelectionInfo info;
  info.SetKind(CSelectionInfo::kLine);
  ASSERT_TRUE(items[1]->GetSelInfo(info));
  EXPECT_EQ(info.GetRect(), items[1]->GetDrawRect());
  EXPECT_EQ(info.GetKind(), 0);
  EXPECT_EQ(items[0]->GetPrevObject(), items[2]);
  EXPECT_EQ(items[0]->GetNextObject(), items[1]);
  EXPECT_EQ(items[2]->GetNextObject(), items[0]);
  CZTLegendItem alone(nullptr, items[0]->GetXDrawing(), &built);
  EXPECT_EQ(alone.GetNextObject(), &alone);
  EXPECT_EQ(alone.GetPrevObject(), &alone);
  // Entries move with their legend; their own moves do nothing.
  const CDRect key = items[0]->GetExtRect();
  items[0]->Offset(CDPoint(1, 1));
  EXPECT_EQ(items[0]->GetExtRect(), key);
  legend->Offset(CDPoint(0.25, 0.5));
  EXPECT_NEAR(items[0]->GetExtRect().left, key.left + 0.25, kEps);
  EXPECT_NEAR(items[0]->GetExtRect().top, key.top + 0.5, kEps);
}

TEST_F(LegendTest, AnEntrysEditorWidensTheFrameButNeverNarrowsIt) {
  Legend({0.5, 0.5, 2.0, 1.0}, {u"One"});
  CZTChart built(subChart.get());
  CZTLegend* legend = LegendIn(built);
  ASSERT_NE(legend, nullptr);
  CZTLegendItem* item = Items(legend)[0];
  CInchView view(&built);
  const CDRect inner = legend->GetInnerRect(), frame = legend->GetExtRect();
  CDRect edited = item->GetInnerRect();
  edited.right = inner.right + 0.75;
  item->SetEditRect(nullptr, edited, false);  // without a view: nothing
  EXPECT_EQ(legend->GetInnerRect(), inner);
  item->SetEditRect(&view, edited, false);
  EXPECT_NEAR(legend->GetInnerRect().right, inner.right + 0.75, kEps);
  EXPECT_NEAR(legend->GetExtRect().right, frame.right + 0.75, kEps);
  EXPECT_EQ(legend->GetExtRect().left, frame.left);
  edited.right = inner.right;
  item->SetEditRect(&view, edited, false);
  EXPECT_NEAR(legend->GetInnerRect().right, inner.right + 0.75, kEps);
  EXPECT_EQ(view.GetActiveViewUpdator(), nullptr);
}

// A legend of three entries with their looks: three keys in their colours, each text beside its
// key, all inside the frame. Hidden, the legend draws nothing but still answers hits.
TEST_F(LegendTest, EntriesAreDrawnInsideTheFrameUnlessTheLegendIsHidden) {
  XPtr<XChDrawing> drawing = Legend({0.5, 0.5, 0.6, 0.6}, {});
  const std::pair<const char16_t*, COLORREF> looks[] = {
      {u"Vacant", RGB(255, 0, 0)}, {u"Interim", RGB(0, 255, 0)}, {u"External", RGB(0, 0, 255)}};
  for (const auto& look : looks)
    SetStyle<CBoxStyle>(Entry(drawing, look.first).get(), XP_BOX, CBoxStyle::M_BACKGROUND, [&](CBoxStyle& s) {
      s.background.style = CBackground::STYLE_SIMPLE;
      s.background.color = look.second;
    });
  CZTChart built(subChart.get());
  CZTLegend* legend = LegendIn(built);
  ASSERT_NE(legend, nullptr);
  const std::vector<CZTLegendItem*> items = Items(legend);
  ASSERT_EQ(items.size(), 3u);
  CViewInfo vi;
  const CRecordedDrawing recorded([&](Gdiplus::Graphics& g) { built.DrawFreeObjects(&g, &vi); });
  EXPECT_FALSE(vi.IsDrawFailed());
  const CDRect frame = legend->GetExtRect();
  ASSERT_EQ(recorded.texts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const CRecordedDrawing::Text& t = recorded.texts[i];
    EXPECT_EQ(t.text, looks[i].first);
    const CDRect text = items[i]->GetInnerRect();
    EXPECT_GE(t.bounds.left, std::floor(frame.left * 96));
    EXPECT_LE(t.bounds.right, std::ceil(frame.right * 96) + 1);
    EXPECT_GE(t.bounds.top, std::floor(frame.top * 96));
    EXPECT_LE(t.bounds.bottom, std::ceil(frame.bottom * 96) + 1);
    EXPECT_GE(t.bounds.left, std::floor(text.left * 96) - 1);  // beside its key
    EXPECT_GT(t.bounds.left, std::ceil(items[i]->GetExtRect().right * 96) - 1);
  }
  CSpyDevice device;
  {
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    built.DrawFreeObjects(&g, &vi);
  }
  std::vector<Gdiplus::ARGB> fills;
  for (const CSpyDevice::Op& op : device.ops)
    if (!op.stroke && op.color != 0xFFFFFFFF && op.color != 0xFF000000) fills.push_back(op.color);
  EXPECT_EQ(fills, (std::vector<Gdiplus::ARGB>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));

  SetStyle<CDrawingStyle>(drawing.get(), XP_DRAWING, CDrawingStyle::M_HIDDEN, [](CDrawingStyle& s) { s.hidden = 1; });
  CZTChart hidden(subChart.get());
  CZTLegend* shut = LegendIn(hidden);
  ASSERT_NE(shut, nullptr);
  CSpyDevice nothing;
  {
    Gdiplus::Graphics g(&nothing);
    hidden.DrawFreeObjects(&g, &vi);
  }
  EXPECT_TRUE(nothing.ops.empty());
  const CDRect key = Items(shut)[0]->GetExtRect();
  CInchView view(&hidden);
  CViewInfo inView(&view);
  std::unique_ptr<CElHitTestInfo> hit(shut->CreateElHitTestInfo(CDPoint(key.left + 0.01, key.top + 0.01), ehtNone, &inView));
  EXPECT_EQ(hit->GetHitTestType(), 15);
}

}  // namespace
}  // namespace elements
