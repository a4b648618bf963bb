// Toolbars: loaded from a toolbar resource and a 16-pixel image strip, laid out without their
// hidden buttons, over the full length of their owner when asked, and drawn from the strip.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QWidget>

#include "ZTViewCtrl/ToolBarBase.h"

namespace {

constexpr UINT ID_NEW = 101, ID_OPEN = 102, ID_SAVE = 103, IDR_BAR = 900, IDR_STRIP = 901, IDR_DAMAGED = 902,
               IDR_CLEAR_STRIP = 903;
constexpr WORD kButtons[] = {ID_NEW, 0, ID_OPEN, ID_SAVE};
constexpr auto kBar = MakeToolBarResource(16, 15, kButtons);
// Says four ids and holds one.
constexpr BYTE kDamaged[] = {1, 0, 16, 0, 15, 0, 4, 0, ID_NEW, 0};
constexpr QRgb kColours[] = {qRgb(200, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 220)};

// One 16 x 15 image per command: a square of its colour on the transparent grey, or on a ground
// without alpha.
QByteArray StripPng(bool clearGround = false) {
  QImage strip(48, 15, QImage::Format_ARGB32);
  strip.fill(clearGround ? qRgba(0, 0, 0, 0) : qRgb(192, 192, 192));
  for (int image = 0; image < 3; ++image)
    for (int y = 3; y < 12; ++y)
      for (int x = 4; x < 12; ++x) strip.setPixel(16 * image + x, y, kColours[image]);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  strip.save(&buffer, "PNG");
  return bytes;
}

class ToolBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_png = StripPng();
    m_clearPng = StripPng(true);
    m_data = {ResData{241, nullptr, IDR_BAR, nullptr, kBar.data(), DWORD(kBar.size())},
              ResData{2, nullptr, IDR_CLEAR_STRIP, nullptr, reinterpret_cast<const BYTE*>(m_clearPng.constData()),
                      DWORD(m_clearPng.size())},
              ResData{241, nullptr, IDR_DAMAGED, nullptr, kDamaged, DWORD(sizeof kDamaged)},
              ResData{2, nullptr, IDR_STRIP, nullptr, reinterpret_cast<const BYTE*>(m_png.constData()),
                      DWORD(m_png.size())}};
    m_module = std::make_unique<CResModule>("toolbars", nullptr, 0, m_data.data(), m_data.size());
    ASSERT_TRUE(AfxInitExtensionModule(m_state, m_module.get()));
    m_link = std::make_unique<CDynLinkLibrary>(m_state);
    ASSERT_TRUE(m_owner.Create(nullptr, u"Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 80), nullptr, 0));
  }
  void TearDown() override {
    m_bar.DestroyWindow();
    m_owner.DestroyWindow();
    m_link.reset();
    AfxTermExtensionModule(m_state);
  }
  void Load(CWnd& owner, UINT strip = IDR_STRIP) {
    ASSERT_TRUE(m_bar.LoadToolBar(IDR_BAR, strip));
    ASSERT_TRUE(m_bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &owner, 0xE800));
  }
  void Hide(UINT id) {
    const int index = m_bar.CommandToIndex(id);
    m_bar.SetButtonStyle(index, m_bar.GetButtonStyle(index) | TBBS_HIDDEN);
  }
  int X(UINT id) const { return m_bar.GetButton(m_bar.CommandToIndex(id))->m_x; }

  QByteArray m_png, m_clearPng;
  std::vector<ResData> m_data;
  std::unique_ptr<CResModule> m_module;
  AFX_EXTENSION_MODULE m_state;
  std::unique_ptr<CDynLinkLibrary> m_link;
  CWnd m_owner;
  CZTToolBarBase m_bar;
};

constexpr DWORD kDocked = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
// The bar's borders: the gripper side 8, the others 2.
constexpr int kMarginX = 10, kMarginY = 4;
constexpr int kButtonW = 16 + 7, kButtonH = 15 + 7, kSeparator = 6;

TEST_F(ToolBarTest, HiddenButtonsLeaveTheLayout) {
  Load(m_owner);
  EXPECT_EQ(m_bar.CalcLayout(kDocked), CSize(kMarginX + 3 * kButtonW + kSeparator, kMarginY + kButtonH));
  const int openX = X(ID_OPEN);
  EXPECT_EQ(X(ID_SAVE), openX + kButtonW);

  Hide(ID_OPEN);
  EXPECT_EQ(m_bar.CalcLayout(kDocked), CSize(kMarginX + 2 * kButtonW + kSeparator, kMarginY + kButtonH));
  EXPECT_EQ(X(ID_SAVE), openX);

  Hide(ID_NEW);
  Hide(ID_SAVE);
  m_bar.SetButtonStyle(1, m_bar.GetButtonStyle(1) | TBBS_HIDDEN);
  EXPECT_EQ(m_bar.CalcLayout(kDocked), CSize(kMarginX + kButtonW, kMarginY + kButtonH));
  EXPECT_EQ(m_bar.GetBtnCount(), 4);
}

TEST_F(ToolBarTest, AFloatingBarIsTwoPixelsSmallerThanItsButtons) {
  Load(m_owner);
  m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_FLOATING);
  EXPECT_EQ(m_bar.CalcLayout(LM_HORZ | LM_COMMIT | LM_MRUWIDTH),
            CSize(kMarginX + 3 * kButtonW + kSeparator - 2, kMarginY + kButtonH - 2));
}

