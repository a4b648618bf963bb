// The toolbar's scale and level boxes: what they list, which typed scales they refuse with which
// message, what they ask of the active view, and how the view's state shows in them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "ZtCommon/ScaleLevelComboBtns.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT ID_SCALE = 32779, ID_LEVEL = 183;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The active view: the requests it got, as (message, wParam).
class CRequestView : public CView {
public:
  std::vector<std::pair<UINT, int>> requests;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CScaleComboBtn::kZoomScaleMessage || message == CSelLevelComboBtn::kShowLevelMessage)
      requests.emplace_back(message, int(INT_PTR(wParam)));
    return CView::WindowProc(message, wParam, lParam);
  }
};

// Enables both boxes, as the chart view does.
class CEnablingFrame : public CFrameWnd {
protected:
  void OnUpdateBox(CCmdUI* ui) { ui->Enable(TRUE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEnablingFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(ID_SCALE, OnUpdateBox)
ON_UPDATE_COMMAND_UI(ID_LEVEL, OnUpdateBox)
END_MESSAGE_MAP()

class ScaleLevelComboBtnsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    app.m_pMainWnd = &main;
    ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 60, 400, 200), &main, 1));
    main.SetActiveView(&view);
    bar.m_btnMap[ID_SCALE] = &CScaleComboBtn::CreateButton;
    bar.m_btnMap[ID_LEVEL] = &CSelLevelComboBtn::CreateButton;
    const UINT ids[] = {ID_SCALE, ID_LEVEL};
    bar.SetButtons(ids, 2);
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0xE805));
    bar.CalcLayout(LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    scale = dynamic_cast<CScaleComboBtn*>(bar.GetButton(0));
    level = dynamic_cast<CSelLevelComboBtn*>(bar.GetButton(1));
    ASSERT_TRUE(scale && scale->GetSafeHwnd() && level && level->GetSafeHwnd());
    Pump();
    ASSERT_TRUE(scale->IsWindowEnabled());
  }
  void TearDown() override {
    main.SetActiveView(nullptr);
    app.m_pMainWnd = nullptr;
    bar.DestroyWindow();
    view.DestroyWindow();
    main.DestroyWindow();
  }
  // The box's choice of the item, as a click in its list makes it.
  void Choose(CXComboBtn& box, int index) {
    box.SetCurSel(index);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(box.m_nID), WORD(CBN_SELENDOK)), LPARAM(box.GetSafeHwnd()));
    Pump();
  }
  static std::vector<CString> Items(const CXComboBtn& box) {
    std::vector<CString> items(size_t(std::max(0, box.GetCount())));
    for (size_t i = 0; i < items.size(); ++i) box.GetLBText(int(i), items[i]);
    return items;
  }

  CWinApp app{u"ComboTest"};
  CEnablingFrame main;
  CRequestView view;
  CZTToolBarBase bar;
  CScaleComboBtn* scale = nullptr;
  CSelLevelComboBtn* level = nullptr;
};

using Requests = std::vector<std::pair<UINT, int>>;
constexpr UINT kZoom = CScaleComboBtn::kZoomScaleMessage, kLevel = CSelLevelComboBtn::kShowLevelMessage;

TEST_F(ScaleLevelComboBtnsTest, TheScaleListHoldsThePresetsAndTheTwoFitsWhichAskTheViewForMinusOneAndMinusTwo) {
  const std::vector<CString> items = {u"400 %", u"200 %", u"150 %", u"100 %", u"75 %", u"50 %",
                                      u"25 %",  u"10 %",  u"Fit to Width", u"Fit to Window"};
  EXPECT_EQ(Items(*scale), items);
  EXPECT_FALSE(scale->GetEditWnd() == nullptr) << "a scale can be typed";
  Choose(*scale, 9);
  Choose(*scale, 8);
  Choose(*scale, 4);
  EXPECT_EQ(view.requests, (Requests{{kZoom, -1}, {kZoom, -2}, {kZoom, 75}}));
  EXPECT_EQ(scale->GetScaleHolder().GetScale(), 75);
}

