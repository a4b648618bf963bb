// The main window offscreen: its toolbars, status bar and menu; the docking windows of a new
// workspace with test palettes; the bar context menu and its toolbar toggles; the commit timer;
// full-screen mode and the stored layout it leaves; a stored workspace restored by a new frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextBrowser>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QDropEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWidgetAction>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "DocumentFixture.h"
#include "InstallFolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ModelFakes.h"
#include "ZTViewCtrl/DockingWndTabbed.h"
#include "ZTViewCtrl/MenuBar.h"
#include "ZTViewCtrl/PersonsPalette.h"
#include "ZTViewCtrl/TabbedBarInfo.h"
#include "ZTViewCtrl/ZTDockContext.h"
#include "ZtCommon/ScaleLevelComboBtns.h"
#include "app/ZTDocTemplate.h"
#include "mainframe/BarLayout.h"
#include "ZtCommon/WelcomePanel.h"
#include "mainframe/FormatButtons.h"
#include "mainframe/FramePalettes.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RecoveryCopies.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/PersistentTree.h"
#include "platform/ui/PrinterRecords.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/StatusBarKit.h"
#include "mainframe/ChartsPalette.h"
#include "mainframe/PaletteOutput.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "quickchart/QChTemplLayout.h"
#include "quickchart/QuickChart.h"
#include "templates/TemplLists.h"
#include "templates/TemplPalette.h"
#include "res/MainResources.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "document/ZTTransaction.h"
#include "view/ZentaraView.h"
#include "vlx/XChDesign.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"
#include "ZtCommon/CopyUtils.h"
#include "ZtCommon/GroupSelection.h"
#include "platform/ui/Controls.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "ZTChart/elements/boxes/CZTBox.h"

namespace {

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A palette of the tests: a plain window that knows its id.
class CTestPalette : public CWnd, public CZTPalette {
public:
  CTestPalette(unsigned id, IPaletteManager* manager) : CZTPalette(manager), m_id(id) {}
  ~CTestPalette() override { DetachFromManager(); }
  unsigned GetID() override { return m_id; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override { return FromUtf8("Palette " + std::to_string(m_id)); }
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return false; }

private:
  unsigned m_id;
};

// The ids the frame asked a palette for.
std::vector<unsigned> g_asked;

void UseTestPalettes() {
  g_asked.clear();
  SetPaletteMaker([](unsigned id, IPaletteManager* manager, CWnd* parent) -> CZTPalette* {
    g_asked.push_back(id);
    auto* palette = new CTestPalette(id, manager);
    if (palette->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 100, 100), parent, id)) return palette;
    delete palette;
    return nullptr;
  });
}

// A project whose queue of pending items the test fills; a commit empties it.
class CQueueProject : public NullProject {
public:
  bool HasPendingItems() override { return pending; }
  LONG BeginUpdate(LPARAM, LONG, bool) override {
    ++level;
    return 0;
  }
  bool SetStepTexts(const WCHAR* name, const WCHAR*, bool) override {
    steps.push_back(name);
    return true;
  }
  void ExecuteCommand(XCommand command) override { commands.push_back(command.kind); }
  int GetUpdateLevel() override { return level; }
  XUpdator* CommitUpdate() override {
    if (--level == 0) pending = false;
    return nullptr;
  }
  bool pending = false;
  int level = 0;
  std::vector<std::u16string> steps;
  std::vector<LONG> commands;
};

class CTestEditor : public IZTEditor {
public:
  bool OnActivateEditor(XChartApp*) override { return true; }
  bool OnDeActivateEditor(XChartApp*) override { return true; }
  bool IsActiveEditor() const override { return true; }
  bool CanCloseEditor() override { return true; }
  bool ElementChanging(vlx::XObj*, EReason) override { return true; }
};

class MainFrameTest : public doctest::DocumentTest {
protected:
  void SetUp() override {
    DocumentTest::SetUp();
    UseTestPalettes();
  }
  void TearDown() override {
    CloseFrame();
    SetPaletteMaker(nullptr);
    DocumentTest::TearDown();
  }

  CMainFrame& NewFrame() {
    CloseFrame();
    frame = std::make_unique<CMainFrame>();
    EXPECT_TRUE(frame->Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 900), nullptr, 0));
    app.m_pMainWnd = frame.get();
    frame->ShowWindow(SW_SHOWNORMAL);
    Pump();
    return *frame;
  }
  void CloseFrame() {
    if (!frame) return;
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    frame.reset();
  }

  std::vector<CDockingWndTabbed*> Windows() { return frame->GetBarLayout()->DockingWindows(); }
  static std::vector<unsigned> Tabs(CDockingWndTabbed* window) {
    std::vector<unsigned> ids;
    for (int i = 0; i < window->GetTabControl().GetTabCount(); ++i)
      ids.push_back(static_cast<CZTPalette*>(window->GetTabControl().GetTab(i).m_pClient)->GetID());
    return ids;
  }
  static UINT DockBarOf(CControlBar* bar) {
    return bar->m_pDockBar && !bar->m_pDockBar->IsFloatingDockBar() ? UINT(bar->m_pDockBar->GetDlgCtrlID()) : 0;
  }

  // The items of the bar context menu as "text" or "text*" when checked, "-" for a separator.
  std::vector<std::string> BarMenuItems() {
    std::vector<std::string> items;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      reader.stop();
      for (QAction* action : menu->actions())
        items.push_back(action->isSeparator() ? "-" : action->text().toStdString() + (action->isChecked() ? "*" : ""));
      menu->close();
    });
    reader.start(10);
    frame->ShowDockBarContextMenu(CPoint(100, 100));
    return items;
  }

  std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, TheFrameShowsItsElevenToolbarsTheStatusPanesAndTheMenu) {
  CMainFrame& main = NewFrame();
  for (const MainToolbar& definition : MainToolbars()) {
    SCOPED_TRACE(definition.id);
    auto* bar = dynamic_cast<SECCustomToolBar*>(main.GetControlBar(definition.id));
    ASSERT_NE(bar, nullptr);
    CString title;
    AfxLoadString(definition.id, title);
    EXPECT_EQ(bar->GetWindowText(), title);
    ASSERT_EQ(bar->GetBtnCount(), int(definition.buttons.size()));
    for (int i = 0; i < bar->GetBtnCount(); ++i) {
      EXPECT_EQ(bar->GetButton(i)->m_nID, definition.buttons[size_t(i)]) << i;
      // A shown bar's buttons have the states the idle step gave them; a hidden bar's keep those
      // they were made with.
      const UINT command = definition.buttons[size_t(i)];
      const bool disabled = definition.visible && !IsCommandEnabled(&main, command);
      if (command) EXPECT_EQ((bar->GetButtonStyle(i) & TBBS_DISABLED) != 0, disabled) << i;
    }
    EXPECT_EQ(IsBarShown(bar), definition.visible);
    EXPECT_EQ(DockBarOf(bar), definition.dockBar);
  }

  UINT id = 0, style = 0;
  int width = 0;
  auto* bar = dynamic_cast<SECStatusBar*>(main.GetControlBar(AFX_IDW_STATUS_BAR));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetCount(), 5);
  bar->GetPaneInfo(1, id, style, width);
  EXPECT_EQ(id, CMainFrame::kStatusPane);
  EXPECT_EQ(width, 190);
  bar->GetPaneInfo(2, id, style, width);
  EXPECT_EQ(id, CMainFrame::kCountPane);
  EXPECT_EQ(width, 150);
  EXPECT_TRUE(main.SetStatusBarText(int(CMainFrame::kCountPane), u"3 boxes", true));
  EXPECT_EQ(bar->GetPaneText(2), CString(u"3 boxes"));

  CMenu expected;
  ASSERT_TRUE(LoadMainMenu(IDR_MAIN_MENU, expected));
  ASSERT_EQ(main.GetMainMenu().GetMenuItemCount(), expected.GetMenuItemCount());
  auto* menuBar = main.GetMenuBarZT();
  ASSERT_NE(menuBar, nullptr);
  EXPECT_EQ(menuBar->GetMenu(), &main.GetMainMenu());
}

// The items of the menu bar's popup as they are while it is open: "text", "text*" when checked,
// "-" for a separator; `whileOpen` runs then too.
std::vector<std::string> OpenMenuBarPopup(CMainFrame& main, int index, const std::function<void(QMenu&)>& whileOpen = {}) {
  std::vector<std::string> items;
  QMenu* menu = main.GetMainMenu().GetSubMenu(index)->GetQMenu();
  QTimer::singleShot(0, menu, [&] {
    for (QAction* action : menu->actions())
      items.push_back(action->isSeparator() ? "-" : action->text().toStdString() + (action->isChecked() ? "*" : ""));
    if (whileOpen) whileOpen(*menu);
    menu->close();
  });
  main.GetMenuBarZT()->TrackPopup(index);
  return items;
}

QAction* ItemOf(QMenu& menu, UINT id) {
  for (QAction* action : menu.actions()) {
    if (!action->isSeparator() && !action->menu() && action->data().toUInt() == id) return action;
    if (QAction* inside = action->menu() ? ItemOf(*action->menu(), id) : nullptr) return inside;
  }
  return nullptr;
}

// The items of a sub-menu of the menu bar's popup as "text", "text*" when checked, "-" for a separator.
std::vector<std::string> SubMenuItems(CMainFrame& main, int menu, int subMenu) {
  std::vector<std::string> items;
  CMenu* popup = main.GetMainMenu().GetSubMenu(menu)->GetSubMenu(subMenu);
  for (int i = 0; popup && i < popup->GetMenuItemCount(); ++i) {
    CString text;
    popup->GetMenuString(UINT(i), text, MF_BYPOSITION);
    const UINT state = popup->GetMenuState(UINT(i), MF_BYPOSITION);
    items.push_back(state & MF_SEPARATOR ? "-" : ToUtf8(text.str()) + (state & MF_CHECKED ? "*" : ""));
  }
  return items;
}

bool IsGrayed(CMainFrame& main, int menu, int position) {
  return (main.GetMainMenu().GetSubMenu(menu)->GetMenuState(UINT(position), MF_BYPOSITION) & MF_GRAYED) != 0;
}

CString Prompt(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text.Find(u'\n') >= 0 ? text.Left(text.Find(u'\n')) : text;
}

