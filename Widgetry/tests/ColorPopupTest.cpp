// The colour popup: its layout with and without recent colours, the keys and the mouse over its
// cells, what it reports in message and in receiver mode, and the recent colours it records.
#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "Widgetry/ColorPopup.h"
#include "platform/ui/MsgMap.h"

namespace {

// A parent that notes the picker messages it gets.
class CPopupParent : public CWnd {
public:
  struct Told {
    UINT message;
    COLORREF colour;
  };
  std::vector<Told> told;

protected:
  LRESULT OnOK(WPARAM c, LPARAM) { return Note(UM_SELENDOK, c); }
  LRESULT OnCancel(WPARAM c, LPARAM) { return Note(UM_SELENDCANCEL, c); }
  LRESULT OnChange(WPARAM c, LPARAM) { return Note(UM_SELCHANGE, c); }
  LRESULT Note(UINT message, WPARAM c) {
    told.push_back({message, COLORREF(c)});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPopupParent, CWnd)
ON_MESSAGE(UM_SELENDOK, OnOK)
ON_MESSAGE(UM_SELENDCANCEL, OnCancel)
ON_MESSAGE(UM_SELCHANGE, OnChange)
END_MESSAGE_MAP()

class CPopupReceiver : public IXColorReceiver {
public:
  std::vector<std::string> events;
  bool fill = false;
  void onEvColorSelected(COLORREF c) override { events.push_back("selected " + std::to_string(c)); }
  void onEvDefaultColorSelected() override { events.push_back("default"); }
  void onEvCustomColorSelected(COLORREF c) override { events.push_back("custom " + std::to_string(c)); }
  void onEvHitCancel(COLORREF c) override { events.push_back("cancel " + std::to_string(c)); }
  void onEvSelChangeDefault() override {}
  void onEvSelChangeColor(COLORREF) override {}
  void onEvSelChangeMoreColors() override {}
  void onEvFillEffectsSelected() override { events.push_back("fill"); }
  void onEvSelChangeFill() override {}
  bool isFillEffectsChoosen() override { return fill; }
};

// Lets the tests reach the cell arithmetic.
class CProbePopup : public CColorPopup {
public:
  using CColorPopup::CColorPopup;
  void Key(UINT key) { SendMessage(WM_KEYDOWN, key, 1); }
  void Hover(int index) {
    CRect r;
    ASSERT_TRUE(GetCellRect(index, &r, index >= 40));
    SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(r.CenterPoint().x, r.CenterPoint().y));
  }
  void Go(int index) { ChangeSelection(index); }
  CRect Client() const {
    CRect r;
    GetClientRect(&r);
    return r;
  }
};

void SetRecent(std::initializer_list<COLORREF> colours) {
  CColorPopup::m_crLastEightColors.Reset();
  // Recorded oldest first, so the list reads newest first.
  std::vector<COLORREF> order(colours);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    CColorPopup probe;
    probe.doUpdateLastSelectedColor(*it);
  }
}

