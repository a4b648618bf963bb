#include "publish/output/CPublishOutputWA.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/CPubKit.h"
#include "PubKit/CZTElementIterator.h"
#include "PubKit/PubParams.h"
#include "VLZtsm/SMTPSettingsStrings.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/TextHelpers.h"
#include "VLZtxx/files/Ascii85.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/view/CZTView.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/ParamParser.h"
#include "platform/ModuleLibrary.h"
#include "platform/Process.h"
#include "platform/ResModule.h"
#include "platform/UserFolders.h"
#include "platform/CodePage.h"
#include "platform/Secret.h"
#include "publish/settings/CPublishSecurityWA.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "ZtUpload/FtpUrl.h"
#include <unistd.h>
#include "publish/dialogs/CMailPwdDialog.h"
#include "publish/output/CExViewFactory.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/GlobalMemory.h"
#include "vlx/IPublishTargetInterfaces.h"
#include "vlx/IZTPubDataInterface.h"
#include "vlx/XCommand.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kDefaultExtension = 4605, kShortcutName = 4606, kOutputFileName = 4607, kOutputPath = 4608,
               kFileExists = 4609, kShortcutExists = 4610, kTempSaveFailed = 4611, kStartFailed = 4612,
               kOverwriteQuestion = 4143, kOutputIsInput = 4841, kPublisherFailed = 4845, kPrintFailed = 4846,
               kNoPublisher = 4899, kFolderNotMade = 4848, kFolderNotWritable = 4849, kRemoteKind = 4853,
               kRemoteName = 4854;
constexpr LONG kPrinterKind = 3, kPlainUpload = 1, kExplicitTlsUpload = 4;
constexpr int kMailTexts[] = {1158, 1246, 1247, 1248, 1249};
constexpr int kPrinterBlocks[] = {1207, 1208};
constexpr int kFixedLineWidths = 1232;
constexpr LONG kSmtpDelivery = 1;
constexpr int kProtected = 1235, kPasswordBytes = 1180;
constexpr int kMailDelivery = 1250, kMailDialogCheck = 1209, kBanner = 1255, kZoom = 1193;
constexpr const char* kPublisherProgram = "zentara7-publisher";

CString Text(UINT id, const CString& argument = CString()) {
  CString text;
  AfxLoadString(id, text);
  text.Replace(u"%s", argument.GetString());
  return text;
}

XChartApp* ChartApp(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getApp() : nullptr;
}

const CmdLineParams* RunningParams(XProject* project) {
  XChartApp* app = ChartApp(project);
  const CmdLineParams* params = nullptr;
  return app && app->GetRunningParams(&params) ? params : nullptr;
}

bool SamePath(const CString& a, const CString& b) {
  if (a.IsEmpty() || b.IsEmpty()) return false;
  std::error_code error;
  const fs::path first = fs::weakly_canonical(fs::path(ToUtf8(a.str())), error);
  const fs::path second = fs::weakly_canonical(fs::path(ToUtf8(b.str())), error);
  return !error && first == second;
}

// An output the command line names on an FTP server: "ftp://" for plain FTP, "ftps://" for FTP
// over TLS after AUTH.
bool IsRemoteOutput(const CString& output) {
  return output.Left(6).CompareNoCase(u"ftp://") == 0 || output.Left(7).CompareNoCase(u"ftps://") == 0;
}

// The site's folder as a plain FTP address, and the file name the output gives; false when the
// address names no file in a folder.
bool SplitRemoteOutput(const CString& output, CString& site, CString& fileName, bool& secure) {
  secure = output.Left(7).CompareNoCase(u"ftps://") == 0;
  const CString address = u"ftp://" + output.Mid(secure ? 7 : 6);
  const int hostEnd = address.Find(u'/', 6);
  const int slash = address.ReverseFind(u'/');
  if (hostEnd < 0 || slash < 0 || slash < hostEnd || slash + 1 >= address.GetLength()) return false;
  site = address.Left(slash);
  fileName = address.Mid(slash + 1);
  CFtpUrl url;
  return ParseFtpUrl(site, url);
}

// A folder only this user can enter, in the user's runtime folder or else the temporary one.
std::string MakePrivateFolder() {
  std::string root = "/tmp";
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(name);
    std::error_code error;
    if (value && *value == '/' && fs::is_directory(value, error)) {
      root = value;
      break;
    }
  }
  std::string pattern = root + "/zentara7-publish-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

