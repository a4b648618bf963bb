// The application's commands: those that belong to no document or view.
#include <unistd.h>

#include "VLZtxx/ProjectCreation.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/text/LinkOpener.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/PublishWizardEntry.h"
#include "ZtCommon/AppData.h"
#include "app/AboutDlg.h"
#include "app/SystemInfo.h"
#include "app/ZentaraApp.h"
#include "document/ZentaraDoc.h"
#include "options/OptionsSheet.h"
#include "platform/ui/MessageBox.h"
#include "res/MainResources.h"
#include "scheduler/NewTaskDialog.h"
#include "scheduler/SchedulerDialog.h"
#include "tools/deltareports/DeltaReportRun.h"
#include "tools/merge/MergeRun.h"
#include "vlx/XProject.h"
#include "view/ZentaraView.h"

namespace {

constexpr UINT ID_APP_ABOUT = 57664, ID_HELP_TOPICS = 33095, ID_HELP_INDEX = 140, ID_NEW_ORG_CHART = 33033,
               ID_FILE_OPEN = 57601, ID_APP_EXIT = 57665, ID_PEERS_AND_ABOVE = 404, ID_IMPORT_DATA = 310,
               ID_CONSOLIDATION = 33155, ID_COMPARE_CHARTS = 33178, ID_MERGE_CHARTS = 33257, ID_CLOSE_ALL_PROJECTS = 273, ID_CLOSE_ALL_WINDOWS = 440,
               ID_TOGGLE_SMOOTHING = 32914, ID_FIRST_LEVEL = 1571, ID_LAST_LEVEL = 1586,
               ID_PUBLISH_WIZARD = 131, ID_SYSTEM_INFO = 149, ID_OPTIONS = 242, ID_SCHEDULER = 32923,
               ID_PUBLISHER = 33029;
constexpr UINT kHintSmoothing = 2370;
constexpr UINT kWelcomePalette = 107;
constexpr int kHelpTopic = 2, kMasterPageHelpTopic = 245;
constexpr UINT IDS_NO_PUBLISHERS = 111, IDS_OPEN_FILTER = 103, IDS_OPEN_TITLE = 104, IDS_READ_ONLY_QUESTION = 339,
               IDS_TWO_SCHEDULERS = 1590;
constexpr DWORD kOpenFlags = 0x1004;
constexpr int kPathChars = 260;
// XCreateProject's results above this are failures.
constexpr int kLastOpenSuccess = 9;

// Blank kinds: blank chart, import, consolidation; a new project takes the pending kind.
enum : int { kBlankChart = 1, kNewProject = 2, kImport = 3, kConsolidation = 5 };

struct WebLink {
  UINT command;
  int kind;
};
constexpr WebLink kWebLinks[] = {{146, CAppData::MyAccountLink}, {144, CAppData::TourLink},
                                 {148, CAppData::SupportLink},   {145, CAppData::TutorialsLink},
                                 {32987, CAppData::ResourcesLink}};

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZentaraApp, CZentaraBaseApp)
  ON_COMMAND(ID_APP_ABOUT, OnAbout)
  ON_COMMAND(ID_HELP_TOPICS, OnHelp)
  ON_COMMAND(ID_HELP_INDEX, OnHelp)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_NEW_ORG_CHART, OnNewOrgChart)
  ON_COMMAND(CZentaraApp::kStartupNewChart, OnStartupNewChart)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, OnRecentFile)
  ON_COMMAND(ID_PEERS_AND_ABOVE, OnTogglePeersAndAbove)
  ON_UPDATE_COMMAND_UI(ID_PEERS_AND_ABOVE, OnUpdatePeersAndAbove)
  ON_COMMAND(ID_CLOSE_ALL_WINDOWS, OnCloseAllWindows)
  ON_UPDATE_COMMAND_UI(ID_CLOSE_ALL_WINDOWS, OnUpdateNeedsActiveView)
  ON_UPDATE_COMMAND_UI(ID_CLOSE_ALL_PROJECTS, OnUpdateNeedsActiveView)
  ON_COMMAND(ID_TOGGLE_SMOOTHING, OnToggleSmoothing)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FIRST_LEVEL, ID_LAST_LEVEL, OnUpdateShowLevel)
  ON_COMMAND_RANGE(144, 148, OnWebLink)
  ON_COMMAND_RANGE(32987, 32987, OnWebLink)
  ON_COMMAND(ID_IMPORT_DATA, OnImportData)
  ON_COMMAND(ID_CONSOLIDATION, OnConsolidation)
  ON_COMMAND(ID_COMPARE_CHARTS, OnCompareCharts)
  ON_COMMAND(ID_MERGE_CHARTS, OnMergeCharts)
  ON_COMMAND(ID_PUBLISH_WIZARD, OnPublishWizard)
  ON_COMMAND(ID_SCHEDULER, OnScheduler)
  ON_COMMAND(ID_PUBLISHER, OnPublisher)
  ON_COMMAND(ID_SYSTEM_INFO, OnSystemInfo)
  ON_COMMAND(32802, OnFont)
  ON_UPDATE_COMMAND_UI(32802, OnUpdateFontFace)
  ON_UPDATE_COMMAND_UI(32803, OnUpdateFontSize)
  ON_COMMAND_RANGE(32804, 32809, OnTextFormat)
  ON_UPDATE_COMMAND_UI_RANGE(32804, 32809, OnUpdateTextFormat)
  ON_UPDATE_COMMAND_UI(32810, OnUpdateFontColor)
  ON_UPDATE_COMMAND_UI(205, OnUpdateBoxFormat)
  ON_UPDATE_COMMAND_UI(292, OnUpdateBoxFormat)
  ON_UPDATE_COMMAND_UI(293, OnUpdateBoxFormat)
  ON_UPDATE_COMMAND_UI(531, OnUpdateBoxFormat)
  ON_UPDATE_COMMAND_UI_RANGE(32902, 32904, OnUpdateBoxFormat)
  ON_UPDATE_COMMAND_UI_RANGE(32906, 32907, OnUpdateBoxFormat)
  ON_COMMAND(ID_OPTIONS, OnOptions)
