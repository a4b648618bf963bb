// The field-border chooser: its grid, the focus moves and their wrap, what ends it with and
// without a report, and the pictures it shares with the toolbar button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <vector>

#include "Widgetry/FieldBorderPopup.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"

namespace {

class CNotingSink : public IFieldsBorderSink {
public:
  std::vector<int> chosen;
  void onFieldBorderSelected(EFieldBorderType type) override { chosen.push_back(type); }
};

class FieldBorderPopupTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create(nullptr, u"Owner", WS_VISIBLE, CRect(40, 40, 400, 300), nullptr, 0));
  }
  void TearDown() override { QApplication::processEvents(); }
  CFieldBorderPopup* Open(EFieldBorderType type) {
    auto* popup = new CFieldBorderPopup(&sink, CPoint(60, 60), &parent, type);
    EXPECT_TRUE(popup->Create());
    return popup;
  }
  bool Gone(CFieldBorderPopup* popup) {
    const bool hidden = !popup->IsWindowVisible();
    QApplication::processEvents();
    return hidden;
  }
  CWnd parent;
  CNotingSink sink;
};

TEST_F(FieldBorderPopupTest, TheGridAndItsWindow) {
  CFieldBorderPopup* popup = Open(eFldBorderNone);
  CRect client;
  popup->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 84);
  EXPECT_EQ(client.Height(), 84);
  CRect cell;
  ASSERT_TRUE(CFieldBorderPopup::GetRectByType(&cell, 5));
  EXPECT_EQ(cell, CRect(56, 30, 78, 52));
  EXPECT_FALSE(CFieldBorderPopup::GetRectByType(nullptr, 5));
  EXPECT_FALSE(CFieldBorderPopup::GetRectByType(&cell, 9));
  EXPECT_EQ(CFieldBorderPopup::GetTooltip(7).str(), u"Outside Border");
  EXPECT_EQ(CFieldBorderPopup::GetTooltip(8).str(), u"Double Line Outside Border");
  popup->OnActionDo(4);
  EXPECT_TRUE(Gone(popup));
  // No parent window: nothing is made.
  CWnd none;
  CFieldBorderPopup orphan(&sink, CPoint(0, 0), &none, eFldBorderNone);
  EXPECT_FALSE(orphan.Create());
  EXPECT_FALSE(orphan.GetSafeHwnd());
  EXPECT_FALSE(orphan.OnActionDo(2));
  EXPECT_TRUE(sink.chosen.empty());
}

TEST_F(FieldBorderPopupTest, TheFocusMovesInReadingAndColumnOrder) {
  struct Case {
    const char* what;
    EFieldBorderType start;
    std::vector<UINT> keys;
    int focused;
  };
  const Case cases[] = {
      {"right", eFldBorderNone, {VK_RIGHT}, 1},
      {"right wraps at the end", eFldBorderDoubleOutside, {VK_RIGHT}, 0},
      {"left wraps at the start", eFldBorderNone, {VK_LEFT}, 8},
      {"down in column order", eFldBorderNone, {VK_DOWN, VK_DOWN, VK_DOWN}, 1},
      {"up wraps at the start", eFldBorderNone, {VK_UP}, 8},
      {"up from the middle", eFldBorderRight, {VK_UP}, 1},
      {"other keys stay", eFldBorderLeft, {'A', VK_TAB}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFieldBorderPopup* popup = Open(c.start);
    for (UINT key : c.keys) popup->SendMessage(WM_KEYDOWN, key, 1);
    EXPECT_EQ(popup->GetFocusedType(), c.focused);
    EXPECT_EQ(popup->GetCurrentType(), c.focused);
    popup->OnActionDo(4);
    QApplication::processEvents();
  }
  EXPECT_TRUE(sink.chosen.empty()) << "moving reports nothing";
}

TEST_F(FieldBorderPopupTest, EnterReportsOnceAndEscapeOrOutsideReportNothing) {
  CFieldBorderPopup* popup = Open(eFldBorderNone);
  popup->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_UP, 1);  // 8 then 5
  popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  popup->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(Gone(popup));
  EXPECT_EQ(sink.chosen, (std::vector<int>{5}));
  sink.chosen.clear();

  popup = Open(eFldBorderTop);
  popup->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(Gone(popup));

  // Alt does nothing and its key is swallowed.
  popup = Open(eFldBorderTop);
  MSG alt{popup->GetSafeHwnd(), WM_SYSKEYDOWN, 'X', 0};
  EXPECT_TRUE(popup->PreTranslateMessage(&alt));
  EXPECT_TRUE(popup->IsWindowVisible());
  // A release outside the popup closes it.
  CRect window;
  popup->GetWindowRect(&window);
  popup->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(window.Width() + 30, 5));
  EXPECT_TRUE(Gone(popup));
  EXPECT_TRUE(sink.chosen.empty());

  // A click on a cell chooses it.
  popup = Open(eFldBorderNone);
  CRect cell;
  CFieldBorderPopup::GetRectByType(&cell, eFldBorderOutside);
  popup->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(popup->GetCurrentType(), eFldBorderOutside);
  popup->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_TRUE(Gone(popup));
  EXPECT_EQ(sink.chosen, (std::vector<int>{eFldBorderOutside}));
}

TEST(FieldBorderPictures, EachTypeDrawsItsEdges) {
  // The ink that lands on the middle of each edge of a 24-pixel picture.
  auto edges = [](int type, int state) {
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      EXPECT_TRUE(DrawFldBorderButton(&dc, type, CRect(0, 0, 24, 24), state, false));
    }
    // Solid lines are black; the dotted outline is 70 points lighter.
    auto dark = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (qGray(image.pixel(x + dx, y + dy)) < 35) return true;
      return false;
    };
    // Inner square from 4 to 20; its middle cross at 12.
    return std::vector<bool>{dark(12, 4), dark(12, 20), dark(4, 12), dark(20, 12), dark(12, 8)};
  };
  struct Case {
    int type;
    std::vector<bool> topBottomLeftRightCross;
  };
  const Case cases[] = {
      {0, {false, false, false, false, false}}, {1, {true, false, false, false, false}},
      {2, {false, true, false, false, false}},  {3, {false, false, true, false, false}},
      {4, {false, false, false, true, false}},  {5, {true, true, false, false, false}},
      {6, {true, true, true, true, true}},      {7, {true, true, true, true, false}},
      {8, {true, true, true, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(edges(c.type, 0), c.topBottomLeftRightCross) << c.type;
  EXPECT_EQ(edges(7, 0x100), (std::vector<bool>(5, false))) << "greyed lines are light";
  EXPECT_FALSE(DrawFldBorderButton(nullptr, 7, CRect(0, 0, 24, 24), 0, false));
}

}  // namespace
