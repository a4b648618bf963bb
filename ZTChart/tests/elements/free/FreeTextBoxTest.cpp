// Free text boxes, shapes and pictures over a real project: the frame grown to its text (stored
// after the layout, in an editing host only), the text placed by its alignment, hit tests,
// navigation among framed objects, and their drawing in the chart's passes.
#include "tests/support/FreeObjectFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "editors/FreeTextEditors.h"

namespace elements {
namespace {

const char16_t kText[] = u"Quarterly planning notes";

class FreeTextBoxTest : public FreeObjectTest {
protected:
  FreeTextBoxTest() { boss = Add(root, "Boss"); }
  // A text box (kind 3) with the text on one line: its style does not wrap, or the box is laid
  // out without wrapping (auto-fit) while its style wraps.
  XPtr<XChDrawing> TextBox(vlx::XObj* anchor, const CDRect& rect, const char16_t* text, uint8_t align = 0,
                           bool autoFit = false) {
    XPtr<XChDrawing> drawing = Drawing(3, 0, 0, anchor, rect);
    SetStyle<CDrawingStyle>(drawing.get(), XP_DRAWING, CDrawingStyle::M_NO_WRAP, [&](CDrawingStyle& s) { s.noWrap = autoFit; });
    SetStyle<CTextStyle>(drawing.get(), XP_TEXT, CTextStyle::M_ALIGN | CTextStyle::M_WORD_WRAP, [&](CTextStyle& s) {
      s.align = align;
      s.wordWrap = autoFit;
    });
    if (*text) project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(drawing.get())));
    return drawing;
  }
  // The size the text needs at the screen resolution, in inches.
  CDSize Needed(XChDrawing* drawing) {
    CTextStyle style;
    drawing->GetTextStyle(style);
    style.wordWrap = 0;
    XVariant text;
    drawing->GetRichText(text, subChart.get());
    CSize needed;
    EXPECT_TRUE(CRichHelper::GetRTFSize(style, CString(text.GetText()), CSize(96, 48), needed, nullptr));
    const CSize res = CZTChart::GetDCResolution();
    return {double(needed.cx) / res.cx, double(needed.cy) / res.cy};
  }
  static CZTFreeObjBox* BoxIn(CZTChart& built) { return dynamic_cast<CZTFreeObjBox*>(built.GetFreeObjList().GetHead()); }

  XChPosition* boss = nullptr;
};

TEST_F(FreeTextBoxTest, AFrameGrowsToItsTextAndAnEditingHostStoresTheSizeAfterTheLayout) {
  XPtr<XChDrawing> narrow = TextBox(subChart.get(), {0.5, 0.5, 1.5, 1.0}, kText, 0, true);
  const CDSize needed = Needed(narrow);
  ASSERT_GT(needed.cx, 1.2);
  ASSERT_LT(needed.cy, 0.5);
  for (const bool editing : {false, true}) {
    CZTChartAttr attributes;
    attributes.rebindMasterPageObjects = editing;
    CZTChart built(subChart.get(), &attributes);
    const LONG steps = UndoSteps();
    built.Init(nullptr, nullptr);
    CZTFreeObjBox* box = BoxIn(built);
    ASSERT_NE(box, nullptr);
    const CDRect inner = box->GetInnerRect();
    EXPECT_NEAR(inner.Width(), needed.cx, 1e-9) << editing;
    EXPECT_NEAR(inner.Height(), 0.5, 1e-9) << editing;  // the height fits already
    // The whole layout made one step, after it, or none.
    EXPECT_EQ(UndoSteps() - steps, editing ? 1 : 0);
    const CDRect stored = StoredRect(narrow);
    EXPECT_EQ(stored.left, 0.5);
    EXPECT_EQ(stored.top, 0.5);
    EXPECT_NEAR(stored.Width(), editing ? needed.cx : 1.0, 1e-9) << editing;
    // The text sits inside the grown frame, past the old right edge.
    const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) {
      CViewInfo vi;
      built.DrawFreeObjects(&g, &vi);
      EXPECT_FALSE(vi.IsDrawFailed());
    });
    std::u16string shown;
    long right = 0;
    for (const auto& t : drawing.texts) shown += t.text, right = std::max<long>(right, t.bounds.right);
    EXPECT_NE(shown.find(u"Quarterly"), std::u16string::npos);
    EXPECT_GT(right, (inner.left + 1.0) * 96);
    EXPECT_LE(right, box->GetExtRect().right * 96 + 1);
  }
  // Laid out again, the stored size fits: nothing more to store.
  CZTChartAttr editing;
  editing.rebindMasterPageObjects = true;
  CZTChart again(subChart.get(), &editing);
  const LONG steps = UndoSteps();
  again.Init(nullptr, nullptr);
  EXPECT_EQ(UndoSteps(), steps);
  Undo();
  EXPECT_NEAR(StoredRect(narrow).Width(), 1.0, 1e-9);
}

