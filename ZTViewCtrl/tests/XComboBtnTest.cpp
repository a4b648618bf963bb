// Combo buttons on a toolbar: the box lies in the button's place at its width and follows the
// button's state and the bar's orientation; Enter, Escape and Delete as the box handles them
// with its list closed or open; disabling empties the box; choices reach the active view.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>

#include "ZTViewCtrl/ToolBarBase.h"
#include "ZTViewCtrl/XComboBtn.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT ID_PLAIN = 101, ID_COMBO = 102, UM_PICKED = 0x0500;
constexpr int kBoxWidth = 90;
constexpr DWORD kDocked = LM_HORZ | LM_HORZDOCK | LM_COMMIT;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Counts what the box tells it.
class CCountingCombo : public CXComboBtn {
public:
  CCountingCombo() { SetComboStyle(CBS_DROPDOWN, kBoxWidth, 100); }
  void OnEnter() override { ++enters; }
  void OnEnable() override { ++enables; }
  void OnBoxNotify(UINT code) override {
    CXComboBtn::OnBoxNotify(code);
    if (code == CBN_SELENDOK) confirmed.push_back(GetCurSel());
  }
  int enters = 0, enables = 0;
  std::vector<int> confirmed;
};

// A main window that enables the box, and records what reaches it and its active view.
class CRecordingView : public CView {
public:
  std::vector<UINT> messages;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) messages.push_back(message);
    return CView::WindowProc(message, wParam, lParam);
  }
};
class CRecordingFrame : public CFrameWnd {
public:
  std::vector<UINT> messages;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) messages.push_back(message);
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }

protected:
  void OnUpdateCombo(CCmdUI* ui) { ui->Enable(TRUE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(ID_COMBO, OnUpdateCombo)
END_MESSAGE_MAP()

class XComboBtnTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
    app.m_pMainWnd = &main;
    bar.m_btnMap[ID_COMBO] = [] { return static_cast<SECStdBtn*>(new CCountingCombo); };
    const UINT ids[] = {ID_PLAIN, ID_COMBO};
    bar.SetButtons(ids, 2);
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0xE800));
    bar.CalcLayout(kDocked);
    combo = dynamic_cast<CCountingCombo*>(bar.GetButton(1));
    ASSERT_TRUE(combo && combo->GetSafeHwnd());
    for (const char16_t* item : {u"one", u"two", u"three"}) combo->AddString(item);
    combo->EnableWindow(TRUE);
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    bar.DestroyWindow();
    main.DestroyWindow();
  }
  QComboBox& Box() const { return *qobject_cast<QComboBox*>(combo->GetSafeHwnd()); }
  // A key pressed where the keyboard is: the focused box, or its open list.
  void Press(int key) {
    QWidget* target = combo->GetDroppedState() ? Box().view() : QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    Pump();
  }
  void Focus() {
    main.GetSafeHwnd()->activateWindow();
    Pump();
    combo->SetFocus();
    Pump();
    ASSERT_EQ(QApplication::focusWidget(), &Box());
  }

  CWinApp app{u"ComboTest"};
  CRecordingFrame main;
  CZTToolBarBase bar;
  CCountingCombo* combo = nullptr;
};

TEST_F(XComboBtnTest, TheBoxLiesInTheButtonsPlaceAndFollowsItsStateAndTheBarsOrientation) {
  const SECStdBtn& plain = *bar.GetButton(0);
  EXPECT_EQ(combo->m_cx, kBoxWidth);
  EXPECT_EQ(combo->m_x, plain.m_x + plain.m_cx);
  const QRect place = Box().geometry();
  EXPECT_EQ(place.x(), combo->m_x);
  EXPECT_EQ(place.width(), kBoxWidth);
  EXPECT_GE(place.y(), combo->m_y);
  EXPECT_LE(place.bottom(), combo->m_y + combo->m_cy);
  EXPECT_TRUE(Box().isVisible());
  EXPECT_FALSE(combo->BtnPressDown(CPoint(combo->m_x + 1, combo->m_y + 1))) << "the box takes its own presses";

  bar.SetButtonStyle(1, combo->m_nStyle | TBBS_DISABLED);
  EXPECT_FALSE(Box().isEnabled());
  bar.SetButtonStyle(1, combo->m_nStyle & ~TBBS_DISABLED);
  EXPECT_TRUE(Box().isEnabled());
  bar.SetButtonStyle(1, combo->m_nStyle | TBBS_HIDDEN);
  EXPECT_FALSE(Box().isVisible());
  bar.SetButtonStyle(1, combo->m_nStyle & ~TBBS_HIDDEN);

  bar.CalcLayout(LM_VERTDOCK | LM_COMMIT);
  EXPECT_FALSE(Box().isVisible()) << "a vertical bar shows the button";
  EXPECT_EQ(combo->m_cx, bar.GetButtonWidth());
  EXPECT_TRUE(combo->BtnPressDown(CPoint(combo->m_x + 1, combo->m_y + 1)));
  combo->BtnPressCancel();
  bar.CalcLayout(kDocked);
  EXPECT_TRUE(Box().isVisible());
}

