// A refresh's data filter, edited in its sheet over the replay's verify step.
#include "import/refresh/CCustomImport.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "wizard/CDMFilterData.h"
#include "ZT5Wizard/CImportManager.h"

namespace {

constexpr UINT kRefreshFilterCaption = 4495;

}  // namespace

bool CCustomImport::ModifyDataFilter() {
  CVerifyHierarchyWA* verify = FindVerifyStep();
  if (!verify) return false;
  XProject* project = m_manager->GetXProject();
  CDMFilterData page(project, verify, kRefreshFilterCaption);
  page.SetAction(verify);
  CDataFilterSheet sheet(project);
  sheet.AddPage(&page);
  page.SetSheet(&sheet);
  if (sheet.DoModal() != ID_WIZFINISH) return false;
  for (CWnd* window : {m_owner, AfxGetMainWnd()})
    if (window && window->GetSafeHwnd()) window->UpdateWindow();
  CWaitCursor wait;
  page.ApplyFilter();
  verify->SaveChanges();
  return true;
}
