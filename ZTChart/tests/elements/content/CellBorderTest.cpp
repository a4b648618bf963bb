// Cell borders side by side, and dashed box borders drawn with GDI pens for metafiles.
#include <gtest/gtest.h>

#include "tests/support/BoxContentFixture.h"
#include "tests/support/ElementFixture.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "tests/support/FrameDrawingFixture.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/styles/CExtBorderList.h"
#include "platform/gdi/EmfRecorder.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"

namespace {

constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000;
const CDRect kCell(1, 1, 3, 2);

CBoxStyle Side(EBorderStyle border, COLORREF colour = kRed) {
  CBoxStyle side(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  side.style = border;
  side.lineColor = colour;
  return side;
}

}  // namespace

TEST(CellBorder, EqualSidesJoinIntoOneFigure) {
  struct Case {
    const char* name;
    CBoxStyle left, top, right, bottom;
    std::vector<size_t> points;  // of each stroke, in drawing order
  };
  const CBoxStyle red = Side(BORDER_SINGLE), blue = Side(BORDER_SINGLE, kBlue), none = Side(BORDER_SINGLE, 0xFF000000);
  const Case cases[] = {
      {"four equal", red, red, red, red, {4}},               // one closed rectangle
      {"bottom differs", red, red, red, blue, {4, 2}},       // a polyline over three sides and a line
      {"top has no colour", red, none, red, red, {2, 4}},    // left alone, then right, bottom and left again
      {"bottom joins left", blue, red, red, blue, {2, 3, 3}}, // the run from the bottom wraps to the left
      {"no border", Side(BORDER_NONE), Side(BORDER_NONE), Side(BORDER_NONE), Side(BORDER_NONE), {}},
  };
  for (const Case& c : cases) {
    CInchSurface s;
    CBoxStyle left = c.left, top = c.top, right = c.right, bottom = c.bottom;
    ASSERT_TRUE(CZTBoxStyle::DrawCellBorder(&s.g, kCell, &left, &top, &right, &bottom, nullptr)) << c.name;
    ASSERT_EQ(s.spy.ops.size(), c.points.size()) << c.name;
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_TRUE(s.spy.ops[i].stroke);
      EXPECT_EQ(s.spy.ops[i].points.size(), c.points[i]) << c.name << " stroke " << i;
    }
  }
}

TEST(CellBorder, NullSidesDrawNothingAndMixedSidesAreHatched) {
  CInchSurface s;
  CBoxStyle mixed = Side(BORDER_SINGLE);
  mixed.members &= ~CBoxStyle::M_LINE_STYLE;  // several cells with different dashes
  ASSERT_TRUE(CZTBoxStyle::DrawCellBorder(&s.g, kCell, &mixed, nullptr, nullptr, nullptr, nullptr));
  ASSERT_EQ(s.spy.ops.size(), 1u);
  EXPECT_NEAR(s.spy.ops[0].width, 4.0 / 72, 1e-6);
  // The left side, from bottom to top.
  EXPECT_EQ(s.spy.ops[0].points.front(), Gdiplus::PointF(96, 192));
  EXPECT_EQ(s.spy.ops[0].points.back(), Gdiplus::PointF(96, 96));
}

TEST(CellBorder, MetafileBordersUseGdiPensInWholePixels) {
  struct Case {
    EBorderStyle style;
    std::vector<float> widths;  // device pixels, outer line first
    float inset;                // of the inner line's rectangle
  };
  // Style 11: 3-point outer and 1-point inner line, 6 points in all: 4, 1.33 and 8 pixels; the
  // inner line is drawn trunc(8 - (4 + 1.33) / 2) = 5 pixels inside the outer one.
  const Case cases[] = {{BORDER_SINGLE, {1}, 0}, {BORDER_SINGLE_TRIPLE, {4, 1}, 5}};
  for (const Case& c : cases) {
    CInchSurface s;
    CViewInfo vi;
    vi.SetDCMetafile(true, false);
    CBoxStyle style = Side(c.style);
    style.lineStyle = LINE_DOTTED;
    CZTBoxStyle box(style, nullptr);
    ASSERT_TRUE(box.Draw(&s.g, &vi, kCell, true));
    ASSERT_EQ(s.spy.ops.size(), c.widths.size()) << c.style;
    for (size_t i = 0; i < c.widths.size(); ++i) {
      EXPECT_TRUE(s.spy.ops[i].stroke);
      EXPECT_FLOAT_EQ(s.spy.ops[i].width, c.widths[i]) << c.style;
      EXPECT_EQ(s.spy.ops[i].dash, Gdiplus::DashStyleDot) << c.style;
    }
    if (c.widths.size() == 2) EXPECT_FLOAT_EQ(s.spy.Bounds(1).X - s.spy.Bounds(0).X, c.inset);
    EXPECT_EQ(s.spy.depth, 0);
    EXPECT_TRUE(s.spy.clips.empty());
  }
}