TEST_F(XComboBtnTest, EnterWithTheListClosedCallsOnEnterOnceAndConfirmsNothing) {
  Focus();
  Press(Qt::Key_Return);
  EXPECT_EQ(combo->enters, 1);
  EXPECT_TRUE(combo->confirmed.empty());
  EXPECT_EQ(Box().count(), 3) << "the typed text is not added to the list";
}

TEST_F(XComboBtnTest, KeysInTheOpenListConfirmOrRestoreTheSelectionItOpenedWith) {
  struct Case {
    int opened;                  // the selection the list opens with
    int key;
    int selection;               // afterwards; -2: left to the list
    std::vector<int> confirmed;  // what the bar handed to the button
    bool restoredToMainWindow;   // 0x906 posted
  } const cases[] = {
      {0, Qt::Key_Return, 1, {1}, false},
      {0, Qt::Key_Escape, 0, {}, true},
      {-1, Qt::Key_Escape, -2, {}, false},  // nothing to restore: the list just closes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opened << " " << c.key);
    combo->confirmed.clear();
    main.messages.clear();
    Focus();
    combo->SetCurSel(c.opened);
    combo->ShowDropDown(TRUE);
    Pump();
    ASSERT_TRUE(combo->GetDroppedState());
    if (c.opened >= 0) {
      Press(Qt::Key_Down);
      EXPECT_EQ(combo->GetCurSel(), c.opened + 1) << "the highlight is the selection";
    }
    Press(c.key);
    EXPECT_FALSE(combo->GetDroppedState());
    if (c.selection != -2) EXPECT_EQ(combo->GetCurSel(), c.selection);
    EXPECT_EQ(combo->confirmed, c.confirmed);
    EXPECT_EQ(combo->enters, 0);
    EXPECT_EQ(std::count(main.messages.begin(), main.messages.end(), CXComboBtn::kSelectionRestored),
              c.restoredToMainWindow ? 1 : 0);
  }
}

TEST_F(XComboBtnTest, EscapeWithTheListClosedAndDeleteAreLeftToTheBoxText) {
  Focus();
  combo->SetWindowText(u"150 %");
  auto* edit = qobject_cast<QLineEdit*>(combo->GetEditWnd());
  ASSERT_NE(edit, nullptr);
  edit->setCursorPosition(0);
  Press(Qt::Key_Delete);
  EXPECT_EQ(combo->GetWindowText(), CString(u"50 %"));
  Press(Qt::Key_Escape);
  EXPECT_TRUE(main.messages.empty()) << "no selection was remembered";
}

TEST_F(XComboBtnTest, DisablingEmptiesTheTextAndTheSelectionAndEnablingTellsTheButton) {
  combo->SetCurSel(2);
  combo->SetWindowText(u"typed");
  bar.SetButtonStyle(1, combo->m_nStyle | TBBS_DISABLED);
  EXPECT_EQ(combo->GetWindowText(), CString());
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
  EXPECT_EQ(combo->enables, 0);
  bar.SetButtonStyle(1, combo->m_nStyle & ~TBBS_DISABLED);
  EXPECT_EQ(combo->enables, 1);
}

TEST_F(XComboBtnTest, ForwardedMessagesReachTheActiveViewOfTheActiveFrameOrTheMainWindow) {
  CRecordingView view;
  ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &main, 1));
  EXPECT_EQ(CXComboBtnBase::ForwardMessageToActiveView(UM_PICKED, 0, 0, true), 0) << "no active view";
  main.SetActiveView(&view);
  CXComboBtnBase::ForwardMessageToActiveView(UM_PICKED, 0, 0, true);
  EXPECT_TRUE(view.messages.empty()) << "posted";
  Pump();
  EXPECT_EQ(view.messages, std::vector<UINT>{UM_PICKED});
  CXComboBtnBase::ForwardMessageToMainWnd(UM_PICKED + 1, 0, 0, false);
  EXPECT_EQ(main.messages, std::vector<UINT>{UM_PICKED + 1});
  main.SetActiveView(nullptr);
  view.DestroyWindow();
}

