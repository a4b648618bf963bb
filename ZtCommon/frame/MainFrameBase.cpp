#include "ZtCommon/MainFrameBase.h"

#include <QWidget>

#include "VLZtsm/TSysData.h"
#include "ZTViewCtrl/FocusCtrl.h"
#include "ZTViewCtrl/MenuBar.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "ZTViewCtrl/RegSettings.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTDockContext.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "app/ZtCommonStrings.h"
#include "frame/ToolBarCustomize.h"
#include "platform/ui/InstanceBus.h"

namespace {

// The window is the ancestor or lies inside it.
bool IsSelfOrInside(HWND window, HWND ancestor) {
  return window && (window == ancestor || ancestor->isAncestorOf(window));
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrameBase, SECMDIFrameWnd)
ON_MESSAGE(WM_CREATE, OnCreate)
ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_MESSAGE(WM_SHOW_SUBCHART_PANELS, OnShowSubchartPanels)
ON_MESSAGE(WM_ACTIVATE, OnActivate)
ON_MESSAGE(WM_COPYDATA, OnCopyData)
ON_REGISTERED_MESSAGE(g_nOpenFileRequestMsg, OnOpenFileRequest)
END_MESSAGE_MAP()

CMainFrameBase::CMainFrameBase() : m_pToolBarManager(new CZTToolBarManager(this)), m_pMenuBarZT(new SECMDIMenuBarZT) {
  m_paletteManager.Init(this);
}

CMainFrameBase::~CMainFrameBase() {
  delete m_pToolBarManager;
  if (m_pMenuBarZT) RemoveControlBar(m_pMenuBarZT);
  delete m_pMenuBarZT;
  m_paletteManager.DestroyPaletteManager();
}

CDockBar* CMainFrameBase::NewDockBar() { return new SECDockBarZT; }

void CMainFrameBase::FloatControlBarAD(CControlBar* bar, CPoint point, DWORD style) {
  FloatControlBar(bar, point, style);
}

void CMainFrameBase::DockControlBarExAD(CControlBar* bar, UINT dockBarId, int column, int row, float share, int size) {
  DockControlBarEx(bar, dockBarId, column, row, share, size);
}

void CMainFrameBase::ShowControlBarAD(CControlBar* bar, BOOL show, BOOL delay) { ShowControlBar(bar, show, delay); }

void CMainFrameBase::RemoveControlBarAD(CControlBar* bar) { RemoveControlBar(bar); }

CWnd* CMainFrameBase::GetActiveFrameAD() { return MDIGetActive(); }

void CMainFrameBase::ShowPalette(UINT id) { m_paletteManager.ShowPalette(id); }

bool CMainFrameBase::SetStatusBarText(int id, LPCWSTR text, bool update) {
  if (!text || !m_wndStatusBar.GetSafeHwnd()) return false;
  const int index = m_wndStatusBar.CommandToIndex(UINT(id));
  if (index < 0 || !m_wndStatusBar.SetPaneText(index, text)) return false;
  if (update) m_wndStatusBar.UpdateWindow();
  return true;
}

bool CMainFrameBase::SetStatusBarText(LPCWSTR text, bool update) {
  if (!text || !m_wndStatusBar.GetSafeHwnd() || m_wndStatusBar.GetCount() == 0) return false;
  if (!m_wndStatusBar.SetPaneText(0, text)) return false;
  if (update) m_wndStatusBar.UpdateWindow();
  return true;
}

void CMainFrameBase::SetToolBarDefinitions(std::vector<SECDefaultToolBar> definitions) {
  m_commandGroups = std::move(definitions);
  for (const SECDefaultToolBar& bar : m_commandGroups) {
    if (!bar.id) continue;
    m_pToolBarManager->DefineDefaultToolBar(bar.id, bar.title, UINT(bar.buttons.size()), bar.buttons.data(),
                                            bar.alignment, bar.dockBarId, bar.dockNextTo, bar.docked, bar.visible);
  }
}

void CMainFrameBase::OnToolsCustomize(UINT startPage) {
  CZTToolBarSheet sheet(IDS_TOOLBAR_CUSTOMIZE, nullptr, startPage);
  SECToolBarsPageZT toolBars;
  toolBars.SetManager(m_pToolBarManager);
  sheet.AddPage(&toolBars);
  SECToolBarCmdPage commands(IDS_TOOLBAR_COMMANDS);
  commands.SetManager(m_pToolBarManager);
  for (const SECDefaultToolBar& group : m_commandGroups)
    commands.DefineBtnGroup(group.title, int(group.buttons.size()), group.buttons.data());
  sheet.AddPage(&commands);
  sheet.DoModal();
}

BOOL CMainFrameBase::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  return m_paletteManager.PretranslateOnCmdMsg(id, code, extra, info) ||
         SECMDIFrameWnd::OnCmdMsg(id, code, extra, info);
}