TEST_F(FreeTextBoxTest, TheTextIsPlacedByItsAlignment) {
  struct Case {
    uint8_t align;
    double x, y;  // where the text starts: shares of the free width and height
  };
  const Case cases[] = {{0x00, 0.0, 0.0}, {0x06, 0.5, 0.0}, {0x02, 1.0, 0.0}, {0x18, 0.0, 0.5}, {0x10, 0.0, 1.0}};
  for (const Case& c : cases) {
    XPtr<XChDrawing> drawing = TextBox(subChart.get(), {0.5, 0.5, 3.5, 2.5}, u"Note", c.align);
    CZTChart built(subChart.get());
    built.Init(nullptr, nullptr);
    CZTFreeObjBox* box = nullptr;
    for (CZTFreeObj* object : built.GetFreeObjList())
      if (object->GetXDrawing() == drawing.get()) box = dynamic_cast<CZTFreeObjBox*>(object);
    ASSERT_NE(box, nullptr);
    const CDSize needed = Needed(drawing);
    const CDRect text = box->GetTextRect(), real = box->GetRealTextRect();
    EXPECT_NEAR(real.Width(), needed.cx, 1e-9) << int(c.align);
    EXPECT_NEAR(real.Height(), needed.cy, 1e-9) << int(c.align);
    EXPECT_NEAR(real.left - text.left, c.x * (text.Width() - needed.cx), 1e-9) << int(c.align);
    EXPECT_NEAR(real.top - text.top, c.y * (text.Height() - needed.cy), 1e-9) << int(c.align);
    project->ExecuteCommand(XCommand(u"", static_cast<vlx::XObj*>(drawing.get())));
  }
}

TEST_F(FreeTextBoxTest, HitsTellTheTextFromTheFrame) {
  XPtr<XChDrawing> text = TextBox(subChart.get(), {0.5, 0.5, 2.5, 1.5}, u"Note");
  XPtr<XChDrawing> empty = TextBox(subChart.get(), {0.5, 2.0, 2.5, 3.0}, u"");
  XPtr<XChDrawing> picture = Drawing(6, 0, 0, subChart.get(), {3.0, 0.5, 4.0, 1.5});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  ASSERT_EQ(built.GetFreeObjList().GetCount(), 3);
  auto* withText = dynamic_cast<CZTFreeObjBox*>(built.GetFreeObjList().GetHead());
  auto* withoutText = dynamic_cast<CZTFreeObjBox*>(*std::next(built.GetFreeObjList().begin()));
  auto* framed = dynamic_cast<CZTFreeObjBox*>(built.GetFreeObjList().GetTail());
  EXPECT_EQ(withoutText->GetRealTextRect(), CDRect());
  struct Case {
    CZTFreeObjBox* box;
    CDPoint at;
    int expected;
  };
  const CDRect real = withText->GetRealTextRect();
  const CDRect frame = withText->GetExtRect();
  const CDPoint middle((framed->GetExtRect().left + framed->GetExtRect().right) / 2,
                       (framed->GetExtRect().top + framed->GetExtRect().bottom) / 2);
  const Case cases[] = {
      {withText, {real.left + 0.01, real.top + 0.01}, ehtText},
      {withText, {frame.right - 0.1, frame.bottom - 0.1}, 14},  // beside the text
      {withText, {frame.left + 0.0001, frame.top + 0.1}, 14},   // on the edge
      {withoutText, {withoutText->GetExtRect().left + 0.5, withoutText->GetExtRect().top + 0.5}, 14},
      {framed, middle, ehtNone},
  };
  CInchView view(&built);
  CViewInfo vi(&view);
  for (const Case& c : cases) {
    EXPECT_TRUE(c.box->PtIn(c.at, &vi));
    std::unique_ptr<CElHitTestInfo> hit(c.box->CreateElHitTestInfo(c.at, ehtNone, &vi));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetHitTestType(), c.expected) << c.at.x << " " << c.at.y;
  }
  EXPECT_FALSE(withText->PtIn(CDPoint(frame.right, frame.top + 0.1), &vi));  // half-open
  EXPECT_TRUE(withText->InRect(CDRect(0, 0, 3, 2), &vi));
  EXPECT_FALSE(withText->InRect(CDRect(1, 0, 3, 2), &vi));
  // The handles of a selected frame, 3 pixels either side of its corners and middles.
  EXPECT_EQ(withText->PtInSelector(CDPoint(frame.right, frame.bottom), &vi), 0);
  withText->SetSelect(true);
  EXPECT_EQ(withText->PtInSelector(CDPoint(frame.right + 2.0 / 96, frame.bottom - 2.0 / 96), &vi), ehtBottomRight);
  EXPECT_EQ(withText->PtInSelector(CDPoint(frame.left, (frame.top + frame.bottom) / 2), &vi), ehtLeft);
  EXPECT_EQ(withText->PtInSelector(CDPoint(frame.left + 4.0 / 96, frame.top), &vi), ehtNone);
}