// The site's fixed files, the default banner among them, lie in the installed data folder.
CString CPublishOutputWA::DefaultBannerPath() { return FromUtf8(GetDataFolder() + "/HtmlData/ZentaraHTMLBanner.html"); }

CPublishOutputWA::CPublishOutputWA(CPublishManager* manager) : CWizardAction(manager), m_publish(manager), m_pids(manager) {
  CString extension;
  if (IPbTarget* target = manager->GetPbTarget()) target->GetFileExtension(extension);
  const bool given = !manager->GetOutputFile().IsEmpty();
  if (!given) manager->PutMessage(kMessageNotice, Text(kDefaultExtension, extension), 0);
  CString output = manager->GetOutputFile();
  if (IsRemoteOutput(output)) {
    // The document is made under the private folder and uploaded; only its name stays local.
    m_remoteOutput = output;
    CString site, fileName;
    bool secure = false;
    output = SplitRemoteOutput(output, site, fileName, secure) ? fileName : CString(u"output");
  }
  m_names = ChooseOutputNames(output, manager->GetInputSource(), m_pids.GetParamStringW(1092, -1), extension,
                              FromUtf8(GetDocumentsFolder()));
  if (!m_remoteOutput.IsEmpty()) m_names.folder.Empty();
  if (!given) {
    manager->PutMessage(kMessageNotice, Text(kShortcutName, m_names.name), 0);
    manager->PutMessage(kMessageNotice, Text(kOutputFileName, m_names.fileName), 0);
    manager->PutMessage(kMessageNotice, Text(kOutputPath, m_names.Path()), 0);
  }
  if (!manager->IsSavedDataAvailable()) {
    const int32_t zoom[2] = {100, 100};
    m_pids.PutParamBinary(kZoom, sizeof zoom, zoom, -1);
  }
  if (m_pids.GetParamStringW(kBanner, -1).IsEmpty())
    m_pids.PutParamStringW(kBanner, DefaultBannerPath(), -1);
}

LONG CPublishOutputWA::GetOutputKind() {
  switch (m_publish->GetTarget()) {
    case 2: return kPrinterKind;
    case 3: case 4: return 0;
    default: return m_pids.GetParamLong(pubparam::WebSaveMode, -1);
  }
}

bool CPublishOutputWA::Execute() {
  const CmdLineParams* params = RunningParams(m_publish->GetXProject());
  if (!TakeCommandLineOutput(params)) return false;
  if (GetOutputKind() != 0) m_names.folder.Empty();
  const CString path = m_names.Path();
  if (m_publish->GetTarget() != kTargetPrint && GetOutputKind() == 0 && !PrepareOutputFolder(path)) return false;
  if (!MayWriteOutput(path, params && params->m_bFlagY)) return false;
  if (!StoreJob(path, !(params && params->m_bNoSave))) return false;
  return m_publish->GetTarget() == kTargetPrint ? Print() : HandOver(path);
}

// The output the command line gives decides where the document goes: an FTP address uploads it
// (a site or a PDF file; the job keeps the address, its password sealed by the store), a local
// path writes it there, whatever upload a stored job had.
bool CPublishOutputWA::TakeCommandLineOutput(const CmdLineParams* params) {
  if (!m_remoteOutput.IsEmpty()) {
    const LONG target = m_publish->GetTarget();
    if (target != kTargetHtml && target != kTargetPdf) {
      m_publish->PutMessage(kMessageError, Text(kRemoteKind, HideFtpPassword(m_remoteOutput)), 0);
      return false;
    }
    CString site, fileName;
    bool secure = false;
    if (!SplitRemoteOutput(m_remoteOutput, site, fileName, secure)) {
      m_publish->PutMessage(kMessageError, Text(kRemoteName, HideFtpPassword(m_remoteOutput)), 0);
      return false;
    }
    CFtpUrl url;
    ParseFtpUrl(site, url);
    m_pids.PutParamLong(pubparam::WebSaveMode, secure ? kExplicitTlsUpload : kPlainUpload, -1);
    m_pids.PutParamStringW(pubparam::FtpSite, site, -1);
    m_pids.PutParamLong(pubparam::FtpServerPort, url.port, -1);
    return true;
  }
  const bool namedHere = params && params->m_nCommand == CParamParser::CmdPublish && !m_publish->GetOutputFile().IsEmpty();
  if (namedHere && m_publish->GetTarget() != kTargetPrint && GetOutputKind() != 0)
    m_pids.PutParamLong(pubparam::WebSaveMode, 0, -1);
  return true;
}