constexpr UINT ID_SHORT_CAPTION = 103, ID_LONG_CAPTION = 104;
constexpr ResString kCaptionStrings[] = {{ID_SHORT_CAPTION, u"Zoom:\nZoom the chart"},
                                         {ID_LONG_CAPTION, u"A caption far too long for its box\nLong"}};

// A bar that the test puts into customisation, and the presses that reach it.
class CCustomisedBar : public CZTToolBarBase {
public:
  void Customise(BOOL on) { m_bCustomizing = on; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDOWN) presses.push_back(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    return CZTToolBarBase::WindowProc(message, wParam, lParam);
  }
  std::vector<CPoint> presses;
};

// A caption button on a bar, its caption from the string of its command id.
class TextComboBtnTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(AfxInitExtensionModule(m_state, &m_module));
    m_link = std::make_unique<CDynLinkLibrary>(m_state);
    ASSERT_TRUE(main.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 200), nullptr, 0));
    for (const UINT id : {ID_SHORT_CAPTION, ID_LONG_CAPTION})
      bar.m_btnMap[id] = [] {
        auto* button = new CTextComboBtn;
        button->SetComboStyle(CBS_DROPDOWNLIST, kBoxWidth, 100);
        return static_cast<SECStdBtn*>(button);
      };
    const UINT ids[] = {ID_SHORT_CAPTION, ID_LONG_CAPTION};
    bar.SetButtons(ids, 2);
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &main, 0xE800));
    bar.CalcLayout(kDocked);
    shortOne = dynamic_cast<CTextComboBtn*>(bar.GetButton(0));
    longOne = dynamic_cast<CTextComboBtn*>(bar.GetButton(1));
    ASSERT_TRUE(shortOne && longOne && shortOne->GetSafeHwnd());
    for (const char16_t* item : {u"50%", u"100%"}) shortOne->AddString(item);
  }
  void TearDown() override {
    bar.DestroyWindow();
    main.DestroyWindow();
    m_link.reset();
    AfxTermExtensionModule(m_state);
  }
  static int BoxWidth(CTextComboBtn* button) { return button->GetSafeHwnd()->width(); }
  // The mouse moved over the box, the buttons held.
  static void Move(QWidget* box, QPoint to, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(box->mapToGlobal(to)), Qt::NoButton, held, {});
    QApplication::sendEvent(box, &move);
  }

  CResModule m_module{"caption combos", kCaptionStrings, std::size(kCaptionStrings)};
  AFX_EXTENSION_MODULE m_state;
  std::unique_ptr<CDynLinkLibrary> m_link;
  CFrameWnd main;
  CCustomisedBar bar;
  CTextComboBtn* shortOne = nullptr;
  CTextComboBtn* longOne = nullptr;
};

TEST_F(TextComboBtnTest, TheCaptionTakesItsPlaceBeforeTheBoxAndALongOneWidensTheButton) {
  EXPECT_EQ(shortOne->GetCaption(), CString(u"Zoom:")) << "the first line of the string";
  const CRect caption = shortOne->GetCaptionRect();
  EXPECT_EQ(caption.left, shortOne->m_x);
  EXPECT_EQ(shortOne->m_cx, kBoxWidth) << "room enough: the button keeps its width";
  EXPECT_EQ(shortOne->GetSafeHwnd()->x(), caption.right);
  EXPECT_EQ(caption.Width() + BoxWidth(shortOne), kBoxWidth);

  EXPECT_LT(kBoxWidth - longOne->GetCaptionRect().Width(), 20);
  EXPECT_EQ(longOne->m_cx, kBoxWidth + 20) << "a caption that leaves under 20 pixels";
  EXPECT_EQ(longOne->m_x, shortOne->m_x + shortOne->m_cx);
  EXPECT_EQ(longOne->GetCaptionRect().right + BoxWidth(longOne), longOne->m_x + longOne->m_cx)
      << "the caption is cut short inside the button";
  EXPECT_GE(BoxWidth(longOne), 20);

  // A stored width is kept through the next layout.
  shortOne->SetBtnInfo(2, 150);
  bar.CalcLayout(kDocked);
  EXPECT_EQ(shortOne->GetStoredWidth(), 150);
  EXPECT_EQ(shortOne->m_cx, 150);
  EXPECT_EQ(shortOne->GetCaptionRect().Width() + BoxWidth(shortOne), 150);

  TOOLINFO tip;
  EXPECT_EQ(shortOne->OnToolHitTest(&tip), INT_PTR(ID_SHORT_CAPTION));
  EXPECT_EQ(CRect(tip.rect), shortOne->GetCaptionRect()) << "the tip belongs to the caption";

  bar.CalcLayout(LM_VERTDOCK | LM_COMMIT);
  EXPECT_FALSE(shortOne->IsShown());
  EXPECT_EQ(shortOne->m_cx, bar.GetButtonWidth());
  bar.CalcLayout(kDocked);
  EXPECT_EQ(shortOne->m_cx, 150);
}