TEST(CellBorder, PenExtentClipKeepsMetafileBordersWithinTheirPens) {
  CInchSurface s;
  CViewInfo vi;
  vi.SetDCMetafile(true, false);
  vi.SetPenExtentClip(true);
  CBoxStyle style = Side(BORDER_SINGLE_TRIPLE);
  style.lineStyle = LINE_DASHED;
  CZTBoxStyle box(style, nullptr);
  ASSERT_TRUE(box.Draw(&s.g, &vi, kCell, true));
  ASSERT_EQ(s.spy.ops.size(), 2u);
  ASSERT_EQ(s.spy.clipBounds.size(), 2u);
  // Each line's outline grown by half its pen: 2 pixels for the outer line, 1 for the inner one.
  for (size_t i = 0; i < 2; ++i) {
    const Gdiplus::RectF line = s.spy.Bounds(i), clip = s.spy.clipBounds[i];
    const float reach = i == 0 ? 2 : 1;
    EXPECT_FLOAT_EQ(clip.X, line.X - reach) << i;
    EXPECT_FLOAT_EQ(clip.Y, line.Y - reach) << i;
  }
}

TEST(CellBorder, DottedBordersKeepTheirPensInARecordedMetafile) {
  CEmfRecorder recorder(CEmfRecorder::ScreenReference());
  {
    Gdiplus::Graphics g(&recorder);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo vi;
    vi.SetDCMetafile(true, false);
    CBoxStyle style = Side(BORDER_SINGLE_TRIPLE);
    style.lineStyle = LINE_DOTTED;
    CZTBoxStyle box(style, nullptr);
    ASSERT_TRUE(box.Draw(&g, &vi, kCell, true));
  }
  const std::vector<uint8_t> emf = recorder.Finish();
  const auto u32 = [&](size_t at) {
    return uint32_t(emf[at]) | uint32_t(emf[at + 1]) << 8 | uint32_t(emf[at + 2]) << 16 | uint32_t(emf[at + 3]) << 24;
  };
  struct PenRecord {
    uint32_t style, width, colour;
  };
  std::vector<PenRecord> pens;
  for (size_t at = 0; at + 8 <= emf.size();) {
    const uint32_t type = u32(at), size = u32(at + 4);
    if (size < 8 || at + size > emf.size()) break;
    if (type == 95 /* EXTCREATEPEN */) pens.push_back({u32(at + 28), u32(at + 32), u32(at + 40)});
    at += size;
  }
  ASSERT_EQ(pens.size(), 2u);
  for (const PenRecord& pen : pens) {
    EXPECT_EQ(pen.style & 0xF0000, 0x10000u);  // geometric
    EXPECT_EQ(pen.style & 0xF00, 0x200u);      // flat ends
    EXPECT_NE(pen.style & 0xF, 0u);            // with its dots
    EXPECT_EQ(pen.colour, kRed);
  }
  // The 3-point outer line is 4 pixels, the 1-point inner line one pixel.
  EXPECT_EQ(pens[0].width, 4 * pens[1].width);
}

using CellBorderOfBoxTest = elements::ElementTest;

