// The main frame base: commands go to a focused palette before the active view, keys typed into
// a registered focus control are not accelerators, the toolbars come as defined, and the toolbar
// customisation (its start page, the New Toolbar dialog, renaming on the Toolbars page).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "ZTViewCtrl/FocusCtrl.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "ZtCommon/MainFrameBase.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "app/ZtCommonStrings.h"
#include "frame/ToolBarCustomize.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBarKit.h"

namespace {

constexpr UINT kPaletteCommand = 5000, kAccelCommand = 5001;
constexpr UINT kStandard = 0xE800, kZoom = 0xE805, kText = 0xE807, kAutoText = 0xE80A, kFormat = 0xE809,
               kExtras = 0xE80D, kInsert = 0xE806, kLoose = 0xE810;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A palette that counts the commands it handles.
class CTestPalette : public CWnd, public CZTPalette {
public:
  CTestPalette(unsigned id, IPaletteManager* manager) : CZTPalette(manager), m_id(id) {}
  ~CTestPalette() override { DetachFromManager(); }
  unsigned GetID() override { return m_id; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override { return CString(u"Palette ") + FromUtf8(std::to_string(m_id)); }
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return false; }
  void OnActivateMainWindow(bool active) override { activations.push_back(active); }

  int commands = 0, colourChanges = 0;
  std::vector<bool> activations;

protected:
  void OnPaletteCommand() { ++commands; }
  LRESULT OnSysColorChange(WPARAM, LPARAM) {
    ++colourChanges;
    return 0;
  }
  DECLARE_MESSAGE_MAP()

private:
  unsigned m_id;
};

BEGIN_MESSAGE_MAP(CTestPalette, CWnd)
ON_COMMAND(kPaletteCommand, OnPaletteCommand)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
END_MESSAGE_MAP()

// A view that counts the commands that reach it.
class CCountingView : public CView {
public:
  int commands = 0;

protected:
  void OnCommandSeen() { ++commands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingView, CView)
ON_COMMAND(kPaletteCommand, OnCommandSeen)
ON_COMMAND(ID_FILE_PRINT, OnCommandSeen)
END_MESSAGE_MAP()

// The owner of an open print preview.
class CPreviewOwner : public IPrintFromPreviewOwner {
public:
  void doPrintFromPreview() override { ++prints; }
  int prints = 0;
};

// The main program's part of the frame, as small as the tests need: test palettes and a counted
// accelerator command.
class CTestFrame : public CMainFrameBase {
public:
  CZTPalette* CreatePalette(unsigned id, CWnd* parent) override {
    if (!CPaletteManager::IsPaletteId(id)) return nullptr;
    auto* palette = new CTestPalette(id, &m_paletteManager);
    if (!palette->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 100, 100), parent ? parent : this, id)) {
      delete palette;
      return nullptr;
    }
    return palette;
  }
  void ShowDockBarContextMenu(CPoint) override {}
  void ShowDockContextMenu(int, int, bool) override {}

  CTestPalette* Palette(unsigned id) { return static_cast<CTestPalette*>(m_paletteManager.GetPalette(id)); }
  CZTStatusBar& StatusBar() { return m_wndStatusBar; }

