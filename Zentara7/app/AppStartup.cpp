// The program's start-up and shut-down, and the runs of the command line.
#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <ctime>
#include <string_view>

#include "Widgetry/XPropInfo.h"
#include "ZT5Wizard/ProfileDialogsEntry.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "ZtCommon/AppData.h"
#include "ZtCommon/ZTDocManager.h"
#include "app/ZTDocTemplate.h"
#include "app/ZentaraApp.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RecoveryCopies.h"
#include "platform/CommandLine.h"
#include "sheets/ProfileDialogs.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/PrinterRecords.h"
#include "platform/ui/SystemFacts.h"
#include "platform/ui/UiMode.h"
#include "res/MainResources.h"
#include "runner/ParamRunner.h"
#include "runner/RunnerStrings.h"
#include "runner/Usage.h"

namespace {

constexpr const WCHAR* kRegistryKey = u"Velmora";
constexpr const WCHAR* kFieldList = u"/predefinedfields.xml";

// What the start-up does not offer on this system: OLE embedding, automation and DDE.
bool IsUnsupportedStart(const CParamParser& params) {
  return params.m_bRunEmbedded || params.m_bRunAutomated || params.m_nCommand == CParamParser::CmdDde;
}

// The number at the start of the text as the C library reads it: blanks, a sign, then digits up
// to the first other character; 0 without digits.
long LeadingNumber(const CString& text) {
  const std::u16string_view units(text.GetString(), size_t(text.GetLength()));
  size_t i = 0;
  while (i < units.size() && (units[i] == u' ' || (units[i] >= u'\t' && units[i] <= u'\r'))) ++i;
  const bool negative = i < units.size() && units[i] == u'-';
  if (i < units.size() && (units[i] == u'-' || units[i] == u'+')) ++i;
  long number = 0;
  for (; i < units.size() && units[i] >= u'0' && units[i] <= u'9' && number < 0x7FFFFFFF; ++i)
    number = number * 10 + (units[i] - u'0');
  return negative ? -number : number;
}

}  // namespace

void CZentaraApp::ReadNewInstanceTimeout() {
  const CString text = CAppData::GetSetting(CAppData::NewInstanceTimeout);
  if (text.IsEmpty()) return;
  if (text == u"0") {
    m_nHandOverTimeout = 0;
    return;
  }
  if (const long number = LeadingNumber(text); number >= 1) m_nHandOverTimeout = DWORD(number);
}

BOOL CZentaraApp::InitInstance() {
  GetMainResources();
  if (!IProfileDialogs::Get()) IProfileDialogs::Set(&WizardProfileDialogs());
  // The title names the profile's key: "Software\Velmora\<title>".
  if (m_pszAppName.IsEmpty()) AfxLoadString(kMainFrameResource, m_pszAppName);
  m_pszProfileName = m_pszAppName;
  CParamRunner runner(true);
  const CString line = GetCommandLineW();
  const bool parsed = runner.ParseLine(line, true) == CParamParser::ErrNone;
  // A script's line with a typo still asked for a run without a window: nobody would close one.
  DecideBatchRun(parsed ? runner.CarriesJob() : CParamRunner::AsksForJob(line));
  if (!parsed) {
    AfxMessageBox(CParamRunner::WrongCommandLineMessage(line), MB_ICONERROR);
    if (m_bBatchRun) {
      PrintUsage(stderr);
      m_nExitStatus = kFailureStatus;
      return FALSE;
    }
    runner.Reset();
  } else {
    runner.ResolvePassword();
    SetCommandLinePassword(runner.m_strPassword);
    ReadNewInstanceTimeout();
    if (TryOpenInRunnedInstance(&runner)) {
      m_bHandedOver = true;
      return TRUE;
    }
  }
  if (IsUnsupportedStart(runner)) {
    std::fprintf(stderr, "OLE embedding, automation and DDE are not supported on this system\n");
    m_nExitStatus = kFailureStatus;
    return FALSE;
  }
  SetRegistryKey(kRegistryKey);
  Load();
  m_bNoDocuments = m_bPreventOpenDocument;
  ApplyOfficeIntegration();
  m_tStartTime = std::time(nullptr);
  if (!CChartAppImpl::initInstance(nullptr)) return FALSE;
  OnRecentListCountChanged();
  if (!CXPropInfo::getGlobalPropInfo()) CXPropInfo::createGlobalPropInfo(this);
  CXPropInfo::setGlobalPropSheetCallBack(this);
  InstallUserFieldList();
  m_recentFiles.LoadPreviewPages();
  m_pDocManager = new CZTDocManager;
  m_pDocTemplate = CreateDocTemplate();
  m_pDocManager->AddDocTemplate(m_pDocTemplate);
  if (!m_bBatchRun && runner.m_nCommand != CParamParser::CmdUnregister) m_pDocManager->RegisterShellFileTypes(TRUE);
  if (runner.m_nCommand == CParamParser::CmdRegister) return RunCommandLine(runner) && FALSE;
  if (runner.m_nCommand == CParamParser::CmdUnregister) {
    m_pDocManager->UnregisterShellFileTypes();
    return RunCommandLine(runner) && FALSE;
  }
  return StartMainWindow(runner);
}

