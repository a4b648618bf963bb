// The main frame's creation, closing and its messages; the commands are in MainFrameCommands.cpp.
#include "mainframe/MainFrame.h"

#include <QWidget>
#include <climits>
#include <vector>

#include "VLZtxx/records/CExpGroupStyle.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/CustomToolBar.h"
#include "ZTViewCtrl/MenuBar.h"
#include "ZTViewCtrl/ZTDockContext.h"
#include "ZtCommon/AppData.h"
#include "ZtCommon/GroupSelection.h"
#include "ZtCommon/ScaleLevelComboBtns.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "app/ZTOptions.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "mainframe/BarMenus.h"
#include "mainframe/FormatButtons.h"
#include "mainframe/FramePalettes.h"
#include "mainframe/PopupButtons.h"
#include "mainframe/RecoveryCopies.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/InstanceBus.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/WinApp.h"
#include "res/MainResources.h"
#include "view/ZentaraView.h"
#include "vlx/XCommand.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

// The name of a queued-items commit: one blank, so it names no undo step of its own.
constexpr const WCHAR* kCommitStepName = u" ";
constexpr UINT kZoomToCommand = 32779, kGroupsCommand = 32871;
constexpr UINT kShowToolbarPrompt = 33050, kShowPanelPrompt = 337, kApplyRulesText = 214;

std::vector<CDocument*> OpenDocuments() {
  std::vector<CDocument*> documents;
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pDocManager) return documents;
  for (const auto& docTemplate : app->m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments()) documents.push_back(document);
  return documents;
}

CZentaraBaseApp* BaseApp() { return dynamic_cast<CZentaraBaseApp*>(AfxGetApp()); }

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() {
  // The docking windows go before the layout that knows them, the feature before the menu bar.
  m_paletteManager.DestroyPaletteManager();
  if (SECMDIMenuBarZT* bar = GetMenuBarZT()) bar->SetMenuFeature(nullptr);
}

LRESULT CMainFrame::OnCreate(WPARAM wParam, LPARAM lParam) {
  if (CMainFrameBase::OnCreate(wParam, lParam) == -1) return -1;
  if (const CString title = CAppData::GetSetting(CAppData::MainTitle); !title.IsEmpty()) {
    m_strTitle = title;
    SetWindowText(title);
  }
  GetMainResources();
  if (!m_hAccelTable) m_hAccelTable = LoadMainAccelerators();
  DefineToolbars();
  if (!CreateStatusBar()) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  CreateMenuBar();
  GetToolBarManager()->SetDefaultDockState();
  // The last row along the bottom.
  DockControlBarEx(&m_wndStatusBar, AFX_IDW_DOCKBAR_BOTTOM, 0, INT_MAX, 1.0f, 0);
  m_paletteManager.Init(this);
  m_pBarLayout = std::make_unique<CMainFrameBarLayout>(*this, m_paletteManager);
  if (m_pBarLayout->CreateDockingWindows(InitialDockBars()) == -1) return -1;
  m_pWorkspaceManager = std::make_unique<CZTWorkspaceManagerEx>(this, kWorkspaceSection);
  m_pWorkspaceManager->SetBarLayout(m_pBarLayout.get());
  RecalcLayout();
  SetTimer(kCommitTimer, kCommitPeriod);
  return 0;
}

void CMainFrame::CreateMenuBar() {
  SECMDIMenuBarZT* bar = GetMenuBarZT();
  if (!bar || !LoadMainMenu(IDR_MAIN_MENU, m_menu)) return;
  m_pMenuFeature = std::make_unique<CMyMBFeature>();
  m_pMenuFeature->SetImages(&GetToolBarManager()->GetZTBmpMgr());
  CMenu* format = m_menu.GetSubMenu(kFormatMenu);
  m_pMenuFeature->SetChartStylesMenu(format ? format->GetSubMenu(kChartStylesSubMenu) : nullptr);
  bar->SetMenu(&m_menu);
  bar->SetMenuFeature(m_pMenuFeature.get());
  m_pMenuFeature->Attach(m_menu);
  if (!bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 24), this, kMenuBarId)) return;
  bar->SetOwner(this);
  bar->EnableDocking(CBRS_ALIGN_ANY);
  DockControlBarEx(bar, AFX_IDW_DOCKBAR_TOP, 0, 0, 1.0f, 0);
}

