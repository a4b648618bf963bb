// The arrow, line-style and line-width choosers: the cell each opens on, the keys and the pointer
// over their cells, what they report, their names and the custom-width dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "pickers/lines/LinePopups.h"
#include "platform/ui/MessageBox.h"

namespace {

// Notes every report as one line of text.
class CNotingReceiver : public IXArrowReceiver, public IXLnStReceiver, public IXLnWdReceiver {
public:
  std::vector<std::string> events;
  void onEvArrowSelected(int c) override { Note("selected", c); }
  void onEvArrowCancel(int c) override { Note("cancel", c); }
  void onEvSelChangeArrow(int c) override { Note("change", c); }
  void onEvLnStSelected(int c) override { Note("selected", c); }
  void onEvLnStHitCancel(int c) override { Note("cancel", c); }
  void onEvSelChangeLnSt(int c) override { Note("change", c); }
  void onEvLnWdSelected(int type, double w) override { Note("selected " + std::to_string(type), w * 1440); }
  void onEvLnWdCustomSelected(double w) override { Note("custom", w * 1440); }
  void onEvLnWdHitCancel(double w) override { Note("cancel", w * 1440); }
  void onEvSelChangeLnWd(int type) override { Note("change", type); }

private:
  void Note(const std::string& what, double value) { events.push_back(what + " " + std::to_string(int(value + 0.5))); }
};

// The cell arithmetic and the messages a popup gets, for each chooser.
template <class Popup>
class CProbe : public Popup {
public:
  using Popup::Popup;
  void Key(UINT key) { this->SendMessage(WM_KEYDOWN, key, 1); }
  void Hover(int cell) {
    CRect r;
    ASSERT_TRUE(this->getCellRect(cell, r));
    this->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(r.CenterPoint().x, r.CenterPoint().y));
  }
};
using CArrowProbe = CProbe<CArrowPopup>;
using CLnStProbe = CProbe<CLnStPopup>;
using CLnWdProbe = CProbe<CLnWdPopup>;

class LinePopupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create(nullptr, u"Owner", WS_VISIBLE, CRect(40, 40, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    CArrowPopup::SetOnlyEndArrow(false);
    CLnWdPopup::SetCustomWidthRunner(nullptr);
    QApplication::processEvents();
  }
  CWnd parent;
  CNotingReceiver receiver;
};

TEST_F(LinePopupsTest, EachPopupOpensOnTheCellOfItsValue) {
  struct Case {
    const char* what;
    std::function<CXCellPopup*(IXArrowReceiver*, IXLnStReceiver*, IXLnWdReceiver*, CWnd*)> open;
    int cells, current, hot;
  };
  const CPoint at(60, 60);
  const double pt = 1.0 / 72;
  const Case cases[] = {
      {"arrow none", [&](auto a, auto, auto, CWnd* p) { return new CArrowProbe(a, at, 0, p, true, true); }, 3, -1, -2},
      {"arrow both", [&](auto a, auto, auto, CWnd* p) { return new CArrowProbe(a, at, 3, p, true, true); }, 3, 2, -2},
      {"arrow unknown", [&](auto a, auto, auto, CWnd* p) { return new CArrowProbe(a, at, 7, p, false, true); }, 3, -2, -2},
      {"style 5 with No Line",
       [&](auto, auto s, auto, CWnd* p) { return new CLnStProbe(s, at, 5, p, true, true, true); }, 3, -1, -1},
      {"style 5 without No Line",
       [&](auto, auto s, auto, CWnd* p) { return new CLnStProbe(s, at, 5, p, true, false, true); }, 3, -2, -2},
      {"dashed", [&](auto, auto s, auto, CWnd* p) { return new CLnStProbe(s, at, 73729, p, true, true, true); }, 3, 2, 2},
      {"0.5 pt + 0.05 pt", [&](auto, auto, auto w, CWnd* p) { return new CLnWdProbe(w, at, 0.55 * pt, p, true, true); },
       8, 0, -3},
      {"0.5 pt + 0.2 pt", [&](auto, auto, auto w, CWnd* p) { return new CLnWdProbe(w, at, 0.7 * pt, p, true, true); },
       8, 7, -3},
      {"width 0", [&](auto, auto, auto w, CWnd* p) { return new CLnWdProbe(w, at, 0.0, p, true, true); }, 8, -1, -3},
      {"2 pt", [&](auto, auto, auto w, CWnd* p) { return new CLnWdProbe(w, at, 2 * pt, p, true, true); }, 8, 2, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CXCellPopup* popup = c.open(&receiver, &receiver, &receiver, &parent);
    ASSERT_TRUE(popup->GetSafeHwnd());
    EXPECT_EQ(popup->GetCellCount(), c.cells);
    EXPECT_EQ(popup->GetCurrentCell(), c.current);
    EXPECT_EQ(popup->GetHotCell(), c.hot);
    popup->DisposePopup();
    QApplication::processEvents();
  }
}

TEST_F(LinePopupsTest, TheNoneRowIsReportedAsTheNoneValue) {
  // Enter on an arrow popup opened on "None".
  auto* arrow = new CArrowProbe(&receiver, CPoint(60, 60), 0, &parent, true, true);
  arrow->Hover(2);
  arrow->Hover(2);
  arrow->Hover(-1);
  arrow->Key(VK_RETURN);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"change 3", "change 0", "selected 0"}))
      << "one change per hot cell; the none row stands for 0";
  QApplication::processEvents();
  receiver.events.clear();
  auto* style = new CLnStProbe(&receiver, CPoint(60, 60), 5, &parent, true, true, true);
  style->Key(VK_RETURN);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"selected 5"}));
  QApplication::processEvents();
  receiver.events.clear();
  // The hair row: type 0 and width 0.
  auto* width = new CLnWdProbe(&receiver, CPoint(60, 60), 0.0, &parent, true, true);
  width->Key(VK_DOWN);
  width->Key(VK_DOWN);
  width->Key(VK_UP);
  width->Key(VK_RETURN);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"change 0", "change 1", "change 0", "selected 0 0"}));
}

