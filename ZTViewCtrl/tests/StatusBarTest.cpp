// The main frame's status bar: its panes' places and styles, and each pane drawn in a light frame
// that only the last pane keeps inside its own right edge.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "ZTViewCtrl/StatusBar.h"
#include "platform/SysColors.h"

namespace {

constexpr UINT ID_PANE_A = 101, ID_PANE_B = 102, ID_PANE_C = 103;
constexpr ResString kStrings[] = {{ID_PANE_A, u"AAAA"}, {ID_PANE_B, u"BB"}, {ID_PANE_C, u"C"}};

QRgb Qt(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

class StatusBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(AfxInitExtensionModule(m_state, &m_module));
    m_link = std::make_unique<CDynLinkLibrary>(m_state);
    ASSERT_TRUE(m_frame.Create(nullptr, u"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 100), nullptr, 0));
  }
  void TearDown() override {
    m_bar.DestroyWindow();
    m_frame.DestroyWindow();
    m_link.reset();
    AfxTermExtensionModule(m_state);
  }
  void Make(const std::vector<UINT>& ids) {
    ASSERT_TRUE(m_bar.Create(&m_frame));
    ASSERT_TRUE(m_bar.SetIndicators(ids.data(), int(ids.size())));
    m_bar.UpdateItemStyle();
    m_bar.MoveWindow(0, 0, 600, m_bar.CalcFixedLayout(TRUE, TRUE).cy);
  }
  CRect Pane(int index) const {
    CRect rect;
    m_bar.GetItemRect(index, &rect);
    return rect;
  }
  QImage Shown() { return m_bar.GetSafeHwnd()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  CResModule m_module{"status", kStrings, std::size(kStrings)};
  AFX_EXTENSION_MODULE m_state;
  std::unique_ptr<CDynLinkLibrary> m_link;
  CWnd m_frame;
  CZTStatusBar m_bar;
};

TEST_F(StatusBarTest, PanesTakeTheirWidthsAndTheFirstStretches) {
  Make({ID_SEPARATOR, ID_PANE_B, ID_PANE_A});
  EXPECT_EQ(m_bar.GetPaneStyle(0), UINT(SBPS_NOBORDERS | SBPS_STRETCH)) << "a pane without an id keeps its style";
  EXPECT_EQ(m_bar.GetPaneStyle(1), UINT(SBPS_OWNERDRAW | SBPS_NOBORDERS));
  EXPECT_EQ(m_bar.GetPaneStyle(2), UINT(SBPS_OWNERDRAW));
  EXPECT_EQ(m_bar.GetPaneText(1), CString(u"BB"));
  m_bar.SetPaneInfo(1, ID_PANE_B, m_bar.GetPaneStyle(1), 190);
  m_bar.SetPaneInfo(2, ID_PANE_A, m_bar.GetPaneStyle(2), 150);
  EXPECT_EQ(Pane(1).Width(), 190 + 6);
  EXPECT_EQ(Pane(2).Width(), 150 + 6);
  EXPECT_EQ(Pane(1).left, Pane(0).right + 2);
  EXPECT_EQ(Pane(2).right, 600) << "the stretching pane fills what the others leave";
  EXPECT_EQ(m_bar.CommandToIndex(ID_PANE_A), 2);

  const UINT missing[] = {ID_SEPARATOR, 999};
  EXPECT_FALSE(m_bar.SetIndicators(missing, 2)) << "a pane's id without a string";
}

TEST_F(StatusBarTest, OnlyTheLastPaneKeepsItsFrameInsideItsRightEdge) {
  const QRgb frame = Qt(CZTStatusBar::FrameColor(GetSysColor(COLOR_BTNSHADOW)));
  const QRgb face = Qt(GetSysColor(COLOR_BTNFACE));
  // A single pane is the last one. The first of four is followed by a pane that is not one of the
  // last two, which would paint over the frame beside it.
  struct Case {
    std::vector<UINT> ids;
    int pane;
  };
  for (const Case& c : {Case{{ID_PANE_A}, 0}, Case{{ID_PANE_A, ID_PANE_B, ID_PANE_C, ID_PANE_A}, 0}}) {
    Make(c.ids);
    const bool last = c.pane == int(c.ids.size()) - 1;
    const CRect pane = Pane(c.pane);
    const QImage shown = Shown();
    const int middle = pane.top + pane.Height() / 2;
    EXPECT_EQ(shown.pixel(pane.right - 1, middle), last ? frame : face) << c.ids.size();
    EXPECT_EQ(shown.pixel(pane.right, middle), last ? face : frame) << c.ids.size();
    EXPECT_EQ(shown.pixel(pane.left + pane.Width() / 2, pane.top - 1), frame) << "the top, a pixel above the pane";
    m_bar.DestroyWindow();
  }
}

TEST_F(StatusBarTest, ADisabledPaneShowsNoText) {
  Make({ID_PANE_A, ID_PANE_B});
  const auto ink = [this] {
    const CRect pane = Pane(0);
    const QImage shown = Shown();
    int dark = 0;
    for (int y = pane.top + 1; y < pane.bottom - 2; ++y)
      for (int x = pane.left + 1; x < pane.right - 1; ++x) dark += qGray(shown.pixel(x, y)) < 100;
    return dark;
  };
  EXPECT_GT(ink(), 0);
  m_bar.SetPaneStyle(0, m_bar.GetPaneStyle(0) | SBPS_DISABLED);
  EXPECT_EQ(ink(), 0);
}

TEST(StatusBarFrame, TheShadowLightensBy35AndABrightChannelBecomesWhite) {
  struct Case {
    int channel, framed;
  };
  for (const Case& c : {Case{128, 163}, Case{0, 35}, Case{219, 254}, Case{220, 255}, Case{230, 255}}) {
    EXPECT_EQ(CZTStatusBar::FrameColor(RGB(c.channel, 128, c.channel)), RGB(c.framed, 163, c.framed)) << c.channel;
  }
}

}  // namespace