  int accelerated = 0;

protected:
  void OnAccelerated() { ++accelerated; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CMainFrameBase)
ON_COMMAND(kAccelCommand, OnAccelerated)
END_MESSAGE_MAP()

SECDefaultToolBar Definition(UINT id, const char16_t* title, std::vector<UINT> buttons,
                             UINT dockBar = AFX_IDW_DOCKBAR_TOP, UINT nextTo = 0, bool docked = true,
                             bool visible = true) {
  return {id, title, std::move(buttons), CBRS_ALIGN_ANY, dockBar, nextTo, docked, visible};
}

class MainFrameBaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700), nullptr, 0));
    frame.EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override { frame.DestroyWindow(); }

  // The main program's kind of toolbars, with one command group that is no toolbar.
  void DefineToolBars() {
    frame.SetToolBarDefinitions({
        Definition(kStandard, u"Standard", {57601, 0, 57603}),
        Definition(kZoom, u"Zoom", {32775, 32776}, AFX_IDW_DOCKBAR_TOP, kStandard),
        Definition(kText, u"Text", {32802}),
        Definition(kAutoText, u"AutoText", {70, 71}, AFX_IDW_DOCKBAR_TOP, 0, true, false),
        Definition(kFormat, u"Format", {32903}, AFX_IDW_DOCKBAR_BOTTOM),
        Definition(kExtras, u"Extras", {33090}, AFX_IDW_DOCKBAR_BOTTOM, kFormat),
        Definition(kInsert, u"Insert", {251}, AFX_IDW_DOCKBAR_LEFT),
        Definition(kLoose, u"Loose", {1589}, AFX_IDW_DOCKBAR_TOP, 0, false),
        Definition(0, u"Later commands", {302, 303}),
    });
    ASSERT_TRUE(frame.GetToolBarManager()->SetDefaultDockState());
  }
  SECCustomToolBar* Bar(UINT id) { return frame.GetToolBarManager()->FindToolBar(id); }
  // One docking window at the left with the palettes shown.
  void MakeWorkspace(std::vector<TZTPaletteEntry> palettes) {
    TZTDockBar bars[1];
    bars[0].palettes = std::move(palettes);
    bars[0].dockBarId = AFX_IDW_DOCKBAR_LEFT;
    bars[0].size = 250;
    ASSERT_EQ(frame.GetFramePaletteManager()->CreateInitialWorkSpace(bars, 1), 0);
  }

  CTestFrame frame;
};

// A focused palette in a docking window and a chart view in the active child frame.
class MainFrameRoutingTest : public MainFrameBaseTest {
protected:
  void SetUp() override {
    MainFrameBaseTest::SetUp();
    MakeWorkspace({{100, true}});
    ASSERT_TRUE(child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
    ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &child, 2));
    child.SetActiveView(&view);
    frame.MDIActivate(&child);
    frame.GetSafeHwnd()->activateWindow();
    frame.Palette(100)->GetSafeHwnd()->setFocus();
    Pump();
    ASSERT_EQ(CWnd::GetFocus(), frame.Palette(100));
  }
  void TearDown() override {
    view.DestroyWindow();
    child.DestroyWindow();
    MainFrameBaseTest::TearDown();
  }

  CMDIChildWnd child;
  CCountingView view;
};

TEST_F(MainFrameRoutingTest, ACommandThatAFocusedPaletteHandlesNeverReachesTheActiveView) {
  frame.SendMessage(WM_COMMAND, kPaletteCommand, 0);
  EXPECT_TRUE(frame.OnCmdMsg(kPaletteCommand, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(frame.Palette(100)->commands, 2);
  EXPECT_EQ(view.commands, 0);

  // Without the palette's focus the command goes through the active child frame to its view.
  view.SetFocus();
  Pump();
  frame.SendMessage(WM_COMMAND, kPaletteCommand, 0);
  EXPECT_EQ(frame.Palette(100)->commands, 2);
  EXPECT_EQ(view.commands, 1);
}

TEST_F(MainFrameRoutingTest, PrintGoesToTheOwnerOfAnOpenPreviewElseItsUsualWay) {
  CPreviewOwner owner;
  {
    CZentaraBaseApp app;
    app.setIPrintFromPreviewOwner(&owner);
    frame.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  }
  EXPECT_EQ(owner.prints, 1);
  EXPECT_EQ(view.commands, 0);
  // Without an owner (here without the hub) Print goes its usual way.
  frame.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_EQ(owner.prints, 1);
  EXPECT_EQ(view.commands, 1);
}

TEST_F(MainFrameBaseTest, ThePalettesHearOfTheMainWindowsActivationAndSearchOfColourChanges) {
  MakeWorkspace({{100, true}, {108, true}});
  QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate),
      colours(QEvent::ApplicationPaletteChange);
  Pump();
  std::vector<bool>& activations = frame.Palette(100)->activations;
  activations.clear();
  QApplication::sendEvent(frame.GetSafeHwnd(), &deactivate);
  QApplication::sendEvent(frame.GetSafeHwnd(), &activate);
  QApplication::sendEvent(frame.GetSafeHwnd(), &colours);
  EXPECT_EQ(activations, (std::vector<bool>{false, true}));
  EXPECT_EQ(frame.Palette(108)->colourChanges, 1);
  EXPECT_EQ(frame.Palette(100)->colourChanges, 0);
}

TEST_F(MainFrameBaseTest, KeysTypedIntoARegisteredFocusControlAreNotAccelerators) {
  const ACCEL entry{FVIRTKEY, WORD(0x77), WORD(kAccelCommand)};  // F8
  frame.m_hAccelTable = CreateAcceleratorTable(&entry, 1);
  CWnd control, inside, other;
  ASSERT_TRUE(control.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &frame, 11));
  ASSERT_TRUE(inside.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &control, 12));
  ASSERT_TRUE(other.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 50), &frame, 13));
  FocusCtrl::RegisterFocusCtrl(control.GetSafeHwnd(), true);

  const struct {
    CWnd* target;
    UINT message;
    bool accelerated;
  } cases[] = {{&control, WM_KEYDOWN, false},
               {&inside, WM_KEYDOWN, false},
               {&other, WM_KEYDOWN, true},
               {&other, WM_KEYUP, false}};
  for (const auto& c : cases) {
    frame.accelerated = 0;
    MSG message;
    message.hwnd = c.target->GetSafeHwnd();
    message.message = c.message;
    message.wParam = 0x77;
    EXPECT_EQ(frame.PreTranslateMessage(&message) != FALSE, c.accelerated) << c.target->GetDlgCtrlID();
    EXPECT_EQ(frame.accelerated, c.accelerated ? 1 : 0) << c.target->GetDlgCtrlID();
  }
  FocusCtrl::RegisterFocusCtrl(control.GetSafeHwnd(), false);
}