TEST_F(TextComboBtnTest, APressOnTheCaptionOpensTheListUnlessDisabled) {
  const CPoint onCaption = shortOne->GetCaptionRect().CenterPoint();
  EXPECT_FALSE(shortOne->BtnPressDown(onCaption));
  EXPECT_TRUE(shortOne->GetDroppedState());
  shortOne->BtnPressDown(onCaption);
  EXPECT_FALSE(shortOne->GetDroppedState());
  bar.SetButtonStyle(0, shortOne->m_nStyle | TBBS_DISABLED);
  EXPECT_FALSE(shortOne->BtnPressDown(onCaption));
  EXPECT_FALSE(shortOne->GetDroppedState());
}

TEST_F(TextComboBtnTest, AWidthDraggedWhileCustomisingIsKept) {
  QWidget* box = shortOne->GetSafeHwnd();
  const int before = BoxWidth(shortOne);
  const QPoint edge(box->width() - 1, box->height() / 2), inside(5, box->height() / 2);
  // Outside customisation the edge is the box's own.
  Move(box, edge);
  EXPECT_NE(box->cursor().shape(), Qt::SizeHorCursor);
  EXPECT_FALSE(shortOne->LButtonDown(MK_LBUTTON, CPoint(edge.x(), edge.y())));

  // Customising, a button not selected: the press is the bar's, where it lies on the bar.
  bar.Customise(TRUE);
  QTest::mouseClick(box, Qt::LeftButton, {}, edge);
  ASSERT_EQ(bar.presses.size(), 1u);
  EXPECT_EQ(bar.presses[0], CPoint(box->x() + edge.x(), box->y() + edge.y()));
  EXPECT_EQ(BoxWidth(shortOne), before);
  EXPECT_FALSE(shortOne->GetDroppedState());

  bar.SetButtonStyle(0, shortOne->m_nStyle | CTextComboBtn::kSelectedStyle);
  Move(box, edge);
  EXPECT_EQ(box->cursor().shape(), Qt::SizeHorCursor) << "the resize cursor over the edge";
  Move(box, inside);
  EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
  bar.MoveWindow(0, 0, 400, 40);
  const QImage shown = bar.GetSafeHwnd()->grab().toImage();
  const QPoint beside(box->x() + box->width() + 1, box->y() + box->height() / 2);
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  EXPECT_EQ(QColor(shown.pixel(beside)), QColor(GetRValue(ink), GetGValue(ink), GetBValue(ink))) << "the selected box is framed";

  // The edge dragged 40 pixels to the right.
  QTest::mousePress(box, Qt::LeftButton, {}, edge);
  const QPoint to = edge + QPoint(40, 0);
  Move(box, to, Qt::LeftButton);
  EXPECT_EQ(BoxWidth(shortOne), before + 40) << "the box follows the drag";
  QTest::mouseRelease(box, Qt::LeftButton, {}, to);
  EXPECT_EQ(bar.presses.size(), 1u) << "the drag is the button's";
  EXPECT_EQ(shortOne->GetStoredWidth(), kBoxWidth + 40);

  bar.Customise(FALSE);
  bar.CalcLayout(kDocked);
  EXPECT_EQ(shortOne->m_cx, kBoxWidth + 40) << "the new width is kept";
  EXPECT_EQ(BoxWidth(shortOne), before + 40);
  EXPECT_EQ(longOne->m_x, shortOne->m_x + shortOne->m_cx);
  EXPECT_EQ(longOne->GetCaptionRect().right + BoxWidth(longOne), longOne->m_x + longOne->m_cx)
      << "the caption is cut short inside the button";
  EXPECT_GE(BoxWidth(longOne), 20);
}

}  // namespace
