// The palettes around a main frame: the palette manager's lists and shown flags over tabbed docking
// windows, the tab strip that appears with the second shown palette, dragging docking windows
// (the 4-pixel threshold before a floating window docks, drops that merge), command routing to
// the focused palette, and the chart tab window's width rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/DockingWndTabbed.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/TabbedBarInfo.h"
#include "ZTViewCtrl/ZTDockContext.h"
#include "ZTViewCtrl/ZTSecTabWnd.h"
#include "platform/ui/Tracker.h"
#include "vlx/XPtr.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr UINT kPaletteCommand = 5000;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A palette that counts the commands it handles and the visibility reports it gets.
class CTestPalette : public CWnd, public CZTPalette {
public:
  CTestPalette(unsigned id, IPaletteManager* manager) : CZTPalette(manager), m_id(id) {}
  ~CTestPalette() override { DetachFromManager(); }
  unsigned GetID() override { return m_id; }
  HICON GetIcon() override { return nullptr; }
  CString GetCaption() override { return CString(u"Palette ") + FromUtf8(std::to_string(m_id)); }
  CWnd* GetPaletteWnd() override { return this; }
  bool IsAutoDeleted() override { return false; }
  void OnAfterHideShow(bool visible) override { reports.push_back(visible); }

  std::vector<bool> reports;
  int commands = 0;

protected:
  void OnPaletteCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()

private:
  unsigned m_id;
};

BEGIN_MESSAGE_MAP(CTestPalette, CWnd)
ON_COMMAND(kPaletteCommand, OnPaletteCommand)
END_MESSAGE_MAP()

// The manager with its protected steps open to the tests.
class CTestManager : public CPaletteManager {
public:
  using CPaletteManager::CreatePalette;
  using CPaletteManager::FindPaletteHolder;
  using CPaletteManager::MergeDockingWndTabbed;
  using CPaletteManager::Registry;
  using CPaletteManager::SetInititalPaletteInfo;
};

// A main frame that makes test palettes and counts the context menus it is asked for.
class CFakeFrame : public SECMDIFrameWnd, public IADFrame {
public:
  CFakeFrame() { manager.Init(this); }
  ~CFakeFrame() override { manager.DestroyPaletteManager(); }

  CFrameWnd* GetMainFrame() override { return this; }
  CZTPalette* CreatePalette(unsigned id, CWnd* parent) override {
    if (!CPaletteManager::IsPaletteId(id)) return nullptr;
    auto* palette = new CTestPalette(id, &manager);
    if (!palette->Create(nullptr, u"", WS_CHILD, CRect(0, 0, 100, 100), parent ? parent : this, id)) {
      delete palette;
      return nullptr;
    }
    return palette;
  }
  void FloatControlBarAD(CControlBar* bar, CPoint point, DWORD style) override { FloatControlBar(bar, point, style); }
  void DockControlBarExAD(CControlBar* bar, UINT id, int column, int row, float share, int size) override {
    DockControlBarEx(bar, id, column, row, share, size);
  }
  void ShowControlBarAD(CControlBar* bar, BOOL show, BOOL delay) override { ShowControlBar(bar, show, delay); }
  void RemoveControlBarAD(CControlBar* bar) override { RemoveControlBar(bar); }
  void ShowDockBarContextMenu(CPoint) override { ++dockBarMenus; }
  void ShowDockContextMenu(int, int, bool) override { ++dockMenus; }
  CWnd* GetActiveFrameAD() override { return MDIGetActive(); }
  CPaletteManager* GetFramePaletteManager() override { return &manager; }

  // The palettes have the first say over commands.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    return manager.PretranslateOnCmdMsg(id, code, extra, info) || SECMDIFrameWnd::OnCmdMsg(id, code, extra, info);
  }

  CTestPalette* Palette(unsigned id) { return static_cast<CTestPalette*>(manager.GetPalette(id)); }

  CTestManager manager;
  int dockBarMenus = 0, dockMenus = 0;
  // The status texts the frame was told to show.
  std::vector<WPARAM> statusTexts;