TEST_F(MainFrameBaseTest, StatusBarTextGoesToThePaneOfTheCommandOrToPaneZero) {
  ASSERT_TRUE(frame.StatusBar().Create(&frame));
  // Panes of commands that have strings.
  const UINT indicators[] = {ID_SEPARATOR, IDS_TOOLBAR_COMMANDS, IDS_TOOLBAR_CUSTOMIZE};
  ASSERT_TRUE(frame.StatusBar().SetIndicators(indicators, 3));

  EXPECT_TRUE(frame.SetStatusBarText(IDS_TOOLBAR_COMMANDS, u"Ready", true));
  EXPECT_TRUE(frame.SetStatusBarText(u"Message", false));
  EXPECT_FALSE(frame.SetStatusBarText(555, u"Lost", false));
  EXPECT_FALSE(frame.SetStatusBarText(IDS_TOOLBAR_CUSTOMIZE, nullptr, false));
  EXPECT_FALSE(frame.SetStatusBarText(nullptr, false));
  EXPECT_EQ(frame.StatusBar().GetPaneText(0), u"Message");
  EXPECT_EQ(frame.StatusBar().GetPaneText(1), u"Ready");
  EXPECT_EQ(frame.StatusBar().GetPaneText(2), u"Toolbar Customize");
}