TEST_F(LinePopupsTest, KeysMoveAndWrapByTheNoneRow) {
  struct Case {
    const char* what;
    bool noLine;
    int start;  // the style opened on
    std::vector<UINT> keys;
    int hot;
  };
  const Case cases[] = {
      {"up from the first cell to the none row", true, 73728, {VK_UP}, -1},
      {"up from the none row to the last cell", true, 5, {VK_UP}, 2},
      {"down past the last cell to the none row", true, 73729, {VK_DOWN}, -1},
      {"without No Line up from the first cell wraps", false, 73728, {VK_UP}, 2},
      {"without No Line down from the last cell wraps", false, 73729, {VK_DOWN}, 0},
      {"without No Line left from nothing to the last", false, 99, {VK_LEFT}, 2},
      {"without No Line right from nothing to the first", false, 99, {VK_RIGHT}, 0},
      {"other keys do nothing", true, 73730, {'A', VK_TAB}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* popup = new CLnStProbe(&receiver, CPoint(60, 60), c.start, &parent, true, c.noLine, true);
    for (UINT key : c.keys) popup->Key(key);
    EXPECT_EQ(popup->GetHotCell(), c.hot);
    popup->DisposePopup();
    QApplication::processEvents();
  }
  // The common rule: from nothing an arrow goes to the none row.
  auto* arrow = new CArrowProbe(&receiver, CPoint(60, 60), 2, &parent, true, true);
  arrow->Key(VK_RIGHT);
  EXPECT_EQ(arrow->GetHotCell(), -1);
  arrow->Key(VK_RIGHT);
  EXPECT_EQ(arrow->GetHotCell(), 0);
  arrow->DisposePopup();
}

TEST_F(LinePopupsTest, CancelReportsTheOpeningValue) {
  const double pt = 1.0 / 72;
  {
    auto* popup = new CArrowProbe(&receiver, CPoint(60, 60), 1, &parent, true, true);
    popup->Hover(2);
    popup->Key(VK_ESCAPE);
  }
  QApplication::processEvents();
  {
    auto* popup = new CLnStProbe(&receiver, CPoint(60, 60), 73730, &parent, false, true, true);
    popup->Hover(0);
    // Alt with a key ends a popup as a cancel.
    MSG alt{popup->GetSafeHwnd(), WM_SYSKEYDOWN, 'X', 0};
    EXPECT_TRUE(popup->PreTranslateMessage(&alt));
  }
  QApplication::processEvents();
  {
    // A width given off the table is reported snapped.
    auto* popup = new CLnWdProbe(&receiver, CPoint(60, 60), 3.04 * pt, &parent, true, true);
    popup->Hover(1);
    popup->Key(VK_ESCAPE);
  }
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"change 3", "cancel 1", "change 73728", "cancel 73730",
                                                       "change 2", "cancel 60"}));
}

TEST_F(LinePopupsTest, TheCustomCellRunsTheWidthDialog) {
  static double s_start = -1;
  const double pt = 1.0 / 72;
  struct Case {
    const char* what;
    double opened;
    bool ok;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"OK reports the width entered", 7.5 * pt, true, {"custom 72"}},
      {"Cancel reports the popup's width", 7.5 * pt, false, {"cancel 150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    receiver.events.clear();
    s_start = -1;
    // The dialog's own loop runs while the hidden popup's window goes.
    CLnWdPopup::SetCustomWidthRunner(c.ok ? +[](double start, CWnd*, double& chosen) {
      QApplication::processEvents();
      s_start = start;
      chosen = 3.6 / 72;
      return true;
    }
                                          : +[](double start, CWnd*, double&) {
                                              QApplication::processEvents();
                                              s_start = start;
                                              return false;
                                            });
    auto* popup = new CLnWdProbe(&receiver, CPoint(60, 60), c.opened, &parent, true, true);
    EXPECT_EQ(popup->GetCurrentCell(), 7) << "an off-table width opens on Custom...";
    popup->Hover(7);
    popup->Key(VK_RETURN);
    EXPECT_DOUBLE_EQ(s_start, c.opened);
    ASSERT_EQ(receiver.events.size(), 2u);
    EXPECT_EQ(receiver.events[1], c.events[0]);
    QApplication::processEvents();
  }
  // Enter on Custom... without a move reports type 8 with the custom width.
  receiver.events.clear();
  CLnWdPopup::SetCustomWidthRunner(+[](double, CWnd*, double&) {
    ADD_FAILURE() << "no dialog without a move to Custom...";
    return false;
  });
  auto* popup = new CLnWdProbe(&receiver, CPoint(60, 60), 7.5 * pt, &parent, true, true);
  popup->Key(VK_RETURN);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"selected 8 150"}));
}