protected:
  LRESULT OnSetMessageString(WPARAM id, LPARAM) {
    statusTexts.push_back(id);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
  CDockBar* NewDockBar() override { return new SECDockBarZT; }
  CMiniDockFrameWnd* NewFloatingFrame() override { return new CZTFloatingDockFrame; }
};

// Queues a mouse event for the widget at a screen point; a drag's loop takes it.
void PostMouse(QWidget* widget, QEvent::Type type, CPoint screen) {
  const QPoint global(int(screen.x), int(screen.y));
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QCoreApplication::postEvent(widget, new QMouseEvent(type, QPointF(widget->mapFromGlobal(global)), QPointF(global),
                                                      button, held, Qt::NoModifier));
}

// A view that counts the palette's command when it gets it.
class CCountingView : public CView {
public:
  int commands = 0;

protected:
  void OnCommandSeen() { ++commands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingView, CView)
ON_COMMAND(kPaletteCommand, OnCommandSeen)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFakeFrame, SECMDIFrameWnd)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

class PaletteTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700), nullptr, 0));
    frame.EnableDocking(CBRS_ALIGN_ANY);
  }
  void TearDown() override { frame.DestroyWindow(); }

  // Window 1 docked at the left with Profile shown and Reports hidden; window 2 floating with
  // Directory shown.
  void MakeWorkspace() {
    TZTDockBar bars[2];
    bars[0].palettes = {{100, true}, {102, false}};
    bars[0].dockBarId = AFX_IDW_DOCKBAR_LEFT;
    bars[0].size = 250;
    bars[1].palettes = {{104, true}};
    bars[1].docked = false;
    ASSERT_EQ(frame.manager.CreateInitialWorkSpace(bars, 2), 0);
    // As the frame does once its layout stands.
    frame.manager.NotifyPalettes();
    Pump();
  }
  CDockingWndTabbed* Holder(unsigned id) { return frame.manager.FindPaletteHolder(id, false); }

  CFakeFrame frame;
};

TEST_F(PaletteTest, WithoutADockingWindowNothingShowsEvenACreatedPalette) {
  ASSERT_NE(frame.manager.CreatePalette(100, &frame), nullptr);
  frame.manager.ShowPalette(100);
  frame.manager.TogglePalette(100);
  EXPECT_FALSE(frame.manager.IsPaletteVisible(100, false));
  EXPECT_EQ(frame.manager.FindPaletteHolder(100, true), nullptr);
}

TEST_F(PaletteTest, TheDefaultWorkspaceDocksAndFloatsItsWindowsWithTheirPalettes) {
  MakeWorkspace();
  CDockingWndTabbed* left = Holder(100);
  CDockingWndTabbed* floating = Holder(104);
  ASSERT_TRUE(left && floating);
  EXPECT_EQ(Holder(102), left);
  EXPECT_EQ(left->GetDockSide(), 0);
  EXPECT_EQ(floating->GetDockSide(), 4);
  EXPECT_TRUE(frame.manager.IsPaletteVisible(100, true));
  EXPECT_FALSE(frame.manager.IsPaletteVisible(102, false));
  EXPECT_TRUE(frame.manager.IsPaletteVisible(104, true));
  EXPECT_FALSE(frame.manager.IsPaletteVisible(103, false));
  // The first report reaches every palette.
  EXPECT_EQ(frame.Palette(100)->reports, std::vector<bool>{true});
  EXPECT_EQ(frame.Palette(102)->reports, std::vector<bool>{false});
  EXPECT_EQ(left->GetWindowText(), CString(u"Palette 100"));
}

