// The Quick Chart panel's sections: where the Add, Move and Edit sections put their buttons, and
// how their limits follow the panel's orientation.
#include <gtest/gtest.h>

#include "QuickChartHost.h"
#include "quickchart/QCBoxManager.h"
#include "quickchart/QChButton.h"
#include "quickchart/QChSections.h"

using namespace UIQCPanel;

namespace {

class QuickChartSections : public ::testing::Test {
protected:
  ~QuickChartSections() override { manager.Destroy(); }
  template <class Section>
  XPtr<Section> Make(SIZE min, SIZE max) {
    XPtr<Section> section(new Section(&manager));
    section->SetLimits(POINT{min.cx, min.cy}, POINT{max.cx, max.cy});
    XPtr<IQChCaption> caption(new IQChCaption(&manager));
    caption->SetHeight(20);
    section->SetCaption(caption, false);
    section->SetHSpacing(4);
    section->SetVSpacing(4);
    manager.InsertItem(section, 99);
    manager.AddHook(QCM_ORIENTATION, section, CQChLayout::SizeRuleHook);
    return section;
  }
  XPtr<CQChPicButton> Button(CQChLayout* section, int index, DWORD style, const char16_t* text) {
    XPtr<CQChPicButton> button(new CQChPicButton(&manager, QImage(16, 16, QImage::Format_RGB32)));
    button->SetStyle(style);
    button->OnMessage(12, 0, reinterpret_cast<LPARAM>(text));
    section->SetButton(index, button, 2);
    return button;
  }
  QuickChartHost host;
  vlx::CScopedObj<CQCBoxManager> manager{&host};
};

RECT Place(IQChBox* box, RECT r) {
  box->OnMessage(QCM_PLACE, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

TEST_F(QuickChartSections, AddPutsTheInsertionsAroundTheBoxAndDeleteOnTheRight) {
  XPtr<CQChAddLayout> add = Make<CQChAddLayout>({265, 210}, {1000, 210});
  XPtr<IQChBox> cells[6];
  for (int i = 0; i < 6; ++i) {
    cells[i] = new IQChBox(&manager);
    add->SetButton(i, cells[i], 1);
  }
  EXPECT_EQ(Place(add, {0, 0, 300, 500}), (RECT{0, 0, 300, 210}));
  const RECT expected[6] = {{73, 35, 105, 67},   {27, 96, 59, 128},   {120, 96, 152, 128},
                            {73, 157, 105, 189}, {120, 157, 152, 189}, {196, 35, 228, 67}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RectOf(cells[i]), expected[i]) << "button " << i;

  // A picture-only insertion button takes 44 x 44 at its cell's top-left corner.
  XPtr<CQChPicButton> manager36 = Button(add, 0, 0x111001, u"");
  manager36->SetLimits({32, 32}, {32, 32});
  Place(add, {0, 0, 301, 500});
  EXPECT_EQ(RectOf(manager36), (RECT{73, 35, 117, 79}));
}

TEST_F(QuickChartSections, AddsBackgroundDrawsTheLittleChartFromTheButtonsAsPlaced) {
  XPtr<CQChAddLayout> add = Make<CQChAddLayout>({265, 210}, {1000, 210});
  XPtr<IQChBox> cells[6];
  for (int i = 0; i < 6; ++i) {
    cells[i] = new IQChBox(&manager);
    add->SetButton(i, cells[i], 1);
  }
  // The buttons stand as in the test above; the section at (10, 20) draws in its own coordinates.
  Place(add, {10, 20, 310, 520});
  const QImage& background = add->Background();
  ASSERT_EQ(background.size(), QSize(300, 210));
  const QRgb fill = qRgb(0xDC, 0xEB, 0xFE), line = qRgb(0xB9, 0xC1, 0xCB), black = qRgb(0, 0, 0),
             white = qRgb(0xFF, 0xFF, 0xFF);
  const struct {
    int x, y;
    QRgb colour;
    const char* what;
  } pixels[] = {
      {89, 80, line, "manager to subordinate"},
      {43, 90, line, "left co-worker's riser"},
      {60, 82, line, "the co-workers' bar"},
      {136, 155, line, "assistant's riser"},
      {110, 149, line, "assistant's bar to the subordinate's line"},
      {85, 105, black, "the selected box's top edge"},
      {84, 114, white, "inside the selected box"},
      {89, 112, white, "the selected box hides the line behind it"},
      {78, 112, white, "the left middle handle"},
      {76, 112, black, "the left middle handle's outline"},
      {174, 100, qRgb(0x9C, 0xA9, 0xBA), "the separator"},
      {175, 100, qRgb(0xF3, 0xFF, 0xFF), "the separator's light side"},
      {174, 20, fill, "the separator stays in the client area"},
      {250, 150, fill, "the fill"},
  };
  for (const auto& p : pixels) EXPECT_EQ(background.pixel(p.x, p.y), p.colour) << p.what;
}

TEST_F(QuickChartSections, MoveIsAsHighAsItsContentWithinItsLimits) {
  XPtr<CQChMoveLayout> move = Make<CQChMoveLayout>({265, 130}, {1000, 230});
  const char16_t* texts[6] = {u"Left", u"Right", u"Up & Left", u"Up & Right", u"Down & Right ", u"Down & Left "};
  XPtr<CQChPicButton> buttons[6];
  for (int i = 0; i < 6; ++i) buttons[i] = Button(move, i, 0x10341001, texts[i]);
  move->SetVSpacing(0);
  SIZE size, unused;
  buttons[0]->GetLimits(&size, &unused);
  const LONG content = 20 + 7 + 3 * size.cy + 7;
  // Taller than its content, it shrinks to it (never below its minimum).
  const RECT placed = Place(move, {0, 0, 300, 1000});
  EXPECT_EQ(placed.bottom, std::max<LONG>(130, content));
  // Rows: Up & Left with Up & Right, Left with Right, Down & Left with Down & Right.
  const LONG cw = (300 - 14 - 8) / 2;
  EXPECT_EQ(RectOf(buttons[2]).left, 11);
  EXPECT_EQ(RectOf(buttons[2]).top, 27);
  EXPECT_EQ(RectOf(buttons[3]).left, 11 + cw + 4);
  EXPECT_EQ(RectOf(buttons[0]).top, 27 + size.cy);
  EXPECT_EQ(RectOf(buttons[5]).top, 27 + 2 * size.cy);
  EXPECT_EQ(RectOf(buttons[4]).left, 11 + cw + 4);
}

TEST_F(QuickChartSections, OrientationSetsEachSectionsLimitsAndTheEditColumns) {
  XPtr<CQChAddLayout> add = Make<CQChAddLayout>({265, 210}, {1000, 210});
  XPtr<CQChMoveLayout> move = Make<CQChMoveLayout>({265, 130}, {1000, 230});
  XPtr<CQChDesignLayout> edit = Make<CQChDesignLayout>({200, 90}, {1000, 90});
  struct Case {
    bool vertical;
    IQChBox* section;
    SIZE max, min;
  } cases[] = {
      {true, add, {1000, 210}, {265, 210}},   {false, add, {265, 1000}, {265, 210}},
      {true, move, {1000, 230}, {265, 130}},  {false, move, {265, 1000}, {265, 130}},
      {true, edit, {1000, 230}, {200, 90}},   {false, edit, {200, 1000}, {200, 90}},
  };
  for (const Case& c : cases) {
    manager.SetOrientation(c.vertical);
    SIZE max, min;
    c.section->GetLimits(&max, &min);
    EXPECT_EQ(max, c.max) << c.section->GetKind() << (c.vertical ? " tall" : " wide");
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(edit->IsTwoColumns(), c.vertical);
  }
}

TEST_F(QuickChartSections, EditStacksItsButtonsOrSetsThemInTwoRows) {
  XPtr<CQChDesignLayout> edit = Make<CQChDesignLayout>({200, 90}, {1000, 230});
  XPtr<CQChPicButton> buttons[4];
  const char16_t* texts[4] = {u"Edit Box Contents", u"Edit Box Layout", u"Edit Box Format", u"Define Fields"};
  for (int i = 0; i < 4; ++i) buttons[i] = Button(edit, i, 0x10341001, texts[i]);
  SIZE size, unused;
  buttons[0]->GetLimits(&size, &unused);

  edit->SetTwoColumns(false);
  Place(edit, {0, 0, 200, 1000});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(RectOf(buttons[i]).left, 11);
    EXPECT_EQ(RectOf(buttons[i]).top, 31 + i * (size.cy + 4)) << i;
  }
  edit->SetTwoColumns(true);
  Place(edit, {0, 0, 500, 1000});
  const LONG cw = (500 - 14) / 2;
  EXPECT_EQ(RectOf(buttons[1]).left, 11 + cw + 4);
  EXPECT_EQ(RectOf(buttons[1]).top, RectOf(buttons[0]).top);
  EXPECT_EQ(RectOf(buttons[2]).left, 11);
  EXPECT_EQ(RectOf(buttons[2]).top, 31 + size.cy + 4);
}

}  // namespace
