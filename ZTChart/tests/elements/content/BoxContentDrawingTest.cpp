// Drawing the content of a real box: the gridlines between its cells and its labels and fields,
// seen through a spy device and read back from recorded metafiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/BoxContentFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"

using namespace elements;

namespace {

Gdiplus::ARGB Opaque(COLORREF c) { return 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

class BoxContentDrawingTest : public BoxContentTest {
protected:
  // Lays the box out in the layout at the width and places it at (1, 1) in the size.
  CZTBoxLayoutInfo& LayOut(vlxl6::ILSBoxLayout* layout, CDSize size = {2, 1}) {
    box = Built(person);
    CDSize needed(size.cx, 0.0);
    box->FieldsLayout(&request, needed, layout);
    box->SetPosition(1, 1);
    box->SetAdjustedSize(size.cx, size.cy);
    return *box->GetBoxLayoutInfo();
  }
  void Shape(EBoxShape shape) {
    SetStyle<CBoxStyle>(person, XP_BOX, CBoxStyle::M_SHAPE, [&](CBoxStyle& style) { style.shape = shape; });
  }
  // The y of the gridline below the first row, in inches.
  double FirstGridline(CZTBoxLayoutInfo& content) {
    return box->GetInnerRect().top + content.GetInnerExtraHeight() + content.GetContentOffset() + content.GetRowHeight(0) +
           content.GetHGridlineHeight(0) / 2;
  }
  CZTBox* box = nullptr;
  CLayoutInfo request;
};

TEST_F(BoxContentDrawingTest, GridlinesAreDrawnByTheirStyle) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(3, 1);
  for (LONG r = 0; r < 3; ++r) Place(layout.get(), r, 0, -1);
  CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
  line.color = CBackground::kNoColor;  // the box's border colour
  line.width = 1.0 / 72;
  ASSERT_TRUE(layout->SetRowSeparator(0, line));
  line.style = LINE_NONE;
  ASSERT_TRUE(layout->SetRowSeparator(1, line));
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  CInchSurface s;
  content.DrawGrid(&s.g, nullptr);
  // The invisible line keeps its room but draws nothing.
  ASSERT_EQ(s.spy.Strokes(), 1u);
  EXPECT_EQ(s.spy.ops[0].color, Opaque(CZTBoxStyle(box, false).GetBorderColor()));
  EXPECT_NEAR(s.spy.Bounds(0).Y / 96, FirstGridline(content), 1e-3);
  EXPECT_GT(content.GetHGridlineHeight(1), 0.0);
  EXPECT_EQ(s.spy.depth, 0);
}

TEST_F(BoxContentDrawingTest, GridlinesEndAtTheShapeOfTheBox) {
  struct Case {
    EBoxShape shape;
    bool curved;
  };
  for (const Case& c : {Case{SHAPE_RECTANGLE, false}, Case{SHAPE_ROUND_RECTANGLE, true}}) {
    Shape(c.shape);
    XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 1);
    Place(layout.get(), 0, 0, -1);
    Place(layout.get(), 1, 0, -1);
    CLineStyle line(CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_DIRECTION);
    line.direction = 3;  // across the whole box
    ASSERT_TRUE(layout->SetRowSeparator(0, line));
    CZTBoxLayoutInfo& content = LayOut(layout.get(), {2, 2});
    CInchSurface s;
    content.DrawGrid(&s.g, nullptr);
    ASSERT_EQ(s.spy.Strokes(), 1u) << c.shape;
    CDRect outer = box->GetRect(false);
    const double border = CZTBoxStyle(box, false).GetBorderWidth();
    outer.DeflateRect(border, border);
    const double y = FirstGridline(content);
    double left = outer.left, right = outer.right;
    const double d = std::min(outer.Width(), outer.Height()) / 4;
    ASSERT_LT(y, outer.top + d) << "the line crosses the corners";
    if (c.curved) {
      const double t = outer.top + d - y, reach = std::sqrt(d * d - t * t);
      left += d - reach - 1.0 / 144;
      right -= d - reach - 1.0 / 144;
    }
    EXPECT_NEAR(s.spy.Bounds(0).X / 96, left, 1e-4) << c.shape;
    EXPECT_NEAR(s.spy.Bounds(0).GetRight() / 96, right, 1e-4) << c.shape;
  }
}