void CMainFrame::DefineToolbars() {
  CZTToolBarManager* manager = GetToolBarManager();
  manager->SetToolBarClass([] { return new CZTCustomToolBar; });
  // The zoom-scale and level boxes of the zoom toolbar.
  manager->m_btnMap[kZoomToCommand] = &CScaleComboBtn::CreateButton;
  manager->m_btnMap[CZentaraView::kShowLevelSelectCommand] = &CSelLevelComboBtn::CreateButton;
  manager->m_btnMap[kGroupsCommand] = &CGroupsCombo::CreateButton;
  manager->m_btnMap[ID_FIELD_FILL_COLOR] = &CFieldFillBtn::CreateButton;
  manager->m_btnMap[ID_FIELD_BORDERS] = &CFieldBorderBtn::CreateButton;
  manager->m_btnMap[ID_RECTANGLE_SHAPES] = &CRectangleBtn::CreateButton;
  manager->m_btnMap[32802] = &CFontFaceNameBtn::CreateButton;
  manager->m_btnMap[32803] = &CFontSizeBtn::CreateButton;
  manager->m_btnMap[32810] = &CFontColorBtn::CreateButton;
  manager->m_btnMap[32902] = &CLineWidthBtn::CreateButton;
  manager->m_btnMap[32903] = &CLineStyleBtn::CreateButton;
  manager->m_btnMap[32904] = &CLineColorBtn::CreateButton;
  manager->m_btnMap[32906] = &CLineArrowBtn::CreateButton;
  manager->m_btnMap[32907] = &CBoxShapeBtn::CreateButton;
  manager->m_btnMap[205] = &CBackgroundBtn::CreateButton;
  manager->m_btnMap[292] = &CBorderColorBtn::CreateButton;
  manager->m_btnMap[293] = &CBorderLineStyleBtn::CreateButton;
  manager->m_btnMap[531] = &CBorderStyleBtn::CreateButton;
  manager->m_btnMap[471] = &CGroupStyleBtn::CreateButton;
  std::vector<SECDefaultToolBar> definitions;
  for (const MainToolbar& toolbar : MainToolbars()) {
    manager->GetZTBmpMgr().AddToolbarResource(MAKEINTRESOURCEW(toolbar.resource), MAKEINTRESOURCEW(toolbar.strip));
    SECDefaultToolBar definition;
    definition.id = toolbar.id;
    AfxLoadString(toolbar.id, definition.title);
    definition.buttons.assign(toolbar.buttons.begin(), toolbar.buttons.end());
    definition.alignment = toolbar.alignment;
    definition.dockBarId = toolbar.dockBar;
    definition.dockNextTo = toolbar.dockNextTo;
    definition.docked = toolbar.docked;
    definition.visible = toolbar.visible;
    definitions.push_back(std::move(definition));
  }
  for (const ThemeIcon& icon : MainThemeIcons()) manager->GetZTBmpMgr().UseThemeIcon(icon.id, icon.name);
  SetToolBarDefinitions(std::move(definitions));
  manager->EnableCoolLook(TRUE, 0x300);
}

bool CMainFrame::CreateStatusBar() {
  static const UINT indicators[] = {ID_SEPARATOR, kStatusPane, kCountPane, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
  if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(indicators, int(std::size(indicators))))
    return false;
  m_wndStatusBar.SetPaneInfo(1, kStatusPane, 0, kStatusPaneWidth);
  m_wndStatusBar.SetPaneText(1, u"");
  m_wndStatusBar.SetPaneInfo(2, kCountPane, 0, kCountPaneWidth);
  m_wndStatusBar.SetPaneText(2, u"");
  m_wndStatusBar.UpdateItemStyle();
  return true;
}

CMiniDockFrameWnd* CMainFrame::NewFloatingFrame() { return new CZTFloatingDockFrame; }

CZTPalette* CMainFrame::CreatePalette(unsigned id, CWnd* parent) {
  return MakePalette(id, &m_paletteManager, parent ? parent : this);
}

void CMainFrame::SetPaneText(UINT pane, const CString& text) {
  if (pane == kMessagePane) SetStatusBarText(text.GetString(), true);
  else SetStatusBarText(int(pane), text.GetString(), true);
}

LRESULT CMainFrame::OnSetMessageString(WPARAM id, LPARAM text) {
  CString message;
  if (text) message = reinterpret_cast<LPCWSTR>(text);
  else if (const CString dynamic = DynamicItemPrompt(UINT(id)); !dynamic.IsEmpty()) message = dynamic;
  else if (id && AfxLoadString(UINT(id), message) && message.Find(u'\n') >= 0) message = message.Left(message.Find(u'\n'));
  SetStatusBarText(message.GetString(), true);
  return 0;
}