TEST_F(MainFrameTest, EveryToolbarButtonShowsItsTipAndItsPromptInTheStatusBar) {
  CMainFrame& main = NewFrame();
  auto* status = dynamic_cast<SECStatusBar*>(main.GetControlBar(AFX_IDW_STATUS_BAR));
  ASSERT_NE(status, nullptr);
  for (const MainToolbar& definition : MainToolbars()) {
    SCOPED_TRACE(definition.id);
    auto* bar = dynamic_cast<SECCustomToolBar*>(main.GetControlBar(definition.id));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetBarStyle() & CBRS_TOOLTIPS);
    // The hidden ones too, once shown.
    main.ShowControlBar(bar, TRUE, FALSE);
    main.RecalcLayout();
    Pump();
    for (int i = 0; i < bar->GetBtnCount(); ++i) {
      const SECStdBtn& button = *bar->GetButton(i);
      if (button.m_nStyle & TBBS_SEPARATOR) continue;
      SCOPED_TRACE(button.m_nID);
      const CPoint centre = button.GetRect().CenterPoint();
      TOOLINFO info{};
      EXPECT_EQ(bar->OnToolHitTest(centre, &info), INT_PTR(button.m_nID));
      EXPECT_FALSE(info.lpszText.IsEmpty());
      bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
      EXPECT_EQ(status->GetPaneText(0), Prompt(button.m_nID));
      EXPECT_FALSE(status->GetPaneText(0).IsEmpty());
    }
    bar->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(status->GetPaneText(0), CString(u"Ready"));
  }
  // Qt's tool-tip event shows the tip of the button under the mouse.
  auto* standard = dynamic_cast<SECCustomToolBar*>(main.GetControlBar(0xE800));
  const SECStdBtn& open = *standard->GetButton(standard->CommandToIndex(57601));
  const CPoint centre = open.GetRect().CenterPoint();
  QWidget* widget = standard->GetSafeHwnd();
  QHelpEvent help(QEvent::ToolTip, QPoint(centre.x, centre.y), widget->mapToGlobal(QPoint(centre.x, centre.y)));
  QApplication::sendEvent(widget, &help);
  EXPECT_EQ(QToolTip::text().toStdString(), "Open");
  QToolTip::hideText();
}

TEST_F(MainFrameTest, AHighlightedMenuItemShowsItsPromptUntilTheMenuCloses) {
  CMainFrame& main = NewFrame();
  auto* status = dynamic_cast<SECStatusBar*>(main.GetControlBar(AFX_IDW_STATUS_BAR));
  ASSERT_NE(status, nullptr);
  // Cascade in the Window menu, and the Welcome panel's item in the Panels popup of the View menu
  // (Qt highlights only enabled items).
  const struct {
    int menu;
    UINT id;
  } items[] = {{kWindowMenu, 57650}, {kViewMenu, 33089}};
  for (const auto& item : items) {
    std::string shown;
    OpenMenuBarPopup(main, item.menu, [&](QMenu& menu) {
      QAction* action = ItemOf(menu, item.id);
      ASSERT_NE(action, nullptr);
      // An item of a popup inside the menu is highlighted in that popup.
      auto* owner = qobject_cast<QMenu*>(action->parent());
      ASSERT_NE(owner, nullptr);
      owner->setActiveAction(action);
      shown = ToUtf8(status->GetPaneText(0).str());
    });
    EXPECT_EQ(shown, ToUtf8(Prompt(item.id).str()));
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(status->GetPaneText(0), CString(u"Ready"));
  }
}

TEST_F(MainFrameTest, TheFileMenuListsTheRecentFilesByNameNewestFirst) {
  CMainFrame& main = NewFrame();
  app.m_pRecentFileList = std::make_unique<CRecentFileList>(0, u"Recent File List", u"File%d", 4);
  std::vector<std::string> items = OpenMenuBarPopup(main, kFileMenu);
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const std::string& item) { return item.find("&1 ") == 0; }), 0)
      << "no recent-file item without recent files";
  for (const char* name : {"older.ztx", "newer.ztx"}) app.AddToRecentFileList(File(name).GetString());
  items = OpenMenuBarPopup(main, kFileMenu);
  ASSERT_GT(items.size(), size_t(kRecentFilePosition + 3));
  EXPECT_EQ(items[size_t(kRecentFilePosition) - 1], "-");
  EXPECT_EQ(items[size_t(kRecentFilePosition)].substr(0, 3), "&1 ");
  EXPECT_TRUE(items[size_t(kRecentFilePosition)].ends_with("newer.ztx")) << items[size_t(kRecentFilePosition)];
  EXPECT_EQ(items[size_t(kRecentFilePosition) + 1].substr(0, 3), "&2 ");
  EXPECT_TRUE(items[size_t(kRecentFilePosition) + 1].ends_with("older.ztx")) << items[size_t(kRecentFilePosition) + 1];
  EXPECT_EQ(items[size_t(kRecentFilePosition) + 2], "-");
  EXPECT_EQ(items.back(), "E&xit\tCtrl+Q");
  CMenu* file = main.GetMainMenu().GetSubMenu(kFileMenu);
  EXPECT_EQ(file->GetMenuItemID(kRecentFilePosition), ID_FILE_MRU_FILE1);
  EXPECT_EQ(file->GetMenuItemID(kRecentFilePosition + 1), ID_FILE_MRU_FILE1 + 1);
  // Opening it again lists the same files once; without files the recent part goes again.
  EXPECT_EQ(OpenMenuBarPopup(main, kFileMenu), items);
  app.m_pRecentFileList->Remove(0);
  app.m_pRecentFileList->Remove(0);
  std::vector<std::string> without = items;
  without.erase(without.begin() + kRecentFilePosition, without.begin() + kRecentFilePosition + 3);
  EXPECT_EQ(OpenMenuBarPopup(main, kFileMenu), without);
}

TEST_F(MainFrameTest, TheWindowMenuListsTilesCascadesAndSwitchesTheChartWindows) {
  CMainFrame& main = NewFrame();
  CMDIChildWnd first, second;
  ASSERT_TRUE(first.Create(nullptr, u"alpha.ztx", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &main, 0));
  ASSERT_TRUE(second.Create(nullptr, u"beta.ztx", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &main, 0));
  main.MDIActivate(&second);
  Pump();
  QWidget* a = first.GetSafeHwnd()->parentWidget();
  QWidget* b = second.GetSafeHwnd()->parentWidget();
  EXPECT_GT(b->x(), a->x()) << "a new window opens below and right of the last one, not on it";
  EXPECT_GT(b->y(), a->y());

  const std::vector<std::string> items = OpenMenuBarPopup(main, kWindowMenu);
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(items.end() - 3, items.end()),
            (std::vector<std::string>{"-", "&1 alpha.ztx", "&2 beta.ztx*"}));
  EXPECT_EQ(OpenMenuBarPopup(main, kWindowMenu), items) << "listed once however often it opens";
  main.SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
  EXPECT_EQ(main.MDIGetActive(), &first);

  // Ctrl+F6 and Ctrl+Tab go to the next window, with Shift back.
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    CMDIChildWnd* active;
  } keys[] = {{Qt::Key_F6, Qt::ControlModifier, &second},
              {Qt::Key_Tab, Qt::ControlModifier, &first},
              {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, &second}};
  main.GetSafeHwnd()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.GetSafeHwnd()));
  for (const auto& key : keys) {
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : main.GetSafeHwnd();
    QTest::keyClick(focus, Qt::Key(key.key), key.modifiers);
    Pump();
    EXPECT_EQ(main.MDIGetActive(), key.active) << key.key;
  }

  main.SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
  Pump();
  EXPECT_FALSE(a->geometry().intersects(b->geometry()));
  const QRect area(QPoint(0, 0), a->parentWidget()->size());
  EXPECT_TRUE(area.contains(a->geometry()) && area.contains(b->geometry()));
  main.SendMessage(WM_COMMAND, ID_WINDOW_CASCADE, 0);
  Pump();
  EXPECT_TRUE(a->geometry().intersects(b->geometry()));
  EXPECT_NE(a->pos(), b->pos());
  second.DestroyWindow();
  first.DestroyWindow();
}

TEST_F(MainFrameTest, CommonCommandsTakeTheIconThemesPicturesAndTheChartsOwnKeepTheirs) {
  // A theme with one icon, "document-open", a plain red square.
  const std::filesystem::path themes = ToUtf8(File("icons").str()), theme = themes / "zttest";
  std::filesystem::create_directories(theme / "16x16" / "actions");
  std::ofstream(theme / "index.theme") << "[Icon Theme]\nName=zttest\nDirectories=16x16/actions\n\n"
                                          "[16x16/actions]\nSize=16\nType=Fixed\n";
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(QColor(255, 0, 0));
  ASSERT_TRUE(red.save(QString::fromStdString((theme / "16x16" / "actions" / "document-open.png").string())));
  const QStringList paths = QIcon::themeSearchPaths();
  const QString name = QIcon::themeName();
  QIcon::setThemeSearchPaths({QString::fromStdString(themes.string())});
  QIcon::setThemeName("zttest");
  CMainFrame& main = NewFrame();
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(name);
  CZTBmpMgr& images = main.GetToolBarManager()->GetZTBmpMgr();
  const auto middle = [&](UINT id) {
    const SECBmpMgr::BmpInfo* strip = nullptr;
    int index = 0;
    if (!images.GetImage(id, strip, index)) return QColor();
    return strip->color->Pixels().pixelColor(index * strip->width + strip->width / 2, strip->height / 2);
  };
  EXPECT_EQ(middle(57601), QColor(255, 0, 0)) << "Open takes the theme's icon";
  // Save has no icon in this theme, New Org Chart is the chart's own command.
  for (UINT id : {57603u, 33033u}) {
    EXPECT_TRUE(middle(id).isValid()) << id;
    EXPECT_NE(middle(id), QColor(255, 0, 0)) << id;
  }
}