END_MESSAGE_MAP()

void CZentaraApp::OnFileNew() {
  AfxPumpWaitingMessages();
  NewDocumentOfKind(m_nNewDocumentKind ? m_nNewDocumentKind : kNewProject);
}

void CZentaraApp::OnNewOrgChart() {
  AfxPumpWaitingMessages();
  NewDocumentOfKind(kBlankChart);
}

void CZentaraApp::OnStartupNewChart() {
  CPaletteManager* palettes = FramePalettes();
  if (!palettes) return;
  palettes->LockShowClose(true);
  NewDocumentOfKind(kBlankChart);
  palettes->LockShowClose(false);
  palettes->ShowPalette(kWelcomePalette);
}

void CZentaraApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CZentaraApp::OnImportData() {
  AfxPumpWaitingMessages();
  NewDocumentOfKind(kImport);
}

void CZentaraApp::OnConsolidation() {
  AfxPumpWaitingMessages();
  NewDocumentOfKind(kConsolidation);
}

void CZentaraApp::OnCompareCharts() {
  CZTView* view = GetActiveZTView();
  DeltaReports::RunCompareCharts(view ? dynamic_cast<CZentaraDoc*>(view->GetDocument()) : nullptr);
}

void CZentaraApp::OnMergeCharts() {
  CZTView* view = GetActiveZTView();
  MergeCharts::RunMergeCharts(view ? dynamic_cast<CZentaraDoc*>(view->GetDocument()) : nullptr);
}

void CZentaraApp::OnPublishWizard() {
  AfxPumpWaitingMessages();
  XZTDbMgr* database = GetDbMgr();
  if (!database) return;
  CPublishManager manager(database);
  if (CPublishManager::m_publisherInfoList.GetCount() == 0) {
    AfxMessageBox(LoadText(IDS_NO_PUBLISHERS), MB_OK);
    return;
  }
  XPtr<XProject> project;
  if (XCreateProject(&project, AfxGetChartApp(), false, nullptr) > kLastOpenSuccess || !project) return;
  project->SetNotifyFlag(false);
  DoXPublishWizard(database, project.get(), nullptr, m_pMainWnd, 0, 0, false);
}

void CZentaraApp::OnScheduler() {
  AfxPumpWaitingMessages();
  CSchedulerDialog dialog(m_pMainWnd);
  if (!dialog.HoldsGuard()) {
    AfxMessageBox(LoadText(IDS_TWO_SCHEDULERS), MB_OK | MB_ICONERROR);
    return;
  }
  dialog.DoModal();
}

