#pragma once
// The main window of the program: the menu bar, the eleven toolbars, the status bar, the docking
// windows with the palettes and the stored workspace, a one-second timer that commits the queued
// work of the open projects, and the full-screen and master-page view modes.
//
// The frame reaches the application only through the framework: the application object as
// CWinApp, as the application base (run mode, window property) and hub, and as the options.
//
// When the desktop session ends the open documents keep their modified state: the frame asks to
// save them when the session lets it ask, and otherwise writes a recovery copy of each modified
// document into the user's data folder (RecoveryCopies.h), which the next start reports.
#include <map>
#include <memory>

#include "ZtCommon/MainFrameBase.h"
#include "ZtCommon/ZTWorkspaceManagerEx.h"
#include "mainframe/BarLayout.h"
#include "mainframe/MyMBFeature.h"
#include "platform/ui/Menu.h"
#include "view/ChartStyleTable.h"
#include "view/StatusPanes.h"

class CZentaraView;
class CZTView;
class XChart;

// The private messages the frame answers.
constexpr UINT UM_RELOADRECENTLIST = 0x0952, UM_PICKERCLOSED = 0x0943;
// The session asks whether it may end; wParam not 0 when the program may ask the user.
constexpr UINT WM_QUERYENDSESSION = 0x0011;

class CMainFrame : public CMainFrameBase, public IStatusPanes, public IChartStyleTable {
public:
  // The frame's commands.
  enum ECommand : UINT {
    ID_CUSTOMIZE_TOOLBARS = 200,
    ID_CUSTOMIZE_COMMANDS = 225,
    ID_VIEW_NORMAL = 170,
    ID_VIEW_FULL_SCREEN = 172,
    ID_TOGGLE_FULL_SCREEN = 1589,
    ID_MASTER_PAGE = 32991,
    ID_WINDOW_NEW = 57648,
    ID_PASTE_AS_NEW_DOCUMENT = 33156,
    ID_SNAP_TO_CHART = 33182,
    ID_SELECT_TOP_BOX = 33232,
    ID_FIELD_FILL_COLOR = 33236,
    ID_FIELD_BORDERS = 33235,
    ID_RECTANGLE_SHAPES = 33010,
    ID_FIRST_CHART_ITEM = 53504,
    ID_LAST_CHART_ITEM = 53759,
    ID_FIRST_GROUP_ITEM = 53760,
    ID_LAST_GROUP_ITEM = 54015,
    ID_MERGE_CHARTS = 33257,
    ID_APPLY_RULES = 33151,
    ID_EDIT_UNDO_STEP = 33092,
    ID_EDIT_REDO_STEP = 33093,
  };
  static constexpr UINT_PTR kCommitTimer = 1;
  static constexpr UINT kCommitPeriod = 1000;
  static constexpr UINT kStatusBarStyle = 0x50008200;
  // The application's pane; the chart view's count pane is kCountPane.
  static constexpr UINT kStatusPane = 102;
  static constexpr int kStatusPaneWidth = 190, kCountPaneWidth = 150;
  static constexpr UINT kMenuBarId = 0xE80B;
  // The profile section of the stored layouts.
  static constexpr const WCHAR* kWorkspaceSection = u"TKSDIDockWnd\\v1.0";

  CMainFrame();
  ~CMainFrame() override;

  // IADFrame
  CZTPalette* CreatePalette(unsigned id, CWnd* parent) override;
  void ShowDockBarContextMenu(CPoint point) override;
  void ShowDockContextMenu(int x, int y, bool floating) override;
  // The chart view's panes.
  void SetPaneText(UINT pane, const CString& text) override;

