// How a document gets its project: a new one by the application's mode, or one read from a file,
// and the treatment a new or imported project gets before the user sees it.
#include <filesystem>
#include <memory>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZT5Wizard/NewChartWizard.h"
#include "ZTViewCtrl/FormatCheck.h"
#include "ZtCommon/ZTDocManager.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/ChartFrame.h"
#include "document/ChartSplit.h"
#include "document/DocumentHost.h"
#include "document/ZTEditChart.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Foreground.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

// Keyed values that an import or a wizard leaves on a new project.
constexpr LONG kOptimizePending = 1178, kOptimizeBlockers = 1192, kTreatmentPending = 1229;
// 1221 is the import's "fix orphans after import": the document shows the Search panel for it,
// and that panel reviews the orphans and takes the flag itself.
constexpr LONG kShowSubChartsPanel = 1217, kShowSearchPanel = 1221;
constexpr int32_t kNoSplit = -1;
constexpr DWORD kProtectionBits = 0xF0;
constexpr LONG kBlockingBits = 0x91;
constexpr LONG kProtectedNotOpened = 200;
// "Invalid password..." of the password dialog.
constexpr UINT kWrongPassword = 7033;

bool CommandLinePasswordGiven() {
  std::string given;
  if (XIFHolder* hub = AfxGetChartApp()) hub->getCmdLinePswd(given);
  return !given.empty();
}

bool IsOlderProject(LONG type) { return type == eflProject4 || type == eflProject5 || type == eflProject6; }

bool KeyedFlag(XProject* project, LONG key) {
  XVariant value;
  if (!project->GetParameterValue(key, -1, value)) return false;
  return value.Tag() == XVariant::kByte ? value.GetByte() != 0 : value.Tag() != XVariant::kEmpty && value.GetLong() != 0;
}

IZentaraDocHost::EPalette AskedPalette(XProject* project) {
  if (KeyedFlag(project, kShowSubChartsPanel)) return IZentaraDocHost::kSubChartsPalette;
  if (KeyedFlag(project, kShowSearchPanel)) return IZentaraDocHost::kSearchPalette;
  return IZentaraDocHost::kTemplatesPalette;
}

void ShowAskedPanel(IZentaraDocHost& host, XProject* project, IZentaraDocHost::EPalette palette) {
  host.ShowPalette(palette);
  // Only once shown: a Search panel made for it still finds the orphan flag. Neither flag goes
  // into the file.
  if (palette == IZentaraDocHost::kSubChartsPalette) project->RemoveParameter(kShowSubChartsPanel, -1);
  if (palette == IZentaraDocHost::kSearchPalette) project->RemoveParameter(kShowSearchPanel, -1);
}

LONG KeyedLong(XProject* project, LONG key) {
  XVariant value;
  return project->GetParameterValue(key, -1, value) ? value.GetLong() : 0;
}

XPtr<XChart> TopChart(XProject* project) {
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  if (project && project->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&chart);
  return chart;
}

// Every object of the iterator, with a reference each.
template <class T>
std::vector<XPtr<T>> Items(XIterator* iterator) {
  std::vector<XPtr<T>> items;
  XPtr<vlx::XObj> next;
  while (iterator && iterator->GetNext(&next))
    if (auto* item = dynamic_cast<T*>(next.get())) items.emplace_back(item);
  return items;
}

// Undo recording is off while it lives: what it covers is how the project was made, not an edit.
class CUndoOff {
public:
  explicit CUndoOff(XProject* project) : m_project(project), m_keep(project->SetNotifyFlag(false)) {}
  ~CUndoOff() { m_project->SetNotifyFlag(m_keep); }
  CUndoOff(const CUndoOff&) = delete;
  CUndoOff& operator=(const CUndoOff&) = delete;

private:
  XProject* m_project;
  bool m_keep;
};