void CZentaraApp::InstallUserFieldList() {
  CString userFolder;
  if (!GetApplicationDataPath(userFolder, 7, true)) return;
  InstallPredefinedFields(GetInstalledDataFolder() + CChartAppImpl::GetLocalizationSubdirectoryName() + kFieldList,
                          userFolder + kFieldList);
}

void CZentaraApp::DecideBatchRun(bool job) {
  m_bBatchRun = job || m_bNoDisplay;
  // Even on a display, a batch run's messages go to stderr: no box waits for an answer.
  if (m_bBatchRun) AfxSetUiMode(EUiMode::Batch);
}

bool CZentaraApp::StartMainWindow(CParamRunner& runner) {
  CFrameWnd* frame = CreateMainFrame();
  if (!frame) return false;
  frame->m_bAutoDelete = TRUE;
  if (!LoadMainFrame(frame)) {
    if (frame->GetSafeHwnd())
      frame->DestroyWindow();
    else
      delete frame;
    return false;
  }
  m_pMainWnd = frame;
  TakeTemplatesBkColor();
  if (CTemplPalette* templates = GetTemplatePalette(); templates && !m_bBatchRun) templates->Initialize();
  ActivateWelcomePanel();
  m_nRunMode = 1;
  if (!m_bBatchRun && runner.m_bShowSplash && runner.m_nCommand == CParamParser::CmdNone && !m_pSplashWnd)
    m_pSplashWnd = ShowSplashScreen();
  // A batch run's window is never shown, so it has no layout to restore.
  if (!m_bBatchRun) CZentaraBaseApp::OpenWorkspace(&runner);
  if (!RunCommandLine(runner)) return false;
  if (m_bBatchRun) return false;
  ShowMainWindow();
  DragAcceptFiles(m_pMainWnd, TRUE);
  if (!CRecoveryCopies::ListedEntries().empty()) {
    DismissSplashScreen();
    CRecoveryCopies::OfferListedCopies();
  }
  if (runner.m_nShellCommand == CCommandLineInfo::FileNothing && m_bPreventOpenDocument)
    m_pMainWnd->SendMessage(WM_COMMAND, kStartupNewChart);
  ActivateWelcomePanel();
  return true;
}

void CZentaraApp::ShowMainWindow() {
  if (m_nCmdShow == SW_SHOWNORMAL || m_nCmdShow == SW_SHOWDEFAULT)
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
  else
    m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
}

BOOL CZentaraApp::LoadMainFrame(CFrameWnd* frame) {
  return frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
}

