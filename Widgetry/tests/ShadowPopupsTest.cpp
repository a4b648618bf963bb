// The shadow-direction chooser: its grid, its own keys (Space accepts, Return does not) and what
// it reports; its picker and pick window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "Widgetry/FormatPickers.h"
#include "pickers/lines/PickWindows.h"
#include "platform/ui/WinApp.h"

namespace {

class CNotingDirections : public IXShdwDirReceiver, public IXShdwDirSink {
public:
  std::vector<std::string> events;
  void onEvShdwDirSelected(int d) override { events.push_back("selected " + std::to_string(d)); }
  void onEvShdwDirHitCancel(int d) override { events.push_back("cancel " + std::to_string(d)); }
  void onEvSelChangeShdwDir(int d) override { events.push_back("change " + std::to_string(d)); }
  void setShdwDir(int d) override { events.push_back("set " + std::to_string(d)); }
  void onPickerClosed() override { events.push_back("closed"); }
};

class CDirectionProbe : public CShdwDirPopup {
public:
  using CShdwDirPopup::CShdwDirPopup;
  void Key(UINT key) { SendMessage(WM_KEYDOWN, key, 1); }
};

CXCellPopup* ShownDirections() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* popup = dynamic_cast<CShdwDirPopup*>(CWnd::FromHandle(top)); popup && top->isVisible()) return popup;
  return nullptr;
}

class ShadowPopupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_VISIBLE, CRect(40, 40, 440, 340), nullptr, 0));
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    QApplication::processEvents();
    app.m_pMainWnd = nullptr;
  }
  CWinApp app{u"ShadowTest"};
  CWnd main;
  CNotingDirections receiver;
};

TEST_F(ShadowPopupsTest, KeysWrapInTheGridAndOnlySpaceAccepts) {
  struct Case {
    const char* what;
    int direction;
    std::vector<UINT> keys;
    int hot;
  };
  const Case cases[] = {
      {"opens hot on its direction", 1, {}, 2},
      {"unknown direction: nothing hot", 7, {}, -1},
      {"right on down-right wraps to up-left", 0, {VK_RIGHT}, 0},
      {"left on up-left stays", 2, {VK_LEFT}, 0},
      {"left from the first column to the previous row", 1, {VK_LEFT}, 1},
      {"up from the first row to the last cell", 3, {VK_UP}, 3},
      {"down below the last row to the first cell", 1, {VK_DOWN}, 0},
      {"from nothing down to the first cell", 7, {VK_DOWN}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* popup = new CDirectionProbe(&receiver, CPoint(60, 60), c.direction, &main, true);
    for (UINT key : c.keys) popup->Key(key);
    EXPECT_EQ(popup->GetHotCell(), c.hot);
    popup->DisposePopup();
    QApplication::processEvents();
  }
  receiver.events.clear();
  auto* popup = new CDirectionProbe(&receiver, CPoint(60, 60), 0, &main, true);
  CRect cell;
  ASSERT_TRUE(popup->getCellRect(3, cell));
  EXPECT_EQ(cell, CRect(72, 72, 142, 142));
  popup->Key(VK_RIGHT);
  popup->Key(VK_RETURN);
  EXPECT_TRUE(popup->IsWindowVisible()) << "Return does nothing";
  popup->Key(VK_SPACE);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"change 2", "selected 2"}));
  CString name;
  ASSERT_TRUE(CShdwDirPopup::getShdwDirName(3, name));
  EXPECT_EQ(name.str(), u"Up-Right");
  EXPECT_FALSE(CShdwDirPopup::getShdwDirName(4, name));
}

TEST_F(ShadowPopupsTest, ThePickerAndThePickWindow) {
  CXShdwDirPicker picker;
  ASSERT_TRUE(picker.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 32), &main, 100));
  int value = 3;
  {
    CDataExchange load(&main, FALSE);
    DDX_ShdwDir(&load, 100, value);
  }
  EXPECT_EQ(picker.getShdwDir(), 3);
  picker.OnClicked();
  CXCellPopup* popup = ShownDirections();
  ASSERT_NE(popup, nullptr);
  popup->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_EQ(picker.getShdwDir(), 3) << "a cancel keeps the value";
  QApplication::processEvents();
  picker.OnClicked();
  popup = ShownDirections();
  ASSERT_NE(popup, nullptr);
  popup->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  {
    CDataExchange save(&main, TRUE);
    DDX_ShdwDir(&save, 100, value);
  }
  EXPECT_EQ(value, 2);
  QApplication::processEvents();

  receiver.events.clear();
  ASSERT_NE(CShdwDirPicker::doPickShdwDir(&receiver, 0), nullptr);
  QApplication::processEvents();
  popup = ShownDirections();
  ASSERT_NE(popup, nullptr);
  popup->SendMessage(WM_KEYDOWN, VK_UP, 1);
  popup->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"set 3", "closed"}));
}

}  // namespace