void CZentaraApp::OnPublisher() {
  AfxPumpWaitingMessages();
  RunShortcutsNow(m_pMainWnd);
}

void CZentaraApp::OnFileOpen() {
  AfxPumpWaitingMessages();
  if (m_pMainWnd) m_pMainWnd->UpdateWindow();
  const CString filter = LoadText(IDS_OPEN_FILTER), title = LoadText(IDS_OPEN_TITLE);
  std::u16string buffer(kPathChars, u'\0');
  tagXOFN request{};
  request.hwndOwner = m_pMainWnd;
  request.Flags = kOpenFlags;
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = buffer.data();
  request.nMaxFile = DWORD(kPathChars);
  request.lpstrTitle = title.GetString();
  // Starts in the folder a chart was last opened or saved in (at first the user's chart folder),
  // not wherever the program was started from.
  request.nKind = ZTFD_PREVIEW | ZTFD_CHARTS;
  CChartPreview preview(AfxGetChartApp());
  request.pPreview = &preview;
  if (!CommonGetOpenFileName(&request)) return;
  const CString path(buffer.c_str());
  if (m_pMainWnd) m_pMainWnd->UpdateWindow();
  if (::access(ToUtf8(path.str()).c_str(), W_OK) != 0) {
    CString question = LoadText(IDS_READ_ONLY_QUESTION);
    question.Replace(u"%s", path);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  OpenDocumentFile(path);
}

void CZentaraApp::OnCloseAllWindows() {
  if (SaveAllModified()) CloseAllDocuments(FALSE);
}

void CZentaraApp::OnUpdateNeedsActiveView(CCmdUI* ui) { ui->Enable(GetActiveView() != nullptr); }

void CZentaraApp::OnToggleSmoothing() {
  const auto mode =
      CZTChart::m_defaultSmoothingMode != Gdiplus::SmoothingModeAntiAlias ? Gdiplus::SmoothingModeAntiAlias
                                                                          : Gdiplus::SmoothingModeDefault;
  CZTChart::m_defaultSmoothingMode = CZTChart::m_highQualitySmoothingMode = mode;
  CZTView* view = GetActiveView();
  if (CDocument* document = view ? view->GetDocument() : nullptr) document->UpdateAllViews(nullptr, kHintSmoothing);
}

void CZentaraApp::OnTogglePeersAndAbove() { m_bPeersAndAbove = !m_bPeersAndAbove; }

void CZentaraApp::OnUpdatePeersAndAbove(CCmdUI* ui) { ui->SetCheck(m_bPeersAndAbove ? 1 : 0); }

void CZentaraApp::OnUpdateShowLevel(CCmdUI* ui) {
  CZentaraView* view = GetActiveChartView();
  if (view && view->GetZTChart()) {
    view->OnCmdMsg(ui->m_nID, int(CN_UPDATE_COMMAND_UI), ui, nullptr);
    return;
  }
  ui->Enable(FALSE);
  ui->SetCheck(0);
  if (CMenu* menu = ui->m_pMenu) {
    for (UINT id = ID_FIRST_LEVEL + 1; id <= ID_LAST_LEVEL; ++id) menu->DeleteMenu(id, MF_BYCOMMAND);
    menu->DeleteMenu(CZentaraView::kShowLevelSelectCommand, MF_BYCOMMAND);
  }
}

void CZentaraApp::OnAbout() {
  CAboutDlg about;
  about.DoModal();
  ShowPalette(EPalette(kWelcomePalette));
  ActivateWelcomePanel();
}

void CZentaraApp::OnSystemInfo() { RunSystemInfo(m_pMainWnd); }

void CZentaraApp::OnOptions() {
  COptionsSheet sheet(this, this, m_pMainWnd);
  if (sheet.DoModal() == IDOK) Save();
}

void CZentaraApp::OnHelp() {
  const CZentaraView* view = GetActiveChartView();
  DoCallHelp(view && view->GetMasterPageMode() ? kMasterPageHelpTopic : kHelpTopic, eTopic);
}

void CZentaraApp::OnWebLink(UINT id) {
  for (const WebLink& link : kWebLinks) {
    if (link.command != id) continue;
    const CString address = CAppData::GetWebLink(link.kind, CString());
    if (!address.IsEmpty()) ExShellExecute(address.GetString(), 1, 0, nullptr);
  }
}