TEST_F(CellBorderOfBoxTest, EdgeCellBordersEndAtTheInsideOfTheBoxBorder) {
  XChPosition* position = Add(root, "box");
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBox* box = BoxOf(built, position);
  ASSERT_NE(box, nullptr);
  box->SetPosition(1, 1);
  box->SetAdjustedSize(2, 1);
  const double boxBorder = CZTBoxStyle(box, false).GetBorderWidth();
  const CBoxStyle side = Side(BORDER_QUAD);  // 4 points
  CExtBorderList list;
  list.AddTail({&side, CDRect(1, 1, 2, 2)});
  list.AddTail({nullptr, CDRect(2, 1, 3, 2)});
  CInchSurface s;
  ASSERT_TRUE(CZTBoxStyle::DrawExtCellBorder(&s.g, nullptr, box, &list));
  ASSERT_EQ(s.spy.ops.size(), 1u);
  EXPECT_TRUE(s.spy.ops[0].stroke);
  EXPECT_NEAR(s.spy.ops[0].width, 4.0 / 72, 1e-6);
  // The stroke's middle lies half its width inside the box's border.
  const float inset = float((boxBorder + 2.0 / 72) * 96);
  EXPECT_NEAR(s.spy.Bounds(0).X, 96 + inset, 1e-3);
  EXPECT_NEAR(s.spy.Bounds(0).GetRight(), 288 - inset, 1e-3);
  EXPECT_EQ(s.spy.clips, std::vector<Gdiplus::CombineMode>{Gdiplus::CombineModeIntersect});
  EXPECT_EQ(s.spy.depth, 0);
}

namespace {

class CellBorderRoomTest : public elements::BoxContentTest {
protected:
  // A row of three cells; column 2 holds two items. The border goes on the left of one item.
  CZTBoxLayoutInfo& LayOutWithBorder(int column, int itemInCell, EBorderStyle border) {
    layout = MakeLayout(1, 3);
    vlxl6::ILSItem* first = Place(layout.get(), 0, 0, -1);
    vlxl6::ILSItem* later[2] = {Place(layout.get(), 0, 2, -1), Place(layout.get(), 0, 2, -1)};
    vlxl6::ILSItem* bordered = column == 0 ? first : later[itemInCell];
    bordered->SetEdgeStyle(1, Side(border));
    box = Built(person);
    CDSize size(0.0, 0.0);
    box->FieldsLayout(&request, size, layout.get());
    element = box->GetBoxLayoutInfo()->Find(bordered);
    return *box->GetBoxLayoutInfo();
  }
  XPtr<vlxl6::ILSBoxLayout> layout;
  CZTBox* box = nullptr;
  CZTBoxElement* element = nullptr;
  CLayoutInfo request;
};

TEST_F(CellBorderRoomTest, ABorderWidensTheGridlineBesideItsCellOrKeepsRoomOfItsOwn) {
  constexpr double kPoint = 1.0 / 72;
  struct Case {
    const char* name;
    int column, itemInCell;
    EBorderStyle border;
    double gridline;   // left of column 2, or -1 when unchanged
    double allowance;  // the item's left room
  };
  // A gridline without a line keeps 5 points; a border needs its width and 4 points beside it.
  const double quad = CZTBoxStyle::GetExtBorderWidth(BORDER_QUAD);
  const Case cases[] = {
      {"first item, wide border", 2, 0, BORDER_QUAD, quad + 4 * kPoint, 0.0},
      {"first item, thin border", 2, 0, BORDER_SINGLE, 5 * kPoint, 0.0},
      {"later item", 2, 1, BORDER_QUAD, 5 * kPoint, quad + 2 * kPoint},
      {"box edge", 0, 0, BORDER_QUAD, 5 * kPoint, quad},
  };
  for (const Case& c : cases) {
    CZTBoxLayoutInfo& content = LayOutWithBorder(c.column, c.itemInCell, c.border);
    ASSERT_NE(element, nullptr) << c.name;
    EXPECT_TRUE(element->HasBorder()) << c.name;
    EXPECT_TRUE(box->HasCellBorder()) << c.name;
    EXPECT_NEAR(content.GetVGridlineWidth(1), c.gridline, 1e-6) << c.name;
    EXPECT_NEAR(content.GetVGridlineWidth(0), 5 * kPoint, 1e-6) << c.name;
    EXPECT_NEAR(element->GetBorderAllowance(0), c.allowance, 1e-6) << c.name;
    EXPECT_EQ(content.IsGridlineWidened(), c.gridline > 5 * kPoint + 1e-6) << c.name;
    if (c.column == 0) EXPECT_GE(box->GetMargin(0), CZTBoxStyle::GetBorderWidth(c.border) - 1e-9) << c.name;
  }
}

}  // namespace

