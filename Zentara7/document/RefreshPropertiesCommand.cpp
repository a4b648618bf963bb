// Data > Refresh Properties: the chart's refresh settings in the wizard library's sheet. A field
// that a mapping makes goes with the step, so Cancel leaves the chart as it was.
#include "ZT5Wizard/RefreshProperties.h"
#include "document/DocumentHost.h"
#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"

void CZentaraDoc::OnRefreshProperties() {
  XProject* project = m_model.GetProject();
  IZentaraDocHost* host = GetZentaraDocHost();
  if (!project) return;
  CZTTransaction step(&m_model, ModelString(IDS_REFRESH_PROPERTIES_STEP));
  if (!DoXRefreshProperties(host ? host->GetDbMgr() : nullptr, project)) {
    step.Rollback();
    return;
  }
  step.End();
  SetModifiedFlag();
}
