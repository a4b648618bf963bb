#include "app/ZentaraApp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "Widgetry/XPropInfo.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/ChartsViewCtrl.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FileWatch.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZtCommon/AppData.h"
#include "ZtCommon/WelcomePanel.h"
#include "app/ZTDocTemplate.h"
#include "callbacks/DirectoryEdit.h"
#include "callbacks/TreePanelEdit.h"
#include "controllers/ImgPropHelper.h"
#include "document/ZentaraDoc.h"
#include "mainframe/FramePalettes.h"
#include "view/ZentaraView.h"
#include "vlx/ITemplateTargets.h"
#include "platform/ModuleLibrary.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

CZentaraApp* GetZentaraApp() { return dynamic_cast<CZentaraApp*>(AfxGetApp()); }

CZentaraApp::CZentaraApp() { m_strWndPropName = kWindowProperty; }

CZentaraApp::~CZentaraApp() { CXPropInfo::releaseGlobalPropInfo(); }

int CZentaraApp::runPropSheet(CStdPropList* list, CWnd* parent, UINT page) {
  return DoXPropSheetModal(list, parent, page, 0, nullptr, 0, false, false);
}

// The sheet's picture page reaches the active chart view through the helper; the property panel
// rests while the sheet is open.
int CZentaraApp::runFullPropSheet(CXPropInfo* info, CWnd* parent, UINT page, CStdPropList* list) {
  CZentaraView* view = GetActiveChartView();
  XProject* project = view ? view->GetXProject() : nullptr;
  CListPictureHelper pictures(view, list);
  return DoXPropSheetModal(info, nullptr, parent, page, 0, nullptr, 0, false, false, list, project);
}

XProject* CZentaraApp::TakePendingProject() {
  XProject* taken = m_pendingProject.get();
  if (taken) taken->AddRef();
  m_pendingProject.Release();
  return taken;
}

const CDocumentOptions& CZentaraApp::GetOptions() {
  CDocumentOptions& options = m_documentOptions;
  options.chartPropType = m_nChartPropType;
  options.templateName = m_strTemplateName;
  options.arrowStyle = m_nArrowStyle;
  options.useBoxColor = m_bUseBoxColor;
  options.arrowFillColor = m_clrArrowFillColor;
  options.arrowBorderColor = m_clrArrowBorderColor;
  options.addLabel = m_bAddLabel;
  options.labelType = m_nLabelType;
  options.posRight = m_bPosRight;
  options.labelFont = m_pLabelFont;
  options.optimizeLayoutMode = m_bOptimizeLayoutMode;
  options.fixedWidths = m_bFixedWidths;
  options.peersAndAbove = m_bPeersAndAbove;
  return options;
}

CString CZentaraApp::GetTemplatesFolder() {
  CString folder;
  return GetMyTemplatesFolder(folder, false) ? folder + u"/" : CString();
}

void CZentaraApp::ShowPalette(EPalette palette) {
  // A new document's Templates palette opens at its Design list.
  if (palette == kTemplatesPalette)
    if (CTemplPalette* templates = GetTemplatePalette()) templates->ShowList(0);
  if (CPaletteManager* palettes = FramePalettes()) palettes->ShowPalette(palette);
}

bool CZentaraApp::IsPaletteVisible(EPalette palette) {
  CPaletteManager* palettes = FramePalettes();
  return palettes && palettes->IsPaletteVisible(palette, true);
}

CPaletteManager* CZentaraApp::FramePalettes() const {
  auto* frame = dynamic_cast<IADFrame*>(m_pMainWnd);
  return frame ? frame->GetFramePaletteManager() : nullptr;
}

bool CZentaraApp::showReportsBar(bool show) {
  CPaletteManager* palettes = FramePalettes();
  if (!palettes || !m_pMainWnd->IsOwnedByCallingThread()) return false;
  if (show) palettes->ShowPalette(EPaletteId::kReportsPalette);
  else palettes->ClosePalette(EPaletteId::kReportsPalette);
  return true;
}

void CZentaraApp::implementShowDockableFindByFace(bool show) {
  CPaletteManager* palettes = FramePalettes();
  if (!palettes) return;
  if (show) palettes->ShowPalette(EPaletteId::kFindByPhotoPalette);
  else palettes->ClosePalette(EPaletteId::kFindByPhotoPalette);
}