  // Null until the frame is created.
  CZTWorkspaceManagerEx* GetWorkspaceManager() const { return m_pWorkspaceManager.get(); }
  CMainFrameBarLayout* GetBarLayout() const { return m_pBarLayout.get(); }
  // The palette of the id, or null while it is not made.
  CZTPalette* GetFramePalette(unsigned id) const { return m_paletteManager.GetPalette(id); }
  // The active child frame's active view when it is a chart view.
  CZentaraView* GetActiveChartView() const;
  bool IsFullScreen() const { return m_bFullScreen; }
  void SetBusyCursor(bool busy) { m_bBusyCursor = busy; }
  bool IsBusyCursor() const { return m_bBusyCursor; }
  // The Welcome palette comes forward.
  void ActivateWelcomePalette() { ShowPalette(107); }
  // The menu bar's menu (129).
  CMenu& GetMainMenu() { return m_menu; }

  // The items of the menus built when they open: toolbar, chart and group commands. The ids
  // mean something only until their menu is built again.
  std::map<UINT, CControlBar*>& GetToolbarMap() { return m_toolbarMap; }
  std::map<UINT, XChart*>& GetChartMap() { return m_chartMap; }
  std::map<UINT, LONG>& GetGroupMap() { return m_groupMap; }

  // The chart-style items (Format > Chart Styles), through the menu feature; nothing, false or
  // null before the menu bar is made.
  bool GetChartStyleArrangement(UINT id, int& style) const override;
  CMyMBFeature::Arrangement GetCurrentArrangement() const;
  void GetCurrentStyles(int& selection, int& layout, int& assistant) const override;
  IChrtStFontCallBack* GetChartStyleFonts() const { return m_pMenuFeature.get(); }
  CMenu* GetChartStylesMenu() const;
  // Shows the Chart Styles menu at the screen point; the chosen style goes to the owner, by
  // default this frame, which shows it only while a chart view is active whose tool may edit (outside
  // master-page mode, on a chart that shows all its boxes).
  void TrackChartStylesMenu(int x, int y, CWnd* owner = nullptr);

  // Commits the queued project items of every open document, unless an in-place editor is open.
  void CommitQueuedItems();

protected:
  friend struct CMainFrameMap;
  LRESULT OnCreate(WPARAM, LPARAM);
  void OnClose();
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  LRESULT OnQueryEndSession(WPARAM mayAsk, LPARAM);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  LRESULT OnSetMessageString(WPARAM id, LPARAM text);
  // A menu of the menu bar opens: the File menu lists the recent files, the View menu's Toolbars
  // the toolbars, the Chart menu's Chart List and Groups the active project's charts and listed
  // groups, the Window menu the chart windows.
  LRESULT OnInitMenuPopup(WPARAM menu, LPARAM index);
  LRESULT OnReloadRecentList(WPARAM, LPARAM);
  // Each dropped file opens through the application, as File > Open would open it.
  LRESULT OnDropFiles(WPARAM drop, LPARAM);
  LRESULT OnOptionsChanged(WPARAM, LPARAM);
  LRESULT OnFocusActiveView(WPARAM, LPARAM);
  LRESULT OnPickerClosed(WPARAM, LPARAM) { return 0; }
  // The fill chosen on the Field Fill Color button (lParam: its record) goes to the application.
  LRESULT OnApplyFieldFill(WPARAM, LPARAM fill);
  // The text toolbar's font size, face (an index of the font list) and colour.
  LRESULT OnSetFontSize(WPARAM size, LPARAM);
  LRESULT OnSetFontFace(WPARAM index, LPARAM);
  LRESULT OnSetFontColor(WPARAM colour, LPARAM);
  LRESULT OnApplyFieldBorder(WPARAM type, LPARAM);
  // The field fill applies while a field is edited in a box.
  void OnUpdateFieldFill(CCmdUI* ui);

  // View modes
  void OnViewNormal();
  void OnViewFullScreen();
  void OnToggleFullScreen();
  void OnMasterPage();
  void OnUpdateViewNormal(CCmdUI* ui);
  void OnUpdateViewFullScreen(CCmdUI* ui);
  void OnUpdateToggleFullScreen(CCmdUI* ui);
  void OnUpdateMasterPage(CCmdUI* ui);