// The top sub-chart and the split stored with its chart; false when none is stored.
bool StoredSplit(XProject* project, XPtr<XChSubChart>& top, CSplitStyle& style) {
  XPtr<XChart> chart;
  if (!project || !project->GetFirstSubChart(&top) || !top || !top->GetChart(&chart) || !chart) return false;
  style = CSplitStyle(CSplitStyle::M_SPLIT_MODE | CSplitStyle::M_SPLIT_VALUE | CSplitStyle::M_SPLIT_REF | CSplitStyle::M_SPLIT_PARAM);
  return chart->GetSplitStyle(style) && style.splitMode != kNoSplit;
}

bool HasChildSubCharts(XChSubChart* subChart) {
  XPtr<XIterator> children;
  return subChart->EnumChildSubCharts(&children) && children && children->GetSize() > 0;
}

bool FileExists(const CString& path) {
  std::error_code ignored;
  return !path.IsEmpty() && std::filesystem::is_regular_file(ToUtf8(path.str()), ignored);
}

// The field-matching parts of a template link's flags.
int MatchedParts(DWORD flags) {
  constexpr std::pair<DWORD, int> kParts[] = {{0x4, etpBoxLayouts}, {0x8, etpIndexes},   {0x10, etpReports},
                                              {0x20, etpExpGroups}, {0x40, etpProfiles}, {0x80, etpCondForms},
                                              {0x200, etpChartRules}, {0x800, etpSearch}};
  int parts = 0;
  for (const auto& [flag, part] : kParts) parts |= (flags & flag) ? part : 0;
  return parts;
}

}  // namespace

CString CZentaraDoc::CurrentChartTemplatePath() {
  return FromUtf8(CZTDocManager::DataHome() + "/Zentara7/TemplateByCurrent.ztxt");
}

CString CZentaraDoc::OptionsTemplatePath(const CDocumentOptions& options, const CString& templatesFolder) {
  if (options.chartPropType == 1) return CurrentChartTemplatePath();
  if (options.chartPropType == 2 && !templatesFolder.IsEmpty() && !options.templateName.IsEmpty())
    return templatesFolder + options.templateName;
  return CString();
}

XPtr<XProject> CZentaraDoc::CreateProjectByMode(int mode) {
  XPtr<XProject> project;
  switch (mode) {
    case IZentaraDocHost::kBlankChart:
      if (XCreateProject(&project, AfxGetChartApp(), true, nullptr) > kFailureAbove) project.Release();
      break;
    case IZentaraDocHost::kWizard:
      // A new chart from a template does not read the settings database.
      project.Attach(DoNewChartWizard(true, nullptr, AfxGetChartApp(), AfxGetMainWnd()));
      break;
    case IZentaraDocHost::kImport: {
      IZentaraDocHost* host = GetZentaraDocHost();
      project.Attach(DoNewChartWizard(false, host ? host->GetDbMgr() : nullptr, AfxGetChartApp(), AfxGetMainWnd()));
      break;
    }
    case IZentaraDocHost::kCollaboration: project.Attach(DoNewChartCollaboration(AfxGetChartApp(), AfxGetMainWnd())); break;
    default: break;
  }
  return project;
}

BOOL CZentaraDoc::OnNewDocument() {
  IZentaraDocHost* host = GetZentaraDocHost();
  if (XProject* pending = host ? host->TakePendingProject() : nullptr) {
    m_model.SetProject(pending);
    return TRUE;
  }
  const int mode = host ? host->GetNewDocumentMode() : int(IZentaraDocHost::kBlankChart);
  XPtr<XProject> project = CreateProjectByMode(mode);
  if (!project || !CZentaraDocBase::OnNewDocument()) return FALSE;
  project->AddRef();
  m_model.SetProject(project.get());
  m_model.SetModified(mode == IZentaraDocHost::kBlankChart ? 0 : 1);
  if (mode == IZentaraDocHost::kImport || mode == IZentaraDocHost::kCollaboration) FinishWizardChart(project.get(), mode);
  if (mode == IZentaraDocHost::kBlankChart) {
    ApplyOptionsTemplateToNewChart();
    const CDocumentOptions defaults;
    ApplyNewChartDefaults(project.get(), host ? host->GetOptions() : defaults);
  }
  AnnounceNewProject(host, project.get());
  project->ClearUndoHistory(true, true);
  return TRUE;
}