void CZentaraApp::enableMainWindow(bool enable) {
  if (enable && m_nMainWindowDisables == 0) return;
  m_nMainWindowDisables += enable ? -1 : 1;
  const bool changes = enable ? m_nMainWindowDisables == 0 : m_nMainWindowDisables == 1;
  if (changes && m_pMainWnd) m_pMainWnd->EnableWindow(enable);
}

void CZentaraApp::GetSelectedSubchartIDs(std::vector<int64_t>& ids) {
  ids.clear();
  CPaletteManager* palettes = FramePalettes();
  if (auto* palette = palettes ? dynamic_cast<CChartsViewCtrl*>(palettes->GetPalette(CChartsViewCtrl::kPaletteId)) : nullptr)
    palette->GetSelectedSubchartIDs(ids);
}

void CZentaraApp::doWelcomeAction(int action, const CString& text) {
  constexpr UINT kWelcomeCommands[] = {0, 0, 57600, 57601, 0, 33152, 310};
  if (action == 1) {
    OpenDocumentFile(text.GetString());
  } else if (action == 4) {
    if (CPaletteManager* palettes = FramePalettes()) palettes->ShowPalette(EPaletteId::kQuickChartPalette);
  } else if (action >= 2 && action <= 6 && m_pMainWnd) {
    m_pMainWnd->PostMessage(WM_COMMAND, kWelcomeCommands[action]);
  }
}

bool CZentaraApp::GetTemplatesPath(ETemplateType type, CString& path, bool create) {
  CString folder;
  if (!GetMyTemplatesFolder(folder, create) && folder.IsEmpty()) {
    path.Empty();
    return false;
  }
  while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == u'/') folder = folder.Left(folder.GetLength() - 1);
  if (type == ettBox) folder += u"/Box";
  else if (type == ettBranch) folder += u"/Branch";
  const std::string name = ToUtf8(folder.str());
  std::error_code error;
  if (create && !std::filesystem::is_directory(name, error)) std::filesystem::create_directory(name, error);
  if (!std::filesystem::is_directory(name, error)) {
    path = folder + u"/";
    return false;
  }
  const std::filesystem::path full = std::filesystem::canonical(name, error);
  path = (error ? folder : FromUtf8(full.string())) + u"/";
  return true;
}

void CZentaraApp::ActivateWelcomePanel() {
  CPaletteManager* palettes = FramePalettes();
  if (auto* panel = palettes ? dynamic_cast<CWelcomePanel*>(palettes->GetPalette(EPaletteId::kWelcomePalette)) : nullptr)
    panel->Activate();
}

CTemplPalette* CZentaraApp::GetTemplatePalette() const {
  CPaletteManager* palettes = FramePalettes();
  return palettes ? dynamic_cast<CTemplPalette*>(palettes->GetPalette(CTemplPalette::kPaletteId)) : nullptr;
}

void CZentaraApp::TakeTemplatesBkColor() {
  if (const CTemplPalette* palette = GetTemplatePalette()) m_templatesBkColor = palette->GetTemplatesBkColor();
}

bool CZentaraApp::CanDropTemplate(COleDataObject* data, bool& copy) {
  copy = false;
  CTemplPalette* palette = GetTemplatePalette();
  return palette && palette->CanDropTemplate(data, copy);
}

bool CZentaraApp::GetDroppedTemplatePath(COleDataObject* data, CString& path) {
  CTemplPalette* palette = GetTemplatePalette();
  return palette && palette->GetDroppedTemplatePath(data, path);
}

bool CZentaraApp::IsTemplateData(COleDataObject* data) {
  bool design = false;
  return CanDropTemplate(data, design);
}

CString CZentaraApp::GetTemplatePath(COleDataObject* data) {
  CString path;
  return GetDroppedTemplatePath(data, path) ? path : CString();
}

bool CZentaraApp::GetTemplateStyles(COleDataObject*, CTemplateStyles& styles, CZTModel*, DWORD) {
  styles.clear();
  return false;
}

INotifyElement* CZentaraApp::NotifyPropertyModel(XUpdator* updator) {
  CXPropInfo* model = GetGlobalPropInfo();
  if (model) model->OnItemsChanged(updator);
  return model;
}

bool CZentaraApp::ApplyTemplateToActiveView(const CString& path, int mode) {
  auto* targets = dynamic_cast<ITemplateTargets*>(GetActiveChartView());
  return targets && targets->ApplyTemplateToTargets(path.GetString(), EApplyMode(mode));
}

ISelectionChange* CZentaraApp::getNavISelChange() {
  CZentaraView* view = GetActiveChartView();
  return view ? static_cast<ISelectionChange*>(view) : nullptr;
}