CString CMainFrame::DynamicItemPrompt(UINT id) const {
  CString text;
  if (const auto bar = m_toolbarMap.find(id); bar != m_toolbarMap.end()) {
    CString format;
    AfxLoadString(dynamic_cast<SECCustomToolBar*>(bar->second) ? kShowToolbarPrompt : kShowPanelPrompt, format);
    text = format;
    text.Replace(u"%s", bar->second->GetWindowText().GetString());
    return text;
  }
  if (id >= CMyMBFeature::kFirstStyle && id <= CMyMBFeature::kLastStyle)
    return m_pMenuFeature ? m_pMenuFeature->GetStatusText(id) : text;
  // The chart and group items are prompted by their names.
  const int list = m_chartMap.count(id) ? kChartListSubMenu : m_groupMap.count(id) ? kGroupsSubMenu : -1;
  CMenu* chart = m_menu.GetSubMenu(kChartMenu);
  if (CMenu* popup = list >= 0 && chart ? chart->GetSubMenu(list) : nullptr) popup->GetMenuString(id, text, MF_BYCOMMAND);
  return text;
}

LRESULT CMainFrame::OnInitMenuPopup(WPARAM menu, LPARAM index) {
  auto* popup = reinterpret_cast<CMenu*>(menu);
  if (!popup) return 0;
  // The sub-menus that follow the program's state are built when their menu opens, before the
  // update pass over its items.
  CMenu* view = m_menu.GetSubMenu(kViewMenu);
  CMenu* toolbars = view ? view->GetSubMenu(kToolbarsSubMenu) : nullptr;
  if (toolbars && (popup == view || popup == toolbars)) FillToolbarsMenu(*toolbars);
  if (CMenu* chart = m_menu.GetSubMenu(kChartMenu); chart && popup == chart) UpdateChartMenu(*chart);
  if (popup == GetChartStylesMenu() || popup == m_menu.GetSubMenu(kFormatMenu)) StoreCurrentArrangement();
  if (popup == m_menu.GetSubMenu(kFormatMenu)) UpdateChartRulesMenu(*popup);
  if (popup == m_menu.GetSubMenu(kWindowMenu)) UpdateWindowMenu(popup);
  if (popup != m_menu.GetSubMenu(kFileMenu) || index != kFileMenu) return 0;
  CZentaraBaseApp* base = BaseApp();
  if (!base) return 0;
  // The files' items but the first go; the placeholder check and the list put back what is due.
  for (UINT id = ID_FILE_MRU_FILE1 + 1; id < ID_FILE_MRU_FILE1 + 16; ++id) popup->DeleteMenu(id, MF_BYCOMMAND);
  base->CheckRecentFileList(popup, kRecentFilePosition);
  if (base->m_pRecentFileList && popup->GetMenuItemID(kRecentFilePosition) == ID_FILE_MRU_FILE1) {
    CCmdUI ui;
    ui.m_pMenu = popup;
    ui.m_nID = ID_FILE_MRU_FILE1;
    ui.m_nIndex = UINT(kRecentFilePosition);
    base->m_pRecentFileList->UpdateMenu(&ui);
  }
  return 0;
}

void CMainFrame::StoreCurrentArrangement() {
  CZentaraView* view = GetActiveChartView();
  if (!m_pMenuFeature || !view) return;
  CMyMBFeature::Arrangement arrangement;
  view->GetLayoutStyles(arrangement[0], arrangement[1], arrangement[2]);
  m_pMenuFeature->SetCurrentArrangement(arrangement);
}

bool CMainFrame::GetChartStyleArrangement(UINT id, int& style) const {
  return m_pMenuFeature && m_pMenuFeature->GetItemArrangement(id, style);
}

CMyMBFeature::Arrangement CMainFrame::GetCurrentArrangement() const {
  return m_pMenuFeature ? m_pMenuFeature->GetCurrentArrangement() : CMyMBFeature::Arrangement{-1, -1, -1};
}

void CMainFrame::GetCurrentStyles(int& selection, int& layout, int& assistant) const {
  const CMyMBFeature::Arrangement current = GetCurrentArrangement();
  selection = current[0], layout = current[1], assistant = current[2];
}

CMenu* CMainFrame::GetChartStylesMenu() const { return m_pMenuFeature ? m_pMenuFeature->GetChartStylesMenu() : nullptr; }

void CMainFrame::TrackChartStylesMenu(int x, int y, CWnd* owner) {
  CMenu* styles = GetChartStylesMenu();
  CZentaraView* view = GetActiveChartView();
  if (!styles || (!owner && (!view || !view->CanEditWithTool()))) return;
  StoreCurrentArrangement();
  styles->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, owner ? owner : this);
}