bool CZentaraApp::RunCommandLine(CParamRunner& runner) {
  m_pCurrentCommandLine = &runner;
  const int result = runner.Run(*this);
  bool goOn = false;
  if (result == CParamRunner::ResNotAJob) {
    goOn = ProcessShellCommand(runner);
    // A file a run without a window could not open is a failure; the document has said why.
    if (!goOn && m_bBatchRun && runner.m_nShellCommand == CCommandLineInfo::FileOpen) m_nExitStatus = kFailureStatus;
  } else {
    goOn = result == CParamRunner::ResDone || result == CParamRunner::ResStoredImportFailed;
    m_nExitStatus = CParamRunner::CountsAsSuccess(result) ? 0 : kFailureStatus;
  }
  m_pCurrentCommandLine = nullptr;
  return goOn;
}

int CZentaraApp::RunCommandLineNested(CParamRunner& runner) {
  CParamRunner* previous = m_pCurrentCommandLine;
  m_pCurrentCommandLine = &runner;
  const int result = runner.Run(*this);
  m_pCurrentCommandLine = previous;
  return result;
}

BOOL CZentaraApp::ProcessShellCommand(CCommandLineInfo& info) {
  if (info.m_nShellCommand != CCommandLineInfo::FilePrint && info.m_nShellCommand != CCommandLineInfo::FilePrintTo)
    return CZentaraBaseApp::ProcessShellCommand(info);
  if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo) TakeCommandLinePrinter(info);
  bool printed = false;
  const bool opened = OpenDocumentFile(info.m_strFileName) != nullptr;
  if (opened && m_pMainWnd) {
    m_pCmdInfo = &info;
    CZTExtView::ResetLastPrintResult();
    m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    printed = CZTExtView::LastPrintSucceeded();
    m_pCmdInfo = nullptr;
  }
  if (opened && !printed) TellNotPrinted(info);
  m_nExitStatus = printed ? 0 : kFailureStatus;
  return FALSE;
}

void CZentaraApp::TellNotPrinted(const CCommandLineInfo& info) const {
  CString name;
  if (info.m_nShellCommand == CCommandLineInfo::FilePrint && !AfxGetDefaultPrinter(name))
    AfxMessageBox(RunnerString(IDS_RUN_NO_DEFAULT_PRINTER, info.m_strFileName), MB_ICONERROR);
  else if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && AfxOutputFile(info.m_strPortName).IsEmpty() &&
           !AfxIsFilePort(info.m_strPortName) && !AfxPrinterExists(info.m_strPrinterName))
    AfxMessageBox(RunnerString(IDS_RUN_NO_SUCH_PRINTER, info.m_strPrinterName), MB_ICONERROR);
  else
    AfxMessageBox(RunnerString(IDS_RUN_NOT_PRINTED, info.m_strFileName), MB_ICONERROR);
}

void CZentaraApp::TakeCommandLinePrinter(const CCommandLineInfo& info) {
  CDevNames names;
  names.driver = info.m_strDriverName;
  names.device = info.m_strPrinterName;
  names.output = info.m_strPortName;
  SetPrintData(CDevMode(info.m_strPrinterName).ToBlock(), names.ToBlock());
}

int CZentaraApp::Run() {
  // The desktop session's end asks the main window, which may keep the session running.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [this](QSessionManager& manager) {
    if (m_pMainWnd && !m_pMainWnd->SendMessage(WM_QUERYENDSESSION, manager.allowsInteraction(), 0)) manager.cancel();
  });
  if (InitInstance() && m_pMainWnd && m_pMainWnd->GetSafeHwnd()) QApplication::exec();
  ExitInstance();
  return m_nExitStatus;
}

int CZentaraApp::ExitInstance() {
  if (!m_bHandedOver && m_pDocManager) {
    m_bBatch = false;
    Save();
  }
  // A batch run ends with its documents and its hidden main window still there.
  CloseAllDocuments(TRUE);
  if (m_pMainWnd && m_pMainWnd->GetSafeHwnd()) m_pMainWnd->DestroyWindow();
  m_pMainWnd = nullptr;
  delete m_pDocManager;
  m_pDocManager = nullptr;
  m_pDocTemplate = nullptr;
  m_dbMgr.reset();
  XZTDbMgr::SetMessages(nullptr);
  return CZentaraBaseApp::ExitInstance();
}
