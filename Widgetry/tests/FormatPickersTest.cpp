// The border-style chooser and the format pickers of the line and border values: the cell the
// chooser opens on, its layout and keys; each picker's data exchange, its cancel and what it
// tells its parent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "VLZtxx/records/CLineStyle.h"
#include "Widgetry/FormatPickers.h"
#include "platform/ui/MsgMap.h"

namespace {

class CNotingBorders : public IXBrdStReceiver {
public:
  std::vector<std::string> events;
  void onEvBrdStSelected(int s) override { events.push_back("selected " + std::to_string(s)); }
  void onEvBrdStHitCancel(int s) override { events.push_back("cancel " + std::to_string(s)); }
  void onEvSelChangeBrdSt(int s) override { events.push_back("change " + std::to_string(s)); }
};

class CBorderProbe : public CBrdStPopup {
public:
  using CBrdStPopup::CBrdStPopup;
  void Key(UINT key) { SendMessage(WM_KEYDOWN, key, 1); }
};

// The open popup of the process, if any.
CXCellPopup* ShownCellPopup() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* popup = dynamic_cast<CXCellPopup*>(CWnd::FromHandle(top))) return popup;
  }
  return nullptr;
}

// A dialog stand-in that notes the picker messages.
class CPickerParent : public CWnd {
public:
  std::vector<std::string> told;

protected:
  LRESULT OnOK(WPARAM v, LPARAM) { return Note("ok", v); }
  LRESULT OnCancel(WPARAM v, LPARAM) { return Note("cancel", v); }
  LRESULT OnChange(WPARAM v, LPARAM) { return Note("change", v); }
  LRESULT Note(const char* what, WPARAM v) {
    told.push_back(std::string(what) + " " + std::to_string(int(v)));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPickerParent, CWnd)
ON_MESSAGE(UM_SELENDOK, OnOK)
ON_MESSAGE(UM_SELENDCANCEL, OnCancel)
ON_MESSAGE(UM_SELCHANGE, OnChange)
END_MESSAGE_MAP()

class FormatPickersTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create(nullptr, u"Format", WS_VISIBLE, CRect(40, 40, 440, 340), nullptr, 0));
  }
  void TearDown() override { QApplication::processEvents(); }
  template <class Picker>
  void Place(Picker& picker, int id) {
    ASSERT_TRUE(picker.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10 + 30 * (id - 100), 170, 32 + 30 * (id - 100)),
                              &parent, UINT(id)));
  }
  CPickerParent parent;
  CNotingBorders receiver;
};

TEST_F(FormatPickersTest, TheBorderPopupOpensOnItsStyleAndWrapsByTheNoneRow) {
  struct Case {
    const char* what;
    int style;
    bool noBorder;
    int current;
  };
  const Case cases[] = {
      {"no border with its row", 0, true, -1},
      {"no border without the row", 0, false, -2},
      {"hair line", 1, true, 0},
      {"single quad line", 12, false, 11},
      {"not a style", 13, true, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* popup = new CBorderProbe(&receiver, CPoint(60, 60), c.style, &parent, true, c.noBorder, true);
    EXPECT_EQ(popup->GetCellCount(), 12);
    EXPECT_EQ(popup->GetColumnCount(), 4);
    EXPECT_EQ(popup->GetCurrentCell(), c.current);
    CRect first;
    ASSERT_TRUE(popup->getCellRect(0, first));
    EXPECT_EQ(first.Width(), 38);
    // The grid sits right under the none row.
    EXPECT_EQ(first.top, c.noBorder ? 2 + popup->GetNoneRect().Height() : 2);
    popup->DisposePopup();
    QApplication::processEvents();
  }
  receiver.events.clear();
  auto* popup = new CBorderProbe(&receiver, CPoint(60, 60), 4, &parent, true, true, true);
  popup->Key(VK_DOWN);  // from nothing to the none row
  popup->Key(VK_LEFT);  // from the none row to the none row
  popup->Key(VK_RIGHT);
  popup->Key(VK_RIGHT);
  popup->Key(VK_RIGHT);
  popup->Key(VK_RIGHT);
  popup->Key(VK_RIGHT);  // from the last column to the next row
  popup->Key(VK_DOWN);
  popup->Key(VK_DOWN);   // below the last row to the none row
  popup->Key(VK_RETURN);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"change 0", "change 0", "change 1", "change 2", "change 3",
                                                       "change 4", "change 5", "change 9", "change 0",
                                                       "selected 0"}));
  QApplication::processEvents();
  CString name;
  ASSERT_TRUE(CBrdStPopup::getBrdStName(0, name));
  EXPECT_EQ(name.str(), u"No Border");
  ASSERT_TRUE(CBrdStPopup::getBrdStName(10, name));
  EXPECT_EQ(name.str(), u"Single Double Line");
  EXPECT_FALSE(CBrdStPopup::getBrdStName(13, name));
}

