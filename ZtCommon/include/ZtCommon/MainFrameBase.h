#pragma once
// The base of the main program's main window: a docking MDI frame that is also the frame the
// palette manager works through. It owns the status bar, the palette manager, the toolbar manager
// and the MDI menu bar; commands go to the palettes before the active view, keys typed into a
// registered focus control are never taken as accelerators, and it answers the hand-over of a
// start from a second instance. The main program derives its frame from it, creates the palettes
// (IADFrame::CreatePalette) and the context menus, and fills in the toolbar definitions.
//
// How a derived frame sets itself up, in its OnCreate after this one's:
// - SetToolBarDefinitions with its toolbars (which also become the button groups of the
//   customisation sheet's Commands page); images go to GetToolBarManager()->GetZTBmpMgr();
// - the status bar (m_wndStatusBar) created and given its panes;
// - EnableDocking, then GetToolBarManager()->SetDefaultDockState() creates the toolbars;
// - the menu bar (GetMenuBarZT) given the frame's menu, created and docked.
#include <vector>

#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/StatusBar.h"
#include "ZTViewCtrl/ZTToolBarManager.h"
#include "platform/ui/DockingKit.h"

class SECMDIMenuBarZT;

// The palette that hears of a change of the system colours.
constexpr unsigned kSearchPaletteId = 108;
// Brings the Sub-charts and Search palettes together; wParam not 0 keeps them apart.
constexpr UINT WM_SHOW_SUBCHART_PANELS = WM_USER + 0x572;

class CMainFrameBase : public SECMDIFrameWnd, public IADFrame {
public:
  // The help topic of the toolbar customisation.
  static constexpr int kCustomizeHelpId = 48;

  CMainFrameBase();
  ~CMainFrameBase() override;

  // IADFrame: CreatePalette, ShowDockBarContextMenu and ShowDockContextMenu are the derived frame's.
  CFrameWnd* GetMainFrame() override { return this; }
  void FloatControlBarAD(CControlBar* bar, CPoint point, DWORD style) override;
  void DockControlBarExAD(CControlBar* bar, UINT dockBarId, int column, int row, float share, int size) override;
  void ShowControlBarAD(CControlBar* bar, BOOL show, BOOL delay) override;
  void RemoveControlBarAD(CControlBar* bar) override;
  CWnd* GetActiveFrameAD() override;
  CPaletteManager* GetFramePaletteManager() override { return &m_paletteManager; }

  // Shows the palette, creating it when needed.
  void ShowPalette(UINT id);
  bool IsInPrintPreview() const { return m_bInPrintPreview; }
  void OnSetPreviewMode(BOOL preview) override;
  // The pane with the command id gets the text; false for a null text or without such a pane.
  bool SetStatusBarText(int id, LPCWSTR text, bool update);
  // The same for pane 0.
  bool SetStatusBarText(LPCWSTR text, bool update);
  // Runs the toolbar customisation sheet on the page (the first one for 0 or a page it lacks).
  void OnToolsCustomize(UINT startPage);

  CZTToolBarManager* GetToolBarManager() const { return m_pToolBarManager; }
  SECMDIMenuBarZT* GetMenuBarZT() const { return m_pMenuBarZT; }
  // The toolbars of the main program: each one with an id is defined at the toolbar manager, and
  // each one is a button group of the Commands page (its title and buttons), in this order.
  void SetToolBarDefinitions(std::vector<SECDefaultToolBar> definitions);
  const std::vector<SECDefaultToolBar>& GetCommandGroups() const { return m_commandGroups; }

  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CDockBar* NewDockBar() override;

  LRESULT OnCreate(WPARAM, LPARAM);
  LRESULT OnSettingChange(WPARAM, LPARAM);
  LRESULT OnSysColorChange(WPARAM, LPARAM);
  LRESULT OnShowSubchartPanels(WPARAM separate, LPARAM);
  LRESULT OnActivate(WPARAM state, LPARAM);
  LRESULT OnCopyData(WPARAM, LPARAM data);
  LRESULT OnOpenFileRequest(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CZTStatusBar m_wndStatusBar;
  CPaletteManager m_paletteManager;
  bool m_bInPrintPreview = false;
  std::vector<SECDefaultToolBar> m_commandGroups;

private:
  // The key message's window is a registered focus control or inside one.
  static bool IsForFocusControl(const MSG& message);

  CZTToolBarManager* m_pToolBarManager;
  SECMDIMenuBarZT* m_pMenuBarZT;
};