TEST_F(PaletteTest, OneShownPaletteHasNoTabStripAndASecondShowsIt) {
  MakeWorkspace();
  CDockingWndTabbed* left = Holder(100);
  EXPECT_EQ(left->GetTabCount(), 1);
  EXPECT_EQ(left->GetDockState(), 1);
  frame.manager.ShowPalette(102);
  EXPECT_EQ(left->GetTabCount(), 2);
  EXPECT_EQ(left->GetDockState(), 0);
  EXPECT_EQ(left->GetActivePaletteID(), 102);
  EXPECT_TRUE(frame.Palette(102)->IsWindowVisible());
  EXPECT_FALSE(frame.Palette(100)->IsWindowVisible());
  // Shown but not the active tab.
  EXPECT_TRUE(frame.manager.IsPaletteVisible(100, false));
  EXPECT_FALSE(frame.manager.IsPaletteVisible(100, true));
  EXPECT_EQ(frame.Palette(100)->reports, (std::vector<bool>{true, false}));

  frame.manager.ClosePalette(102);
  EXPECT_EQ(left->GetTabCount(), 1);
  EXPECT_EQ(left->GetDockState(), 1);
  EXPECT_TRUE(frame.Palette(100)->IsWindowVisible());
  // The last tab gone, the window hides; a toggle brings palette and window back.
  frame.manager.ClosePalette(100);
  EXPECT_FALSE(left->IsWindowVisible());
  frame.manager.TogglePalette(100);
  EXPECT_TRUE(left->IsWindowVisible());
  EXPECT_TRUE(frame.manager.IsPaletteVisible(100, true));
  frame.manager.TogglePalette(100);
  EXPECT_FALSE(frame.manager.IsPaletteVisible(100, false));
}

