// The pick windows: where they appear beside the main window, the chooser each opens, and what
// a choice or a cancel writes into the attribute.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "pickers/lines/PickWindows.h"
#include "platform/ui/WinApp.h"

namespace {

class CNotingSink : public IXArrowSink, public IXLnStSink, public IXLnWdSink, public IXBrdStSink {
public:
  std::vector<std::string> calls;
  int getArrow() override { return 0; }
  void setArrow(int c) override { calls.push_back("arrow " + std::to_string(c)); }
  int getLineStyle() override { return 0; }
  bool isSupportNoLine() override { return false; }
  void setLineStyle(int s) override { calls.push_back("style " + std::to_string(s)); }
  double getLineWidth() override { return 0; }
  void setLineWidth(double w) override { calls.push_back("width " + std::to_string(int(w * 1440 + 0.5))); }
  void setCustomLineWidth(double w) override { calls.push_back("custom " + std::to_string(int(w * 1440 + 0.5))); }
  int getBorderStyle() override { return 0; }
  void setBorderStyle(int s) override { calls.push_back("border " + std::to_string(s)); }
  void onPickerClosed() override { calls.push_back("closed"); }
};

CXCellPopup* ShownChooser() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* popup = dynamic_cast<CXCellPopup*>(CWnd::FromHandle(top))) return popup;
  }
  return nullptr;
}

class PickWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_VISIBLE, CRect(100, 100, 300, 500), nullptr, 0));
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    QApplication::processEvents();
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }
  // Lets the posted pick message open the chooser.
  CXCellPopup* Opened() {
    QApplication::processEvents();
    return ShownChooser();
  }
  CWinApp app{u"PickTest"};
  CWnd main;
  CNotingSink sink;
};

TEST_F(PickWindowsTest, TheWindowSitsBesideTheMainWindowsCentre) {
  CRect frame;
  main.GetWindowRect(&frame);
  CArrowPicker* picker = CArrowPicker::doPickArrow(&sink, 2);
  ASSERT_NE(picker, nullptr);
  CRect shown;
  picker->GetWindowRect(&shown);
  EXPECT_EQ(frame.CenterPoint().x - shown.left, 110);
  EXPECT_EQ(frame.CenterPoint().y - shown.top, 132);
  EXPECT_EQ(shown.Width(), 22);
  CXCellPopup* popup = Opened();
  ASSERT_NE(popup, nullptr);
  CRect under;
  popup->GetWindowRect(&under);
  EXPECT_EQ(under.left, shown.left);
  EXPECT_EQ(popup->GetCurrentCell(), 1);
  popup->DisposePopup();
  // A wide main window puts it 150 left and 172 above.
  main.MoveWindow(0, 0, 800, 600, TRUE);
  main.GetWindowRect(&frame);
  CLnStPicker* wide = CLnStPicker::doPickLnSt(&sink, 5);
  ASSERT_NE(wide, nullptr);
  wide->GetWindowRect(&shown);
  EXPECT_EQ(frame.CenterPoint().x - shown.left, 150);
  EXPECT_EQ(frame.CenterPoint().y - shown.top, 172);
  popup = Opened();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->HasNoneRow()) << "the line-style window offers No Line";
  popup->DisposePopup();
}

TEST_F(PickWindowsTest, ACancelTellsOnlyThatThePickerClosed) {
  CArrowPicker* arrow = CArrowPicker::doPickArrow(&sink, 1);
  ASSERT_NE(arrow, nullptr);
  CXCellPopup* popup = Opened();
  ASSERT_NE(popup, nullptr);
  popup->changeSelection(2);
  EXPECT_EQ(arrow->GetValue(), 3) << "the window shows the hovered choice";
  popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_EQ(arrow->GetValue(), 1);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"closed"}));
  QApplication::processEvents();
  sink.calls.clear();
  ASSERT_NE(CLnWdPicker::doPickLnWd(&sink, 2.0 / 72), nullptr);
  popup = Opened();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetCurrentCell(), 2) << "2 [pt]";
  popup->DisposePopup();
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"closed"}));
}

TEST_F(PickWindowsTest, AChoiceSetsTheSinkOnce) {
  struct Case {
    const char* what;
    std::function<void()> start;
    int cell;
    std::string set;
  };
  const Case cases[] = {
      {"arrow", [&] { CArrowPicker::doPickArrow(&sink, 0); }, 1, "arrow 2"},
      {"line style", [&] { CLnStPicker::doPickLnSt(&sink, 73728); }, -1, "style 5"},
      {"line width by type", [&] { CLnWdPicker::doPickLnWd(&sink, 3); }, 5, "width 100"},
      {"border style", [&] { CBrdStPicker::doPickBrdSt(&sink, 0); }, 11, "border 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.calls.clear();
    c.start();
    CXCellPopup* popup = Opened();
    ASSERT_NE(popup, nullptr);
    popup->changeSelection(c.cell);
    popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{c.set, "closed"}));
    QApplication::processEvents();
    EXPECT_EQ(ShownChooser(), nullptr);
  }
  // Without a main window there is nowhere to show one.
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(CArrowPicker::doPickArrow(&sink, 0), nullptr);
}

}  // namespace
