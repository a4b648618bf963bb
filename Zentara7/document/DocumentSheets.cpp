// The property sheets and dialogs that a sheet or dialog of another library asks the document to
// open: they edit this document's project. Dotted-line settings made there take effect here.
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/ModelStrings.h"
#include "document/ProjectCharts.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/WinApp.h"
#include "sheets/WizardSheets.h"

namespace {

constexpr int kCancelled = 2;

}  // namespace

int CZentaraDoc::runPropSheet(CStdPropList* list, CWnd* parent, UINT page) {
  IWizardSheets* sheets = IWizardSheets::Get();
  return sheets ? sheets->DoXPropSheetModal(list, parent, page, 0, nullptr, 0, false, false) : kCancelled;
}

int CZentaraDoc::runFullPropSheet(CXPropInfo* info, CWnd* parent, UINT page, CStdPropList* list) {
  IWizardSheets* sheets = IWizardSheets::Get();
  return sheets ? sheets->DoXPropSheetModal(info, nullptr, parent, page, 0, nullptr, 0, true, false, list, nullptr)
                : kCancelled;
}

int CZentaraDoc::runDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT page) {
  IWizardSheets* sheets = IWizardSheets::Get();
  return sheets ? sheets->DoXDialogBasedProperty(list, kind, parent, page, m_model.GetProject()) : kCancelled;
}

int CZentaraDoc::runFormulasSheet(XProperty* property, CWnd* parent) {
  IWizardSheets* sheets = IWizardSheets::Get();
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  CZTView* view = app ? app->GetActiveZTView() : nullptr;
  XProject* project = m_model.GetProject();
  if (!sheets || !view || view->GetDocument() != this || !project) return kCancelled;
  return sheets->DoXFormulasPropSheet(property, parent, project, view);
}

void CZentaraDoc::ShowDottedLineDialog(IApplyDottedLine* applier) {
  if (IWizardSheets* sheets = IWizardSheets::Get()) sheets->DoDottedLineSetup(applier);
}

void CZentaraDoc::ApplyDotLine() {
  XProject* project = m_model.GetProject();
  if (!project) return;
  CZTTransaction step(&m_model, ModelString(IDS_DUPLICATE));
  ForEachChart(project, [](XChart* chart) { chart->RegroupBoxes(); });
}