// The folder of a local output is made when it is not there; one that cannot be made or written
// stops the job before anything is published.
bool CPublishOutputWA::PrepareOutputFolder(const CString& path) {
  const fs::path folder = fs::path(ToUtf8(path.str())).parent_path();
  if (folder.empty()) return true;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
      CString text = Text(kFolderNotMade, FromUtf8(folder.string()));
      text.Replace(u"%r", FromUtf8(error ? error.message() : std::string("not a folder")).GetString());
      m_publish->PutMessage(kMessageError, text, 0);
      return false;
    }
  }
  if (access(folder.c_str(), W_OK | X_OK) == 0) return true;
  m_publish->PutMessage(kMessageError, Text(kFolderNotWritable, FromUtf8(folder.string())), 0);
  return false;
}

// Never over the chart being published; an existing file only when the user agrees.
bool CPublishOutputWA::MayWriteOutput(const CString& path, bool overwrite) {
  if (SamePath(path, m_publish->GetInputSource())) {
    m_publish->PutMessage(kMessageError, Text(kOutputIsInput, path), 0);
    return false;
  }
  std::error_code error;
  if (overwrite || GetOutputKind() != 0 || m_publish->IsSilentMode() || !fs::exists(ToUtf8(path.str()), error)) return true;
  if (AfxMessageBox(Text(kOverwriteQuestion, path), MB_YESNO | MB_ICONQUESTION) != IDNO) return true;
  m_publish->PutMessage(kMessageNotice, Text(kFileExists, path), 0);
  return false;
}

bool CPublishOutputWA::StoreJob(const CString& path, bool save) {
  const short target = static_cast<short>(m_publish->GetTarget());
  const CString& input = m_publish->GetInputSource();
  if (save && !m_publish->WritePublishShortcut(m_names.name, target, input, path)) {
    m_publish->PutMessage(kMessageNotice, Text(kShortcutExists, m_names.name), 0);
    return false;
  }
  if (!IsMailAsked()) {
    for (int pid : kMailTexts) m_pids.PutParamStringW(pid, u"", -1);
    m_pids.PutParamLong(kMailDelivery, -1, -1);
    m_pids.PutParamBool(kMailDialogCheck, false, -1);
  }
  m_publish->WriteRecentFile(m_names.name, target, input, path, u"");
  return true;
}

// Set and stored as 1: a choice never made reads as a bool that is set.
bool CPublishOutputWA::IsMailAsked() { return m_pids.GetParamLong(pubparam::SendByMail, -1) != 0; }

bool CPublishOutputWA::NeedsMailPassword() {
  if (!IsMailAsked() || m_pids.GetParamLong(pubparam::SendType, -1) != kSmtpDelivery || !m_pids.GetParamStringW(pubparam::MailPassword, -1).IsEmpty())
    return false;
  CWinApp* app = AfxGetApp();
  CSMTPSettingsStrings settings;
  if (!app || !nsPID::DecodeSmtpSettings(app->GetProfileString(u"Options", u"SmtpData"), settings) ||
      settings.m_userName.IsEmpty())
    return false;
  // The options' password as the program holds it; without the program, as the store keeps it.
  XProject* project = m_publish->GetXProject();
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  XChartApp* chartApp = host ? host->getApp() : nullptr;
  CString stored;
  if (chartApp && chartApp->GetSMTPPwdApp(stored) && !stored.IsEmpty()) return false;
  return settings.m_password.IsEmpty();
}

// Mail through the SMTP server whose stored settings name a user but no password asks for one.
// The password goes sealed into this publish's copy only; Cancel gives the sending up.
void CPublishOutputWA::AskMailPassword(XProject* project) {
  if (m_publish->IsSilentMode() || !NeedsMailPassword()) return;
  CMailPwdDialog dialog(AfxGetMainWnd());
  std::string sealed;
  XVariant value;
  if (dialog.DoModal() == IDOK && secret::Seal(ToUtf8(dialog.GetPassword().str()), sealed)) {
    value.SetString(FromUtf8(sealed).GetString());
    project->SetParameterValue(pubparam::MailPassword, -1, value);
  } else {
    value.SetTag4(0);
    project->SetParameterValue(pubparam::SendByMail, -1, value);
  }
}

