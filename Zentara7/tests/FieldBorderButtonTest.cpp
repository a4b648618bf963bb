// The Field Borders and shape-to-draw buttons: what their faces and choosers send to the
// toolbar's owner, and what their faces show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ZTViewCtrl/ToolBarBase.h"
#include "mainframe/PopupButtons.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT kFieldBorders = 33235;

class CNotingFrame : public CFrameWnd {
public:
  std::vector<int> borders;
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(UINT(LOWORD(wParam)));
    return CFrameWnd::OnCommand(wParam, lParam);
  }

protected:
  LRESULT OnBorder(WPARAM type, LPARAM) {
    borders.push_back(int(type));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotingFrame, CFrameWnd)
ON_MESSAGE(UM_APPLY_FIELD_BORDER, OnBorder)
END_MESSAGE_MAP()

class CFaceProbe : public CFieldBorderBtn {
public:
  using CFieldBorderBtn::OnDropDown;
};

class FieldBorderButtonTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    app.m_pMainWnd = &main;
    // On a toolbar of its own: no predefined bar carries it.
    bar.m_btnMap[kFieldBorders] = [] { return static_cast<SECStdBtn*>(new CFaceProbe); };
    const UINT ids[] = {kFieldBorders};
    bar.SetButtons(ids, 1);
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0xE800));
    button = dynamic_cast<CFaceProbe*>(bar.GetButton(0));
    ASSERT_NE(button, nullptr);
  }
  void TearDown() override {
    QApplication::processEvents();
    app.m_pMainWnd = nullptr;
    bar.DestroyWindow();
    main.DestroyWindow();
  }
  static CFieldBorderPopup* Shown() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* popup = dynamic_cast<CFieldBorderPopup*>(CWnd::FromHandle(top)); popup && top->isVisible())
        return popup;
    return nullptr;
  }

  CWinApp app{u"BorderTest"};
  CNotingFrame main;
  CZTToolBarBase bar;
  CFaceProbe* button = nullptr;
};

TEST_F(FieldBorderButtonTest, TheChoiceIsSentAndTheFaceAppliesItAgain) {
  EXPECT_EQ(button->GetBorderType(), eFldBorderNone);
  button->OnDropDown();
  CFieldBorderPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetFocusedType(), eFldBorderNone) << "it opens on the button's type";
  popup->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  QApplication::processEvents();
  EXPECT_TRUE(main.borders.empty()) << "Escape sends nothing";
  button->OnDropDown();
  popup = Shown();
  ASSERT_NE(popup, nullptr);
  popup->SendMessage(WM_KEYDOWN, VK_UP, 1);
  popup->SendMessage(WM_KEYDOWN, VK_UP, 1);  // 8 then 5
  popup->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  QApplication::processEvents();
  EXPECT_EQ(button->GetBorderType(), eFldBorderLeft);
  EXPECT_FALSE(button->ApplyCurrent()) << "the face sends no command of its own";
  EXPECT_EQ(main.borders, (std::vector<int>{eFldBorderLeft, eFldBorderLeft}));
}

TEST_F(FieldBorderButtonTest, TheFaceShowsTheTypeOnGrey) {
  auto face = [this] {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      button->DrawValue(&dc, 2, 2);
    }
    return image;
  };
  QImage none = face();
  EXPECT_EQ(none.pixel(3, 3), qRgb(192, 192, 192));
  button->onFieldBorderSelected(eFldBorderAll);
  QImage all = face();
  EXPECT_NE(none, all);
  // The solid middle cross of "All Borders".
  EXPECT_LT(qGray(all.pixel(10, 6)), 40);
}

class CShapeProbe : public CRectangleBtn {
public:
  using CRectangleBtn::OnDropDown;
};

TEST(RectangleButtonTest, TheChosenShapeIsInsertedByItsCommand) {
  CWinApp app{u"ShapeTest"};
  CNotingFrame main;
  ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  app.m_pMainWnd = &main;
  // A toolbar of its own: no predefined bar carries it.
  CZTToolBarBase bar;
  bar.m_btnMap[33010] = [] { return static_cast<SECStdBtn*>(new CShapeProbe); };
  const UINT ids[] = {33010};
  bar.SetButtons(ids, 1);
  ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0xE800));
  auto* button = dynamic_cast<CShapeProbe*>(bar.GetButton(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetShape(), 0);
  EXPECT_FALSE(button->ApplyCurrent());
  button->OnDropDown();
  CXCellPopup* popup = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* shown = dynamic_cast<CBoxShapePopup*>(CWnd::FromHandle(top)); shown && top->isVisible()) popup = shown;
  ASSERT_NE(popup, nullptr);
  std::vector<EBoxShape> shapes;
  CZTShape::GetShapesArray(shapes);
  const auto octagon = std::find(shapes.begin(), shapes.end(), EBoxShape(3));
  ASSERT_NE(octagon, shapes.end());
  popup->changeSelection(int(octagon - shapes.begin()));
  popup->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  QApplication::processEvents();
  EXPECT_EQ(button->GetShape(), 3);
  for (auto [shape, command] : {std::pair{2, 253u}, std::pair{3, 254u}, std::pair{1, 252u}, std::pair{5, 252u}})
    EXPECT_EQ(CRectangleBtn::CommandOf(shape), command) << shape;
  EXPECT_EQ(main.commands, (std::vector<UINT>{252, 254}));
  app.m_pMainWnd = nullptr;
  bar.DestroyWindow();
  main.DestroyWindow();
}

}  // namespace