bool CZentaraApp::SelectionHoldsBox() {
  ISelectionChange* change = getNavISelChange();
  const CZTSelection* selection = change ? change->getZtSelection() : nullptr;
  return selection && selection->IsElementSelected(eztBox);
}

bool CZentaraApp::HasSelectedSubcharts() {
  std::vector<int64_t> ids;
  GetSelectedSubchartIDs(ids);
  return !ids.empty();
}

bool CZentaraApp::GetTemplateAndChartFolders(CString& templates, CString& charts) {
  const std::filesystem::path data(GetDataFolder());
  std::error_code error;
  if (!std::filesystem::is_directory(data / "Templates", error) || !std::filesystem::is_directory(data / "Charts", error)) {
    templates.Empty();
    charts.Empty();
    return false;
  }
  templates = FromUtf8((data / "Templates").string()) + u"/";
  charts = FromUtf8((data / "Charts").string()) + u"/";
  return true;
}

CFileWatch* CZentaraApp::GetFileWatch() {
  if (!m_fileWatch) m_fileWatch = std::make_unique<CFileWatch>();
  return m_fileWatch.get();
}

bool CZentaraApp::ApplyTemplateFile(XProject* project, const CString& templateFile, LONG parts) {
  return CZentaraDoc::ApplyTemplateLink(project, templateFile, static_cast<DWORD>(parts));
}

void CZentaraApp::OnRecentListCountChanged() { m_recentFiles.Rebuild(m_nRecentListCount, nullptr); }

void CZentaraApp::SetZoomWheelOption(bool on) {
  m_bZoomWheel = on;
  Save();
}

void CZentaraApp::SetSendThroughSmtp(bool on) {
  m_bSMTPLastState = on;
  Save();
}

CDocument* CZentaraApp::OpenDocumentFile(LPCWSTR path) {
  CDocument* document = CZentaraBaseApp::OpenDocumentFile(path);
  m_recentFiles.AfterOpen(path, document);
  return document;
}

void CZentaraApp::AddToRecentFileList(LPCWSTR path) { m_recentFiles.Add(path); }

void CZentaraApp::OnRecentFile(UINT id) { m_recentFiles.OpenEntry(int(id - ID_FILE_MRU_FILE1)); }

CZentaraView* CZentaraApp::GetActiveChartView() const { return dynamic_cast<CZentaraView*>(GetActiveZTView()); }

XChSubChart* CZentaraApp::GetActiveSubChart() const {
  CZentaraView* view = GetActiveChartView();
  return view ? view->GetXSubChart() : nullptr;
}

namespace {

CString WithSlash(const std::filesystem::path& folder) {
  CString text = FromUtf8(folder.string());
  if (text.IsEmpty() || text[text.GetLength() - 1] != u'/') text += u'/';
  return text;
}

std::filesystem::path ProgramFile() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

}  // namespace

CString CZentaraApp::GetProgramFolder() { return WithSlash(ProgramFile().parent_path()); }

CString CZentaraApp::GetInstalledDataFolder() {
  const CString base = CAppData::GetBaseFolder();
  // The base folder is the program's unless the installation names one.
  if (base != GetProgramFolder()) return base;
  return WithSlash(ProgramFile().parent_path().parent_path() / "share" / "zentara7");
}

namespace {

bool LastWriteTime(const std::string& path, timespec& time) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  time = info.st_mtim;
  return true;
}

bool Later(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The file's creation time where the file system keeps one; false where it does not.
bool CreationTime(const std::string& path, timespec& time) {
  struct statx info {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME)) return false;
  time = timespec{info.stx_btime.tv_sec, long(info.stx_btime.tv_nsec)};
  return true;
}

}  // namespace

void CZentaraApp::InstallPredefinedFields(const CString& source, const CString& target) {
  const std::filesystem::path from(ToUtf8(source.str())), to(ToUtf8(target.str()));
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error)) return;
  if (!std::filesystem::exists(to, error)) {
    std::filesystem::create_directories(to.parent_path(), error);
    if (error) return;
  } else {
    timespec sourceWrite{}, sourceMade{}, targetWrite{};
    if (!LastWriteTime(from, sourceWrite) || !LastWriteTime(to, targetWrite)) return;
    const bool madeLater = CreationTime(from, sourceMade) && Later(sourceMade, targetWrite);
    if (!Later(sourceWrite, targetWrite) && !madeLater) return;
  }
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
}