TEST_F(FreeTextBoxTest, OffsettingAndTheChartAreaDecideWhereTheFrameStands) {
  XPtr<XChDrawing> outside = Drawing(2, 0, 0, subChart.get(), {-1.0, 0.5, 0.0, 1.0});
  XPtr<XChDrawing> onBox = Drawing(2, 0, 0, boss, {0.25, 0.25, 0.75, 0.5});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  built.SetSize(CDSize(4.0, 3.0));
  auto* shape = dynamic_cast<CZTFreeObjBox*>(built.GetFreeObjList().GetHead());
  auto* anchored = dynamic_cast<CZTFreeObjBox*>(built.GetFreeObjList().GetTail());
  ASSERT_TRUE(shape && anchored);
  shape->DisableOffset();
  shape->Layout();
  EXPECT_EQ(shape->GetInnerRect(), CDRect(-1.0, 0.5, 0.0, 1.0));  // where it is stored
  shape->EnableOffset();
  shape->Layout();
  EXPECT_NEAR(shape->GetExtRect().left, 0.0, 1e-9);  // pulled into the chart
  EXPECT_EQ(StoredRect(outside), CDRect(-1.0, 0.5, 0.0, 1.0));
  const CDPoint box = BoxOf(built, boss)->GetPosition();
  anchored->Layout();
  EXPECT_NEAR(anchored->GetInnerRect().left, box.x + 0.25, 1e-9);
  EXPECT_NEAR(anchored->GetInnerRect().top, box.y + 0.25, 1e-9);
}

TEST_F(FreeTextBoxTest, NavigationKeepsToFramedObjects) {
  Drawing(2, 0, 0, subChart.get(), {0, 0, 1, 1});
  Drawing(1, 0, 0, subChart.get(), {0, 0, 1, 1});
  Drawing(1, 0, 0, subChart.get(), {0, 0, 1, 1});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  CZTFreeObjList& list = built.GetFreeObjList();
  ASSERT_EQ(list.GetCount(), 3);
  CZTFreeObj* box = list.GetHead();
  EXPECT_EQ(box->GetNextObject(), box);  // the only framed one
  EXPECT_EQ(box->GetPrevObject(), box);
  Drawing(3, 0, 0, subChart.get(), {0, 0, 1, 1});
  built.Init(nullptr, nullptr);
  CZTFreeObj* first = built.GetFreeObjList().GetHead();
  CZTFreeObj* last = built.GetFreeObjList().GetTail();
  EXPECT_EQ(first->GetNextObject(), last);
  EXPECT_EQ(last->GetNextObject(), first);  // wrapping past the lines
  EXPECT_EQ(first->GetPrevObject(), last);
}

TEST_F(FreeTextBoxTest, AnObjectOfARemovedBoxIsNotDrawn) {
  XChPosition* leaf = Add(boss, "Leaf");
  TextBox(leaf, {0.1, 0.1, 2.0, 0.5}, u"Attached");
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  const auto drawn = [&] {
    const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) {
      CViewInfo vi;
      built.DrawFreeObjects(&g, &vi);
    });
    return drawing.AllText();
  };
  EXPECT_NE(drawn().find(u"Attached"), std::u16string::npos);
  CViewUpdateInfo removed;
  removed.GetInitInfo().SetInitKind(CInitInfo::kPositionsAddedOrRemoved);
  XPtr<CStdListIterator> none(new CStdListIterator), gone(new CStdListIterator);
  gone->emplace_back(leaf);
  removed.GetInitInfo().SetAddedPositions(none.get());
  removed.GetInitInfo().SetDeletedPositions(gone.get());
  built.Reconstruct(removed);
  EXPECT_EQ(drawn(), u"");
}