void CMainFrame::FillToolbarsMenu(CMenu& menu) {
  while (menu.GetMenuItemCount() > 0 && menu.DeleteMenu(0, MF_BYPOSITION)) {}
  m_toolbarMap.clear();
  AppendToolbarItems(menu, GetControlBars(), m_toolbarMap);
}

void CMainFrame::UpdateChartMenu(CMenu& chartMenu) {
  CZentaraView* view = GetActiveChartView();
  // Without a chart window the lists have nothing to show.
  const UINT state = MF_BYPOSITION | (view ? MF_ENABLED : MF_GRAYED);
  chartMenu.EnableMenuItem(UINT(kGroupsSubMenu), state);
  chartMenu.EnableMenuItem(UINT(kChartListSubMenu), state);
  if (!m_bMergeChecked) {
    m_bMergeChecked = true;
    if (CAppData::GetSetting(CAppData::MergeChartsAdvCompare).CompareNoCase(u"no") == 0)
      chartMenu.DeleteMenu(ID_MERGE_CHARTS, MF_BYCOMMAND);
  }
  if (CMenu* list = chartMenu.GetSubMenu(kChartListSubMenu)) FillChartList(*list, view);
  if (CMenu* groups = chartMenu.GetSubMenu(kGroupsSubMenu)) FillGroups(*groups, view);
}

void CMainFrame::UpdateChartRulesMenu(CMenu& formatMenu) {
  CMenu* rules = formatMenu.GetSubMenu(kChartRulesSubMenu);
  if (!rules) return;
  CZentaraView* view = GetActiveChartView();
  const bool active = view && view->HasActiveRules();
  // The menu's own item is Manage Rules; Apply Rules is the second one while it shows.
  if (active && rules->GetMenuItemCount() == 1) {
    CString text;
    AfxLoadString(kApplyRulesText, text);
    rules->InsertMenu(0, MF_BYPOSITION | MF_STRING, ID_APPLY_RULES, text.GetString());
  } else if (!active && rules->GetMenuItemCount() == 2) {
    rules->DeleteMenu(0, MF_BYPOSITION);
  }
}

void CMainFrame::FillChartList(CMenu& menu, CZentaraView* view) {
  // The last list goes even without a chart window: its charts may have gone with their project.
  while (menu.GetMenuItemCount() > 0 && menu.DeleteMenu(0, MF_BYPOSITION)) {}
  m_chartMap.clear();
  XProject* project = view ? view->GetXProject() : nullptr;
  XPtr<XIterator> scenarios;
  if (project) project->EnumScenarios(&scenarios);
  const XChart* current = view ? view->GetXChart() : nullptr;
  UINT id = ID_FIRST_CHART_ITEM;
  for (XPtr<vlx::XObj> item; scenarios && scenarios->GetNext(&item);) {
    XPtr<XChScenario> scenario(item.get());
    XPtr<XIterator> charts;
    if (scenario) scenario->EnumCharts(&charts);
    for (XPtr<vlx::XObj> entry; charts && charts->GetNext(&entry) && id <= ID_LAST_CHART_ITEM;) {
      XPtr<XChart> chart(entry.get());
      if (!chart) continue;
      menu.AppendMenu(MF_STRING | (chart.get() == current ? MF_CHECKED : MF_UNCHECKED), id,
                      GetObjectName(chart.get()).GetString());
      m_chartMap[id++] = chart.get();
    }
  }
}

void CMainFrame::FillGroups(CMenu& menu, CZentaraView* view) {
  // The static items from the first separator on stay.
  while (menu.GetMenuItemCount() > 0 && !(menu.GetMenuState(0, MF_BYPOSITION) & MF_SEPARATOR) &&
         menu.DeleteMenu(0, MF_BYPOSITION)) {}
  m_groupMap.clear();
  XProject* project = view ? view->GetXProject() : nullptr;
  if (!project) return;
  LONG current = -1;
  if (XChart* chart = view->GetXChart()) {
    XPtr<XChExpGroup> filter;
    current = chart->GetFilterGroup(&filter);
  }
  XPtr<XIterator> groups;
  project->EnumRefGroups(&groups);
  UINT id = ID_FIRST_GROUP_ITEM;
  int position = 0;
  for (XPtr<vlx::XObj> item; groups && groups->GetNext(&item) && id <= ID_LAST_GROUP_ITEM;) {
    XPtr<XChExpGroup> group(item.get());
    CExpGroupStyle style;
    // Only the groups marked to be listed.
    if (!group || !group->GetExpGroupStyle(style) || !(style.members & CExpGroupStyle::M_ACTIVE) || !style.active)
      continue;
    const UINT check = group->GetId() == current ? MF_CHECKED : MF_UNCHECKED;
    menu.InsertMenu(UINT(position++), MF_BYPOSITION | MF_STRING | check, id, GetObjectName(group.get()).GetString());
    m_groupMap[id++] = group->GetId();
  }
}