TEST_F(MainFrameBaseTest, TheToolBarsAreCreatedDockedShownOrFloatingAsDefined) {
  DefineToolBars();
  const CDockBar* top = frame.GetDockBar(AFX_IDW_DOCKBAR_TOP);
  const CDockBar* bottom = frame.GetDockBar(AFX_IDW_DOCKBAR_BOTTOM);
  const CDockBar* left = frame.GetDockBar(AFX_IDW_DOCKBAR_LEFT);
  EXPECT_EQ(top->GetRow(0), (std::vector<CControlBar*>{Bar(kStandard), Bar(kZoom)}));
  EXPECT_EQ(top->GetRow(1), (std::vector<CControlBar*>{Bar(kText)}));
  EXPECT_EQ(top->GetRow(2), (std::vector<CControlBar*>{Bar(kAutoText)}));
  EXPECT_EQ(bottom->GetRow(0), (std::vector<CControlBar*>{Bar(kFormat), Bar(kExtras)}));
  EXPECT_EQ(left->GetRow(0), (std::vector<CControlBar*>{Bar(kInsert)}));
  ASSERT_TRUE(Bar(kLoose));
  EXPECT_TRUE(Bar(kLoose)->IsFloating());
  EXPECT_TRUE(Bar(kAutoText)->GetSafeHwnd()->isHidden());
  EXPECT_FALSE(Bar(kStandard)->GetSafeHwnd()->isHidden());
  EXPECT_EQ(Bar(kStandard)->GetWindowText(), u"Standard");
  EXPECT_EQ(Bar(kStandard)->GetBtnCount(), 3);
  EXPECT_EQ(Bar(kStandard)->m_pManager, frame.GetToolBarManager());
  EXPECT_EQ(Bar(kStandard)->GetBmpMgr(), frame.GetToolBarManager()->GetBmpMgr());
  EXPECT_EQ(frame.GetCommandGroups().size(), 9u);

  // Asked again, the manager makes no second set.
  const size_t count = frame.GetToolBarManager()->GetToolBars().size();
  frame.GetToolBarManager()->SetDefaultDockState();
  EXPECT_EQ(frame.GetToolBarManager()->GetToolBars().size(), count);
  EXPECT_EQ(count, 8u);

  frame.GetToolBarManager()->EnableCoolLook(TRUE, 0x300);
  EXPECT_EQ(Bar(kZoom)->m_dwExStyle & 0x300, 0x300u);
  frame.GetToolBarManager()->EnableCoolLook(FALSE, 0x300);
  EXPECT_EQ(Bar(kZoom)->m_dwExStyle & 0x300, 0u);
}

// Runs the script on the modal window once it shows. A timer, not a posted call: a call posted
// while a posted one runs would wait for that one to end, so a nested dialog could not be answered.
void WhenShown(std::function<void(QWidget*)> script) {
  QTimer::singleShot(1, [script] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_TRUE(modal);
    script(modal);
  });
}

template <class T>
T* Item(CWnd& dialog, int id) {
  CWnd* item = dialog.GetDlgItem(id);
  return item ? qobject_cast<T*>(item->GetSafeHwnd()) : nullptr;
}

TEST_F(MainFrameBaseTest, TheNewToolbarDialogWantsANameThatNoToolbarHasInAnyLetterCase) {
  DefineToolBars();
  std::vector<CString> messages;
  CMessageBoxScript answer([&messages](const MessageBoxRequest& request) {
    messages.push_back(request.text);
    return IDOK;
  });
  CNewToolbarDlg dialog(frame, nullptr);
  WhenShown([&](QWidget* modal) {
    CWnd& shown = *CWnd::FromHandle(modal);
    QLineEdit* name = Item<QLineEdit>(shown, CNewToolbarDlg::IDC_TOOLBAR_NAME);
    QPushButton* ok = Item<QPushButton>(shown, IDOK);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(name->maxLength(), CNewToolbarDlg::kNameLimit);
    name->setText("sTANDARD");
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_TRUE(modal->isVisible());
    name->setText("");
    EXPECT_FALSE(ok->isEnabled());
    name->setText("Mine");
    ok->click();
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_strName, u"Mine");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"A toolbar named 'sTANDARD' already exists. Type another name.");
}

TEST_F(MainFrameBaseTest, TheSheetStartsOnTheAskedPageOnlyWhenItHasIt) {
  const struct {
    UINT start;
    int shown;
  } cases[] = {{0, 0}, {1, 1}, {2, 0}, {7, 0}};
  for (const auto& c : cases) {
    int shown = -1;
    WhenShown([&](QWidget* modal) {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(modal));
      ASSERT_TRUE(sheet);
      shown = sheet->GetActiveIndex();
      EXPECT_EQ(modal->windowTitle(), "Toolbar Customize");
      EXPECT_EQ(sheet->GetPageCount(), 2);
      EXPECT_EQ(sheet->GetDlgItem(ID_APPLY_NOW), nullptr);
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    frame.OnToolsCustomize(c.start);
    EXPECT_EQ(shown, c.shown) << c.start;
  }
}

TEST_F(MainFrameBaseTest, TheCommandsPageShowsOneGroupPerDefinitionWithoutSeparators) {
  DefineToolBars();
  QStringList groups;
  int commands = -1;
  WhenShown([&](QWidget* modal) {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(modal));
    ASSERT_TRUE(sheet);
    CPropertyPage* page = sheet->GetActivePage();
    QListWidget* list = Item<QListWidget>(*page, SECToolBarCmdPage::IDC_GROUPS);
    for (int row = 0; row < list->count(); ++row) groups << list->item(row)->text();
    commands = Item<QListWidget>(*page, SECToolBarCmdPage::IDC_COMMANDS)->count();
    sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  frame.OnToolsCustomize(1);
  EXPECT_EQ(groups.size(), 9);
  EXPECT_EQ(groups.value(0), "Standard");
  EXPECT_EQ(groups.value(8), "Later commands");
  EXPECT_EQ(commands, 2);
}

// The Toolbars page of an open sheet with the user toolbar selected.
struct CToolbarsPageAccess {
  CPropertyPage* page;
  QListWidget* list;
  QLineEdit* name;

  void Select(const CString& title) {
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->text() == QString::fromUtf16(title.GetString())) list->setCurrentRow(row);
  }
  // The user types the name and leaves the field.
  void Type(const char* text) {
    name->setText(text);
    name->setModified(true);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(SECToolBarsPage::IDC_TOOLBAR_NAME, EN_KILLFOCUS), 0);
  }
};

