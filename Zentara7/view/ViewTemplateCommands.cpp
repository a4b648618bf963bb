// Template files applied to the chart view: Apply Template File, and the application of a
// template to the objects an apply mode chooses, which the Templates panel and a template drop
// ask for.
#include <string>
#include <vector>

#include "VLZtxx/utils/DefaultStyles.h"
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/ZTController.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/WinApp.h"
#include "view/ApplyTemplateDialogs.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kMustExistNoReadOnly = 0x1004;
constexpr DWORD kTemplatesWithPreview = 0x11;
constexpr size_t kPathChars = 260;

// The sub-charts selected in the Sub-charts panel that the project holds.
void AddSelectedSubCharts(XProject* project, CXObjList& list, std::vector<XPtr<XChSubChart>>& held) {
  std::vector<int64_t> ids;
  if (XChartApp* hub = AfxGetChartApp()) hub->GetSelectedSubchartIDs(ids);
  for (const int64_t id : ids) {
    XPtr<XChSubChart> subChart(dynamic_cast<XChSubChart*>(project->FindObject(LONG(id), LONG(id >> 32))));
    if (!subChart) continue;
    held.push_back(subChart);
    list.AddTail(subChart.get());
  }
}

// The template's named items and, with the box layout, design or branch, its look for the chart.
bool ApplyContents(CApplyTemplateFile& applier, const CApplyTemplateDlg& choice, XChart* chart, CWnd* main) {
  const struct {
    int ticked;
    int part;
  } duplicated[] = {
      {choice.m_copyConstants, etpConstants},   {choice.m_copyGroups, etpExpGroups},
      {choice.m_copyProfiles, etpProfiles},     {choice.m_copyReports, etpReports},
      {choice.m_copyDirectories, etpIndexes},   {choice.m_copyCondFormats, etpCondForms},
      {choice.m_copyChartRules, etpChartRules}, {choice.m_copySearch, etpSearch},
  };
  const int duplicates = applier.GetDuplicates(chart);
  int parts = choice.m_copyBoxLayout ? etpBoxLayouts : 0;
  bool meets = false;
  for (const auto& item : duplicated) {
    meets = meets || (item.ticked && (duplicates & item.part));
    if (item.ticked && item.part != etpConstants) parts |= item.part;
  }
  bool overwrite = false;
  if (meets) {
    CApplyTemplatePrompt prompt(main);
    if (prompt.DoModal() != IDOK) return false;
    overwrite = prompt.m_choice == CApplyTemplatePrompt::kOverwrite;
  }
  applier.EnableOverwriteDups(overwrite);
  if (choice.m_copyConstants) applier.CopyConstants();
  if (!applier.MatchFields(1, main, chart, parts)) return false;
  if (choice.m_copyMasterPage) applier.EnableCopySubTitles(true);
  if (choice.m_copyBoxLayout) applier.EnableCopyBoxLayout(true);
  if (choice.m_design) applier.EnableCopyBoxDesign(true);
  if (choice.m_branch) applier.EnableCopyBranchFmt(true);
  if (choice.m_copyProfiles) applier.CopyProfiles();
  if (choice.m_copyCondFormats) applier.CopyCondForms(chart);
  if (choice.m_copyMasterPage) applier.CopyMasterPage(chart);
  if (choice.m_copyChartRules) applier.CopyChartRules(chart);
  if (choice.m_applyToChart) applier.ApplyToChart(chart);
  if (choice.m_copyGroups) applier.CopyExpGroups();
  if (choice.m_copyReports) applier.CopyReports();
  if (choice.m_copyDirectories) applier.CopyIndexes();
  if (choice.m_copySearch) applier.CopySearch();
  return true;
}