TEST_F(FormatPickersTest, EachExchangeLoadsAndSavesItsValue) {
  CXBorderStylePicker border;
  CXLineStylePicker style;
  CXLineWidthPicker width;
  CXLineArrowPicker arrows;
  Place(border, 100);
  Place(style, 101);
  Place(width, 102);
  Place(arrows, 103);
  int borderValue = 7, styleValue = 73729;
  double widthValue = 2.5 / 72;
  CLineStyle line(CLineStyle::M_START_ARROW);
  line.startArrow.arrowKind = 0;
  line.endArrow.arrowKind = 1;
  {
    CDataExchange load(&parent, FALSE);
    DDX_BorderStyle(&load, 100, borderValue);
    DDX_LineStyle(&load, 101, styleValue);
    DDX_LineWidth(&load, 102, widthValue);
    DDX_LineArrow(&load, 103, line);
  }
  EXPECT_EQ(border.getBorderStyle(), 7);
  EXPECT_EQ(style.getLineStyle(), 73729);
  EXPECT_DOUBLE_EQ(width.getLineWidth(), 2.5 / 72);
  EXPECT_EQ(arrows.getLineArrow(), 2);
  border.setBorderStyle(3);
  style.setLineStyle(5);
  width.setLineWidth(0.0);
  arrows.setLineArrow(1);
  {
    CDataExchange save(&parent, TRUE);
    DDX_BorderStyle(&save, 100, borderValue);
    DDX_LineStyle(&save, 101, styleValue);
    DDX_LineWidth(&save, 102, widthValue);
    DDX_LineArrow(&save, 103, line);
  }
  EXPECT_EQ(borderValue, 3);
  EXPECT_EQ(styleValue, 5);
  EXPECT_EQ(widthValue, 0.0);
  EXPECT_EQ(line.startArrow.arrowKind, 1);
  EXPECT_EQ(line.endArrow.arrowKind, 0);

  // The arrow codes of the record's two kinds, and a mask without arrow bits saves nothing.
  struct Case {
    int start, end, code;
  };
  for (const Case& c : {Case{1, 1, 3}, Case{1, 0, 1}, Case{0, 1, 2}, Case{0, 0, 0}, Case{2, 1, 0}}) {
    CLineStyle record(CLineStyle::M_WIDTH);
    record.startArrow.arrowKind = c.start;
    record.endArrow.arrowKind = c.end;
    CDataExchange load(&parent, FALSE);
    DDX_LineArrow(&load, 103, record);
    EXPECT_EQ(arrows.getLineArrow(), c.code) << c.start << " " << c.end;
    arrows.setLineArrow(3 - c.code);
    CDataExchange save(&parent, TRUE);
    DDX_LineArrow(&save, 103, record);
    EXPECT_EQ(record.startArrow.arrowKind, c.start);
    EXPECT_EQ(record.endArrow.arrowKind, c.end);
  }
}

TEST_F(FormatPickersTest, ACancelledPopupRestoresThePickersValue) {
  CXLineWidthPicker width;
  Place(width, 100);
  width.setLineWidth(3.0 / 72);
  width.OnClicked();
  CXCellPopup* popup = ShownCellPopup();
  ASSERT_NE(popup, nullptr);
  popup->changeSelection(0);
  EXPECT_DOUBLE_EQ(width.getLineWidth(), 3.0 / 72) << "a hovered cell does not change the value";
  popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_DOUBLE_EQ(width.getLineWidth(), 3.0 / 72);
  EXPECT_EQ(parent.told, (std::vector<std::string>{"change 1", "cancel 4"}));
  QApplication::processEvents();
  parent.told.clear();

  CXLineStylePicker style;
  Place(style, 101);
  style.setLineStyle(73728);
  style.OnClicked();
  popup = ShownCellPopup();
  ASSERT_NE(popup, nullptr);
  popup->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(style.getLineStyle(), 73730);
  EXPECT_EQ(parent.told, (std::vector<std::string>{"change 73730", "ok 73730", "change 73730"}));
}