void CZentaraDoc::AnnounceNewProject(IZentaraDocHost* host, XProject* project) {
  // Asked before the announcement, in which a Search panel may take the orphan flag.
  const IZentaraDocHost::EPalette palette = AskedPalette(project);
  if (palette != IZentaraDocHost::kSearchPalette) {
    AnnounceOpened(project);
    if (host) ShowAskedPanel(*host, project, palette);
    return;
  }
  // The Search panel is there first, so that the announcement finds it and it takes the flag;
  // whatever it left does not go into the file.
  if (host) host->ShowPalette(palette);
  AnnounceOpened(project);
  project->RemoveParameter(kShowSearchPanel, -1);
}

void CZentaraDoc::ShowNewProjectPanel(IZentaraDocHost& host, XProject* project) {
  ShowAskedPanel(host, project, AskedPalette(project));
}

void CZentaraDoc::ApplyNewChartDefaults(XProject* project, const CDocumentOptions& options) {
  const XPtr<XChart> chart = TopChart(project);
  if (!chart) return;
  // Outside any step: the defaults are where a new chart starts, not an edit to undo.
  if (options.labelFont) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(options.labelFont.get()), chart.get()));
  CChartStyle style(CChartStyle::M_ARROW_STYLE | CChartStyle::M_USE_BOX_COLORS | CChartStyle::M_DRILL_LABEL |
                    CChartStyle::M_LABEL_RIGHT);
  style.arrowStyle = options.arrowStyle;
  style.useBoxColors = options.useBoxColor ? 1 : 0;
  if (!options.useBoxColor) {
    style.arrowFillColor = options.arrowFillColor;
    style.arrowBorderColor = options.arrowBorderColor;
  }
  style.drillLabel = options.addLabel ? CChartStyle::DrillLabelType(options.labelType) : CChartStyle::DRILL_NONE;
  style.labelRight = options.posRight ? 1 : 0;
  const XPtr<XProperty> property = MakeProperty(XP_CHART, style);
  if (property) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), chart.get()));
}

bool CZentaraDoc::ApplyOptionsTemplateToNewChart() {
  IZentaraDocHost* host = GetZentaraDocHost();
  XProject* project = m_model.GetProject();
  if (!host || !project) return false;
  const CString pending = host->GetPendingTemplatePath();
  const CString path = pending.IsEmpty() ? OptionsTemplatePath(host->GetOptions(), host->GetTemplatesFolder()) : pending;
  XPtr<XChSubChart> top;
  if (!FileExists(path) || !project->GetFirstSubChart(&top) || !top) return false;
  const CWaitCursor wait;
  const bool modified = m_model.IsModified();
  CXObjList objects;
  objects.AddTail(top.get());
  const bool applied = DoXApplyTemplate(&objects, path.GetString(), static_cast<EApplyMode>(6), true);
  m_model.SetModified(modified ? 1 : 0);
  if (!pending.IsEmpty()) {
    SetPathName(pending.GetString());
    SetModifiedFlag(FALSE);
  }
  return applied;
}

void CZentaraDoc::FinishWizardChart(XProject* project, int mode) {
  const CWaitCursor wait;
  IZentaraDocHost* host = GetZentaraDocHost();
  const CDocumentOptions defaults;
  const CDocumentOptions& options = host ? host->GetOptions() : defaults;
  ApplyNewChartDefaults(project, options);
  if (mode == IZentaraDocHost::kCollaboration) {
    XVariant on;
    on.SetTag4(1);
    project->SetParameterValue(kOptimizePending, -1, on);
  } else {
    ApplySplitSettings(project);
  }
  OptimizePendingLayout(project);
  {
    const CUndoOff undoOff(project);
    project->RemoveParameter(kOptimizePending, -1);
    project->RemoveParameter(kTreatmentPending, -1);
  }
  const CString path = host ? OptionsTemplatePath(options, host->GetTemplatesFolder()) : CString();
  CApplyTemplateFile applier(project);
  if (!path.IsEmpty() && applier.LoadTemplate(path.GetString(), false) && applier.GetTemplateType() == ettDesign) {
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    for (const XPtr<XChScenario>& scenario : Items<XChScenario>(scenarios)) {
      XPtr<XIterator> charts;
      scenario->EnumCharts(&charts);
      for (const XPtr<XChart>& chart : Items<XChart>(charts)) applier.ApplyDesignStyleToChart(chart.get());
    }
  }
  SetModifiedFlag(TRUE);
}

