#include "import/consolidation/CollabReimport.h"

#include "ZT5Wizard/CollaborationUtil.h"

bool CCollabRefreshMgr::ReimportCollaboration(CCollabHandler& handler) {
  XPtr<XProject> made = RunStoredCollaboration(m_chartProject.get(), &handler);
  if (!made) return false;
  SetSourceProject(made.get());
  return true;
}

EReimportRslt ReimportConsolidatedChart(XProject* chart, IRfImportResult** result) {
  CCollabHandler handler;
  const XPtr<IDMAP> map(new IDMAP);
  CCollabRefreshMgr manager(chart, map.get());
  if (!manager.ReimportCollaboration(handler)) return kNotReimported;
  manager.LoadFieldMapping();
  manager.MatchFields(&handler);
  manager.SaveFieldMapping();
  XPtr<CCollabImportRfResultImp> made(
      new CCollabImportRfResultImp(manager.GetSourceProject(), handler.GetProject(), map.get()));
  made->AddMessages(handler.Kind1(), handler.Kind0());
  made->AddRef();
  *result = made.get();
  return kReimported;
}