TEST_F(BoxContentDrawingTest, NoGridlineCrossesAMergedCell) {
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(2, 2);
  vlxl6::ILSItem* merged = Place(layout.get(), 0, 0, -1);
  Place(layout.get(), 0, 1, -1);
  Place(layout.get(), 1, 1, -1);
  Span(layout.get(), 0, 0, 1, 2);
  CLineStyle line(CLineStyle::M_STYLE);
  ASSERT_TRUE(layout->SetRowSeparator(0, line));
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  CDRect outer = box->GetRect(false);
  const double border = CZTBoxStyle(box, false).GetBorderWidth();
  outer.DeflateRect(border, border);
  CDRect area;
  ASSERT_TRUE(content.GetMergeCellClipRect(content.Find(merged), outer, box->GetInnerRect(), area));
  // The merged cell spans both rows, so its area reaches from the top to the bottom of the box.
  EXPECT_EQ(area.left, outer.left);
  EXPECT_EQ(area.top, outer.top);
  EXPECT_EQ(area.bottom, outer.bottom);
  CInchSurface s;
  content.DrawGrid(&s.g, nullptr);
  ASSERT_FALSE(s.spy.clipBounds.empty());
  EXPECT_EQ(s.spy.clips.back(), Gdiplus::CombineModeExclude);
  EXPECT_NEAR(s.spy.clipBounds.back().GetRight() / 96, area.right, 1e-4);
}

// A box too small to read on screen shows no content; paper and metafiles show it all.
TEST_F(BoxContentDrawingTest, TinyTextIsLeftOutOnScreenOnly) {
  const LONG name = NewField(u"Name");
  SetValue(person, name, u"Vera Lind");
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  Place(layout.get(), 0, 0, name);
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  struct Case {
    bool printing, metafile, drawn;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) {
      CViewInfo vi(0.01, nullptr);
      vi.SetPrinting(c.printing);
      vi.SetDCMetafile(c.metafile, false);
      content.Render(&g, &vi);
    });
    EXPECT_EQ(drawing.AllText() == u"Vera Lind", c.drawn) << c.printing << c.metafile;
  }
}

class FieldDrawingTest : public BoxContentDrawingTest {
protected:
  FieldDrawingTest() {
    field = NewField(u"Department");
    layout = MakeLayout(1, 1);
    item = dynamic_cast<vlxl6::ILSField*>(Place(layout.get(), 0, 0, field));
  }
  void Caption(const char16_t* caption) {
    CL6ItemStyle shown(CL6ItemStyle::M_LABEL_SHOWN);
    shown.itemFlags = CL6ItemStyle::F_LABEL_SHOWN;
    ASSERT_TRUE(item->SetStyle(&shown));
    item->SetLabelText(caption);
  }
  void Align(uint8_t align) {
    XPtr<XChFieldDef> def;
    ASSERT_TRUE(item->GetFieldDef(&def) >= 0 && def);
    SetStyle<CTextStyle>(def.get(), XP_TEXT, CTextStyle::M_ALIGN, [&](CTextStyle& style) { style.align = align; });
  }
  CZTField& Drawn() {
    LayOut(layout.get(), {3, 1});
    return *dynamic_cast<CZTField*>(box->GetBoxLayoutInfo()->Find(item));
  }
  CRecordedDrawing Draw(CViewInfo* vi = nullptr) {
    return CRecordedDrawing([&](Gdiplus::Graphics& g) { box->GetBoxLayoutInfo()->Render(&g, vi); });
  }

  LONG field = -1;
  XPtr<vlxl6::ILSBoxLayout> layout;
  vlxl6::ILSField* item = nullptr;
};

TEST_F(FieldDrawingTest, ACaptionIsDrawnLeftAlignedAndTheValueFollowsIt) {
  SetValue(person, field, u"Sales");
  Caption(u"Dept:");
  Align(6);  // centred
  CZTField& drawn = Drawn();
  const CRecordedDrawing drawing = Draw();
  ASSERT_EQ(drawing.texts.size(), 2u);
  EXPECT_EQ(drawing.texts[0].text, u"Dept:");
  EXPECT_EQ(drawing.texts[1].text, u"Sales");
  const double textLeft = (drawn.GetCellOrigin() + drawn.GetTextOrigin()).x * 96;
  EXPECT_NEAR(drawing.texts[0].bounds.left, textLeft, 2);
  // The value is centred in what the caption leaves of the text area.
  const double rest = textLeft + drawn.GetLabelSize().cx * 96, restRight = textLeft + drawn.GetTextSize().cx * 96;
  EXPECT_GT(drawing.texts[1].bounds.left, rest);
  EXPECT_NEAR((drawing.texts[1].bounds.left + drawing.texts[1].bounds.right) / 2.0, (rest + restRight) / 2, 2);
}