// The template's design and branch styles for the chosen target.
bool ApplyLook(CApplyTemplateFile& applier, const CApplyTemplateDlg& choice, XChart* chart, XChSubChart* shown) {
  bool done = true;
  switch (choice.m_applyTo) {
    case CApplyTemplateDlg::kActiveSubChart:
      if (choice.m_design) done = applier.ApplyDesignStyleToSubchart(shown);
      if (done && choice.m_branch) done = applier.ApplyBranchStyleToSubchart(shown);
      break;
    case CApplyTemplateDlg::kSelectedSubCharts: {
      CXObjList selected;
      std::vector<XPtr<XChSubChart>> held;
      AddSelectedSubCharts(XGetProject(chart), selected, held);
      if (choice.m_design) done = applier.ApplyDesignStyleToSubchart(selected);
      if (done && choice.m_branch) done = applier.ApplyBranchStyleToSubchart(selected);
      break;
    }
    default:
      if (choice.m_design) done = applier.ApplyDesignStyleToChart(chart);
      if (done && choice.m_branch) done = applier.ApplyBranchStyleToChart(chart);
      break;
  }
  return done;
}

}  // namespace

void CZentaraView::OnApplyTemplateFile() {
  CWnd* main = AfxGetMainWnd();
  XChart* chart = GetXChart();
  CZTModel* model = GetModel();
  XProject* project = chart ? XGetProject(chart) : nullptr;
  if (!main || !project || !model) return;
  const CString title = ModelString(IDS_APPLY_TEMPLATE_TITLE), filter = ModelString(IDS_APPLY_TEMPLATE_FILTER);
  CString folder;
  GetMyTemplatesFolder(folder, true);
  std::u16string buffer(kPathChars, u'\0');
  tagXOFN request{};
  request.hwndOwner = main;
  request.Flags = kMustExistNoReadOnly;
  request.nKind = kTemplatesWithPreview;
  request.lpstrInitialDir = folder.GetString();
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = buffer.data();
  request.nMaxFile = DWORD(kPathChars);
  CChartPreview preview(AfxGetChartApp());
  request.pPreview = &preview;
  if (!CommonGetOpenFileName(&request)) return;
  // A file that is no template file is passed over without a word.
  CApplyTemplateFile applier(project);
  if (!applier.LoadTemplate(buffer.c_str(), false) || applier.GetTemplateType() != ettDesign) return;
  CApplyTemplateDlg choice(main, project);
  if (choice.DoModal() != IDOK) return;
  CZTTransaction step(model, ModelString(IDS_APPLY_TEMPLATE), 0, true, 1, false);
  const bool done = choice.IsContents() ? ApplyContents(applier, choice, chart, main)
                                        : ApplyLook(applier, choice, chart, GetXSubChart());
  if (!done) step.Rollback();
}

void CZentaraView::OnUpdateApplyTemplateFile(CCmdUI* ui) {
  CZTController* controller = m_viewport.GetController();
  ui->Enable(controller && controller->CanEditChart() && GetXChart());
}

bool CZentaraView::ApplyTemplateToTargets(const WCHAR* path, EApplyMode mode) {
  constexpr int kSelection = 0, kSubChart = 6, kSelectedSubCharts = 7, kChart = 8;
  CZTChart* chart = GetZTChart();
  CZTModel* model = GetModel();
  CZTController* controller = m_viewport.GetController();
  if (!AfxGetChartApp() || !chart || !model || !controller || controller->isBusy()) return false;
  // The list holds plain pointers: the targets are held beside it.
  CXObjList targets;
  std::vector<XPtr<XChSubChart>> held;
  const XPtr<XChart> whole = chart->GetXChart();
  switch (int(mode) & eamScopeMask) {
    case kSelection:
      if (CZTSelection* selection = GetSelection())
        for (CZTElement* element : selection->GetSelectionList())
          if (vlx::XObj* object = element->GetXObj()) targets.AddTail(object);
      break;
    case kSubChart: targets.AddTail(GetXSubChart()); break;
    case kSelectedSubCharts:
      if (XProject* project = model->GetProject()) AddSelectedSubCharts(project, targets, held);
      break;
    case kChart: targets.AddTail(whole.get()); break;
    default: break;
  }
  CZTTransaction step(model, ModelString(IDS_APPLY_TEMPLATE));
  return DoXApplyTemplate(&targets, path, mode, false);
}