namespace {

TEST(CellBorder, EqualEdgeStripsShareOneItem) {
  const CBoxStyle red = Side(BORDER_QUAD), blue = Side(BORDER_QUAD, kBlue);
  CExtBorderList list;
  list.AddStrip(&red, CDRect(0, 0, 1, 0.1));
  list.AddStrip(&blue, CDRect(0, 0.9, 1, 1));
  const CBoxStyle redAgain = Side(BORDER_QUAD);
  list.AddStrip(&redAgain, CDRect(0, 0, 0.1, 1));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.begin()->rect, CDRect(0, 0, 1, 1));
  EXPECT_EQ(std::next(list.begin())->style, &blue);
}

TEST_F(CellBorderRoomTest, AnItemReachingTheBoxBorderDrawsItsBordersAlongTheOutline) {
  struct Case {
    bool keepMargins;
    size_t strokes, clips;
  };
  // Reaching the border: the four equal sides become one strip along the box's inner outline,
  // clipped to it; within the margins: one rectangle around the cell.
  for (const Case& c : {Case{false, 1, 2}, Case{true, 1, 0}}) {
    layout = MakeLayout(1, 1);
    vlxl6::ILSItem* item = Place(layout.get(), 0, 0, -1);
    for (LONG edge = 1; edge <= 4; ++edge) item->SetEdgeStyle(edge, Side(BORDER_QUAD));
    CL6ItemStyle margins(CL6ItemStyle::M_FLAG16);
    margins.itemFlags = c.keepMargins ? CL6ItemStyle::F_FLAG16_CLEAR : 0;
    ASSERT_TRUE(item->SetStyle(&margins));
    box = Built(person);
    CDSize size(0.0, 0.0);
    box->FieldsLayout(&request, size, layout.get());
    box->SetPosition(1, 1);
    box->SetAdjustedSize(2, 1);
    CInchSurface s;
    box->GetBoxLayoutInfo()->DrawCellBorders(&s.g, nullptr, box->GetInnerRect());
    EXPECT_EQ(s.spy.Strokes(), c.strokes) << c.keepMargins;
    EXPECT_EQ(s.spy.clips.size(), c.clips) << c.keepMargins;
    EXPECT_EQ(s.spy.depth, 0);
  }
}

}  // namespace

namespace {

// The mark comes from the borders of the current pass: a border taken away leaves no grid to draw.
TEST_F(CellBorderRoomTest, ABoxForgetsItsCellBordersWhenTheyAreTakenAway) {
  layout = MakeLayout(1, 1);
  vlxl6::ILSItem* item = Place(layout.get(), 0, 0, -1);
  item->SetEdgeStyle(1, Side(BORDER_QUAD));
  box = Built(person);
  CDSize size(0.0, 0.0);
  box->FieldsLayout(&request, size, layout.get());
  ASSERT_TRUE(box->HasCellBorder());
  item->SetEdgeStyle(1, Side(BORDER_NONE));
  request.SetClearBoxElements(true);
  box->ForceFieldsLayout();
  size = CDSize(0.0, 0.0);
  box->FieldsLayout(&request, size, layout.get());
  EXPECT_FALSE(box->HasCellBorder());
}

}  // namespace

namespace {

// The boxes of one sizing pass share what they read of an item; the next pass reads it again.
TEST_F(CellBorderRoomTest, BoxesSizedTogetherTakeTheItemsBordersOfTheirPass) {
  XChPosition* colleague = Add(root, "colleague");
  layout = MakeLayout(1, 1);
  vlxl6::ILSItem* item = Place(layout.get(), 0, 0, -1);
  item->SetEdgeStyle(1, Side(BORDER_QUAD));
  box = Built(person);
  CZTBox* other = BoxOf(*built, colleague);
  ASSERT_TRUE(box && other);
  request.SetLSBoxLayout(layout.get());
  request.SetClearBoxElements(true);
  for (const bool bordered : {true, false}) {
    item->SetEdgeStyle(1, Side(bordered ? BORDER_QUAD : BORDER_NONE));
    for (CZTBox* each : {box, other}) each->ForceFieldsLayout();
    built->GetRootGroupBox()->CalcChildrenSizes(&request);
    EXPECT_EQ(box->HasCellBorder(), bordered);
    EXPECT_EQ(other->HasCellBorder(), bordered);
  }
}

}  // namespace