TEST_F(MainFrameTest, ANewWorkspaceHasTheSideWindowShownAndTheOtherTwoHidden) {
  NewFrame();
  const std::vector<CDockingWndTabbed*> windows = Windows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(Tabs(windows[0]), (std::vector<unsigned>{107, 105}));
  EXPECT_EQ(windows[0]->GetPaletteList().size(), 9u);
  EXPECT_TRUE(IsBarShown(windows[0]));
  EXPECT_EQ(DockBarOf(windows[0]), AFX_IDW_DOCKBAR_RIGHT);

  EXPECT_EQ(windows[1]->GetPaletteList().front().first->GetID(), 106u);
  EXPECT_TRUE(windows[1]->IsFloating());
  EXPECT_FALSE(IsBarShown(windows[1]));

  EXPECT_EQ(windows[2]->GetPaletteList().front().first->GetID(), 111u);
  EXPECT_EQ(DockBarOf(windows[2]), AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_FALSE(IsBarShown(windows[2]));
}

TEST_F(MainFrameTest, OnlyPaletteIdsReachThePaletteMaker) {
  CMainFrame& main = NewFrame();
  g_asked.clear();
  for (unsigned id : {99u, 103u, 112u, 0u}) EXPECT_EQ(main.CreatePalette(id, &main), nullptr) << id;
  EXPECT_TRUE(g_asked.empty());
  SetPaletteMaker(nullptr);
  // A manager of its own: the frame's already holds the test's palette 107.
  struct : IPaletteManager {
    void NotifyDestroyed(CZTPalette*) override {}
  } manager;
  CZTPalette* welcome = MakePalette(107, &manager, &main);
  ASSERT_NE(dynamic_cast<CWelcomePanel*>(welcome), nullptr);
  welcome->GetPaletteWnd()->DestroyWindow();  // the panel goes with its window
  CZTPalette* directory = MakePalette(104, &manager, &main);
  ASSERT_NE(dynamic_cast<CPersonsPalette*>(directory), nullptr);
  EXPECT_EQ(ToUtf8(directory->GetCaption().str()), "Directory");
  directory->GetPaletteWnd()->DestroyWindow();
}

TEST_F(MainFrameTest, TheFrameMakesTheSubchartsPaletteHiddenInTheSideWindow) {
  SetPaletteMaker(nullptr);
  CMainFrame& main = NewFrame();
  CZTPalette* subCharts = main.GetFramePalette(101);
  ASSERT_TRUE(dynamic_cast<CChartsPalette*>(subCharts));
  EXPECT_TRUE(dynamic_cast<CPaletteOutput*>(ISubchartsOutput::Get())) << "its table exports go to the program's export";
  EXPECT_EQ(ToUtf8(subCharts->GetCaption().str()), "Sub-charts");
  EXPECT_FALSE(main.GetFramePaletteManager()->IsPaletteVisible(101, false));
  // The side window shows the Welcome panel; the Sub-charts palette waits there as a hidden tab.
  const std::vector<CDockingWndTabbed*> windows = Windows();
  ASSERT_FALSE(windows.empty());
  main.GetFramePaletteManager()->ShowPalette(101);
  Pump();
  EXPECT_TRUE(main.GetFramePaletteManager()->IsPaletteVisible(101, false));
  EXPECT_TRUE(IsBarShown(windows[0]));
}

TEST_F(MainFrameTest, TheFrameMakesTheTreePaletteHiddenUntilShown) {
  SetPaletteMaker(nullptr);
  CMainFrame& main = NewFrame();
  CZTPalette* tree = main.GetFramePalette(110);
  ASSERT_TRUE(dynamic_cast<CTreeFrame*>(tree));
  EXPECT_EQ(ToUtf8(tree->GetCaption().str()), "Tree");
  EXPECT_FALSE(main.GetFramePaletteManager()->IsPaletteVisible(110, false));
  main.GetFramePaletteManager()->ShowPalette(110);
  Pump();
  EXPECT_TRUE(main.GetFramePaletteManager()->IsPaletteVisible(110, false));
}

TEST_F(MainFrameTest, TheFrameMakesTheFindByPhotoPaletteFloatingAndHiddenUntilShown) {
  SetPaletteMaker(nullptr);
  CMainFrame& main = NewFrame();
  auto* photos = dynamic_cast<CXFindByPhoto*>(main.GetFramePalette(106));
  ASSERT_TRUE(photos);
  EXPECT_EQ(ToUtf8(photos->GetCaption().str()), "Find by Photo");
  EXPECT_NE(photos->GetIcon(), nullptr);
  EXPECT_FALSE(main.GetFramePaletteManager()->IsPaletteVisible(106, false));
  photos->ShowFindDlg();
  Pump();
  EXPECT_TRUE(main.GetFramePaletteManager()->IsPaletteVisible(106, false));
  EXPECT_TRUE(photos->IsShown());
  // Floating alone, without a tab strip, the palette shows its own Close button.
  EXPECT_TRUE(photos->GetDlgItem(IDCANCEL)->IsWindowVisible());
  photos->HideFind();
  Pump();
  EXPECT_FALSE(main.GetFramePaletteManager()->IsPaletteVisible(106, false));
}

TEST_F(MainFrameTest, TheFrameMakesTheQuickChartPaletteHiddenUntilShown) {
  SetPaletteMaker(nullptr);
  CMainFrame& main = NewFrame();
  auto* quick = dynamic_cast<UIQCPanel::CQuickChart*>(main.GetFramePalette(109));
  ASSERT_TRUE(quick);
  EXPECT_EQ(ToUtf8(quick->GetCaption().str()), "Quick Chart");
  EXPECT_EQ(quick->GetMinFloatingSize(), CSize(375, 200));
  ASSERT_TRUE(quick->GetHost() && quick->GetHost()->GetManager());
  EXPECT_EQ(quick->GetHost()->GetManager()->ItemCount(), 4);
  EXPECT_FALSE(main.GetFramePaletteManager()->IsPaletteVisible(109, false));
  main.GetFramePaletteManager()->ShowPalette(109);
  Pump();
  EXPECT_TRUE(main.GetFramePaletteManager()->IsPaletteVisible(109, false));
}

// The docking window hands the frame's commands to the palette that has the focus first.
TEST_F(MainFrameTest, WithTheFocusInTheQuickChartPanelTheFramesCommandsStillRun) {
  SetPaletteMaker(nullptr);
  CMainFrame& main = NewFrame();
  main.GetFramePaletteManager()->ShowPalette(109);
  Pump();
  auto* quick = dynamic_cast<UIQCPanel::CQuickChart*>(main.GetFramePalette(109));
  auto* templates = dynamic_cast<CTemplPalette*>(main.GetFramePalette(CTemplPalette::kPaletteId));
  ASSERT_TRUE(quick && templates);
  auto* design = dynamic_cast<UIQCPanel::CQChTemplLayout*>(quick->GetHost()->GetManager()->GetItem(3));
  ASSERT_TRUE(design && design->Browser());
  main.GetSafeHwnd()->activateWindow();
  design->Browser()->setFocus();
  Pump();
  ASSERT_EQ(QApplication::focusWidget(), design->Browser());
  // The "boxes" link's command shows the Box list.
  main.SendMessage(WM_COMMAND, 772, 0);
  Pump();
  EXPECT_EQ(templates->GetShortcutBar()->GetActiveList(), templates->GetShortcutBar()->GetList(1));
  EXPECT_TRUE(main.GetFramePaletteManager()->IsPaletteVisible(CTemplPalette::kPaletteId, false));
}

TEST_F(MainFrameTest, WithoutPalettesTheWindowsStayHiddenAndKeepTheirRecords) {
  SetPaletteMaker([](unsigned, IPaletteManager*, CWnd*) -> CZTPalette* { return nullptr; });
  NewFrame();
  const std::vector<CDockingWndTabbed*> windows = Windows();
  ASSERT_EQ(windows.size(), 3u);
  for (CDockingWndTabbed* window : windows) EXPECT_FALSE(IsBarShown(window));
  SECPersistentTreeNode frameNode(u"Frame");
  frame->GetBarLayout()->SaveBars(frameNode);
  std::vector<std::vector<TZTPaletteEntry>> stored;
  for (const auto& bar : frameNode.FindChild(CMainFrameBarLayout::BarsNode)->GetChildren()) {
    CString hex;
    if (!bar->GetProperty(u"paletteArray", hex)) continue;
    std::vector<uint8_t> bytes;
    for (int i = 0; i + 1 < hex.GetLength(); i += 2) bytes.push_back(uint8_t(std::stoi(ToUtf8(hex.Mid(i, 2).str()), nullptr, 16)));
    stored.push_back(CZTTabbedBarInfoEx::DecodeEntries(bytes.data(), bytes.size()));
  }
  const std::vector<TZTDockBar> records = InitialDockBars();
  ASSERT_EQ(stored.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(stored[i], records[i].palettes) << i;
}

TEST_F(MainFrameTest, TheBarMenuListsStandardFirstThenTheToolbarsByNameAndTogglesThem) {
  CMainFrame& main = NewFrame();
  const std::vector<std::string> items = BarMenuItems();
  const std::vector<std::string> expected = {
      "&Welcome*", "&Templates*", "&Directory", "&Profile", "&Reports",        "&Sub-charts",
      "Se&arch",   "&Quick Chart", "&Comments", "Tr&ee",   "-",               "Standard*",
      "AutoText",  "Data*",      "Extras*",    "Format*",  "Full Screen ",    "Groups*",
      "Insert*",   "Publish/Import*", "Text*",  "Zoom*",    "-",               "&Customize..."};
  EXPECT_EQ(items, expected);

  // The items count from 53249 in the menu's order: AutoText is the second toolbar.
  ASSERT_EQ(main.GetToolbarMap().size(), 11u);
  EXPECT_EQ(main.GetToolbarMap().at(53250)->GetDlgCtrlID(), 0xE80A);
  main.SendMessage(WM_COMMAND, 53250, 0);
  EXPECT_TRUE(IsBarShown(main.GetControlBar(0xE80A)));
  EXPECT_TRUE(main.GetToolbarMap().empty());
  main.SendMessage(WM_COMMAND, 53250, 0);
  EXPECT_TRUE(IsBarShown(main.GetControlBar(0xE80A))) << "an item not in the map does nothing";
  EXPECT_EQ(BarMenuItems()[12], "AutoText*") << "the menu lists the toolbars afresh";
}

TEST_F(MainFrameTest, TheToolbarsMenuListsTheToolbarsAfreshAndPromptsThem) {
  CMainFrame& main = NewFrame();
  auto* status = dynamic_cast<SECStatusBar*>(main.GetControlBar(AFX_IDW_STATUS_BAR));
  ASSERT_NE(status, nullptr);
  const std::vector<std::string> expected = {"Standard*", "AutoText", "Data*", "Extras*",         "Format*", "Full Screen ",
                                             "Groups*",   "Insert*",  "Publish/Import*", "Text*", "Zoom*"};
  std::string prompt;
  OpenMenuBarPopup(main, kViewMenu, [&](QMenu& menu) {
    UINT zoom = 0;
    for (const auto& [id, bar] : main.GetToolbarMap())
      if (bar->GetWindowText() == CString(u"Zoom")) zoom = id;
    QAction* action = ItemOf(menu, zoom);
    ASSERT_NE(action, nullptr);
    qobject_cast<QMenu*>(action->parent())->setActiveAction(action);
    prompt = ToUtf8(status->GetPaneText(0).str());
  });
  std::vector<std::string> items = SubMenuItems(main, kViewMenu, kToolbarsSubMenu);
  EXPECT_EQ(items, expected);
  EXPECT_EQ(prompt, "Show Zoom Toolbar");

  // Choosing an item toggles its toolbar; the next opening lists it once, with its new state.
  const UINT autoText = 53250;
  ASSERT_EQ(main.GetToolbarMap().at(autoText)->GetDlgCtrlID(), 0xE80A);
  main.SendMessage(WM_COMMAND, autoText, 0);
  EXPECT_TRUE(IsBarShown(main.GetControlBar(0xE80A)));
  OpenMenuBarPopup(main, kViewMenu);
  items = SubMenuItems(main, kViewMenu, kToolbarsSubMenu);
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[1], "AutoText*");
}

TEST_F(MainFrameTest, WithoutAChartWindowTheChartListAndGroupsAreGreyed) {
  CMainFrame& main = NewFrame();
  OpenMenuBarPopup(main, kChartMenu);
  EXPECT_TRUE(IsGrayed(main, kChartMenu, kChartListSubMenu));
  EXPECT_TRUE(IsGrayed(main, kChartMenu, kGroupsSubMenu));
  EXPECT_TRUE(SubMenuItems(main, kChartMenu, kChartListSubMenu).empty());
  EXPECT_EQ(SubMenuItems(main, kChartMenu, kGroupsSubMenu).front(), "-") << "only the static items";
}

// The 48 chart-style items are pictures in four columns of twelve; the status bar names the style.
TEST_F(MainFrameTest, TheChartStylesMenuShowsItsPicturesInFourColumnsAndNamesTheHoveredStyle) {
  CMainFrame& main = NewFrame();
  CMenu* styles = main.GetChartStylesMenu();
  ASSERT_EQ(styles, main.GetMainMenu().GetSubMenu(kFormatMenu)->GetSubMenu(kChartStylesSubMenu));
  ASSERT_EQ(styles->GetMenuItemCount(), 48);
  for (int i = 0; i < 48; ++i) {
    const UINT state = styles->GetMenuState(UINT(i), MF_BYPOSITION);
    EXPECT_EQ(state & MF_OWNERDRAW, UINT(MF_OWNERDRAW)) << i;
    EXPECT_EQ((state & MF_MENUBARBREAK) != 0, i == 12 || i == 24 || i == 36) << i;
  }
  int style = -1;
  EXPECT_TRUE(main.GetChartStyleArrangement(601, style));
  EXPECT_EQ(style, 2);
  EXPECT_FALSE(main.GetChartStyleArrangement(632, style)) << "a header stands for no style";

  QWidget* grid = nullptr;
  for (QAction* action : styles->GetQMenu()->actions())
    if (auto* widget = qobject_cast<QWidgetAction*>(action); widget && !action->data().isValid()) grid = widget->defaultWidget();
  ASSERT_NE(grid, nullptr);
  const QSize size = grid->sizeHint();
  EXPECT_GT(size.width(), 4 * 32);
  EXPECT_GT(size.height(), 8 * 32);
  grid->resize(size);
  const QImage shot = grid->grab().toImage();
  // Each column shows pictures on the menu's tint.
  const QRgb tint = shot.pixel(0, 0);
  for (int column = 0; column < 4; ++column) {
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = column * shot.width() / 4; x < (column + 1) * shot.width() / 4; ++x) ink += shot.pixel(x, y) != tint;
    EXPECT_GT(ink, 1000) << column;
  }

  auto* status = dynamic_cast<SECStatusBar*>(main.GetControlBar(AFX_IDW_STATUS_BAR));
  ASSERT_NE(status, nullptr);
  for (const auto& [id, prompt] : {std::pair<UINT, const char16_t*>{600, u"Change the arrangement for the currently selected boxes to Tree"},
                                   {622, u"Change the arrangement for the currently selected boxes to Assistant1"},
                                   {632, u""}, {637, u""}}) {
    main.SendMessage(WM_SETMESSAGESTRING, id);
    EXPECT_EQ(status->GetPaneText(0), CString(prompt)) << id;
  }
}