// A protected viewer file's project gets the protection of the job's security step; the text
// that opens it goes to the Publisher on its standard input, never on its command line.
std::optional<std::string> CPublishOutputWA::ProtectViewerFile(XProject* project) {
  if (m_publish->GetTarget() != kTargetViewer || !m_pids.IsPidExists(kProtected, -1) || !m_pids.GetParamBool(kProtected, -1))
    return std::nullopt;
  CPublishSecurityWA* security = nullptr;
  CWizardActionList* actions = m_publish->GetActionList();
  for (int i = 0; i < actions->GetCount() && !security; ++i) security = dynamic_cast<CPublishSecurityWA*>(actions->GetAt(i));
  if (!security) return std::nullopt;
  CString taken;
  switch (security->GetMode()) {
    case CPublishSecurityWA::kPasswordOnly:
      vlxutils::SetProjectProtectType(project, efpPassword, nullptr);
      taken = security->GetText();
      break;
    case CPublishSecurityWA::kUserAndPassword:
      vlxutils::SetProjectProtectType(project, efpUserList, nullptr);
      taken = security->GetAccountsText();
      break;
    default: {
      const CString& accounts = security->GetAccountsText();
      vlxutils::SetProjectProtectType(project, efpStoredUserList, accounts.GetString());
      const int first = accounts.Find(u'\r');
      const int second = first < 0 ? -1 : accounts.Find(u'\r', first + 1);
      if (second >= 0) taken = accounts.Left(second + 1);
      break;
    }
  }
  if (security->GetMode() != CPublishSecurityWA::kAccountsFile) {
    XVariant prepared;
    nsAW::PreparePwd(taken, prepared);
    if (prepared.Tag() == XVariant::kBytes && prepared.GetLength() > 0)
      m_pids.PutParamBinary(kPasswordBytes, LONG(prepared.GetLength()), prepared.GetBytes(), -1);
  }
  CStringA ansi;
  WideToMultiByte(taken.str(), GetAnsiCodePage(), ansi);
  std::string text;
  nsPID::Ascii85Encode(ansi.GetString(), size_t(ansi.GetLength()), text);
  return text;
}

// The project as it is published: the job's line widths and printer, its tags filled in, its cover
// titled and every published sub-chart laid out for the job.
void CPublishOutputWA::PrepareProject(XProject* project) {
  XPtr<XProperty> style;
  if (XCreateProp(&style, XP_PROJECT)) {
    dynamic_cast<CProjectStyle&>(*style).projectCode =
        m_pids.IsPidExists(kFixedLineWidths, -1) ? m_pids.GetParamLong(kFixedLineWidths, -1) : -1;
    style->SetMembers(CProjectStyle::M_PROJECT_CODE);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), project));
  }
  if (IPrintDataHolder* printer = IPrintDataHolder::OfApp()) {
    HGLOBAL blocks[2] = {};
    printer->GetPrintData(&blocks[0], &blocks[1]);
    for (int i = 0; i < 2; ++i) {
      const size_t size = blocks[i] ? GlobalSize(blocks[i]) : 0;
      if (size == 0) continue;
      XVariant bytes;
      bytes.SetBytes(DWORD(size), GlobalLock(blocks[i]));
      GlobalUnlock(blocks[i]);
      project->SetParameterValue(kPrinterBlocks[i], -1, bytes);
    }
  }
  ExposeProjectPublishTags(project);
  SetCoverPageTitle(project);
  CZTChart::OptimizeAllSubcharts(project, m_publish->GetDataInterface());
}

// The pages' metafiles belong to the Publisher once it runs; a hand-over that fails removes them.
void CPublishOutputWA::DiscardPdfPages(XProject* project) {
  if (m_publish->GetTarget() != kTargetPdf) return;
  CPubDocStructure job(project);
  job.SetPidManager(&m_pids);
  for (EPageType kind : {kItemCover, kItemIndex, kItemContents, kItemCharts}) {
    std::vector<CString> paths;
    // The answer says nothing of the paths: only the sub-charts' list answers true.
    job.GetMetafilePath(kind, paths, nullptr);
    std::error_code ignored;
    for (const CString& path : paths) fs::remove(ToUtf8(path.str()), ignored);
  }
}

// The PDF publisher reads the pages as metafiles that the job records here, drawn by one view.
void CPublishOutputWA::PrepareForPdf(XProject* project) {
  CPubDocStructure job(project);
  job.SetPidManager(&m_pids);
  job.Load();
  CZTElementIterator pages(m_publish->GetDataInterface(), project, &m_pids);
  CPubKit kit(&job, nullptr);
  std::unique_ptr<CZTView> view(kit.CreateZtView(&pages, nullptr));
  if (view) kit.PrepareForPDF(view.get(), nullptr, true);
  job.Save();
}