bool CZentaraDoc::ApplyTemplateParts(XChart* chart, CApplyTemplateFile& applier, DWORD flags) {
  if (!chart) return false;
  applier.EnableOverwriteDups((flags & 0x1000) != 0);
  if (flags & 0x400) applier.CopyConstants();
  applier.SetFieldsDialogToShow((flags & 0x2000) == 0);
  if (!applier.MatchFields(1, AfxGetMainWnd(), chart, MatchedParts(flags))) return false;
  if (flags & 0x40) applier.CopyProfiles();
  if (flags & 0x100) applier.EnableCopySubTitles(true);
  if (flags & 0x4) applier.EnableCopyBoxLayout(true);
  if (flags & 0x1) applier.EnableCopyBoxDesign(true);
  if (flags & 0x2) applier.EnableCopyBranchFmt(true);
  if (flags & 0x80) applier.CopyCondForms(chart);
  if (flags & 0x100) applier.CopyMasterPage(chart);
  if (flags & 0x200) applier.CopyChartRules(chart);
  if (flags & 0x7) applier.ApplyToChart(chart);
  if (flags & 0x20) applier.CopyExpGroups();
  if (flags & 0x10) applier.CopyReports();
  if (flags & 0x8) applier.CopyIndexes();
  if (flags & 0x800) applier.CopySearch();
  return true;
}

bool CZentaraDoc::ApplyTemplateLink(XProject* project, const CString& path, DWORD flags) {
  if (!project || path.IsEmpty()) return false;
  CApplyTemplateFile applier(project);
  if (!applier.LoadTemplate(path.GetString(), false) || applier.GetTemplateType() != ettDesign) return false;
  bool applied = false;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  for (XPtr<vlx::XObj> scenario; scenarios && scenarios->GetNext(&scenario);) {
    auto* charts = dynamic_cast<XChScenario*>(scenario.get());
    XPtr<XIterator> list;
    if (charts) charts->EnumCharts(&list);
    for (XPtr<vlx::XObj> chart; list && list->GetNext(&chart);)
      applied = ApplyTemplateParts(dynamic_cast<XChart*>(chart.get()), applier, flags) || applied;
  }
  if (applied) project->ClearUndoHistory(true, true);
  return applied;
}

void CZentaraDoc::OptimizePendingLayout(XProject* project) {
  if (!project || !KeyedFlag(project, kOptimizePending) || (KeyedLong(project, kOptimizeBlockers) & kBlockingBits) != 0)
    return;
  // The chart of the sub-chart that the first window shows is laid out for the page's shape as
  // that window's chart, which takes it rather than laying the whole chart out once more.
  XPtr<XChSubChart> shownFirst;
  project->GetFirstSubChart(&shownFirst);
  if (shownFirst && m_model.FindEditChart(shownFirst.get())) shownFirst.Release();
  std::unique_ptr<CZTEditChart> kept;
  const CUndoOff undoOff(project);
  CZTTransaction step(&m_model, ModelString(IDS_OPTIMIZE_BRANCH_STYLE));
  SetModifiedFlag(TRUE);
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  for (const XPtr<XChScenario>& scenario : Items<XChScenario>(scenarios)) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    for (const XPtr<XChart>& chart : Items<XChart>(charts)) {
      XPtr<XIterator> subCharts;
      chart->EnumSubCharts(&subCharts);
      for (const XPtr<XChSubChart>& subChart : Items<XChSubChart>(subCharts)) {
        if (shownFirst && subChart.get() == shownFirst.get()) {
          kept = std::make_unique<CZTEditChart>(&m_model, subChart.get());
          ShapeToPage(*kept);
        } else {
          CZTChart laidOut(subChart.get());
          ShapeToPage(laidOut);
        }
      }
    }
  }
  XVariant off;
  off.SetTag4(0);
  project->SetParameterValue(kOptimizePending, -1, off);
  // Listed before the step ends: the branch styles chosen reach it as they reach a shown chart.
  if (kept) m_model.AddEditChart(kept.release());
}