TEST_F(ScaleLevelComboBtnsTest, TypedScalesAreAskedOfTheViewOrRefusedWithTheirMessage) {
  constexpr const char16_t* kNotValid = u"This is not a valid measurement.";
  struct Case {
    const char16_t* typed;
    int asked;              // 0: nothing asked
    const char16_t* said;   // the message shown, or null
    const char16_t* shown;  // the box afterwards
  } const cases[] = {
      {u"150%", 150, nullptr, u"150 %"},  {u"75 %", 75, nullptr, u"75 %"},   {u"0", 0, kNotValid, u"100 %"},
      {u"abc", 0, kNotValid, u"100 %"},   {u"%5", 0, kNotValid, u"100 %"},    {u"1 50", 0, kNotValid, u"100 %"},
      {u"500", 0, u"The number must be between 10 and 400.", u"100 %"},     {u"  ", 0, nullptr, u"100 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    scale->SetScale(1.0f);
    view.requests.clear();
    std::vector<CString> said;
    CMessageBoxScript answer([&](const MessageBoxRequest& request) {
      said.push_back(request.text);
      // The box takes the focus; the half-typed text stays until the refusal is settled.
      bar.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_SCALE), WORD(CBN_KILLFOCUS)), LPARAM(scale->GetSafeHwnd()));
      EXPECT_EQ(scale->GetWindowText(), CString(c.typed));
      return IDOK;
    });
    scale->SetWindowText(c.typed);
    scale->OnEnter();
    Pump();
    EXPECT_EQ(view.requests, (c.asked ? Requests{{kZoom, c.asked}} : Requests{}));
    EXPECT_EQ(said, c.said ? std::vector<CString>{c.said} : std::vector<CString>{});
    EXPECT_EQ(scale->GetWindowText(), CString(c.shown));
  }
}

TEST_F(ScaleLevelComboBtnsTest, TheViewsScaleShowsInTheBoxAndLeavingTheBoxDropsAHalfTypedScale) {
  scale->SetScale(1.0f);
  EXPECT_EQ(scale->GetWindowText(), CString(u"100 %"));
  scale->SetScale(5.0f);
  EXPECT_EQ(scale->GetWindowText(), CString(u"100 %")) << "beyond the holder's largest scale";
  scale->GetScaleHolder().SetMaxScale(8.0f);
  scale->SetScale(5.0f);
  EXPECT_EQ(scale->GetWindowText(), CString(u"500 %"));
  scale->SetWindowText(u"12");
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(ID_SCALE), WORD(CBN_KILLFOCUS)), LPARAM(scale->GetSafeHwnd()));
  EXPECT_EQ(scale->GetWindowText(), CString(u"500 %"));

  // Disabled, the box forgets its scale, so the view's next update shows again.
  bar.SetButtonStyle(0, scale->m_nStyle | TBBS_DISABLED);
  EXPECT_EQ(scale->GetWindowText(), CString());
  EXPECT_EQ(scale->GetScaleHolder().GetScale(), -1);
  bar.SetButtonStyle(0, scale->m_nStyle & ~TBBS_DISABLED);
  scale->SetScale(5.0f);
  EXPECT_EQ(scale->GetWindowText(), CString(u"500 %"));
}

TEST_F(ScaleLevelComboBtnsTest, TheScaleBoxTakesPartInTheEditCommandsWhileItLives) {
  main.GetSafeHwnd()->activateWindow();
  Pump();
  scale->SetFocus();
  Pump();
  FocusCtrl::IFocusCtrl* control = FocusCtrl::GetFocusCtrl();
  ASSERT_NE(control, nullptr) << "the focused box is the scale box's focus control";
  scale->SetWindowText(u"150 %");
  EXPECT_FALSE(control->IsCopyEnabled());
  qobject_cast<QLineEdit*>(scale->GetEditWnd())->selectAll();
  EXPECT_TRUE(control->IsCopyEnabled());
  const size_t registered = FocusCtrl::GetFocusCtrlList().size();
  bar.DestroyWindow();
  EXPECT_EQ(FocusCtrl::GetFocusCtrlList().size(), registered - 1) << "none left behind for a box that is gone";
}

TEST_F(ScaleLevelComboBtnsTest, TheLevelListFollowsTheViewAndAsksForTheChosenLevel) {
  level->Update(3, 5);
  EXPECT_EQ(Items(*level), (std::vector<CString>{u"Level: 1", u"Level: 2", u"Level: 3", u"Level: 4", u"Level: 5"}));
  EXPECT_EQ(level->GetCurSel(), 2);
  EXPECT_EQ(level->GetEditWnd(), nullptr) << "a list to choose from";
  level->Update(2, 2);
  EXPECT_EQ(Items(*level), (std::vector<CString>{u"Level: 1", u"Level: 2"}));
  EXPECT_EQ(level->GetCurSel(), 1);
  level->Update(2, 7);
  EXPECT_EQ(level->GetCount(), 7);
  Choose(*level, 5);
  EXPECT_EQ(view.requests, (Requests{{kLevel, 6}}));

  bar.SetButtonStyle(1, level->m_nStyle | TBBS_DISABLED);
  EXPECT_EQ(level->GetCount(), 0);
  bar.SetButtonStyle(1, level->m_nStyle & ~TBBS_DISABLED);
  level->Update(2, 3);
  EXPECT_EQ(level->GetCount(), 3) << "the list comes back after disabling";
  EXPECT_EQ(level->GetCurSel(), 1);
}

}  // namespace