// A printed job prints here, on the application's printer, through a view of its pages. A run
// without a user, or a job that does not ask for the print dialog, prints without one; a print
// that fails there fails the job, since no one sees its message.
bool CPublishOutputWA::Print() {
  XProject* project = m_publish->GetXProject();
  if (!project) return true;
  PrepareProject(project);
  CPubDocStructure job(project);
  job.SetPidManager(&m_pids);
  job.Load();
  CZTElementIterator pages(m_publish->GetDataInterface(), project, &m_pids);
  CExViewFactory factory;
  CPubKit kit(&job, &factory);
  std::unique_ptr<CZTView> created(kit.CreateZtView(&pages, AfxGetMainWnd()));
  auto* view = dynamic_cast<CZTExtView*>(created.get());
  if (!view || view->GetCountPages() == 0) return true;
  const bool direct = m_publish->IsSilentMode() || !m_pids.GetParamBool(pubparam::LaunchAfterPublish, -1);
  CZTExtView::ResetLastPrintResult();
  view->DoPrintPublish(direct ? 1 : 0);
  if (!direct || CZTExtView::LastPrintSucceeded()) return true;
  m_publish->PutMessage(kMessageError, Text(kPrintFailed), 0);
  return false;
}

// A protected viewer file goes to the Publisher as a viewer file, through the publishing data's
// viewer writer, and the text on the Publisher's standard input opens it: a project file has no
// room for a list of users. Any other project goes as a project file that only the Publisher
// reads: no preview, quickly compressed.
bool CPublishOutputWA::SaveTemporary(XProject* project, const std::string& path, bool protectedViewer) {
  const CString name = FromUtf8(path);
  if (!protectedViewer)
    return XSaveProjectFile(static_cast<XSaveChoice*>(project), name.GetString(), eflByExtension, true, true) == 0;
  CDataInterfaceHolder& data = m_publish->GetDataInterface();
  IGvPublishInterface* viewer = data ? data->GetGvPublishInterface() : nullptr;
  return viewer && viewer->SaveProject(eflViewer7, name.GetString());
}

bool CPublishOutputWA::HandOver(const CString& path) {
  const CString library = CPublishManager::GetTargetDllName(m_publish->GetTarget());
  XProject* project = m_publish->GetXProject();
  if (library.IsEmpty() || !project) {
    m_publish->PutMessage(kMessageError, Text(kNoPublisher), 0);
    return false;
  }
  AskMailPassword(project);
  // The command line's switches go into the project the Publisher reads (-NoLaunch: nothing
  // opens the output afterwards); the stored job keeps its own choice.
  if (XChartApp* app = ChartApp(project)) app->UpdatePIDsByRunningParams(project);
  PrepareProject(project);
  const std::optional<std::string> protection = ProtectViewerFile(project);
  if (m_publish->GetTarget() == kTargetPdf) PrepareForPdf(project);
  const std::string folder = MakePrivateFolder();
  const std::string temporary = folder + (protection ? "/chart.glx" : "/chart.ztx");
  if (folder.empty() || !SaveTemporary(project, temporary, protection.has_value()) ||
      chmod(temporary.c_str(), S_IRUSR | S_IWUSR) != 0) {
    if (!folder.empty()) fs::remove_all(folder);
    DiscardPdfPages(project);
    AfxMessageBox(Text(kTempSaveFailed), MB_OK | MB_ICONERROR);
    return false;
  }
  std::vector<std::string> arguments = {temporary, ToUtf8(library.str()), ToUtf8(path.str())};
  if (m_publish->IsSilentMode()) arguments.emplace_back("-q");
  const pid_t process = StartModuleProgram(kPublisherProgram, arguments, protection);
  if (process < 0) {
    const int code = errno;
    fs::remove_all(folder);
    DiscardPdfPages(project);
    CString text = Text(kStartFailed, FromUtf8(GetProgramFolder() + "/" + kPublisherProgram));
    text.Replace(u"%08X", FromUtf8(std::strerror(code)).GetString());
    m_publish->PutMessage(kMessageError, text, 0);
    return false;
  }
  // The wizard's run leaves the Publisher to show its own progress; a run without pages waits.
  if (m_publish->IsUIPresent() && !m_publish->IsSilentMode()) {
    ReleaseProgram(process);
    return true;
  }
  const int exit = WaitForProgram(process);
  if (exit == 0) return true;
  CString text = Text(kPublisherFailed);
  text.Replace(u"%d", FromUtf8(std::to_string(exit)).GetString());
  m_publish->PutMessage(kMessageError, text, 0);
  return false;
}