TEST_F(FieldDrawingTest, TheOuterFieldTakesTheSideItsParentPutsFieldsOn) {
  SetValue(person, field, u"Sales");
  Align(6);
  CZTField& drawn = Drawn();
  ASSERT_TRUE(drawn.IsRightmostField());
  const CRecordedDrawing centred = Draw();
  box->GetParent()->FieldsAreRight(true);
  const CRecordedDrawing drawing = Draw();
  ASSERT_EQ(drawing.texts.size(), 1u);
  const double right = (drawn.GetCellOrigin() + drawn.GetTextOrigin()).x * 96 + drawn.GetTextSize().cx * 96;
  EXPECT_NEAR(drawing.texts[0].bounds.right, right, 3);
  EXPECT_GT(drawing.texts[0].bounds.left, centred.texts.at(0).bounds.left + 10);
}

// While the in-place editor shows the text, the field draws only its cell; on paper it draws all.
TEST_F(FieldDrawingTest, AFieldBeingEditedLeavesItsTextToTheEditor) {
  SetValue(person, field, u"Sales");
  CZTField& drawn = Drawn();
  drawn.SetEditMode(true);
  CViewInfo screen, paper;
  paper.SetPrinting(true);
  EXPECT_TRUE(Draw(&screen).texts.empty());
  EXPECT_EQ(Draw(&paper).AllText(), u"Sales");
}

}  // namespace

namespace {

// A cell on the box's edge fills up to the inner border line and is clipped to the box's
// outline; an item that keeps the margins stays in its cell.
TEST_F(BoxContentDrawingTest, ACellBackgroundOnTheEdgeReachesTheBorderAndFollowsTheOutline) {
  Shape(SHAPE_ROUND_RECTANGLE);
  for (bool keepMargins : {false, true}) {
    XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
    vlxl6::ILSItem* item = Place(layout.get(), 0, 0, -1);
    CBoxStyle fill(CBoxStyle::M_BACKGROUND);
    fill.background.SetStyle(CBackground::STYLE_SIMPLE);
    fill.background.color = 0x00FF00;
    item->SetBackground(fill);
    CL6ItemStyle margins(CL6ItemStyle::M_FLAG16);
    margins.itemFlags = keepMargins ? CL6ItemStyle::F_FLAG16_CLEAR : 0;
    ASSERT_TRUE(item->SetStyle(&margins));
    CZTBoxLayoutInfo& content = LayOut(layout.get());
    auto* label = dynamic_cast<CZTLabel*>(content.Find(item));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->IsHasBackground());
    CInchSurface s;
    content.Render(&s.g, nullptr);
    bool touches = false;
    const CDRect rect = label->GetBackgroundRect(touches, false);
    const CDRect cell(label->GetCellOrigin() + label->GetOrigin(), label->GetSize());
    EXPECT_EQ(touches, !keepMargins);
    if (keepMargins) {
      EXPECT_EQ(rect, cell);
      EXPECT_EQ(std::count(s.spy.clips.begin(), s.spy.clips.end(), Gdiplus::CombineModeReplace), 0);
    } else {
      const double border = CZTBoxStyle(box, false).GetBorderWidth();
      EXPECT_NEAR(rect.top, box->GetBorderRect(false).top + border, 1e-9);
      EXPECT_NEAR(rect.left, box->GetBorderRect(false).left + border, 1e-9);
      // The outline replaces the clip before the fill clips itself to the cell's shape.
      ASSERT_FALSE(s.spy.clips.empty());
      EXPECT_EQ(s.spy.clips.front(), Gdiplus::CombineModeReplace);
    }
    EXPECT_EQ(s.spy.depth, 0);
  }
}

}  // namespace

namespace {

TEST_F(BoxContentDrawingTest, APictureFieldWithoutAPictureDrawsOnlyItsCell) {
  const LONG photo = NewField(u"Photo", efsPicture);
  XPtr<vlxl6::ILSBoxLayout> layout = MakeLayout(1, 1);
  vlxl6::ILSItem* item = Place(layout.get(), 0, 0, photo);
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  fill.background.SetStyle(CBackground::STYLE_SIMPLE);
  fill.background.color = 0x00FF00;
  item->SetBackground(fill);
  CZTBoxLayoutInfo& content = LayOut(layout.get());
  const CRecordedDrawing drawing([&](Gdiplus::Graphics& g) { content.Render(&g, nullptr); });
  EXPECT_TRUE(drawing.texts.empty());
  EXPECT_EQ(drawing.Count(62), 1u);  // FILLPATH: the cell
  EXPECT_EQ(drawing.Count(81) + drawing.Count(114), 0u);  // no STRETCHDIBITS or ALPHABLEND
}

}  // namespace
