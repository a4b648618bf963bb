// A project swapped into an open document, every chart view keeping its zoom.
#include "ZTViewCtrl/DataSearchHolder.h"
#include "document/ViewZoomKeeper.h"
#include "document/ZentaraDoc.h"
#include "vlx/XPtr.h"

void CZentaraDoc::ReplaceProject(XProject* project) {
  const XPtr<XProject> old(m_model.GetProject());  // released once the views have left it
  CViewZoomKeeper zooms(*this);
  XChartApp* hub = GetRegisteredApp();
  UpdateAllViews(nullptr, kHintBeforeReload);
  if (hub && old && !m_bInternal) hub->NotifyDocumentClosed(old.get());

  CDataSearchHolder search;
  const bool searched = getSearchExpression(&search);
  m_model.SetProject(project);
  if (searched) storeSearchExpression(&search, true, true);
  // The sort settings leave the old project; the views follow through the hints around the swap.
  RefreshSortProject();
  m_refreshable = -1;

  if (hub && project && !m_bInternal) hub->NotifyDocumentOpened(project);
  UpdateAllViews(nullptr, kHintAfterReload);
  zooms.Restore();
  SetModifiedFlag(TRUE);
}
