// The report wizard and the Manage dialog of reports, offered to the main program as the library
// loads.
#include "Widgetry/ItemsHolder.h"
#include "Widgetry/ManageDialog.h"
#include "dialogs/HolderApplyer.h"
#include "dialogs/reports/ReportWizard.h"
#include "sheets/ReportDialogs.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

class CWidgetryReportDialogs final : public IReportDialogs {
public:
  bool RunReportWizard(CReportWrap& report, XProject* project, XChart* chart, IConstantEdit* constants,
                       CWnd* parent) override {
    CReportWizard wizard(report, chart, constants, parent, 0, project);
    return wizard.DoModal() == IDOK;
  }

  XChReport* ManageReports(XProject* project, LONG currentId, XChart* chart, IApplyer* changes, IApplyer* closing,
                           IConstantEdit* constants, CWnd* parent) override {
    if (!project) return nullptr;
    XReportsHolder holder;
    holder.chart = chart;
    holder.LoadReports(project, currentId);
    CHolderApplyer applyer([&] { holder.SaveReports(project); }, changes);
    CManageDialog(CManageDialog::edtReports, &holder, &applyer, project, true, constants, parent).DoModal();
    CHolderApplyer remainder([&] { holder.SaveReports(project); }, closing);
    remainder.BeginChange();
    remainder.Apply();
    XChReport* current = holder.GetSel() ? holder.GetSel()->GetOriginalReport() : nullptr;
    remainder.EndChange();
    return current;
  }
};

// Offered while the library is loaded.
struct CReportDialogsOffer {
  CReportDialogsOffer() { IReportDialogs::Set(&dialogs); }
  ~CReportDialogsOffer() {
    if (IReportDialogs::Get() == &dialogs) IReportDialogs::Set(nullptr);
  }
  CWidgetryReportDialogs dialogs;
};

const CReportDialogsOffer g_reportDialogsOffer;

}  // namespace
