// The two-part toolbar button: a press on the arrow raises the drop-down notice and sends no
// command; a click on the face sends the command only when the button lets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "platform/ui/Frame.h"
#include "platform/ui/TwoPartBtn.h"

namespace {

constexpr UINT ID_FILL = 301;

class CNoPictures : public SECBmpMgr {
public:
  BOOL LoadBitmap(BmpInfo*, BOOL) override { return FALSE; }
};

class CNotingTwoPart : public SECTwoPartBtn {
public:
  int dropDowns = 0, faceClicks = 0;
  bool pressedDuringDropDown = false;
  BOOL passCommand = FALSE;
  void DrawDisabled(SECBtnDrawData&, int, int, int, int) override {}
  void OnDrawFaceBlt(int, int, int, int, SECBtnDrawData&, int, int) override {}
  BOOL OnDrawButtonAsSeparator(CDC&) override { return TRUE; }

protected:
  void OnDropDown() override {
    ++dropDowns;
    pressedDuringDropDown = IsArrowPressed();
  }
  BOOL OnFaceReleased() override {
    ++faceClicks;
    return passCommand;
  }
};

class COneButtonBar : public SECCustomToolBar {
public:
  COneButtonBar() : SECCustomToolBar(std::make_unique<CNoPictures>()) {}
  CSize CalcLayout(DWORD, int) override { return CSize(200, 24); }
  SECStdBtn* CreateButton(UINT id, SECCustomToolBar* owner) override {
    auto* made = new CNotingTwoPart;
    made->m_nID = id;
    made->m_pToolBar = owner;
    return made;
  }
  SECStdBtn* CreateSeparator(SECCustomToolBar* owner) override { return CreateButton(0, owner); }
};

class CCommandFrame : public CFrameWnd {
public:
  std::vector<UINT> commands;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

TEST(TwoPartBtnTest, TheArrowDropsDownAndTheFaceAsksBeforeItsCommand) {
  CCommandFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 100), nullptr, 0));
  COneButtonBar bar;
  ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &frame, 0xE800));
  const UINT ids[] = {ID_FILL};
  ASSERT_TRUE(bar.SetButtons(ids, 1));
  auto* button = dynamic_cast<CNotingTwoPart*>(bar.GetButton(0));
  ASSERT_NE(button, nullptr);
  button->SetPos(0, 0);
  button->m_cx = button->GetWidth();
  button->m_cy = 22;
  EXPECT_EQ(button->GetWidth(), bar.GetButtonWidth() + SECTwoPartBtn::kArrowWidth);
  const CPoint face = button->GetFaceRect().CenterPoint(), arrow = button->GetArrowRect().CenterPoint();
  auto click = [&bar](CPoint at) {
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(at.x, at.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(at.x, at.y));
  };

  click(arrow);
  EXPECT_EQ(button->dropDowns, 1);
  EXPECT_TRUE(button->pressedDuringDropDown) << "the arrow shows pressed while its popup is made";
  EXPECT_FALSE(button->IsArrowPressed());
  EXPECT_TRUE(frame.commands.empty());

  click(face);
  EXPECT_EQ(button->faceClicks, 1);
  EXPECT_TRUE(frame.commands.empty()) << "the button kept its command";
  button->passCommand = TRUE;
  click(face);
  EXPECT_EQ(frame.commands, std::vector<UINT>{ID_FILL});

  button->m_nExStyle = 0;
  click(arrow);
  EXPECT_EQ(button->dropDowns, 1) << "without the drop-down style the arrow does nothing";
  button->m_nStyle |= TBBS_DISABLED;
  click(face);
  EXPECT_EQ(button->faceClicks, 2) << "a disabled button ignores the press";
  bar.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