TEST_F(MainFrameTest, MergeChartsLeavesTheChartMenuOnlyWhenTheApplicationDataSaysNo) {
  const std::filesystem::path install = ToUtf8(File("install").str());
  std::filesystem::create_directories(install);
  SetInstallDataFolder(install);
  const struct {
    const char* value;
    bool listed;
  } cases[] = {{"NO", false}, {"no", false}, {"yes", true}, {"", true}};
  for (const auto& test : cases) {
    std::ofstream(install / "AppData.ini", std::ios::binary)
        << "[Application Data]\r\nMergeChartsAdvCompare=" << test.value << "\r\n";
    CMainFrame& main = NewFrame();
    CMenu* chart = main.GetMainMenu().GetSubMenu(kChartMenu);
    for (int opening = 0; opening < 2; ++opening) {
      OpenMenuBarPopup(main, kChartMenu);
      CString text;
      EXPECT_EQ(chart->GetMenuString(CMainFrame::ID_MERGE_CHARTS, text, MF_BYCOMMAND) > 0, test.listed) << test.value;
    }
  }
}

TEST_F(MainFrameTest, TheTimerCommitsQueuedItemsOnlyWhileNoEditorIsOpen) {
  CMainFrame& main = NewFrame();
  auto* docTemplate = new CMultiDocTemplate(u"\nChart\nChart");
  app.m_pDocManager->AddDocTemplate(docTemplate);
  CQueueProject queue;
  CQueueProject* project = &queue;
  std::unique_ptr<CZentaraDoc> document = NewDocument();
  document->GetModel().SetProject(project);
  docTemplate->AddDocument(document.get());
  project->pending = true;

  CTestEditor editor;
  app.ActivateNewZTEditor(&editor);
  main.CommitQueuedItems();
  EXPECT_TRUE(project->commands.empty());
  EXPECT_TRUE(project->pending);

  app.ActivateNewZTEditor(nullptr);
  main.SendMessage(WM_TIMER, CMainFrame::kCommitTimer, 0);
  EXPECT_EQ(project->commands, std::vector<LONG>{kEmptyCode});
  EXPECT_EQ(project->steps, std::vector<std::u16string>{u" "});
  EXPECT_FALSE(project->pending);
  main.CommitQueuedItems();
  EXPECT_EQ(project->commands.size(), 1u) << "nothing queued, nothing committed";
  docTemplate->RemoveDocument(document.get());
}

TEST_F(MainFrameTest, WithoutAChartWindowTheFrameDisablesTheViewsCommands) {
  CMainFrame& main = NewFrame();
  struct {
    UINT id;
    BOOL enabled;
  } const cases[] = {
      {185, FALSE},   {254, FALSE},   {32777, FALSE}, {33243, FALSE}, {57634, FALSE}, {101, FALSE},
      {170, FALSE},   {172, FALSE},   {32991, FALSE}, {33182, FALSE}, {33156, FALSE}, {57648, TRUE},
      {57650, TRUE},  {200, TRUE},    {264, TRUE},    {33089, TRUE},  {53249, TRUE},  {32923, TRUE},
      {33029, TRUE},
  };
  for (const auto& test : cases) {
    CState state;
    state.m_nID = test.id;
    main.OnCmdMsg(test.id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    EXPECT_EQ(state.enabled, test.enabled) << test.id;
  }
  CState welcome;
  welcome.m_nID = 33089;
  main.OnCmdMsg(33089, int(CN_UPDATE_COMMAND_UI), &welcome, nullptr);
  EXPECT_EQ(welcome.checked, 1) << "the Welcome palette shows";
}

// The end of the desktop session with a modified document.
class MainFrameSessionTest : public MainFrameTest {
protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    setenv("XDG_DATA_HOME", ToUtf8(File("data").str()).c_str(), 1);
    NewFrame();
    app.m_pDocManager->AddDocTemplate(docTemplate = new CMultiDocTemplate(u"\nChart\nChart"));
    document = NewDocument();
    document->SetPathName(File("own.ztx").GetString());
    docTemplate->AddDocument(document.get());
    document->SetModifiedFlag(TRUE);
  }
  void TearDown() override {
    docTemplate->RemoveDocument(document.get());
    document.reset();
    unsetenv("XDG_DATA_HOME");
    MainFrameTest::TearDown();
  }
  CMultiDocTemplate* docTemplate = nullptr;
  std::unique_ptr<CZentaraDoc> document;
};

TEST_F(MainFrameSessionTest, WithoutAChanceToAskAModifiedDocumentKeepsItsChangesAndGetsACopy) {
  EXPECT_EQ(frame->SendMessage(WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->GetPathName(), File("own.ztx"));
  EXPECT_FALSE(Exists(File("own.ztx")));
  const std::vector<CString> listed = CRecoveryCopies::ListedEntries();
  ASSERT_EQ(listed.size(), 1u);
  const CString copy = listed.front().Left(listed.front().Find(u'\t'));
  EXPECT_EQ(listed.front().Mid(copy.GetLength() + 1), File("own.ztx"));
  EXPECT_EQ(KindOfFile(copy), LONG(eflProject7));
  EXPECT_EQ(copy.Find(CRecoveryCopies::Folder()), 0);
}

TEST_F(MainFrameSessionTest, TheNextStartOffersEachCopyOnceAndKeepsADeclinedOne) {
  // Two sessions end before a start: each leaves a copy of its own.
  for (int session = 0; session < 2; ++session) EXPECT_EQ(frame->SendMessage(WM_QUERYENDSESSION, 0, 0), TRUE);
  std::vector<CString> copies;
  for (const CString& entry : CRecoveryCopies::ListedEntries()) copies.push_back(entry.Left(entry.Find(u'\t')));
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], copies[1]);
  auto* charts = new CZTDocTemplate([] { return new CMDIChildWnd; });
  app.m_pDocManager->AddDocTemplate(charts);
  doctest::CShownBoxes boxes({IDNO, IDYES});
  CRecoveryCopies::OfferListedCopies();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[0].find(ToUtf8(File("own.ztx").str())), std::string::npos);
  EXPECT_NE(boxes.texts[0].find(ToUtf8(copies[0].str())), std::string::npos);
  EXPECT_TRUE(Exists(copies[0]));
  ASSERT_EQ(charts->GetDocuments().size(), 1u);
  CDocument* opened = charts->GetDocuments().front();
  EXPECT_EQ(opened->GetPathName(), FromUtf8(std::filesystem::canonical(ToUtf8(copies[1].str())).string()));
  EXPECT_TRUE(opened->IsModified());
  EXPECT_TRUE(CRecoveryCopies::ListedEntries().empty());
  CRecoveryCopies::OfferListedCopies();
  EXPECT_EQ(boxes.texts.size(), 2u);
  opened->OnCloseDocument();
}

TEST_F(MainFrameTest, DroppedProjectFilesOpenAsDocumentsAndOtherFilesOnlyGetTheDocumentsMessage) {
  CMainFrame& main = NewFrame();
  auto* charts = new CZTDocTemplate([] { return new CMDIChildWnd; });
  app.m_pDocManager->AddDocTemplate(charts);
  const std::filesystem::path project = ToUtf8(File("dropped.ztx").str()), picture = ToUtf8(File("dropped.png").str());
  std::filesystem::copy_file(ZT_TESTDATA "/sample/sample.ztx", project);
  ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(picture.string())));
  DragAcceptFiles(&main, TRUE);
  const auto drop = [&main](const std::filesystem::path& file) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.GetSafeHwnd(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(300, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main.GetSafeHwnd(), &event);
    Pump();
  };
  {
    doctest::CShownBoxes boxes;
    drop(picture);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(charts->GetDocuments().empty());
  }
  drop(project);
  ASSERT_EQ(charts->GetDocuments().size(), 1u);
  CDocument* opened = charts->GetDocuments().front();
  EXPECT_EQ(opened->GetPathName(), FromUtf8(std::filesystem::canonical(project).string()));
  opened->OnCloseDocument();
}