TEST_F(MainFrameBaseTest, ANewToolbarFloatsBelowTheTopDockBarAndRenamingSkipsTakenNames) {
  DefineToolBars();
  SECToolBarManager* manager = frame.GetToolBarManager();
  SECCustomToolBar* second = manager->CreateUserToolBar(u"Second");
  ASSERT_TRUE(second);
  CRect top;
  frame.GetDockBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&top);
  CMessageBoxScript answer([](const MessageBoxRequest&) { return IDOK; });

  SECCustomToolBar* made = nullptr;
  std::vector<std::pair<std::string, CString>> names;
  bool frameDisabled = false;
  WhenShown([&](QWidget* modal) {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(modal));
    ASSERT_TRUE(sheet);
    CPropertyPage* page = sheet->GetActivePage();
    EXPECT_TRUE(Item<QAbstractButton>(*page, SECToolBarsPage::IDC_COOL_LOOK)->isHidden());
    CToolbarsPageAccess access{page, Item<QListWidget>(*page, SECToolBarsPage::IDC_TOOLBAR_LIST),
                               Item<QLineEdit>(*page, SECToolBarsPage::IDC_TOOLBAR_NAME)};
    EXPECT_EQ(access.name->maxLength(), SECToolBarsPageZT::kNameFieldLimit);

    WhenShown([&](QWidget* dialog) {
      frameDisabled = !frame.IsWindowEnabled();
      Item<QLineEdit>(*CWnd::FromHandle(dialog), CNewToolbarDlg::IDC_TOOLBAR_NAME)->setText("Mine");
      Item<QPushButton>(*CWnd::FromHandle(dialog), IDOK)->click();
    });
    Item<QPushButton>(*page, SECToolBarsPage::IDC_NEW_TOOLBAR)->click();
    made = manager->GetToolBars().back();

    access.Select(u"Mine");
    EXPECT_TRUE(access.name->isEnabled());
    for (const char* typed : {"STANDARD", "second", "", "MINE", "Fresh"}) {
      access.Type(typed);
      names.emplace_back(typed, made->GetWindowText());
      access.Select(made->GetWindowText());
    }
    access.Select(u"Standard");
    EXPECT_FALSE(access.name->isEnabled());
    sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  frame.OnToolsCustomize(0);

  ASSERT_TRUE(made && made != second);
  EXPECT_TRUE(frameDisabled);
  EXPECT_TRUE(frame.IsWindowEnabled());
  EXPECT_TRUE(made->IsFloating());
  CRect floating;
  made->m_pDockBar->GetParent()->GetWindowRect(&floating);
  EXPECT_EQ(floating.TopLeft(),
            CPoint(top.left + SECToolBarsPageZT::kNewToolbarOffset, top.bottom + SECToolBarsPageZT::kNewToolbarOffset));
  const std::vector<std::pair<std::string, CString>> expected = {
      {"STANDARD", u"Mine"}, {"second", u"Mine"}, {"", u"Mine"}, {"MINE", u"MINE"}, {"Fresh", u"Fresh"}};
  EXPECT_EQ(names, expected);
}

}  // namespace