TEST_F(ToolBarTest, AFullLengthBarSpansItsHostAndEndsWithItsTrailingButton) {
  SECToolBarHostWnd host;
  ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 80), nullptr, 0));
  SECButtonMap& buttons = SECCustomToolBar::GetDefaultButtonMap();
  buttons[ID_SAVE] = [] {
    SECStdBtn* button = new CZTStdBtn;
    button->m_nType = SECStdBtn::kTrailingKind;
    return static_cast<SECStdBtn*>(button);
  };
  Load(host);
  buttons.clear();
  m_bar.m_dwExStyle |= CZTToolBarBase::kFullLength;
  const CSize size = m_bar.CalcLayout(LM_HORZ | LM_HORZDOCK);
  EXPECT_EQ(size.cx, 300 - 12);
  const SECStdBtn& last = *m_bar.GetButton(3);
  EXPECT_EQ(last.m_x + last.m_cx, size.cx - 2);
  m_bar.DestroyWindow();
  host.DestroyWindow();
}

TEST_F(ToolBarTest, ButtonsShowTheirImageOfTheStrip) {
  Load(m_owner);
  m_bar.RecalcLayout();
  EXPECT_EQ(m_bar.GetBmpMgr()->GetImageIndex(ID_SAVE), 2);
  const QImage shown = m_bar.GetSafeHwnd()->grab().toImage();
  for (UINT id : {ID_NEW, ID_OPEN, ID_SAVE}) {
    const SECStdBtn& button = *m_bar.GetButton(m_bar.CommandToIndex(id));
    // The middle of the image's square: 3 pixels into the button, then 8, 7 into the image.
    const QRgb pixel = shown.pixel(button.m_x + 3 + 8, button.m_y + 3 + 7);
    EXPECT_EQ(pixel & 0xFFFFFF, kColours[button.m_nImage] & 0xFFFFFF) << "command " << id;
  }
}

// A picture's ground without alpha shows the bar under it, not black.
TEST_F(ToolBarTest, AClearGroundShowsTheBar) {
  Load(m_owner, IDR_CLEAR_STRIP);
  m_bar.RecalcLayout();
  const QImage shown = m_bar.GetSafeHwnd()->grab().toImage();
  const SECStdBtn& button = *m_bar.GetButton(m_bar.CommandToIndex(ID_NEW));
  EXPECT_EQ(shown.pixel(button.m_x + 3 + 8, button.m_y + 3 + 7) & 0xFFFFFF, kColours[0] & 0xFFFFFF);
  EXPECT_EQ(shown.pixel(button.m_x + 3 + 1, button.m_y + 3 + 1), shown.pixel(button.m_x + button.m_cx + 1, 1))
      << "the corner of the picture is the bar's ground";
}

// A disabled button shows its image greyed in every look, never a gap.
TEST_F(ToolBarTest, DisabledButtonsShowTheirImageGreyedInEveryLook) {
  Load(m_owner);
  m_bar.RecalcLayout();
  ASSERT_TRUE(m_bar.EnableButton(ID_OPEN, FALSE));
  const ESECLook kept = SECGetLook();
  for (ESECLook look : {ESECLook::Classic, ESECLook::DotNet, ESECLook::Office2003}) {
    SECSetLook(look);
    const QImage shown = m_bar.GetSafeHwnd()->grab().toImage();
    const SECStdBtn& button = *m_bar.GetButton(m_bar.CommandToIndex(ID_OPEN));
    const QColor middle(shown.pixel(button.m_x + 3 + 8, button.m_y + 3 + 7));
    const QColor corner(shown.pixel(button.m_x + 3 + 1, button.m_y + 3 + 1));  // the strip's transparent grey
    EXPECT_GT(middle.green(), middle.red() + 20) << "the green square shows, paler: " << int(look);
    EXPECT_GT(middle.red(), 0) << int(look);
    EXPECT_NE(middle.rgb(), corner.rgb()) << int(look);
  }
  SECSetLook(kept);
}

TEST_F(ToolBarTest, EnablingAndCheckingSetTheButtonsStyle) {
  Load(m_owner);
  const int open = m_bar.CommandToIndex(ID_OPEN);
  EXPECT_TRUE(m_bar.CheckButton(ID_OPEN, TRUE));
  EXPECT_EQ(m_bar.GetButtonStyle(open), TBBS_CHECKBOX | TBBS_CHECKED);
  EXPECT_TRUE(m_bar.CheckButton(ID_OPEN, FALSE));
  EXPECT_EQ(m_bar.GetButtonStyle(open), TBBS_CHECKBOX);
  EXPECT_TRUE(m_bar.EnableButton(ID_OPEN, FALSE));
  EXPECT_EQ(m_bar.GetButtonStyle(open), TBBS_CHECKBOX | TBBS_DISABLED);
  EXPECT_TRUE(m_bar.EnableButton(ID_OPEN, TRUE));
  EXPECT_EQ(m_bar.GetButtonStyle(open), TBBS_CHECKBOX);
  EXPECT_TRUE(m_bar.EnableButton(999, FALSE));
}

TEST_F(ToolBarTest, ADamagedOrMissingResourceLoadsNothing) {
  CZTToolBarBase bar;
  EXPECT_FALSE(bar.LoadToolBar(IDR_DAMAGED, IDR_STRIP));
  EXPECT_FALSE(bar.LoadToolBar(IDR_BAR, 999));
  EXPECT_FALSE(bar.LoadToolBar(IDR_BAR, IDR_STRIP, IDR_DAMAGED));
  EXPECT_EQ(bar.GetBtnCount(), 0);
}

}  // namespace