TEST_F(FormatPickersTest, ABorderPickerMadeByClassOffersNoBorder) {
  CXBorderStylePicker* picker = CXBorderStylePicker::CreateObject();
  Place(*picker, 100);
  picker->OnClicked();
  CXCellPopup* popup = ShownCellPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->HasNoneRow());
  EXPECT_EQ(popup->GetCurrentCell(), -1) << "a new picker holds style 0";
  popup->DisposePopup();
  QApplication::processEvents();
  CXBorderStylePicker plain(false);
  Place(plain, 101);
  plain.OnClicked();
  popup = ShownCellPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->HasNoneRow());
  popup->DisposePopup();
  QApplication::processEvents();
  picker->DestroyWindow();
  delete picker;
}

}  // namespace

namespace {

class CNotingShapes : public IXBoxShapeReceiver {
public:
  std::vector<int> changes, chosen;
  void onEvBoxShapeSelected(int s) override { chosen.push_back(s); }
  void onEvBoxShapeHitCancel(int s) override { chosen.push_back(-100 - s); }
  void onEvSelChangeBoxShape(int s) override { changes.push_back(s); }
};

TEST_F(FormatPickersTest, TheShapePopupListsTheChartsShapesAndWrapsItsOwnWay) {
  std::vector<EBoxShape> shapes;
  CZTShape::GetShapesArray(shapes);
  ASSERT_EQ(shapes.size(), 9u);
  CNotingShapes shapeReceiver;
  struct Case {
    const char* what;
    int start;  // the cell opened on, by its shape
    std::vector<UINT> keys;
    int hot;
  };
  const Case cases[] = {
      {"nothing hot: any arrow to the first", -5, {VK_UP}, 0},
      {"right from the last to the first", int(shapes[8]), {VK_DOWN, VK_UP, VK_RIGHT}, 0},
      {"left from the first stays", int(shapes[0]), {VK_LEFT, VK_LEFT}, 0},
      {"left from the first column to the previous row", int(shapes[0]), {VK_DOWN, VK_DOWN, VK_LEFT}, 2},
      {"up from the first row to the last", int(shapes[0]), {VK_DOWN, VK_UP}, 8},
      {"down where there is no cell to the first", int(shapes[0]), {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* popup = new CBoxShapePopup(&shapeReceiver, CPoint(60, 60), c.start, &parent, true, true);
    EXPECT_EQ(popup->GetColumnCount(), 3);
    for (UINT key : c.keys) popup->SendMessage(WM_KEYDOWN, key, 1);
    EXPECT_EQ(popup->GetHotCell(), c.hot);
    popup->DisposePopup();
    QApplication::processEvents();
  }
  auto* popup = new CBoxShapePopup(&shapeReceiver, CPoint(60, 60), 999, &parent, true, true);
  EXPECT_EQ(popup->GetCurrentCell(), -1) << "a shape not listed has no cell";
  CRect client, first;
  popup->GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 3 * 38 + 4, 3 * 38 + 8));
  ASSERT_TRUE(popup->getCellRect(0, first));
  EXPECT_EQ(first.TopLeft(), CPoint(2, 4));
  shapeReceiver.chosen.clear();
  popup->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_EQ(shapeReceiver.chosen, (std::vector<int>{int(shapes[1])}));
  QApplication::processEvents();

  // The picker exchanges the shape and keeps it through a cancel.
  CXBoxShapePicker picker;
  Place(picker, 100);
  int value = int(shapes[4]);
  CDataExchange load(&parent, FALSE);
  DDX_BoxShape(&load, 100, value);
  picker.OnClicked();
  CXCellPopup* shown = ShownCellPopup();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetCurrentCell(), 4);
  shown->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  shown->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  value = 0;
  CDataExchange save(&parent, TRUE);
  DDX_BoxShape(&save, 100, value);
  EXPECT_EQ(value, int(shapes[4]));
}

}  // namespace