class ColorPopupTest : public ::testing::Test {
protected:
  void SetUp() override {
    CColorPopup::m_crLastEightColors.Reset();
    ASSERT_TRUE(parent.Create(nullptr, u"Owner", WS_VISIBLE, CRect(40, 40, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    QApplication::processEvents();
    CColorPopup::m_crLastEightColors.Reset();
  }
  // A popup in message mode; it deletes itself with its window.
  CProbePopup* Open(COLORREF initial, LPCWSTR def, LPCWSTR custom, LPCWSTR fill = nullptr) {
    return new CProbePopup(CPoint(60, 60), initial, &parent, def, custom, 0, fill, 1);
  }
  CPopupParent parent;
};

TEST_F(ColorPopupTest, TheRecentBandAndTheTextCellsShapeTheWindow) {
  {
    CProbePopup* popup = Open(0, nullptr, nullptr);
    // 8 x 5 boxes of 18 pixels and a margin of 2, no recent band.
    EXPECT_EQ(popup->Client().Width(), 8 * 18 + 4);
    EXPECT_EQ(popup->Client().Height(), 5 * 18 + 4);
    EXPECT_EQ(popup->GetRecentShown(), 0);
    popup->DisposePopup();
  }
  QApplication::processEvents();
  SetRecent({RGB(1, 2, 3), RGB(4, 5, 6)});
  {
    CProbePopup* popup = Open(0, nullptr, u"More Colors...");
    EXPECT_EQ(popup->GetRecentShown(), 2);
    const int band = 18 + 4 * 2 + 4;
    const CRect more = popup->GetCustomRect();
    EXPECT_EQ(more.top, 5 * 18 + 4 + band);
    EXPECT_EQ(popup->Client().Height(), more.bottom + 2 * 2);
    CRect recent;
    ASSERT_TRUE(popup->GetCellRect(41, &recent, true));
    EXPECT_EQ(recent.left, 18 + 2);
    EXPECT_FALSE(popup->GetCellRect(42, &recent, true)) << "only defined recent colours are cells";
    popup->DisposePopup();
  }
  QApplication::processEvents();
  {
    CProbePopup* popup = Open(0, u"A default text far wider than the eight colour columns", nullptr);
    EXPECT_GT(popup->Client().Width(), 8 * 18 + 4);
    CRect first;
    ASSERT_TRUE(popup->GetCellRect(0, &first, false));
    EXPECT_EQ(first.left, 2) << "the grid stays at the left margin";
    EXPECT_EQ(first.top, popup->GetDefaultRect().bottom + 2);
    popup->DisposePopup();
  }
}

TEST_F(ColorPopupTest, TheChosenCellFollowsTheOpeningColour) {
  struct Case {
    const char* what;
    COLORREF initial;
    LPCWSTR def, custom;
    int chosen;
  } const cases[] = {
      {"a table colour", RGB(255, 255, 224), nullptr, nullptr, 34},
      {"the default value with a default text", kDefaultColor, u"Automatic", u"More...", -3},
      {"the default value without one", kDefaultColor, nullptr, u"More...", -2},
      {"no match and no more-colours cell", RGB(1, 2, 3), nullptr, nullptr, -1},
  };
  for (const Case& c : cases) {
    CProbePopup* popup = Open(c.initial, c.def, c.custom);
    EXPECT_EQ(popup->GetChosenCell(), c.chosen) << c.what;
    popup->DisposePopup();
    QApplication::processEvents();
  }
}

TEST_F(ColorPopupTest, ArrowKeysWalkTheCells) {
  struct Case {
    const char* what;
    bool recent, def, custom, fill;
    int from;
    std::vector<UINT> keys;
    int to;
  } const cases[] = {
      {"right from the last colour to more colours", false, false, true, false, 39, {VK_RIGHT}, -2},
      {"right from the last colour wraps without text cells", false, false, false, false, 39, {VK_RIGHT}, 0},
      {"right along a row", false, false, false, false, 3, {VK_RIGHT}, 4},
      {"right from a row end to the next row", false, false, false, false, 7, {VK_RIGHT}, 8},
      {"down from the last row into a short recent row", true, false, true, false, 36, {VK_DOWN}, 41},
      {"down from the last row onto a recent colour", true, false, true, false, 32, {VK_DOWN}, 40},
      {"down from the recent row to more colours", true, false, true, false, 40, {VK_DOWN}, -2},
      {"down from more colours to fill effects", false, false, true, true, -2, {VK_DOWN}, -4},
      {"down from the default cell to the first colour", false, true, false, false, -3, {VK_DOWN}, 0},
      {"up from row 0 to the default cell", false, true, true, false, 5, {VK_UP}, -3},
      {"up from more colours to the last recent colour", true, false, true, false, -2, {VK_UP}, 41},
      {"up from more colours to the last colour without recent ones", false, false, true, false, -2, {VK_UP}, 39},
      {"left from a row start to the row above's end", false, false, false, false, 16, {VK_LEFT}, 15},
      {"left from the first colour to the default cell", false, true, true, false, 0, {VK_LEFT}, -3},
      {"left from the first colour to the last colour", false, false, false, false, 0, {VK_LEFT}, 39},
      {"no hot cell: down takes more colours", false, false, true, false, -1, {VK_DOWN}, -2},
      {"no hot cell: down takes the first colour", false, false, false, false, -1, {VK_DOWN}, 0},
      {"a round trip", false, false, false, false, 9, {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP}, 9},
  };
  for (const Case& c : cases) {
    if (c.recent) SetRecent({RGB(1, 1, 1), RGB(2, 2, 2)});
    else CColorPopup::m_crLastEightColors.Reset();
    CProbePopup* popup = Open(0, c.def ? u"Automatic" : nullptr, c.custom ? u"More Colors..." : nullptr,
                              c.fill ? u"Fill Effects..." : nullptr);
    if (c.from != -1) popup->Go(c.from);
    for (UINT key : c.keys) popup->Key(key);
    EXPECT_EQ(popup->GetHotCell(), c.to) << c.what;
    popup->DisposePopup();
    QApplication::processEvents();
  }
}

TEST_F(ColorPopupTest, MessageModeReportsHoverAndEnds) {
  {
    CProbePopup* popup = Open(RGB(0, 0, 0), nullptr, nullptr);
    popup->Hover(16);
    popup->Hover(34);
    popup->Key(VK_RETURN);
    ASSERT_FALSE(parent.told.empty());
    EXPECT_EQ(parent.told.back().message, UM_SELENDOK);
    EXPECT_EQ(parent.told.back().colour, RGB(255, 255, 224)) << "Light Yellow";
    EXPECT_EQ(parent.told[0].message, UM_SELCHANGE);
    EXPECT_EQ(parent.told[0].colour, RGB(255, 0, 0));
  }
  QApplication::processEvents();
  parent.told.clear();
  {
    CProbePopup* popup = Open(RGB(0, 0, 139), nullptr, nullptr);
    popup->Hover(16);
    popup->Hover(20);
    popup->Key(VK_ESCAPE);
    ASSERT_FALSE(parent.told.empty());
    EXPECT_EQ(parent.told.back().message, UM_SELENDCANCEL);
    EXPECT_EQ(parent.told.back().colour, RGB(0, 0, 139)) << "Escape restores the opening colour";
  }
  QApplication::processEvents();
  parent.told.clear();
  {
    // The release of the click that opened the popup does not end it.
    CProbePopup* popup = Open(0, nullptr, nullptr);
    CRect cell;
    ASSERT_TRUE(popup->GetCellRect(3, &cell, false));
    CPoint screen = cell.CenterPoint();
    popup->ClientToScreen(&screen);
    popup->SetAuxRect(CRect(screen.x - 2, screen.y - 2, screen.x + 2, screen.y + 2));
    popup->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_TRUE(parent.told.empty());
    popup->SetAuxRect(CRect());
    popup->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    ASSERT_FALSE(parent.told.empty());
    EXPECT_EQ(parent.told.back().message, UM_SELENDOK);
  }
  QApplication::processEvents();
  parent.told.clear();
  {
    // Alt with a key asks the popup to go: a cancel.
    CProbePopup* popup = Open(RGB(9, 9, 9), nullptr, nullptr);
    popup->Hover(5);
    MSG alt{popup->GetSafeHwnd(), WM_SYSKEYDOWN, 'F', LPARAM(1u << 29)};
    EXPECT_TRUE(popup->PreTranslateMessage(&alt));
    MSG letter{popup->GetSafeHwnd(), WM_KEYDOWN, 'A', 1};
    EXPECT_TRUE(popup->PreTranslateMessage(&letter)) << "other keys are swallowed";
    ASSERT_FALSE(parent.told.empty());
    EXPECT_EQ(parent.told.back().message, UM_SELENDCANCEL);
    EXPECT_EQ(parent.told.back().colour, RGB(9, 9, 9));
  }
}

TEST_F(ColorPopupTest, ReceiverModeReportsToTheReceiver) {
  struct Case {
    const char* what;
    int hot;
    UINT key;
    std::string event;
  } const cases[] = {
      {"a colour", 13, VK_RETURN, "selected " + std::to_string(RGB(0, 0, 255))},
      {"the default cell", -3, VK_SPACE, "default"},
      {"fill effects", -4, VK_RETURN, "fill"},
      {"Escape", 13, VK_ESCAPE, "cancel " + std::to_string(RGB(7, 7, 7))},
  };
  for (const Case& c : cases) {
    CPopupReceiver receiver;
    auto* popup = new CProbePopup(&receiver, CPoint(60, 60), RGB(7, 7, 7), &parent, u"Transparent", nullptr,
                                  u"Fill Effects...", 1);
    popup->Go(c.hot);
    popup->Key(c.key);
    EXPECT_EQ(receiver.events, std::vector<std::string>{c.event}) << c.what;
    EXPECT_TRUE(parent.told.empty()) << c.what;
    QApplication::processEvents();
  }
  CPopupReceiver filling;
  filling.fill = true;
  auto* popup = new CProbePopup(&filling, CPoint(60, 60), RGB(0, 0, 0), &parent, u"Transparent", nullptr,
                                u"Fill Effects...", 1);
  EXPECT_EQ(popup->GetChosenCell(), -4) << "a chosen fill effect marks its cell";
  popup->DisposePopup();
}

TEST_F(ColorPopupTest, RecentColoursKeepTheirOrderAndHoldEight) {
  CColorPopup recorder;
  recorder.doUpdateLastSelectedColor(RGB(255, 255, 255));
  EXPECT_EQ(CColorPopup::m_crLastEightColors.m_count, 0) << "white is among the unused entries";
  for (int i = 1; i <= 8; ++i) recorder.doUpdateLastSelectedColor(RGB(i, 0, 0));
  EXPECT_EQ(CColorPopup::GetColor(40), RGB(8, 0, 0));
  recorder.doUpdateLastSelectedColor(RGB(3, 0, 0));
  EXPECT_EQ(CColorPopup::GetColor(40), RGB(8, 0, 0)) << "a known colour moves nothing";
  recorder.doUpdateLastSelectedColor(RGB(9, 0, 0));
  EXPECT_EQ(CColorPopup::m_crLastEightColors.getCurrentDefinedColorCount(), 8);
  EXPECT_EQ(CColorPopup::GetColor(40), RGB(9, 0, 0));
  EXPECT_EQ(CColorPopup::GetColor(47), RGB(2, 0, 0)) << "the oldest fell off";
  CString text;
  EXPECT_FALSE(CColorPopup::GetStrForColorPopup(nullptr, kTransparentDescr));
  ASSERT_TRUE(CColorPopup::GetStrForColorPopup(&text, kMoreFillColorsDescr));
  EXPECT_EQ(text, CString(u"More Fill Colors..."));
}

}  // namespace