TEST_F(PaletteTest, APaletteInNoListJoinsTheFirstWindowHiddenAndThenShows) {
  MakeWorkspace();
  ASSERT_NE(frame.manager.CreatePalette(106, &frame), nullptr);
  CDockingWndTabbed* first = *frame.manager.Registry().begin();
  bool shown = true;
  frame.manager.ShowPalette(106);
  ASSERT_TRUE(first->GetPaletteShown(106, &shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(first->GetActivePaletteID(), 106);
  EXPECT_EQ(first->GetPaletteList().back().first->GetID(), 106u);
}

TEST_F(PaletteTest, ARestoredListWithADuplicateOrAnUnknownPaletteChangesNothing) {
  MakeWorkspace();
  CDockingWndTabbed* left = Holder(100);
  struct Case {
    const char* name;
    std::vector<TZTPaletteEntry> entries;
  };
  const Case cases[] = {{"duplicate", {{104, true}, {100, true}, {104, false}}},
                        {"never created", {{100, true}, {109, true}}},
                        {"empty", {}}};
  for (const Case& test : cases) {
    auto entries = test.entries;
    frame.manager.SetInititalPaletteInfo(left, entries, 100);
    ASSERT_EQ(left->GetPaletteList().size(), 2u) << test.name;
    EXPECT_EQ(left->GetPaletteList()[0].first->GetID(), 100u) << test.name;
    EXPECT_NE(Holder(104), left) << test.name;
  }
  // A good list takes the palettes out of their windows.
  std::vector<TZTPaletteEntry> entries{{104, true}, {100, true}};
  frame.manager.SetInititalPaletteInfo(left, entries, 100);
  EXPECT_EQ(Holder(104), left);
  EXPECT_EQ(left->GetActivePaletteID(), 100);
  EXPECT_EQ(left->GetTabCount(), 2);
}

TEST_F(PaletteTest, MergingMovesEveryPaletteAndRetiresTheSource) {
  MakeWorkspace();
  CDockingWndTabbed* left = Holder(100);
  CDockingWndTabbed* floating = Holder(104);
  // A source without an active palette.
  frame.manager.ClosePalette(104);
  EXPECT_FALSE(frame.manager.MergeDockingWndTabbed(floating, left));
  EXPECT_EQ(frame.manager.Registry().size(), 2u);
  frame.manager.ShowPalette(104);

  EXPECT_TRUE(frame.manager.MergeDockingWndTabbed(floating, left));
  EXPECT_EQ(Holder(104), left);
  EXPECT_EQ(left->GetActivePaletteID(), 104);
  EXPECT_EQ(left->GetTabCount(), 2);
  EXPECT_EQ(frame.manager.Registry().size(), 1u);
  ASSERT_EQ(frame.manager.GetRetiredWindows().size(), 1u);
  EXPECT_EQ(frame.manager.GetRetiredWindows()[0], floating);
  EXPECT_TRUE(floating->GetSafeHwnd() != nullptr);
  EXPECT_TRUE(floating->GetPaletteList().empty());
  Pump();
  frame.manager.DeleteUnusedDocks();
  EXPECT_EQ(frame.manager.Registry().size(), 1u);
}

TEST_F(PaletteTest, ACommandHandledByAFocusedPaletteNeverReachesTheView) {
  MakeWorkspace();
  CMDIChildWnd child;
  ASSERT_TRUE(child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
  CCountingView view;
  ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &child, 2));
  frame.MDIActivate(&child);
  frame.SetActiveView(&view);

  frame.GetSafeHwnd()->activateWindow();
  frame.Palette(100)->GetSafeHwnd()->setFocus();
  Pump();
  ASSERT_EQ(CWnd::GetFocus(), frame.Palette(100));
  EXPECT_TRUE(frame.OnCmdMsg(kPaletteCommand, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(frame.Palette(100)->commands, 1);
  EXPECT_EQ(view.commands, 0);

  view.SetFocus();
  Pump();
  EXPECT_TRUE(frame.OnCmdMsg(kPaletteCommand, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(frame.Palette(100)->commands, 1);
  EXPECT_EQ(view.commands, 1);
  view.DestroyWindow();
  child.DestroyWindow();
}

// Drags the window from a point by the distance along x and releases it there.
void DragBy(CDockingWndTabbed* window, CPoint from, int distance) {
  auto* context = static_cast<CZTDockContext*>(window->m_pDockContext);
  context->m_bDragDetect = false;
  CPoint to = from;
  to.Offset(distance, 0);
  PostMouse(window->GetSafeHwnd(), QEvent::MouseMove, to);
  PostMouse(window->GetSafeHwnd(), QEvent::MouseButtonRelease, to);
  context->StartDrag(from);
}

TEST_F(PaletteTest, AFloatingWindowDocksOnlyAfterMovingMoreThanFourPixels) {
  MakeWorkspace();
  CDockingWndTabbed* left = Holder(100);
  CDockingWndTabbed* floating = Holder(104);
  // The floating window over the left dock bar, away from the docked window's caption.
  CRect dock;
  left->m_pDockBar->GetWindowRect(&dock);
  frame.FloatControlBar(floating, CPoint(dock.left + 10, dock.top + 60), CBRS_ALIGN_TOP);
  Pump();
  CRect place;
  floating->GetWindowRect(&place);
  const CPoint grip(place.left + 20, place.top + 30);
  for (int distance : {4, -4, 2}) {
    DragBy(floating, grip, distance);
    EXPECT_TRUE(floating->IsFloating()) << distance;
    floating->GetWindowRect(&place);
  }
  floating->GetWindowRect(&place);
  frame.statusTexts.clear();
  DragBy(floating, CPoint(place.left + 20, place.top + 30), 5);
  EXPECT_FALSE(floating->IsFloating());
  // The hint about Ctrl while the drag ran, the idle text after it.
  ASSERT_FALSE(frame.statusTexts.empty());
  EXPECT_EQ(frame.statusTexts.front(), WPARAM(CZTDockContext::kDragHint));
  EXPECT_EQ(frame.statusTexts.back(), WPARAM(AFX_IDS_IDLEMESSAGE));
  EXPECT_EQ(floating->m_pDockBar, left->m_pDockBar);
  EXPECT_EQ(floating->m_nLastParentId, -1);
}

TEST_F(PaletteTest, ADockingWindowDroppedOnAnotherOnesCaptionJoinsItAsTabs) {
  MakeWorkspace();
  CDockingWndTabbed* left = Holder(100);
  CDockingWndTabbed* floating = Holder(104);
  CRect caption = left->GetCaptionRect();
  CPoint onCaption(caption.left + 40, caption.top + 8);
  left->ClientToScreen(&onCaption);
  // The floating window to the right, its grip at the caption's height.
  const int top = onCaption.y - 30 - CMiniDockFrameWnd::kBorder - CMiniDockFrameWnd::kCaptionHeight;
  frame.FloatControlBar(floating, CPoint(onCaption.x + 300, top), CBRS_ALIGN_TOP);
  Pump();
  CRect place;
  floating->GetWindowRect(&place);
  ASSERT_EQ(place.top + 30, onCaption.y);
  DragBy(floating, CPoint(place.left + 20, place.top + 30), int(onCaption.x - place.left - 20));
  EXPECT_EQ(Holder(104), left);
  EXPECT_EQ(left->GetTabCount(), 2);
  EXPECT_EQ(frame.manager.GetRetiredWindows().size(), 1u);
}

TEST_F(PaletteTest, ATabTornOffOntoAFloatingFramesCaptionJoinsThatWindow) {
  MakeWorkspace();
  CDockingWndTabbed* left = Holder(100);
  CDockingWndTabbed* floating = Holder(104);
  frame.manager.ShowPalette(102);
  ASSERT_EQ(left->GetActivePaletteID(), 102);
  auto* mini = dynamic_cast<CZTFloatingDockFrame*>(floating->m_pDockBar->GetParent());
  ASSERT_NE(mini, nullptr);
  CRect caption = mini->GetCaptionRect();
  CPoint onCaption(caption.left + 30, caption.top + 5);
  mini->ClientToScreen(&onCaption);
  CRect strip;
  left->GetTabControl().GetWindowRect(&strip);
  // The new window made for the tab holds the mouse once its drag runs.
  QTimer::singleShot(0, [onCaption] {
    QWidget* dragged = GetCapture();
    ASSERT_NE(dragged, nullptr);
    PostMouse(dragged, QEvent::MouseMove, onCaption);
    PostMouse(dragged, QEvent::MouseButtonRelease, onCaption);
  });
  left->StartDragActiveTab(CPoint(strip.left + 10, strip.top - 20));
  Pump();
  EXPECT_EQ(Holder(102), floating);
  EXPECT_EQ(floating->GetActivePaletteID(), 102);
  EXPECT_EQ(floating->GetTabCount(), 2);
  EXPECT_EQ(left->GetTabCount(), 1);
  // The window made for the tab is gone again.
  EXPECT_EQ(frame.manager.Registry().size(), 2u);
}

TEST(ChartTabWnd, TheTabAreaKeepsItsFractionAndLeavesTheScrollBarSixtyPixels) {
  CWnd host;
  ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  CZTSecTabWnd tabs;
  ASSERT_TRUE(tabs.Create(&host, WS_VISIBLE, 1));
  struct Case {
    int width;
    double fraction;
    int tabArea;
  };
  for (const Case& test : {Case{100, 0.3, 30}, Case{70, 0.5, 10}, Case{50, 0.3, 0}, Case{200, 30, 60}, Case{200, 1, 140}}) {
    tabs.MoveWindow(0, 0, test.width, 40);
    tabs.SetTabWidth(test.fraction);
    EXPECT_EQ(tabs.GetTabAreaWidth(), test.tabArea) << test.width << " " << test.fraction;
  }
  EXPECT_DOUBLE_EQ(tabs.GetTabWidthFraction(), 1.0);

  // Only a number from 0 to 1 is taken from the project.
  CNullHost holder;
  XPtr<XProject> project;
  ASSERT_EQ(XCreateProject(&project, &holder, false, nullptr), 0);
  tabs.MoveWindow(0, 0, 100, 40);
  tabs.SetTabWidth(0.3);
  XVariant value;
  value.SetDouble(1.5);
  project->SetParameterValue(CZTSecTabWnd::kTabWidthParameter, -1, value);
  tabs.LoadTabWidth(project.get());
  EXPECT_DOUBLE_EQ(tabs.GetTabWidthFraction(), 0.3);
  value.SetString(u"0.5");
  project->SetParameterValue(CZTSecTabWnd::kTabWidthParameter, -1, value);
  tabs.LoadTabWidth(project.get());
  EXPECT_DOUBLE_EQ(tabs.GetTabWidthFraction(), 0.3);
  value.SetDouble(0.5);
  project->SetParameterValue(CZTSecTabWnd::kTabWidthParameter, -1, value);
  tabs.LoadTabWidth(project.get());
  EXPECT_DOUBLE_EQ(tabs.GetTabWidthFraction(), 0.5);
  EXPECT_EQ(tabs.GetTabAreaWidth(), 40);
  tabs.LoadTabWidth(nullptr);
  EXPECT_DOUBLE_EQ(tabs.GetTabWidthFraction(), 0.5);

  // A selection while tabs are swapped changes no view.
  CWnd a, b;
  ASSERT_TRUE(a.Create(nullptr, u"A", WS_CHILD | WS_VISIBLE, CRect(), &host, 2));
  ASSERT_TRUE(b.Create(nullptr, u"B", WS_CHILD | WS_VISIBLE, CRect(), &host, 3));
  tabs.AddTab(&a, u"A");
  tabs.AddTab(&b, u"B");
  tabs.LockTabUpdate(true);
  tabs.SendMessage(TCM_TABSEL, 1, 0);
  CWnd* active = nullptr;
  tabs.GetActiveTab(active);
  EXPECT_EQ(active, &a);
  tabs.LockTabUpdate(false);
  tabs.SendMessage(TCM_TABSEL, 1, 0);
  tabs.GetActiveTab(active);
  EXPECT_EQ(active, &b);
  tabs.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace

namespace {

TEST(TabbedBarInfo, ThePaletteArrayHoldsWholeEightByteEntries) {
  const std::vector<TZTPaletteEntry> entries{{100, true}, {0x01020304, false}};
  const std::vector<uint8_t> bytes = CZTTabbedBarInfoEx::EncodeEntries(entries);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{100, 0, 0, 0, 1, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0}));
  struct Case {
    size_t size;
    size_t entries;
  };
  for (const Case& test : {Case{16, 2}, Case{12, 1}, Case{7, 0}, Case{0, 0}})
    EXPECT_EQ(CZTTabbedBarInfoEx::DecodeEntries(bytes.data(), test.size).size(), test.entries) << test.size;
  // Padding is ignored; any non-zero flag byte is shown.
  const uint8_t padded[] = {101, 0, 0, 0, 7, 0xAA, 0xBB, 0xCC};
  EXPECT_EQ(CZTTabbedBarInfoEx::DecodeEntries(padded, sizeof padded), (std::vector<TZTPaletteEntry>{{101, true}}));
}

}  // namespace

// A row of a 400-pixel dock bar (394 for the bars beside one splitter): every bar keeps its
// caption's 23 pixels, none takes more than 0.95, and the shares fill the row.
TEST(DockRow, SharesKeepEachBarItsCaptionAndFillTheRow) {
  CWnd host;
  ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
  SECDockBarZT dock;
  ASSERT_TRUE(dock.Create(&host, WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81B));
  dock.MoveWindow(0, 0, 400, 40);
  host.ShowWindow(SW_SHOWNA);
  const float least = 23.0f / 394;
  struct Case {
    const char* what;
    std::vector<float> shares;
    std::vector<bool> placed;
    std::vector<float> expected;
  };
  for (const Case& c : {Case{"new bars squeezed and stretched", {0.01f, 0.99f}, {false, false}, {least, 1 - least}},
                        Case{"a new bar beside a placed one takes its share", {1.0f, 0.3f}, {true, false}, {0.7f, 0.3f}},
                        Case{"beside a placed bar narrower than it", {0.4f, 0.6f}, {true, false}, {0.4f, 0.6f}},
                        Case{"placed bars keep their proportions", {0.3f, 0.3f}, {true, true}, {0.5f, 0.5f}}}) {
    std::vector<std::unique_ptr<SECControlBar>> bars;
    dock.m_arrBars.clear();
    for (size_t i = 0; i < c.shares.size(); ++i) {
      bars.push_back(std::make_unique<SECControlBar>());
      ASSERT_TRUE(bars.back()->Create(&dock, u"bar", WS_VISIBLE | CBRS_ALIGN_TOP, i == 0 ? 0x4 : 0, UINT(100 + i)));
      bars.back()->m_fRowShare = c.shares[i];
      bars.back()->m_bRowPlaced = c.placed[i];
      dock.m_arrBars.push_back(bars.back().get());
    }
    dock.m_arrBars.push_back(nullptr);
    int countA = -1, countB = -1;
    dock.NormalizeRow(0, nullptr, countA, countB);
    EXPECT_EQ(countA, 1) << c.what;
    EXPECT_EQ(countB, 1) << c.what;
    EXPECT_NEAR(dock.m_fMinShare, least, 1e-6) << c.what;
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i]->m_fRowShare, c.expected[i], 2e-3) << c.what << " bar " << i;
      EXPECT_TRUE(bars[i]->m_bRowPlaced) << c.what;
    }
    dock.m_arrBars.clear();
  }
}

// Three bars in a row of 400 pixels share it less two 6-pixel splitters (a pixel may go to
// rounding). Dragging the second splitter moves it with the pointer until every bar beyond it
// keeps its 23-pixel caption; towards the row's start the nearest bar gives up its length first,
// then the next.
TEST(DockRow, ASplitterDragStopsWhereEveryBarKeepsItsCaption) {
  CWnd host;
  ASSERT_TRUE(host.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
  SECDockBarZT dock;
  ASSERT_TRUE(dock.Create(&host, WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81B));
  dock.MoveWindow(0, 0, 400, 40);
  host.ShowWindow(SW_SHOWNA);
  const struct {
    const char* what;
    int pointerX;
    std::vector<int> widths;
  } cases[] = {
      {"as the pointer goes", 300, {129, 162, 96}},
      {"the last bar keeps its caption", 1000, {129, 235, 23}},
      {"the nearest bar first, then the next", 0, {23, 23, 341}},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<SECControlBar>> bars;
    dock.m_arrBars.clear();
    for (UINT id = 100; id < 103; ++id) {
      bars.push_back(std::make_unique<SECControlBar>());
      ASSERT_TRUE(bars.back()->Create(&dock, u"bar", WS_VISIBLE | CBRS_ALIGN_TOP, 0, id));
      bars.back()->m_fRowShare = 1.0f / 3;
      dock.m_arrBars.push_back(bars.back().get());
    }
    dock.m_arrBars.push_back(nullptr);
    dock.LayoutBars();
    const std::vector<SECDockBar::Splitter> splitters = dock.GetSplitters();
    ASSERT_EQ(splitters.size(), 3u) << c.what;
    ASSERT_EQ(splitters[1].rect, CRect(264, 0, 270, 200)) << c.what;
    ASSERT_TRUE(splitters[2].acrossRows) << c.what << ": the row's own, below it";
    ASSERT_EQ(splitters[2].rect, CRect(0, 200, 400, 206)) << c.what;
    SECDockBar::Splitter limits = splitters[1];
    dock.CalcTrackingLimits(&limits);
    EXPECT_EQ(limits.lowest, 2 * 29 - 6) << "two bars before it";
    EXPECT_EQ(limits.highest, 400 - 29 + 6) << "one bar after it";
    dock.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(266, 10));
    dock.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.pointerX, 10));
    dock.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.pointerX, 10));
    std::vector<int> widths;
    int right = -1;
    for (const auto& bar : bars) {
      CRect place;
      bar->GetWindowRect(&place);
      dock.ScreenToClient(reinterpret_cast<POINT*>(&place.left));
      dock.ScreenToClient(reinterpret_cast<POINT*>(&place.right));
      if (right >= 0) EXPECT_EQ(place.left - right, SECDockBar::kSplitterSize) << c.what;
      right = place.right;
      widths.push_back(place.Width());
    }
    EXPECT_EQ(widths, c.widths) << c.what;
    EXPECT_EQ(GetCapture(), nullptr) << c.what;
    dock.m_arrBars.clear();
  }
}
