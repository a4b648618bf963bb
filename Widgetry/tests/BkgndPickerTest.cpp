// The background picker: its face for an empty background, solid fills over fill effects, the
// cells its popup offers for its two flags, and the fill-effects sheet confirmed or cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <vector>

#include "Widgetry/BkgndPicker.h"
#include "platform/SysColors.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr int kFillId = 1300;

class CFillParent : public CWnd {
public:
  std::vector<std::pair<UINT, WPARAM>> told;

protected:
  LRESULT OnCloseUp(WPARAM w, LPARAM) { return Note(UM_CLOSEUP, w); }
  LRESULT OnOK(WPARAM w, LPARAM) { return Note(UM_SELENDOK, w); }
  LRESULT OnCancel(WPARAM w, LPARAM) { return Note(UM_SELENDCANCEL, w); }
  LRESULT Note(UINT message, WPARAM w) {
    told.emplace_back(message, w);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFillParent, CWnd)
ON_MESSAGE(UM_CLOSEUP, OnCloseUp)
ON_MESSAGE(UM_SELENDOK, OnOK)
ON_MESSAGE(UM_SELENDCANCEL, OnCancel)
END_MESSAGE_MAP()

// A fill-effects sheet that answers as told and makes a gradient when confirmed.
bool g_confirm = false;
int g_sheetRuns = 0;
bool FakeSheet(CBackground& background, CWnd*, int, bool) {
  ++g_sheetRuns;
  background.SetStyle(CBackground::STYLE_GRADIENT);
  return g_confirm;
}

CColorPopup* ShownFillPopup() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* popup = dynamic_cast<CColorPopup*>(CWnd::FromHandle(window)); popup && window->isVisible()) return popup;
  return nullptr;
}

class BkgndPickerTest : public ::testing::Test {
protected:
  void SetUp() override {
    installed = CMyBkgndPicker::GetFillEffectsSheet();
    CMyBkgndPicker::SetFillEffectsSheet(&FakeSheet);
    g_sheetRuns = 0;
    ASSERT_TRUE(parent.Create(nullptr, u"Format", WS_VISIBLE, CRect(40, 40, 400, 300), nullptr, 0));
    ASSERT_TRUE(picker.Create(u"", WS_VISIBLE, CRect(10, 10, 110, 30), &parent, kFillId));
  }
  void TearDown() override {
    CMyBkgndPicker::SetFillEffectsSheet(installed);
    QApplication::processEvents();
  }
  QColor Face() { return picker.GetSafeHwnd()->grab().toImage().pixelColor(5, 10); }
  CMyBkgndPicker::FillEffectsSheet installed = nullptr;
  CFillParent parent;
  CMyBkgndPicker picker;
};

TEST_F(BkgndPickerTest, AnEmptyBackgroundShowsTransparentOnTheFaceColour) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(Face(), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  EXPECT_EQ(picker.GetDefaultText(), CString(u"Transparent"));
  picker.SetNoTransparent(true);
  EXPECT_EQ(Face(), QColor(255, 255, 255)) << "without Transparent an empty background is white";
}

TEST_F(BkgndPickerTest, AColourTurnsAFillEffectIntoASolidFill) {
  CBackground texture;
  texture.SetStyle(CBackground::STYLE_TEXTURE);
  texture.fillFlags |= CBackground::kAlignToBox;
  picker.setBoxBkgnd(texture);
  EXPECT_TRUE(picker.isFillEffectsChoosen());
  picker.SetColor(RGB(0, 128, 255));
  EXPECT_EQ(picker.getBoxBkgnd().style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(picker.getBoxBkgnd().fillFlags & (CBackground::kAlignToBox | CBackground::kAlignToField), 0u);
  EXPECT_EQ(picker.GetColor(), RGB(0, 128, 255));
  EXPECT_EQ(Face(), QColor(0, 128, 255));
  picker.onEvDefaultColorSelected();
  EXPECT_EQ(picker.getBoxBkgnd().style, CBackground::STYLE_NONE);
  EXPECT_EQ(parent.told, (std::vector<std::pair<UINT, WPARAM>>{{UM_CLOSEUP, 0}, {UM_SELENDOK, 0}}));
}

TEST_F(BkgndPickerTest, ThePopupOffersTheCellsTheFlagsAllow) {
  struct Case {
    bool noTransparent, noFillEffect, hasDefault, hasFill;
  } const cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, true, false}};
  for (const Case& c : cases) {
    picker.SetNoTransparent(c.noTransparent);
    picker.SetNoFillEffect(c.noFillEffect);
    picker.OnClicked();
    CColorPopup* popup = ShownFillPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(!popup->GetDefaultRect().IsRectEmpty(), c.hasDefault) << c.noTransparent << c.noFillEffect;
    EXPECT_EQ(!popup->GetFillRect().IsRectEmpty(), c.hasFill) << c.noTransparent << c.noFillEffect;
    EXPECT_FALSE(popup->GetCustomRect().IsRectEmpty()) << "More Fill Colors...";
    popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    QApplication::processEvents();
  }
}

TEST_F(BkgndPickerTest, FillEffectsChangeTheBackgroundOnlyWhenConfirmed) {
  picker.SetColor(RGB(9, 9, 9));
  g_confirm = false;
  picker.onEvFillEffectsSelected();
  EXPECT_EQ(g_sheetRuns, 1);
  EXPECT_EQ(picker.getBoxBkgnd().style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(picker.GetColor(), RGB(9, 9, 9));
  EXPECT_TRUE(parent.told.empty()) << "a cancelled sheet tells nothing";
  g_confirm = true;
  picker.onEvFillEffectsSelected();
  EXPECT_EQ(picker.getBoxBkgnd().style, CBackground::STYLE_GRADIENT);
  EXPECT_EQ(parent.told, (std::vector<std::pair<UINT, WPARAM>>{{UM_CLOSEUP, 0}, {UM_SELENDOK, 0}}));
  CBackground read;
  CDataExchange save(&parent, TRUE);
  DDX_BkgndPicker(&save, kFillId, read);
  EXPECT_EQ(read.style, CBackground::STYLE_GRADIENT);
}

}  // namespace