// File > Close closes the active chart's document once its save question lets it.
TEST_F(MainFrameTest, FileCloseClosesTheActiveDocumentOnceItsQuestionLetsIt) {
  CMainFrame& main = NewFrame();
  auto* charts = new CZTDocTemplate([] { return new CMDIChildWnd; });
  app.m_pDocManager->AddDocTemplate(charts);
  const CString path = File("close.ztx");
  std::filesystem::copy_file(ZT_TESTDATA "/sample/sample.ztx", ToUtf8(path.str()));
  CDocument* opened = charts->OpenDocumentFile(path.GetString());
  ASSERT_NE(opened, nullptr);
  Pump();
  ASSERT_NE(main.MDIGetActive(), nullptr);
  opened->SetModifiedFlag(TRUE);
  {
    doctest::CShownBoxes boxes({IDCANCEL});
    main.SendMessage(WM_COMMAND, CZentaraDoc::ID_FILE_CLOSE, 0);
    EXPECT_EQ(boxes.texts.size(), 1u);
  }
  EXPECT_EQ(charts->GetDocuments().size(), 1u) << "Cancel keeps it open";
  {
    doctest::CShownBoxes boxes({IDNO});
    main.SendMessage(WM_COMMAND, CZentaraDoc::ID_FILE_CLOSE, 0);
  }
  EXPECT_TRUE(charts->GetDocuments().empty());
  EXPECT_EQ(main.MDIGetActive(), nullptr);
}

TEST_F(MainFrameSessionTest, WhenTheSessionMayAskTheUserCanKeepItRunning) {
  {
    doctest::CShownBoxes boxes({IDCANCEL});
    EXPECT_EQ(frame->SendMessage(WM_QUERYENDSESSION, 1, 0), FALSE);
    EXPECT_EQ(boxes.texts.size(), 1u);
  }
  EXPECT_TRUE(document->IsModified());
  doctest::CShownBoxes boxes({IDNO});
  EXPECT_EQ(frame->SendMessage(WM_QUERYENDSESSION, 1, 0), TRUE);
  EXPECT_TRUE(CRecoveryCopies::ListedEntries().empty());
}

// A chart view of the sample in a child frame of the main frame.
class MainFrameViewTest : public MainFrameTest {
protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    NewFrame();
    ASSERT_TRUE(child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), frame.get(), 0));
    frame->MDIActivate(&child);
    document = Opened(u"" ZT_TESTDATA "/sample/sample.ztx");
    ASSERT_TRUE(document && document->GetXProject());
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(document->GetXProject()->GetFirstSubChart(&subChart));
    document->AddView(&view);
    view.SetStartSubChart(subChart.get());
    ASSERT_TRUE(view.CreateView(&child, CRect(0, 0, 780, 580)));
    child.SetActiveView(&view);
    Pump();
  }
  void TearDown() override {
    child.SetActiveView(nullptr);
    if (view.GetSafeHwnd()) view.DestroyWindow();
    document->RemoveView(&view);
    document.reset();
    if (child.GetSafeHwnd()) child.DestroyWindow();
    MainFrameTest::TearDown();
  }

  // The stored layout's visibility of the bar.
  static int StoredVisible(UINT id) {
    SECPersistentTreeNode root(CZTWorkspaceManagerEx::CurrentRoot);
    if (!SECPersistentTreeStore(CMainFrame::kWorkspaceSection, CZTWorkspaceManagerEx::WorkspaceName).Load(root)) return -1;
    const SECPersistentTreeNode* frameNode = root.FindChild(SECWorkspaceManagerEx::FrameNode);
    const SECPersistentTreeNode* bars = frameNode ? frameNode->FindChild(CMainFrameBarLayout::BarsNode) : nullptr;
    for (const auto& bar : bars ? bars->GetChildren() : decltype(bars->GetChildren()){}) {
      int barId = 0, visible = -1;
      if (bar->GetProperty(u"ID", barId) && UINT(barId) == id && bar->GetProperty(u"Visible", visible)) return visible;
    }
    return -1;
  }

  CMDIChildWnd child;
  CZentaraView view;
  std::unique_ptr<CZentaraDoc> document;
};

TEST_F(MainFrameViewTest, FullScreenKeepsFourToolbarsAndASecondEntryDoesNothing) {
  CMainFrame& main = *frame;
  main.SendMessage(WM_COMMAND, CMainFrame::ID_VIEW_FULL_SCREEN, 0);
  ASSERT_TRUE(main.IsFullScreen());
  EXPECT_EQ(StoredVisible(0xE800), 1) << "the layout before full screen is stored";
  EXPECT_FALSE(IsBarShown(main.GetControlBar(0xE800)));
  EXPECT_FALSE(IsBarShown(main.GetControlBar(AFX_IDW_STATUS_BAR)));
  int column = 0;
  for (UINT id : {0xE805u, 0xE80Cu, 0xE80Du, 0xE80Eu}) {
    CControlBar* bar = main.GetControlBar(id);
    EXPECT_TRUE(IsBarShown(bar)) << id;
    EXPECT_EQ(DockBarOf(bar), AFX_IDW_DOCKBAR_TOP) << id;
    EXPECT_EQ(bar->m_pDockBar->GetRow(0).at(size_t(column++)), bar) << id;
  }
  EXPECT_TRUE(IsBarShown(Windows()[0])) << "docking windows keep their visibility";

  main.SendMessage(WM_COMMAND, CMainFrame::ID_VIEW_FULL_SCREEN, 0);
  EXPECT_EQ(StoredVisible(0xE800), 1) << "a second entry stores nothing";
  EXPECT_TRUE(main.IsFullScreen());

  main.SendMessage(WM_COMMAND, CMainFrame::ID_TOGGLE_FULL_SCREEN, 0);
  EXPECT_FALSE(main.IsFullScreen());
  EXPECT_TRUE(IsBarShown(main.GetControlBar(0xE800)));
  EXPECT_TRUE(IsBarShown(main.GetControlBar(AFX_IDW_STATUS_BAR)));
  EXPECT_FALSE(IsBarShown(main.GetControlBar(0xE80E)));
}

TEST_F(MainFrameViewTest, ClosingInFullScreenRestoresTheBarsAndStoresThatLayout) {
  frame->SendMessage(WM_COMMAND, CMainFrame::ID_VIEW_FULL_SCREEN, 0);
  ASSERT_TRUE(frame->IsFullScreen());
  child.SetActiveView(nullptr);
  view.DestroyWindow();
  child.DestroyWindow();
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(StoredVisible(0xE800), 1);
  EXPECT_EQ(StoredVisible(AFX_IDW_STATUS_BAR), 1);
  EXPECT_EQ(StoredVisible(0xE80E), 0);
}

TEST_F(MainFrameViewTest, APrintPreviewRefusesAHandOverUntilItCloses) {
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = u"FILE:/tmp/zt-hand-over-preview.pdf";
  app.SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  const UINT request = RegisterWindowMessage(u"ZT_OPENFILEREQUEST");
  EXPECT_NE(frame->SendMessage(request), 0);
  ASSERT_TRUE(view.DoFilePrintPreview());
  EXPECT_TRUE(frame->IsInPrintPreview());
  EXPECT_EQ(frame->SendMessage(request), 0);
  constexpr UINT kPreviewPane = 0xE900, kClosePreview = 58112;
  CWnd* preview = frame->GetDlgItem(kPreviewPane);
  ASSERT_NE(preview, nullptr);
  preview->SendMessage(WM_COMMAND, kClosePreview, 0);
  EXPECT_FALSE(view.IsPreviewActive());
  EXPECT_FALSE(frame->IsInPrintPreview());
  EXPECT_NE(frame->SendMessage(request), 0);
}

TEST_F(MainFrameViewTest, TheChartListAndGroupsFollowTheActiveProject) {
  XProject* project = document->GetXProject();
  XPtr<XChart> north(view.GetXChart());
  ASSERT_TRUE(north);
  XPtr<XChScenario> scenario;
  north->GetScenario(&scenario);
  ASSERT_TRUE(scenario);
  std::vector<XPtr<XChExpGroup>> groups;
  {
    CZTTransaction step(&document->GetModel(), u"Charts and groups");
    project->ExecuteCommand(XCommand(u"North", static_cast<vlx::XObj*>(north.get())));
    XPtr<XChart> made;
    ASSERT_GE(scenario->CreateChart(&made, north.get(), nullptr, u"South", false), 0);
    XPtr<XChScenario> plan;
    project->CreateNamedScenario(&plan, u"Plan", true);
    ASSERT_TRUE(plan);
    XPtr<XIterator> charts;
    plan->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    ASSERT_TRUE(charts && charts->GetNext(&first));
    XPtr<XChart> planned(first.get());
    ASSERT_TRUE(planned);
    project->ExecuteCommand(XCommand(u"Plan A", static_cast<vlx::XObj*>(planned.get())));
    made = XPtr<XChart>();
    ASSERT_GE(plan->CreateChart(&made, planned.get(), nullptr, u"Plan B", false), 0);
    // Only the groups marked to be listed show.
    for (const char16_t* name : {u"Listed", u"Unlisted", u"Also listed"}) {
      XPtr<XChExpGroup> group;
      project->CreateRefGroup(&group);
      ASSERT_TRUE(group);
      project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(group.get())));
      XPtr<XProperty> property;
      XCreateProp(&property, XP_EXP_GROUP);
      auto* style = dynamic_cast<CExpGroupStyle*>(property.get());
      style->active = std::u16string(name) != u"Unlisted";
      style->members = CExpGroupStyle::M_ACTIVE;
      project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), group.get()));
      groups.push_back(group);
    }
  }
  CMenu expected;
  ASSERT_TRUE(LoadMainMenu(IDR_MAIN_MENU, expected));
  std::vector<std::string> statics;
  CMenu* resourceGroups = expected.GetSubMenu(kChartMenu)->GetSubMenu(kGroupsSubMenu);
  for (int i = 0; i < resourceGroups->GetMenuItemCount(); ++i) {
    CString text;
    resourceGroups->GetMenuString(UINT(i), text, MF_BYPOSITION);
    statics.push_back(resourceGroups->GetMenuState(UINT(i), MF_BYPOSITION) & MF_SEPARATOR ? "-" : ToUtf8(text.str()));
  }
  std::vector<std::string> listedGroups = {"Listed", "Also listed"};
  listedGroups.insert(listedGroups.end(), statics.begin(), statics.end());

  CMainFrame& main = *frame;
  auto* status = dynamic_cast<SECStatusBar*>(main.GetControlBar(AFX_IDW_STATUS_BAR));
  for (int opening = 0; opening < 2; ++opening) {
    std::string prompt;
    OpenMenuBarPopup(main, kChartMenu, [&](QMenu& menu) {
      QAction* action = ItemOf(menu, CMainFrame::ID_FIRST_CHART_ITEM + 1);
      ASSERT_NE(action, nullptr);
      qobject_cast<QMenu*>(action->parent())->setActiveAction(action);
      prompt = ToUtf8(status->GetPaneText(0).str());
    });
    EXPECT_FALSE(IsGrayed(main, kChartMenu, kChartListSubMenu));
    EXPECT_FALSE(IsGrayed(main, kChartMenu, kGroupsSubMenu));
    EXPECT_EQ(SubMenuItems(main, kChartMenu, kChartListSubMenu),
              (std::vector<std::string>{"North*", "South", "Plan A", "Plan B"}))
        << "scenario by scenario, the view's chart marked";
    EXPECT_EQ(prompt, "South");
    EXPECT_EQ(SubMenuItems(main, kChartMenu, kGroupsSubMenu), listedGroups) << "the static items stay, once";
  }
  EXPECT_EQ(main.GetChartMap().at(CMainFrame::ID_FIRST_CHART_ITEM), north.get());
  EXPECT_EQ(main.GetChartMap().size(), 4u);
  EXPECT_EQ(main.GetGroupMap(), (std::map<UINT, LONG>{{CMainFrame::ID_FIRST_GROUP_ITEM, groups[0]->GetId()},
                                                      {CMainFrame::ID_FIRST_GROUP_ITEM + 1, groups[2]->GetId()}}));

  // Choosing a group item shows its group in the chart window; an item without a group is off.
  for (const UINT id : {UINT(CMainFrame::ID_FIRST_GROUP_ITEM + 1), UINT(CMainFrame::ID_FIRST_GROUP_ITEM + 2)}) {
    CState state;
    state.m_nID = id;
    main.OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    EXPECT_EQ(state.enabled, id == CMainFrame::ID_FIRST_GROUP_ITEM + 1) << id;
  }
  main.OnCmdMsg(CMainFrame::ID_FIRST_GROUP_ITEM + 1, int(CN_COMMAND), nullptr, nullptr);
  XPtr<XChExpGroup> shown;
  view.GetXChart()->GetFilterGroup(&shown);
  EXPECT_EQ(shown.get(), groups[2].get());

  // Without a chart window the lists go, and no item stands for a chart any more.
  child.SetActiveView(nullptr);
  OpenMenuBarPopup(main, kChartMenu);
  EXPECT_TRUE(SubMenuItems(main, kChartMenu, kChartListSubMenu).empty());
  EXPECT_EQ(SubMenuItems(main, kChartMenu, kGroupsSubMenu), statics);
  EXPECT_TRUE(main.GetChartMap().empty());
  EXPECT_TRUE(main.GetGroupMap().empty());
}