namespace {

class CNotingShadows : public IXShdwReceiver {
public:
  std::vector<std::string> events;
  void onEvShdwSelected(int s) override { events.push_back("selected " + std::to_string(s)); }
  void onEvNoShdwSelected() override { events.push_back("no shadow"); }
  void onEvShdwHitCancel(int s) override { events.push_back("cancel " + std::to_string(s)); }
  void onEvSelChangeNoShdw() override { events.push_back("change none"); }
  void onEvSelChangeShdw(int s) override { events.push_back("change " + std::to_string(s)); }
};

class CShadowProbe : public CShdwPopup {
public:
  using CShdwPopup::CShdwPopup;
  void Key(UINT key) { SendMessage(WM_KEYDOWN, key, 1); }
};

TEST_F(ShadowPopupsTest, TheShadowStylesOfEachKind) {
  struct Case {
    int kind, style;
    int cells, columns, side, current;
  };
  const Case cases[] = {
      {kBoxShadows, 0, 9, 3, 40, -1},   {kBoxShadows, 9, 9, 3, 40, 8},  {kTextShadows, 3, 4, 2, 50, -2},
      {kTextShadows, 8, 4, 2, 50, 3},   {kLineShadows, 2, 4, 2, 50, 1}, {99, 5, 9, 3, 40, 4},
  };
  CNotingShadows shadows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.style);
    auto* popup = new CShadowProbe(&shadows, CPoint(60, 60), c.style, &main, c.kind);
    EXPECT_EQ(popup->GetCellCount(), c.cells);
    EXPECT_EQ(popup->GetColumnCount(), c.columns);
    EXPECT_EQ(popup->GetCurrentCell(), c.current);
    EXPECT_EQ(popup->GetHotCell(), -2) << "nothing is hot at the start";
    CRect first, client;
    ASSERT_TRUE(popup->getCellRect(0, first));
    popup->GetClientRect(&client);
    EXPECT_EQ(first.Width(), c.side);
    // The grid sits in the middle of a window widened for "No Shadow".
    EXPECT_EQ(first.left, std::max<int>(0, client.Width() / 2 - c.columns * c.side / 2));
    popup->DisposePopup();
    QApplication::processEvents();
  }
  EXPECT_EQ(CShdwPopup::getNumShdws(kTextShadows), 5);
  EXPECT_EQ(CShdwPopup::getNumShdws(7), 0);

  shadows.events.clear();
  auto* popup = new CShadowProbe(&shadows, CPoint(60, 60), 2, &main, kTextShadows);
  popup->Key(VK_DOWN);  // the none row
  popup->Key(VK_RETURN);
  QApplication::processEvents();
  popup = new CShadowProbe(&shadows, CPoint(60, 60), 2, &main, kTextShadows);
  popup->Key(VK_DOWN);
  popup->Key(VK_DOWN);
  popup->Key(VK_RIGHT);
  popup->Key(VK_SPACE);
  QApplication::processEvents();
  popup = new CShadowProbe(&shadows, CPoint(60, 60), 7, &main, kTextShadows);
  popup->Key(VK_RIGHT);
  popup->Key(VK_ESCAPE);
  EXPECT_EQ(shadows.events, (std::vector<std::string>{"change none", "no shadow", "change none", "change 1", "change 2",
                                                      "selected 2", "change none", "cancel 7"}));
  CString name;
  ASSERT_TRUE(CShdwPopup::getShdwName(3, name));
  EXPECT_EQ(name.str(), u"Diffuse Light Front Drop");
}

TEST_F(ShadowPopupsTest, TheShadowPickerOffersTheShadowsOfItsKind) {
  for (auto [propertyKind, shadows] : {std::pair{1, kBoxShadows}, std::pair{3, kLineShadows}, std::pair{5, kTextShadows}}) {
    CXBoxShadowPicker picker(propertyKind);
    EXPECT_EQ(picker.GetShadowKind(), shadows);
    picker.SetShadowType(2);
    EXPECT_EQ(picker.GetShadowKind(), shadows) << "another kind changes nothing";
  }
  CXBoxShadowPicker picker(5);
  ASSERT_TRUE(picker.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 32), &main, 101));
  int value = 7;
  CDataExchange load(&main, FALSE);
  DDX_BoxShadow(&load, 101, value);
  picker.OnClicked();
  CXCellPopup* popup = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* shown = dynamic_cast<CShdwPopup*>(CWnd::FromHandle(top)); shown && top->isVisible()) popup = shown;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetCellCount(), 4);
  EXPECT_EQ(popup->GetCurrentCell(), 2);
  // "No Shadow" chooses style 0.
  popup->changeSelection(-1);
  popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  CDataExchange save(&main, TRUE);
  DDX_BoxShadow(&save, 101, value);
  EXPECT_EQ(value, 0);
}

}  // namespace