void CZentaraDoc::ShapeToPage(CZTChart& chart) {
  chart.Init(nullptr, nullptr);
  chart.OptimizeLayout();
  chart.RemoveSubchartFromOptimizeLayout();
}

bool CZentaraDoc::ApplySplitSettings(XProject* project) {
  XPtr<XChSubChart> top;
  CSplitStyle style;
  if (!StoredSplit(project, top, style)) return false;
  const CUndoOff undoOff(project);
  CZTTransaction step(&m_model, ModelString(IDS_INSERT_SUBCHART_BREAK));
  const bool hadSubCharts = HasChildSubCharts(top.get());
  const bool joined = ReconnectSubchartTree(top.get());
  // A join that failed takes the whole step back.
  if (hadSubCharts && !joined) return false;
  const bool broken = CChartSplit(m_model, style).SplitEntireChart(top.get());
  // A split that breaks nothing leaves the sub-charts the chart had.
  if (joined && !broken) step.Rollback();
  return broken;
}

void CZentaraDoc::LoadSplitInfo(XProject* project) {
  XPtr<XChSubChart> top;
  CSplitStyle style;
  if (!StoredSplit(project, top, style)) return;
  m_splitInfo.m_pSubChart = top;
  m_splitInfo.LoadCoreSettings();
  CSplitInfo::GetSplitInfo(style, m_splitInfo);
}

void CZentaraDoc::AnnounceOpened(XProject* project) {
  if (XChartApp* hub = AfxGetChartApp()) hub->NotifyDocumentOpened(project);
}

bool CZentaraDoc::OpensDirectly(LPCWSTR path) {
  if (!IsCompatible(path, true)) return false;
  // The password prompt of a protected file must not hide behind the splash window.
  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path, 0) == 0 && (info.flags & kProtectionBits) != 0)
    if (IZentaraDocHost* host = GetZentaraDocHost()) host->DismissSplashScreen();
  return true;
}

BOOL CZentaraDoc::OnOpenDocument(LPCWSTR path) {
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  if (app && app->IsPreventOpenDocumentOnStart()) return FALSE;
  IZentaraDocHost* host = GetZentaraDocHost();
  if (XProject* made = host ? host->TakePendingProject() : nullptr) {
    XPtr<XChSubChart> top;
    CSplitStyle split;
    if (!StoredSplit(made, top, split)) return OpenMadeProject(made, path);
    // The records that a split makes as the chart opens are keyed after those a read of the file
    // leaves, so a chart to split is written and read back, as a file opened is.
    if (!WriteMadeProject(made, path)) return FALSE;
  }
  if (path && *path && !IsDirectOpenFileType(GetFileType(path))) return OpenByImport(path);
  if (path && *path && !OpensDirectly(path)) return FALSE;
  // The project shown so far lives on until the new one is announced.
  const XPtr<XProject> before(m_model.GetProject());
  BOOL opened = FALSE;
  try {
    opened = CZentaraDocBase::OnOpenDocument(path);
  } catch (const CProtectedException&) {
    opened = FALSE;
  }
  if (opened && m_model.GetProject()) {
    AfterOpening(path, before.get());
    return TRUE;
  }
  // A password typed into the dialog is refused there; one from the command line is tried alone,
  // with no dialog to tell it was wrong.
  if (m_model.GetLastLoadResult() == kProtectedNotOpened && CommandLinePasswordGiven()) {
    CString text;
    AfxLoadString(kWrongPassword, text);
    AfxMessageBox(text, MB_ICONERROR);
  }
  // A refused password has been told already, and so has a failure of the recent-file list.
  if (!(host && host->IsOpeningFromRecentList()) && m_model.GetLastLoadResult() != kProtectedNotOpened) TellCannotOpen(path);
  return FALSE;
}