TEST_F(LinePopupsTest, OnlyEndArrowsLeaveOneCell) {
  CArrowPopup::SetOnlyEndArrow(true);
  for (int code : {1, 3}) {
    SCOPED_TRACE(code);
    auto* popup = new CArrowProbe(&receiver, CPoint(60, 60), code, &parent, true, true);
    EXPECT_EQ(popup->GetCellCount(), 1);
    EXPECT_EQ(popup->GetCurrentCell(), -2);
    CString name;
    EXPECT_FALSE(CArrowPopup::getArrowName(code, name));
    popup->DisposePopup();
    QApplication::processEvents();
  }
  CString name;
  ASSERT_TRUE(CArrowPopup::getArrowName(2, name));
  EXPECT_EQ(name.str(), u"End");
  // A popup keeps the cells it was made with.
  auto* popup = new CArrowProbe(&receiver, CPoint(60, 60), 2, &parent, true, true);
  CArrowPopup::SetOnlyEndArrow(false);
  EXPECT_EQ(popup->GetCellCount(), 1);
  EXPECT_TRUE(CArrowPopup::getArrowName(3, name));
  popup->DisposePopup();
}

TEST(LineChoiceNames, NamesAndWidthTypes) {
  const double pt = 1.0 / 72;
  struct Case {
    double inches;
    int type;
    const char16_t* name;
  };
  const Case cases[] = {
      {0.0, 0, u"Hair"},           {0.5 * pt, 1, u"0.5 [pt]"},   {0.55 * pt, 1, u"0.5 [pt]"},
      {0.7 * pt, 8, u"Custom..."}, {3 * pt, 4, u"3 [pt]"},       {0.3, 8, u"Custom..."},
      {6.1 * pt, 7, u"6 [pt]"},    {-1.0, 8, u"Custom..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inches * 72);
    double snapped = 99;
    EXPECT_EQ(CLnWdPopup::findWdType(c.inches, &snapped), c.type);
    EXPECT_DOUBLE_EQ(snapped, c.type == 8 ? c.inches : CLnWdPopup::getWdDbl(c.type));
    CString name;
    ASSERT_TRUE(CLnWdPopup::getLnWdName(c.inches, name));
    EXPECT_EQ(name.str(), c.name);
  }
  CString name;
  EXPECT_FALSE(CLnWdPopup::getLnWdName(9, name));
  EXPECT_EQ(CLnWdPopup::getWdDbl(9), 0.0);
  EXPECT_EQ(CLnWdPopup::getWdDbl(8), -1.0);
  for (auto [style, text] : {std::pair{5, u"No Line"}, std::pair{73728, u"Solid Line"}, std::pair{73730, u"Dotted Line"},
                             std::pair{73729, u"Dashed Line"}}) {
    ASSERT_TRUE(CLnStPopup::getLnStName(style, name));
    EXPECT_EQ(name.str(), text);
  }
  EXPECT_FALSE(CLnStPopup::getLnStName(0, name));
}

TEST(LineWidthDialog, ShowsPointsAndRefusesOutOfRange) {
  CLnWdDlg dialog(1.0 / 7, nullptr);
  std::vector<std::u16string> boxes;
  CMessageBoxScript answers([&boxes](const MessageBoxRequest& r) {
    boxes.push_back(r.text.str());
    return IDOK;
  });
  std::u16string shown;
  bool refused = false, keptOpen = false;
  QTimer::singleShot(0, [&] {
    CWnd* field = dialog.GetDlgItem(CLnWdDlg::IDC_WIDTH);
    ASSERT_NE(field, nullptr);
    shown = field->GetWindowText().str();
    field->SetWindowText(u"73");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    refused = boxes.size() == 1;
    keptOpen = dialog.GetSafeHwnd() && dialog.IsWindowVisible();
    field->SetWindowText(u"abc");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    field->SetWindowText(u"72");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, u"10.29");
  EXPECT_TRUE(refused);
  EXPECT_TRUE(keptOpen);
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_DOUBLE_EQ(dialog.GetInches(), 1.0);
}

}  // namespace