// Free objects lie over the background and under the boxes; a master-page-only drawing shows the
// objects of the page alone.
TEST_F(FreeTextBoxTest, FreeObjectsAreDrawnBetweenTheBackgroundAndTheBoxes) {
  const auto shape = [&](vlx::XObj* anchor, COLORREF colour) {
    XPtr<XChDrawing> drawing = Drawing(2, 0, 0, anchor, {0.2, 0.2, 0.6, 0.4});
    SetStyle<CBoxStyle>(drawing.get(), XP_BOX, CBoxStyle::M_BACKGROUND, [&](CBoxStyle& s) {
      s.background.style = CBackground::STYLE_SIMPLE;
      s.background.color = colour;
    });
  };
  shape(nullptr, RGB(0, 0, 255));         // on the master page
  shape(subChart.get(), RGB(255, 0, 0));  // on the chart
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  constexpr Gdiplus::ARGB kBlue = 0xFF0000FF, kRed = 0xFFFF0000;
  for (const bool masterPageOnly : {false, true}) {
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo vi;
    vi.SetMasterPageOnly(masterPageOnly);
    built.Render(&g, &vi);
    std::vector<Gdiplus::ARGB> fills;
    for (const CSpyDevice::Op& op : device.ops)
      if (!op.stroke) fills.push_back(op.color);
    // The chart's drop shadow and background, the page's object, the chart's, then the box's
    // shadow and the box.
    const std::vector<Gdiplus::ARGB> expected =
        masterPageOnly ? std::vector<Gdiplus::ARGB>{0xFF000000, 0xFFFFFFFF, kBlue}
                       : std::vector<Gdiplus::ARGB>{0xFF000000, 0xFFFFFFFF, kBlue, kRed, 0xFF7F7F7F, 0xFFFFFFFF};
    EXPECT_EQ(fills, expected) << masterPageOnly;
  }
}

// A damaged file can give a drawing edges that are endless or not a number: each kind is still
// laid out and drawn, within range.
TEST_F(FreeTextBoxTest, DamagedStoredRectanglesStayInRange) {
  const double huge = 1e300, nan = std::nan("");
  TextBox(subChart.get(), {0.5, 0.5, huge, 1.0}, kText, 0, true);
  TextBox(subChart.get(), {0.5, 0.5, nan, 1.0}, kText, 0, true);
  Drawing(1, 0, 0, subChart.get(), {0, 0, huge, -huge});
  Drawing(2, 1, 0x30, subChart.get(), {-huge, 0, nan, huge});
  Drawing(6, 2, 0x20, boss, {-huge, 0, nan, huge});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  ASSERT_EQ(built.GetFreeObjList().GetCount(), 5);
  for (CZTFreeObj* object : built.GetFreeObjList()) {
    const CDRect r = object->GetDrawRect();
    for (const double edge : {r.left, r.top, r.right, r.bottom}) EXPECT_LE(std::abs(edge), 1e6);
  }
  CViewInfo vi;
  const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) { built.Render(&g, &vi); });
  EXPECT_FALSE(drawing.records.empty());
}

// The in-place editor of a free text shows the object's solid fill, the chart's, or white on a
// chart without fill; under any other fill of its own it stays transparent.
TEST_F(FreeTextBoxTest, TheEditorShowsItsOwnFillOrTheChartsOrWhite) {
  const auto text = [&](int fill) {
    XPtr<XChDrawing> drawing = Drawing(3, 0, 0, subChart.get(), {0.2, 0.2, 1.2, 0.6});
    if (fill != CBackground::STYLE_NONE)
      SetStyle<CBoxStyle>(drawing.get(), XP_BOX, CBoxStyle::M_BACKGROUND, [&](CBoxStyle& s) {
        s.background.SetStyle(fill);
        s.background.color = RGB(0, 0, 255);
        s.background.gradColor2 = RGB(255, 0, 0);
      });
    return drawing;
  };
  XPtr<XChDrawing> bare = text(CBackground::STYLE_NONE), blue = text(CBackground::STYLE_SIMPLE),
                   graded = text(CBackground::STYLE_GRADIENT);
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  CInchView view(&built);
  struct Case {
    XChDrawing* drawing;
    bool colour;
    COLORREF shown;
    bool viewDraws;
  };
  for (const Case& c : {Case{bare.get(), true, CBackground::kWhite, false}, Case{blue.get(), true, RGB(0, 0, 255), false},
                        Case{graded.get(), false, 0, true}}) {
    CZTElement* element = built.Find(c.drawing, true);
    ASSERT_NE(element, nullptr);
    {
      CZTFreeTextEditor editor(element, &view);
      EXPECT_EQ(editor.HasBackgroundColour(), c.colour);
      if (c.colour) EXPECT_EQ(editor.GetBackgroundColour(), c.shown);
      EXPECT_EQ(view.GetEditElem(), element);
      EXPECT_EQ(view.GetEditElemFlag(), c.viewDraws);
    }
    EXPECT_EQ(view.GetEditElem(), nullptr);
  }
}

}  // namespace
}  // namespace elements