BOOL CZentaraDoc::OpenMadeProject(XProject* made, LPCWSTR path) {
  const XPtr<XProject> before(m_model.GetProject());
  // A project read from its file has no steps to undo, nor the records only they kept.
  made->ClearUndoHistory(true, true);
  XTakeSerialsAsRead(made);
  m_model.SetProject(made);
  SetModifiedFlag(FALSE);
  AfterOpening(path, before.get());
  return TRUE;
}

bool CZentaraDoc::WriteMadeProject(XProject* made, LPCWSTR path) {
  XPtr<XProject> written;
  written.Attach(made);
  return path && *path && XSaveProjectFile(written.get(), path, eflProject7, true) == 0;
}

void CZentaraDoc::TellCannotOpen(LPCWSTR path) {
  if (IZentaraDocHost* host = GetZentaraDocHost()) host->DismissSplashScreen();
  if (CWnd* main = AfxGetMainWnd()) SetForegroundWindow(main->GetSafeHwnd());
  CString text = ModelString(IDS_CANT_OPEN_FILE);
  text.Replace(u"%s", path ? path : u"");
  AfxMessageBox(text, MB_ICONERROR);
}

BOOL CZentaraDoc::OpenByImport(LPCWSTR path) {
  IZentaraDocHost* host = GetZentaraDocHost();
  XZTDbMgr* db = host ? host->GetDbMgr() : nullptr;
  if (!db || !FindAdapterForFile(path)) {
    TellCannotOpen(path);
    return FALSE;
  }
  XPtr<XProject> imported;
  imported.Attach(TryToImport(AfxGetChartApp(), path, db, AfxGetMainWnd(), nullptr));
  // A cancelled run needs no word, and a failed one has told its reason.
  if (!imported) return FALSE;
  const XPtr<XProject> before(m_model.GetProject());
  imported->AddRef();
  m_model.SetProject(imported.get());
  AfterOpening(nullptr, before.get());
  return TRUE;
}

void CZentaraDoc::AfterOpening(LPCWSTR path, XProject* before) {
  XProject* project = m_model.GetProject();
  const bool imported = !path;
  if (imported || KeyedFlag(project, kTreatmentPending)) {
    CWaitCursor wait;
    ApplySplitSettings(project);
    LoadSplitInfo(project);
    OptimizePendingLayout(project);
    // An imported chart lives nowhere but here until it is saved.
    SetModifiedFlag(imported ? TRUE : FALSE);
    const CUndoOff undoOff(project);
    project->RemoveParameter(kOptimizePending, -1);
    project->RemoveParameter(kTreatmentPending, -1);
    IZentaraDocHost* host = GetZentaraDocHost();
    if (host) ApplyTemplateLink(project, OptionsTemplatePath(host->GetOptions(), host->GetTemplatesFolder()), 0);
  }
  m_loadedFormat = eflProject7;
  XVersion* version = imported ? nullptr : project->GetVersion();
  if (version) {
    version->SetFilePath(path);
    if (IsOlderProject(version->GetFileType())) m_loadedFormat = EFileType(version->GetFileType());
  }
  // Another project than the one shown: the chart windows show its charts, and the sort
  // settings follow it.
  if (project != before) {
    std::vector<CFrameWnd*> frames;
    CollectChildFrames(frames);
    for (CFrameWnd* frame : frames)
      if (auto* chartFrame = dynamic_cast<IChartFrame*>(frame)) chartFrame->RebuildChartTabs(this);
    RefreshSortProject();
  }
  TakeOpenedProtection();
  AnnounceOpened(project);
}

void CZentaraDoc::TakeOpenedProtection() {
  m_nViewerProtect = EFileProtectType(m_model.GetViewerProtection(m_strViewerPassword, m_viewerProtectRecord));
}