// Apply Rules heads the Chart Rules menu while the chart has a rule switched on, and only once.
TEST_F(MainFrameViewTest, ChartRulesOffersApplyRulesWhileARuleOfTheChartIsOn) {
  XProject* project = document->GetXProject();
  XPtr<XChHierarchy> hierarchy;
  view.GetXChart()->GetHierarchy(&hierarchy);
  XPtr<XChClamping> clamping;
  ASSERT_TRUE(hierarchy && (hierarchy->GetClamping(&clamping), clamping));
  XPtr<XChClampingItem> rule;
  {
    CZTTransaction step(&document->GetModel(), u"A rule");
    XPtr<XChCriteria> criterion;
    ASSERT_TRUE(clamping->GetItem(project->CreateCriteria(&criterion, -1), &rule) && rule);
  }
  const auto switchRule = [&](LONG flags) {
    CZTTransaction step(&document->GetModel(), u"Rule switch");
    XCommand command(u"", static_cast<vlx::XObj*>(rule.get()));
    command.value.SetTag5(flags);
    project->ExecuteCommand(command);
  };
  CMainFrame& main = *frame;
  const std::vector<std::string> manageOnly = {"&Manage Rules..."},
                                 withApply = {"Apply &Rules\tShift+F5", "&Manage Rules..."};
  for (const LONG flags : {1, 0, 1}) {
    switchRule(flags);
    for (int opening = 0; opening < 2; ++opening) {
      OpenMenuBarPopup(main, kFormatMenu);
      EXPECT_EQ(SubMenuItems(main, kFormatMenu, kChartRulesSubMenu), flags ? withApply : manageOnly) << flags;
    }
  }
  child.SetActiveView(nullptr);
  OpenMenuBarPopup(main, kFormatMenu);
  EXPECT_EQ(SubMenuItems(main, kFormatMenu, kChartRulesSubMenu), manageOnly) << "without a chart view";
}

// The chart view and the chart-style button open the Chart Styles menu at a point; the frame's own
// opening needs a chart view whose tool may edit, which it may not in master-page mode.
TEST_F(MainFrameViewTest, TheChartStylesMenuOpensAtAPointOnlyOutsideMasterPageMode) {
  CMainFrame& main = *frame;
  QMenu* styles = main.GetChartStylesMenu()->GetQMenu();
  for (bool masterPage : {false, true}) {
    view.SetMasterPageMode(masterPage);
    bool shown = false;
    // Gone with the loop's turn: a menu that never opened leaves it unfired.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      shown = QApplication::activePopupWidget() == styles;
      if (styles->isVisible()) styles->close();
    });
    closer.start(50);
    main.TrackChartStylesMenu(100, 100);
    EXPECT_EQ(shown, !masterPage) << masterPage;
  }
  view.SetMasterPageMode(false);
}

// Chart Styles on the format toolbar opens the style pictures; the style chosen there arranges
// the selected boxes in one step, or becomes the chart's with nothing selected.
TEST_F(MainFrameViewTest, TheChartStylesButtonOpensThePicturesAndItsChoiceArrangesTheSelection) {
  constexpr UINT kChartStyles = 471, kSecondStyle = 601;
  CMainFrame& main = *frame;
  auto* format = dynamic_cast<SECCustomToolBar*>(main.GetControlBar(0xE809));
  ASSERT_NE(format, nullptr);
  ASSERT_GE(format->CommandToIndex(kChartStyles), 0);
  auto* button = dynamic_cast<CGroupStyleBtn*>(format->GetButton(format->CommandToIndex(kChartStyles)));
  ASSERT_NE(button, nullptr);
  QMenu* styles = main.GetChartStylesMenu()->GetQMenu();
  // Presses the button and, once the menu is up, chooses the command's item; whether it opened.
  const auto choose = [&](UINT id) {
    bool shown = false;
    QTimer chooser;
    chooser.setSingleShot(true);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
      shown = QApplication::activePopupWidget() == styles;
      for (QAction* action : styles->actions())
        if (shown && action->data().toUInt() == id) action->trigger();
      if (styles->isVisible()) styles->close();
    });
    chooser.start(50);
    button->BtnPressDown(button->GetRect().CenterPoint());
    Pump();
    return shown;
  };
  XProject* project = document->GetXProject();
  const struct {
    bool selected;
    const char16_t* step;
  } cases[] = {{false, u"Change default chart style"}, {true, u"Change chart style"}};
  for (const auto& test : cases) {
    CZTElementList chosen(false);
    CZTBoxList boxes(false);
    view.GetZTChart()->GetBoxList(&boxes, 0);
    if (test.selected) chosen.AddTail(boxes.GetTail());
    view.SelectElements(chosen, true);
    Pump();
    EXPECT_TRUE(IsCommandEnabled(&main, kChartStyles));
    const int steps = doctest::DocumentTest::UndoCount(project);
    EXPECT_TRUE(choose(kSecondStyle)) << test.selected;
    EXPECT_EQ(doctest::DocumentTest::UndoCount(project), steps + 1) << test.selected;
    EXPECT_EQ(doctest::DocumentTest::LastStep(project), test.step);
  }
  // Closing the menu without a choice changes nothing; master-page mode offers no styles.
  const int steps = doctest::DocumentTest::UndoCount(project);
  EXPECT_TRUE(choose(0));
  view.SetMasterPageMode(true);
  EXPECT_FALSE(IsCommandEnabled(&main, kChartStyles));
  EXPECT_FALSE(choose(kSecondStyle));
  view.SetMasterPageMode(false);
  EXPECT_EQ(doctest::DocumentTest::UndoCount(project), steps);
}

TEST_F(MainFrameViewTest, TheUndoAndRedoTipsNameTheirSteps) {
  auto* standard = dynamic_cast<SECCustomToolBar*>(frame->GetControlBar(0xE800));
  ASSERT_NE(standard, nullptr);
  const auto tip = [&](UINT id) {
    const int index = standard->CommandToIndex(id);
    EXPECT_GE(index, 0) << id;
    TOOLINFO info{};
    if (index >= 0) standard->OnToolHitTest(standard->GetButton(index)->GetRect().CenterPoint(), &info);
    return ToUtf8(info.lpszText.str());
  };
  document->GetXProject()->ClearUndoHistory(true, true);
  EXPECT_EQ(tip(CMainFrame::ID_EDIT_UNDO_STEP), "Undo");
  {
    CZTTransaction step(&document->GetModel(), u"Rename chart");
    document->GetXProject()->ExecuteCommand(XCommand(u"North", static_cast<vlx::XObj*>(view.GetXChart())));
  }
  EXPECT_EQ(tip(CMainFrame::ID_EDIT_UNDO_STEP), "Undo Rename chart");
  EXPECT_EQ(tip(CMainFrame::ID_EDIT_REDO_STEP), "Redo");
  EXPECT_EQ(tip(57601), "Open") << "other buttons keep their tips";

  frame->SendMessage(WM_COMMAND, CMainFrame::ID_EDIT_UNDO_STEP, 0);
  EXPECT_EQ(tip(CMainFrame::ID_EDIT_REDO_STEP), "Redo Rename chart");
}

TEST_F(MainFrameViewTest, MasterPageModeEndsThroughItsOwnCommandOrNormalView) {
  frame->SendMessage(WM_COMMAND, CMainFrame::ID_MASTER_PAGE, 0);
  EXPECT_TRUE(view.GetMasterPageMode());
  frame->SendMessage(WM_COMMAND, CMainFrame::ID_MASTER_PAGE, 0);
  EXPECT_FALSE(view.GetMasterPageMode());
  frame->SendMessage(WM_COMMAND, CMainFrame::ID_MASTER_PAGE, 0);
  frame->SendMessage(WM_COMMAND, CMainFrame::ID_VIEW_NORMAL, 0);
  EXPECT_FALSE(view.GetMasterPageMode());
}

