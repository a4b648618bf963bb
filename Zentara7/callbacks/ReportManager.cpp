#include "callbacks/ReportManager.h"

#include "ZTChart/text/ReportWrap.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "app/Applyer.h"
#include "app/ZentaraApp.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/StringArguments.h"
#include "platform/ui/MessageBox.h"
#include "sheets/ReportDialogs.h"
#include "view/ZentaraView.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

CString ReportName(XChReport* report) {
  auto* named = dynamic_cast<XObject*>(report);
  return named ? named->GetName() : CString();
}

// No other report of the project is named so.
bool IsReportNameFree(XProject* project, const CString& name, XChReport* except) {
  XPtr<XIterator> reports;
  project->EnumReports(&reports);
  for (XPtr<vlx::XObj> next; reports && reports->GetNext(&next);) {
    auto* report = dynamic_cast<XChReport*>(next.get());
    if (report && report != except && ReportName(report) == name) return false;
  }
  return true;
}

IConstantEdit* ActiveConstants() {
  CZentaraApp* app = GetZentaraApp();
  CZentaraView* view = app ? app->GetActiveChartView() : nullptr;
  return view ? view->getCnstHelper() : nullptr;
}

void TellNotAvailable() { AfxMessageBox(ModelString(IDS_NOT_AVAILABLE).GetString(), MB_ICONINFORMATION); }

}  // namespace

CZTModel* CReportManager::ModelFor(XProject* project) const {
  CZentaraApp* app = GetZentaraApp();
  return m_panel && project && app ? app->GetModelOfProject(project) : nullptr;
}

XChReport* CReportManager::DoReportAction(ERepAction action, XChReport* report, XProject* project) {
  CZTModel* model = ModelFor(project);
  if (!model) return nullptr;
  switch (action) {
    case kNewReport: return RunWizard(model, nullptr, project);
    case kEditReport: return report ? RunWizard(model, report, project) : nullptr;
    case kDeleteReport: return Delete(model, report, project);
    case kManageReports: return Manage(model, report, project);
    default: return nullptr;
  }
}

XChReport* CReportManager::RunWizard(CZTModel* model, XChReport* report, XProject* project) {
  XChart* chart = m_panel->GetChart();
  if (!report && !chart) return nullptr;
  IReportDialogs* dialogs = IReportDialogs::Get();
  if (!dialogs) {
    TellNotAvailable();
    return nullptr;
  }
  XPtr<CReportWrap> definition(report ? new CReportWrap(report, project) : new CReportWrap(project, u""));
  if (!report) definition->name.Empty();
  CWnd* parent = report ? AfxGetMainWnd() : static_cast<CWnd*>(m_panel);
  for (;;) {
    if (!dialogs->RunReportWizard(*definition, project, chart, ActiveConstants(), parent)) return nullptr;
    if (definition->name.IsEmpty()) {
      AfxMessageBox(ModelString(IDS_REPORT_NAME_EMPTY).GetString(), MB_ICONSTOP);
      continue;
    }
    if (!IsReportNameFree(project, definition->name, report)) {
      AfxMessageBox(FillArguments(ModelString(IDS_REPORT_NAME_EXISTS), {definition->name}).GetString(), MB_ICONSTOP);
      continue;
    }
    break;
  }
  CZTTransaction step(model, ModelString(IDS_CREATE_REPORT));
  definition->Save(project);
  return definition->GetOriginalReport();
}

XChReport* CReportManager::Delete(CZTModel* model, XChReport* report, XProject* project) {
  if (!report) return nullptr;
  const CString question = FillArguments(ModelString(IDS_CONFIRM_DELETE_REPORT), {ReportName(report)});
  if (m_panel->MessageBox(question.GetString(), nullptr, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return nullptr;
  CZTTransaction step(model, ModelString(IDS_DELETE_REPORT));
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(report)));
  return nullptr;
}

XChReport* CReportManager::Manage(CZTModel* model, XChReport* report, XProject* project) {
  IReportDialogs* dialogs = IReportDialogs::Get();
  if (!dialogs) {
    TellNotAvailable();
    return nullptr;
  }
  CApplyer changes(model, IDS_EDIT_REPORT), closing(model, IDS_SET_REPORT);
  return dialogs->ManageReports(project, report ? report->GetId() : -1, m_panel->GetChart(), &changes, &closing,
                                ActiveConstants(), m_panel);
}

void CReportManager::ExecuteReportCommand(XCommand& command, XProject* project, const WCHAR* undoText) {
  CZTModel* model = ModelFor(project);
  if (!model) return;
  CZTTransaction step(model, undoText ? undoText : u"");
  project->ExecuteCommand(XCommand(command));
}