BOOL CMainFrameBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == ID_FILE_PRINT) {
    XChartApp* hub = AfxGetChartApp();
    if (IPrintFromPreviewOwner* owner = hub ? hub->getIPrintFromPreviewOwner() : nullptr) {
      owner->doPrintFromPreview();
      return TRUE;
    }
  }
  if (id != ID_FILE_PRINT_PREVIEW && m_paletteManager.PretranslateOnCommand(UINT(wParam), lParam)) return TRUE;
  return SECMDIFrameWnd::OnCommand(wParam, lParam);
}

bool CMainFrameBase::IsForFocusControl(const MSG& message) {
  for (const FocusCtrl::IFocusCtrl* control : FocusCtrl::GetFocusCtrlList())
    if (control && control->getHWND() && IsSelfOrInside(message.hwnd, control->getHWND())) return true;
  return false;
}

BOOL CMainFrameBase::PreTranslateMessage(MSG* message) {
  const bool key = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
  if (key && IsForFocusControl(*message)) return FALSE;
  return SECMDIFrameWnd::PreTranslateMessage(message);
}

LRESULT CMainFrameBase::OnCreate(WPARAM, LPARAM) {
  CHandOverReceiver::PublishFrame(*this);
  return 0;
}

LRESULT CMainFrameBase::OnSettingChange(WPARAM, LPARAM) {
  TSysData::GetSigletonSysData().onSettingChange();
  CRegSettings::GetSingletonRegSettings().Update();
  return 0;
}

LRESULT CMainFrameBase::OnSysColorChange(WPARAM wParam, LPARAM lParam) {
  TSysData::GetSigletonSysData().onSysColorChange();
  if (CZTPalette* search = m_paletteManager.GetPalette(kSearchPaletteId))
    if (CWnd* window = search->GetPaletteWnd()) window->SendMessage(WM_SYSCOLORCHANGE, wParam, lParam);
  return 0;
}

LRESULT CMainFrameBase::OnShowSubchartPanels(WPARAM separate, LPARAM) {
  m_paletteManager.MakeSubchartAndSearchPanelsVisible(separate != 0);
  return 0;
}

LRESULT CMainFrameBase::OnActivate(WPARAM state, LPARAM) {
  m_paletteManager.OnActivateMainWindow(LOWORD(state) != WA_INACTIVE);
  return 0;
}

LRESULT CMainFrameBase::OnCopyData(WPARAM, LPARAM data) {
  return CHandOverReceiver::ReceiveCommandLine(*this, reinterpret_cast<const COPYDATASTRUCT*>(data));
}

void CMainFrameBase::OnSetPreviewMode(BOOL preview) {
  SECMDIFrameWnd::OnSetPreviewMode(preview);
  m_bInPrintPreview = preview != FALSE;
}

LRESULT CMainFrameBase::OnOpenFileRequest(WPARAM, LPARAM) {
  return CHandOverReceiver::AnswerOpenFileRequest(m_bInPrintPreview);
}