TEST_F(MainFrameViewTest, TheZoomToolbarsBoxesShowTheViewsScaleAndLevelsAndChangeThem) {
  auto* bar = dynamic_cast<SECCustomToolBar*>(frame->GetControlBar(0xE805));
  ASSERT_NE(bar, nullptr);
  auto* scale = dynamic_cast<CScaleComboBtn*>(bar->GetButton(bar->CommandToIndex(32779)));
  auto* levels = dynamic_cast<CSelLevelComboBtn*>(bar->GetButton(bar->CommandToIndex(183)));
  ASSERT_TRUE(scale && scale->GetSafeHwnd() && levels && levels->GetSafeHwnd());
  EXPECT_TRUE(scale->IsWindowVisible() && scale->IsWindowEnabled());
  const CZTChart& chart = *view.GetZTChart();
  EXPECT_EQ(scale->GetWindowText(), CScaleHolder::ScaleToStr(CScaleHolder::ToPercent(float(view.GetZoomLevel()))));
  EXPECT_EQ(scale->GetScaleHolder().GetMaxScale(), CScaleHolder::ToPercent(float(view.GetMaxScale())));
  EXPECT_EQ(levels->GetCount(), chart.GetLevelCount());
  EXPECT_EQ(levels->GetCurSel(), chart.GetVisibleLevels() - 1);
  ASSERT_GE(chart.GetLevelCount(), 3);

  scale->SetWindowText(u"150%");
  scale->OnEnter();
  Pump();
  EXPECT_NEAR(view.GetZoomLevel(), 1.5, 1e-6);
  EXPECT_EQ(scale->GetWindowText(), CString(u"150 %"));

  levels->SetCurSel(1);
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(183, CBN_SELENDOK), LPARAM(levels->GetSafeHwnd()));
  Pump();
  EXPECT_EQ(view.GetZTChart()->GetVisibleLevels(), 2);
  EXPECT_EQ(levels->GetCurSel(), 1);
}

// Two docking windows in one row of the right side: the splitter between them stops where the lower
// keeps its caption and the splitter (29 pixels), and a new frame shares the row as it was left.
TEST_F(MainFrameTest, TheSplitterBetweenTwoDockedWindowsKeepsEachItsCaptionAndItsPlaceComesBack) {
  const auto heights = [this] {
    std::vector<int> shown;
    for (CDockingWndTabbed* window : Windows()) {
      CRect place;
      window->GetWindowRect(&place);
      if (IsBarShown(window)) shown.push_back(place.Height());
    }
    return shown;
  };
  CMainFrame& first = NewFrame();
  // Find by Photo's window goes below the Welcome window.
  CDockingWndTabbed* upper = Windows()[0];
  CDockingWndTabbed* lower = Windows()[1];
  first.DockControlBarEx(lower, AFX_IDW_DOCKBAR_RIGHT, 1, 0, 0.5f, 0);
  first.GetFramePaletteManager()->ShowPalette(kFindByPhotoPalette);
  Pump();
  auto* side = dynamic_cast<SECDockBar*>(upper->m_pDockBar);
  ASSERT_TRUE(side && lower->m_pDockBar == side && IsBarShown(upper) && IsBarShown(lower));
  std::vector<SECDockBar::Splitter> splitters = side->GetSplitters();
  std::erase_if(splitters, [](const SECDockBar::Splitter& splitter) { return splitter.acrossRows; });
  ASSERT_EQ(splitters.size(), 1u);
  const CPoint grip = splitters[0].rect.CenterPoint();
  CRect client;
  side->GetClientRect(&client);
  side->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
  side->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, client.bottom + 100));
  side->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x, client.bottom + 100));
  const std::vector<int> dragged = heights();
  ASSERT_EQ(dragged.size(), 2u);
  EXPECT_EQ(dragged[1], SECDockBarZT::kLeastLength);
  EXPECT_EQ(dragged[0] + dragged[1] + SECDockBarZT::kSplitter, client.Height() - 1) << "a pixel goes to rounding";
  ASSERT_TRUE(first.GetWorkspaceManager()->SaveWorkspace());

  CMainFrame& second = NewFrame();
  EXPECT_NE(second.GetWorkspaceManager()->Restore(), 0);
  Pump();
  EXPECT_EQ(heights(), dragged);

  // As the program starts: the split comes back into a frame that shows only afterwards.
  CloseFrame();
  frame = std::make_unique<CMainFrame>();
  ASSERT_TRUE(frame->Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 900), nullptr, 0));
  app.m_pMainWnd = frame.get();
  EXPECT_NE(frame->GetWorkspaceManager()->Restore(), 0);
  frame->ShowWindow(SW_SHOWNORMAL);
  Pump();
  // Its side may be longer than the others': the shares are what come back.
  const std::vector<int> restored = heights();
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_NEAR(double(restored[1]) / (restored[0] + restored[1]), double(dragged[1]) / (dragged[0] + dragged[1]), 0.002)
      << "restored before the frame shows: " << restored[0] << " and " << restored[1];
}

// Two rows of docking windows at the right side and at the left (where a toolbar wraps beside the
// far window, in its row): the splitter between the views and the nearer row and the one between
// the rows follow the pointer until each window keeps its caption's 23 pixels, the views give or
// take what the windows take or give, and a new frame brings the windows' widths back.
TEST_F(MainFrameTest, TheSplittersAlongTwoDockedRowsSizeTheRowsAndTheirWidthsComeBack) {
  const auto width = [](CWnd* window) {
    CRect place;
    window->GetWindowRect(&place);
    return place.Width();
  };
  constexpr int kLeast = SECDockBarZT::kLeastLength;
  for (const bool right : {true, false}) {
    const char* sideName = right ? "right" : "left";
    CMainFrame& first = NewFrame();
    // The rows from the side's edge: the far one, then the one nearer the views.
    CDockingWndTabbed* nearRow = Windows()[0];
    CDockingWndTabbed* farRow = Windows()[1];
    const UINT sideId = right ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_LEFT;
    first.DockControlBarEx(farRow, sideId, 0, right ? 1 : 0, 1.0f, 150);
    if (!right) first.DockControlBarEx(nearRow, sideId, 0, 1, 1.0f, 0);
    first.GetFramePaletteManager()->ShowPalette(kFindByPhotoPalette);
    Pump();
    auto* side = dynamic_cast<SECDockBar*>(nearRow->m_pDockBar);
    ASSERT_TRUE(side && farRow->m_pDockBar == side && IsBarShown(nearRow) && IsBarShown(farRow)) << sideName;
    const int nearWidth = width(nearRow), total = first.GetViewsRect().Width() + nearWidth + width(farRow);
    ASSERT_EQ(width(farRow), 150) << sideName;
    CRect dockBar;
    side->GetWindowRect(&dockBar);
    EXPECT_EQ(right ? first.GetViewsRect().right : first.GetViewsRect().left, right ? dockBar.left : dockBar.right)
        << sideName << ": no separator of the frame's own";
    const struct {
      const char* what;
      bool viewsSplitter;  // else the one between the rows
      int towardsViews;
      int nearWidth, farWidth;
    } steps[] = {
        {"the views' splitter as the pointer goes", true, 40, nearWidth + 40, 150},
        {"the splitter between the rows", false, 30, nearWidth + 40, 180},
        {"the far row keeps its caption", false, -1000, nearWidth + 40, kLeast},
        {"the near row keeps its caption", true, -1000, kLeast, kLeast},
        {"back towards the views", true, 100, kLeast + 100, kLeast},
    };
    for (const auto& step : steps) {
      const std::vector<SECDockBar::Splitter> splitters = side->GetSplitters();
      ASSERT_EQ(splitters.size(), 2u) << sideName << ": " << step.what;
      ASSERT_TRUE(splitters[0].acrossRows && splitters[1].acrossRows) << sideName << ": " << step.what;
      const CPoint grip = splitters[step.viewsSplitter == right ? 0 : 1].rect.CenterPoint();
      const int x = grip.x + (right ? -step.towardsViews : step.towardsViews);
      side->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
      side->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, grip.y));
      side->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, grip.y));
      Pump();
      EXPECT_EQ(width(nearRow), step.nearWidth) << sideName << ": " << step.what;
      EXPECT_EQ(width(farRow), step.farWidth) << sideName << ": " << step.what;
      EXPECT_EQ(first.GetViewsRect().Width() + width(nearRow) + width(farRow), total) << sideName << ": " << step.what;
    }
    ASSERT_TRUE(first.GetWorkspaceManager()->SaveWorkspace());

    NewFrame();
    EXPECT_NE(frame->GetWorkspaceManager()->Restore(), 0);
    Pump();
    EXPECT_EQ(width(Windows()[0]), kLeast + 100) << sideName;
    EXPECT_EQ(width(Windows()[1]), kLeast) << sideName;
  }
}

// The splitter between the views and the docked windows stops where the views keep 23 pixels.
TEST_F(MainFrameTest, TheViewsKeepTwentyThreePixelsBesideTheDockedWindows) {
  CMainFrame& main = NewFrame();
  auto* side = dynamic_cast<SECDockBar*>(Windows()[0]->m_pDockBar);
  ASSERT_TRUE(side);
  const std::vector<SECDockBar::Splitter> splitters = side->GetSplitters();
  ASSERT_EQ(splitters.size(), 1u);
  const CPoint grip = splitters[0].rect.CenterPoint();
  side->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
  side->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x - 5000, grip.y));
  side->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x - 5000, grip.y));
  Pump();
  EXPECT_EQ(main.GetViewsRect().Width(), SECDockBarZT::kLeastLength);
}

TEST_F(MainFrameTest, AStoredWorkspaceWithTwoDockedPalettesComesBackInANewFrame) {
  CMainFrame& first = NewFrame();
  // Comments shows at the bottom, Templates leaves the side window, Zoom is hidden.
  first.SendMessage(WM_COMMAND, 33254, 0);
  first.SendMessage(WM_COMMAND, 33056, 0);
  first.ShowControlBar(first.GetControlBar(0xE805), FALSE, FALSE);
  ASSERT_EQ(Tabs(Windows()[0]), std::vector<unsigned>{107});
  ASSERT_TRUE(IsBarShown(Windows()[2]));
  ASSERT_TRUE(first.GetWorkspaceManager()->SaveWorkspace());

  CMainFrame& second = NewFrame();
  ASSERT_EQ(Tabs(Windows()[0]), (std::vector<unsigned>{107, 105}));
  EXPECT_NE(second.GetWorkspaceManager()->Restore(), 0);
  Pump();
  const std::vector<CDockingWndTabbed*> windows = Windows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(Tabs(windows[0]), std::vector<unsigned>{107});
  EXPECT_TRUE(IsBarShown(windows[0]));
  EXPECT_EQ(DockBarOf(windows[0]), AFX_IDW_DOCKBAR_RIGHT);
  EXPECT_EQ(Tabs(windows[2]), std::vector<unsigned>{111});
  EXPECT_TRUE(IsBarShown(windows[2]));
  EXPECT_EQ(DockBarOf(windows[2]), AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_FALSE(IsBarShown(windows[1]));
  EXPECT_FALSE(IsBarShown(second.GetControlBar(0xE805)));
  EXPECT_TRUE(IsBarShown(second.GetControlBar(0xE800)));
}

}  // namespace