// Closing

void CMainFrame::OnClose() {
  if (m_bFullScreen) {
    // The window stays maximised.
    m_bWasNotMaximized = false;
    LeaveSpecialModes(GetActiveChartView());
  }
  const CZentaraBaseApp* base = BaseApp();
  if (m_pWorkspaceManager && !(base && base->IsRunEbedded())) m_pWorkspaceManager->SaveWorkspace();
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    if (!SaveAllModified()) return;
    ShowWindow(SW_HIDE);
    CloseAllDocuments();
  }
  m_pMenuFeature.reset();
  DestroyWindow();
}

bool CMainFrame::SaveAllModified() {
  for (CDocument* document : OpenDocuments())
    if (!document->SaveModified()) return false;
  return true;
}

void CMainFrame::CloseAllDocuments() {
  for (CDocument* document : OpenDocuments()) document->OnCloseDocument();
}

LRESULT CMainFrame::OnQueryEndSession(WPARAM mayAsk, LPARAM) {
  if (mayAsk) return SaveAllModified();
  CRecoveryCopies::SaveModifiedDocuments();
  return TRUE;
}

void CMainFrame::OnDestroy() {
  m_paletteManager.DestroyPaletteManager();
  const CZentaraBaseApp* base = BaseApp();
  const CString property = base ? base->GetWndPropName() : CString(CZTOptions::kWindowProperty);
  if (GetSafeHwnd() && !property.IsEmpty()) RemoveProp(GetSafeHwnd(), property.GetString());
  KillTimer(kCommitTimer);
}

// The timer and the other messages

void CMainFrame::OnTimer(UINT_PTR id) {
  if (id == kCommitTimer) CommitQueuedItems();
}

void CMainFrame::CommitQueuedItems() {
  const XChartApp* hub = AfxGetChartApp();
  if (hub && hub->GetActiveZTEditor()) return;
  for (CDocument* document : OpenDocuments()) {
    auto* chart = dynamic_cast<CZentaraDoc*>(document);
    XProject* project = chart ? chart->GetModel().GetProject() : nullptr;
    if (!project || !project->HasPendingItems()) continue;
    // Closing the step commits the queued items and tells the views and palettes.
    CZTTransaction step(&chart->GetModel(), kCommitStepName);
    project->ExecuteCommand(XCommand(kEmptyCode, nullptr, nullptr));
  }
}

BOOL CMainFrame::OnSetCursor(CWnd*, UINT, UINT) {
  if (!m_bBusyCursor) return FALSE;
  ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
  return TRUE;
}

LRESULT CMainFrame::OnReloadRecentList(WPARAM, LPARAM) {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pRecentFileList) app->m_pRecentFileList->ReadList();
  return 0;
}

LRESULT CMainFrame::OnDropFiles(WPARAM drop, LPARAM) {
  CWinApp* app = AfxGetApp();
  const auto files = reinterpret_cast<HDROP>(drop);
  CString path;
  const UINT count = DragQueryFile(files, 0xFFFFFFFF, path);
  // The list lives only while the message is sent; the paths are copied before any opens.
  std::vector<CString> paths;
  for (UINT i = 0; i < count; ++i)
    if (DragQueryFile(files, i, path) > 0) paths.push_back(path);
  for (const CString& path : paths)
    if (app) app->OpenDocumentFile(path.GetString());
  return 0;
}

LRESULT CMainFrame::OnOptionsChanged(WPARAM, LPARAM) {
  if (auto* options = dynamic_cast<CZTOptions*>(AfxGetApp())) options->Load();
  return 0;
}

LRESULT CMainFrame::OnFocusActiveView(WPARAM, LPARAM) {
  if (CZentaraView* view = GetActiveChartView()) view->SetFocus();
  return 0;
}

CZentaraView* CMainFrame::GetActiveChartView() const {
  CMDIChildWnd* child = MDIGetActive();
  return child ? dynamic_cast<CZentaraView*>(child->GetActiveView()) : nullptr;
}

bool CMainFrame::IsMaximized() const { return GetSafeHwnd() && GetSafeHwnd()->isMaximized(); }