  // Windows and the active chart view
  void OnCustomizeToolbars() { OnToolsCustomize(0); }
  void OnCustomizeCommands() { OnToolsCustomize(1); }
  void OnWindowNew();
  // The chart on the clipboard becomes a new, modified document of its own.
  void OnPasteAsNewDocument();
  void OnUpdatePasteAsNewDocument(CCmdUI* ui);
  void OnSelectTopBox();
  // Boxes placed freely go back to their places in the chart.
  void OnSnapToChart();
  void OnUpdateSnapToChart(CCmdUI* ui);
  void OnToolbarItem(UINT id);
  // The tips of Undo and Redo name the step they take, unless a text is being edited.
  void OnStepTip(UINT id, NMHDR* notice, LRESULT* result);
  void OnChartItem(UINT id);
  // The group of the item is shown by the active chart view.
  void OnGroupItem(UINT id);
  void OnUpdateGroupItem(CCmdUI* ui);
  void OnUpdateNeedsChild(CCmdUI* ui);
  void OnUpdateEnabled(CCmdUI* ui) { ui->Enable(TRUE); }
  void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }

  // Palettes
  void OnPaletteCommand(UINT id);
  // Design (770), Branch (771) or Box (772) list of the Templates palette.
  void OnShowTemplateList(UINT id);
  void OnUpdatePaletteCommand(CCmdUI* ui);
  void OnFloatActiveWnd() { m_paletteManager.FloatActiveWnd(); }
  void OnDockActiveWnd() { m_paletteManager.DockActiveWnd(); }
  void OnCloseActiveWnd() { m_paletteManager.CloseActiveWnd(); }
  void OnCloseActivePalette() { m_paletteManager.CloseActivePalette(); }

  CMiniDockFrameWnd* NewFloatingFrame() override;
  DECLARE_MESSAGE_MAP()

private:
  void CreateMenuBar();
  // The status prompt of a toolbar, chart or group item of the menus built when they open.
  CString DynamicItemPrompt(UINT id) const;
  void FillToolbarsMenu(CMenu& menu);
  // The active chart view's arrangement, kept by the menu feature.
  void StoreCurrentArrangement();
  void UpdateChartMenu(CMenu& chartMenu);
  // Chart Rules offers Apply Rules at its top while the active chart view has a rule switched on.
  void UpdateChartRulesMenu(CMenu& formatMenu);
  void FillChartList(CMenu& menu, CZentaraView* view);
  void FillGroups(CMenu& menu, CZentaraView* view);
  void DefineToolbars();
  bool CreateStatusBar();
  bool IsMaximized() const;

  // Full-screen mode shows the chart with the zoom, group, extras and full-screen toolbars only.
  void EnterFullScreen(CZentaraView& view);
  // Leaves full-screen and master-page mode; the bars come back from the stored layout.
  void LeaveSpecialModes(CZentaraView* view);
  void HideBarsForFullScreen();
  void SetPageLines(CZentaraView& view, bool on);

  // Asks the documents to save; false when the user cancelled.
  bool SaveAllModified();
  void CloseAllDocuments();

  bool m_bFullScreen = false;
  bool m_bWasNotMaximized = false;
  bool m_bPageLinesWereOn = false;
  bool m_bBusyCursor = false;
  std::map<UINT, CControlBar*> m_toolbarMap;
  std::map<UINT, XChart*> m_chartMap;
  std::map<UINT, LONG> m_groupMap;
  bool m_bMergeChecked = false;

  CMenu m_menu;
  std::unique_ptr<CMyMBFeature> m_pMenuFeature;
  std::unique_ptr<CMainFrameBarLayout> m_pBarLayout;
  std::unique_ptr<CZTWorkspaceManagerEx> m_pWorkspaceManager;
};