namespace {

// The position and every position below it.
void CollectBranch(XChPosition* position, std::vector<XChPosition*>& branch) {
  branch.push_back(position);
  XPtr<XIterator> children;
  position->EnumChildren(&children);
  for (XPtr<vlx::XObj> next; children && children->GetNext(&next);)
    if (auto* child = dynamic_cast<XChPosition*>(next.get())) CollectBranch(child, branch);
}

std::multiset<std::u16string> PersonsOf(const std::vector<XChPosition*>& positions) {
  std::multiset<std::u16string> names;
  for (XChPosition* position : positions) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    if (position->GetOffice(&office) && office && office->GetPerson(&person) && person)
      if (auto* named = dynamic_cast<XObject*>(person.get())) names.insert(named->GetName().str());
  }
  return names;
}

}  // namespace

TEST_F(MainFrameViewTest, PasteAsNewDocumentOpensTheCopiedBranchAsAnUnsavedDocumentOfItsOwn) {
  auto* charts = new CZTDocTemplate([] { return new CMDIChildWnd; });
  app.m_pDocManager->AddDocTemplate(charts);
  const auto enabled = [&] {
    CState state;
    state.m_nID = CMainFrame::ID_PASTE_AS_NEW_DOCUMENT;
    frame->OnCmdMsg(state.m_nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state.enabled;
  };
  ASSERT_TRUE(CopyUtils::CopyTextToClipboard(u"Not a chart", false));
  EXPECT_FALSE(enabled()) << "text on the clipboard";
  frame->SendMessage(WM_COMMAND, CMainFrame::ID_PASTE_AS_NEW_DOCUMENT, 0);
  EXPECT_TRUE(charts->GetDocuments().empty());

  // A manager below the top box, with its branch.
  CZTBox* top = view.FindTopMostBox();
  ASSERT_TRUE(top);
  XPtr<XIterator> below;
  top->GetXPosition()->EnumChildren(&below);
  XPtr<XChPosition> manager;
  for (XPtr<vlx::XObj> next; below && below->GetNext(&next) && !manager;) {
    XPtr<XChPosition> child(next.get());
    XPtr<XIterator> grandChildren;
    if (child) child->EnumChildren(&grandChildren);
    XPtr<vlx::XObj> any;
    if (grandChildren && grandChildren->GetNext(&any)) manager = child;
  }
  ASSERT_TRUE(manager);
  std::vector<XChPosition*> branch;
  CollectBranch(manager.get(), branch);
  ASSERT_FALSE(PersonsOf(branch).empty());
  for (size_t i = 0; i < branch.size(); ++i)
    if (CZTBox* box = dynamic_cast<CZTBox*>(view.GetZTChart()->FindBox(branch[i], 0)))
      view.SetActiveElement(box, i == 0, false, true);
  view.OnCmdMsg(57634, int(CN_COMMAND), nullptr, nullptr);
  ASSERT_TRUE(IsClipboardFormatAvailable(CZentaraDocBase::m_cfChart));
  ASSERT_TRUE(enabled());
  app.WriteProfileString(u"Settings", u"AltUserName", u"Paste Tester");

  frame->SendMessage(WM_COMMAND, CMainFrame::ID_PASTE_AS_NEW_DOCUMENT, 0);
  Pump();
  ASSERT_EQ(charts->GetDocuments().size(), 1u);
  auto* made = dynamic_cast<CZentaraDoc*>(charts->GetDocuments().front());
  ASSERT_TRUE(made && made->GetXProject());
  EXPECT_NE(made->GetXProject(), document->GetXProject());
  EXPECT_TRUE(made->IsModified());
  EXPECT_TRUE(made->GetPathName().IsEmpty());
  EXPECT_FALSE(document->IsModified()) << "the sample is left as it was";
  {
    // Its objects are let go before it closes.
    XPtr<XChSubChart> shown;
    made->GetXProject()->GetFirstSubChart(&shown);
    std::vector<XChPosition*> pasted;
    if (shown)
      shown->ForEachBox([](XChPosition* box, void* into) { static_cast<std::vector<XChPosition*>*>(into)->push_back(box); },
                        &pasted, true, false);
    EXPECT_EQ(PersonsOf(pasted), PersonsOf(branch));
    // The current user is the new document's author.
    XPtr<XIterator> authors;
    made->GetXProject()->GetVersion()->EnumAuthors(&authors);
    XPtr<XAuthor> last;
    for (XPtr<vlx::XObj> next; authors && authors->GetNext(&next);) last = XPtr<XAuthor>(next.get());
    EXPECT_EQ(last ? last->GetAuthorName() : CString(), u"Paste Tester");
  }
  doctest::CShownBoxes boxes({IDNO});
  frame->SendMessage(WM_COMMAND, CZentaraDoc::ID_FILE_CLOSE, 0);
  EXPECT_EQ(boxes.texts.size(), 1u) << "closing it asks to save";
  EXPECT_TRUE(charts->GetDocuments().empty());
}

// The Groups box on the Groups toolbar and the Select Group dialog, over groups the test adds.
class GroupSelectionTest : public MainFrameViewTest {
protected:
  void SetUp() override {
    MainFrameViewTest::SetUp();
    auto* bar = dynamic_cast<SECCustomToolBar*>(frame->GetControlBar(0xE80C));
    ASSERT_TRUE(bar);
    box = dynamic_cast<CGroupsCombo*>(bar->GetButton(bar->CommandToIndex(32871)));
    ASSERT_TRUE(box && box->GetSafeHwnd());
    box->OnSelectionChanged(&view, &view);
    ASSERT_EQ(box->GetProject(), document->GetXProject());
    before = Items();
  }
  // Each group in a step of its own.
  XPtr<XChExpGroup> AddGroup(const char16_t* name, bool listed) {
    XProject* project = document->GetXProject();
    CZTTransaction step(&document->GetModel(), u"Group");
    XPtr<XChExpGroup> group;
    project->CreateRefGroup(&group);
    EXPECT_TRUE(group);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(group.get())));
    XPtr<XProperty> property;
    XCreateProp(&property, XP_EXP_GROUP);
    auto* style = dynamic_cast<CExpGroupStyle*>(property.get());
    style->active = listed ? 1 : 0;
    style->members = CExpGroupStyle::M_ACTIVE;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), group.get()));
    return group;
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < box->GetCount(); ++i) {
      CString text;
      box->GetLBText(i, text);
      items.push_back(ToUtf8(text.str()));
    }
    return items;
  }
  // The messages waiting for the window, taken from the queue.
  static std::vector<MSG> TakePosted(CWnd* window, UINT message) {
    std::vector<MSG> posted;
    for (MSG next{}; PeekMessage(&next, window->GetSafeHwnd(), message, message, PM_REMOVE);) posted.push_back(next);
    return posted;
  }

  CGroupsCombo* box = nullptr;
  std::vector<std::string> before;
};

TEST_F(GroupSelectionTest, ThreeGroupChangesBeforeTheDeferredCallReloadTheBoxOnceWithTheListedGroups) {
  AddGroup(u"Listed", true);
  AddGroup(u"Unlisted", false);
  AddGroup(u"Also listed", true);
  const std::vector<MSG> posted = TakePosted(box, kDeferredCallMessage);
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(Items(), before) << "nothing reloads before the call runs";
  box->SendMessage(posted[0].message, posted[0].wParam, posted[0].lParam);
  std::vector<std::string> listed = before;
  listed.insert(listed.end(), {"Listed", "Also listed"});
  EXPECT_EQ(Items(), listed);
  // A reload would select an item again.
  box->SetCurSel(-1);
  for (size_t i = 1; i < posted.size(); ++i) box->SendMessage(posted[i].message, posted[i].wParam, posted[i].lParam);
  EXPECT_EQ(box->GetCurSel(), -1) << "the later calls are dropped";
  EXPECT_FALSE(box->IsReloadPending());

  // Another project's changes do not reach it; the closing of its own empties it.
  box->OnDocumentClosed(nullptr);
  EXPECT_EQ(box->GetCount(), int(listed.size()));
  box->OnDocumentClosed(document->GetXProject());
  EXPECT_EQ(box->GetCount(), 0);
  EXPECT_EQ(box->GetProject(), nullptr);
  EXPECT_EQ(box->GetSubChart(), nullptr);
}

TEST_F(GroupSelectionTest, APickReachesTheViewOnlyWhileItShowsTheFollowedSubChart) {
  const XPtr<XChExpGroup> listed = AddGroup(u"Listed", true);
  for (const MSG& call : TakePosted(box, kDeferredCallMessage)) box->SendMessage(call.message, call.wParam, call.lParam);
  TakePosted(&view, CGroupsCombo::kApplyGroupMessage);
  const int index = int(before.size());
  ASSERT_EQ(Items().at(size_t(index)), "Listed");
  box->SetCurSel(index);
  box->OnBoxNotify(CBN_SELENDOK);
  const std::vector<MSG> applied = TakePosted(&view, CGroupsCombo::kApplyGroupMessage);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(LONG(applied[0].wParam), listed->GetId());
  EXPECT_EQ(applied[0].lParam, 0);

  // The box follows a sub-chart the view does not show: the pick is not applied and the box
  // shows its sub-chart's group again.
  XPtr<XIterator> below;
  view.GetXSubChart()->EnumChildSubCharts(&below);
  XPtr<vlx::XObj> other;
  ASSERT_TRUE(below && below->GetNext(&other));
  box->UpdateSelect(XPtr<XChSubChart>(other.get()).get());
  const int shown = box->GetCurSel();
  box->SetCurSel(index);
  box->OnBoxNotify(CBN_SELENDOK);
  EXPECT_TRUE(TakePosted(&view, CGroupsCombo::kApplyGroupMessage).empty());
  EXPECT_EQ(box->GetCurSel(), shown);
}

TEST_F(GroupSelectionTest, SelectGroupListsEveryGroupAndHandsBackThePickedOne) {
  AddGroup(u"Listed", true);
  const XPtr<XChExpGroup> unlisted = AddGroup(u"Unlisted", false);
  const XPtr<XChExpGroup> also = AddGroup(u"Also listed", true);
  struct Case {
    LONG given;
    int pick;  // -1 keeps the dialog's first choice
    LONG expected;
  };
  const Case cases[] = {{unlisted->GetId(), -1, unlisted->GetId()}, {-7, -1, -2}, {unlisted->GetId(), -2, also->GetId()}};
  for (const Case& test : cases) {
    CSelectGroupDlg dialog(document->GetXProject(), int(test.given), frame.get());
    std::vector<std::string> shown;
    LONG first = -2;
    QTimer::singleShot(0, [&] {
      auto* open = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_TRUE(open);
      CComboBox groups(open->GetDlgItem(CSelectGroupDlg::IDC_GROUPS)->GetSafeHwnd());
      for (int i = 0; i < groups.GetCount(); ++i) {
        CString text;
        groups.GetLBText(i, text);
        shown.push_back(ToUtf8(text.str()));
      }
      first = LONG(groups.GetItemData(0));
      if (test.pick == -2) groups.SetCurSel(groups.GetCount() - 1);
      open->SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()),
              (std::vector<std::string>{"Listed", "Unlisted", "Also listed"}));
    EXPECT_EQ(dialog.GetGroupId(), test.expected == -2 ? first : test.expected) << test.given;
  }
}
