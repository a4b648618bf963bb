// The property sheets and dialogs that a sheet or dialog of another library asks the document to
// open: they edit this document's project. Dotted-line settings made there take effect here.
#include "ZT5Wizard/DialogBasedProp.h"
#include "ZT5Wizard/DottedLineSetup.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZT5Wizard/FormulasSheet.h"
#include "ZTChart/view/IConstantEdit.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/ImgPropHelper.h"
#include "document/ModelStrings.h"
#include "document/ProjectCharts.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/MessageBox.h"
#include "view/ZentaraView.h"

int CZentaraDoc::runPropSheet(CStdPropList* list, CWnd* parent, UINT page) {
  return DoXPropSheetModal(list, parent, page, 0, nullptr, 0, false, false);
}

// The sheet's picture page reaches the active chart view through the helper; the property panel
// rests while the sheet is open.
int CZentaraDoc::runFullPropSheet(CXPropInfo* info, CWnd* parent, UINT page, CStdPropList* list) {
  XChartApp* hub = AfxGetChartApp();
  CListPictureHelper pictures(dynamic_cast<CZentaraView*>(hub ? hub->getActiveView() : nullptr), list);
  return DoXPropSheetModal(info, nullptr, parent, page, 0, nullptr, 0, true, false, list, nullptr);
}

int CZentaraDoc::runDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT id) {
  return DoXDialogBasedProperty(list, kind, parent, id, m_model.GetProject());
}

// The constants the formula's criteria and operands may name are edited through the active view.
int CZentaraDoc::runFormulasSheet(XProperty* property, CWnd* parent) {
  XChartApp* hub = AfxGetChartApp();
  auto* constants = dynamic_cast<IConstantEdit*>(hub ? hub->getActiveView() : nullptr);
  return DoXFormulasPropSheet(property, parent, m_model.GetProject(), constants);
}

void CZentaraDoc::ShowDottedLineDialog(IApplyDottedLine* applier) { CDottedLineSetup(applier).DoModal(); }

void CZentaraDoc::ApplyDotLine() {
  XProject* project = m_model.GetProject();
  if (!project) return;
  CZTTransaction step(&m_model, ModelString(IDS_DUPLICATE));
  ForEachChart(project, [](XChart* chart) { chart->RegroupBoxes(); });
}
