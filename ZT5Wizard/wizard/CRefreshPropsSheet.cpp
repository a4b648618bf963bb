#include "wizard/CRefreshPropsSheet.h"

#include <vector>

#include "ZT5Wizard/CollaborationUtil.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZT5Wizard/RefreshProperties.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "wizard/CRefreshPropsOptionsPage.h"
#include "wizard/CRefreshPropsSourcePage.h"

namespace {

constexpr UINT IDS_REFRESH_PROPERTIES = 4405;
constexpr DLGTEMPLATE kConsolidationTemplate{4916, u"Consolidation", WS_CHILD | DS_CONTROL, 247, 240, u"MS Shell Dlg", 8, nullptr, 0};

CString SheetText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

CRefreshPropsSheet::CRefreshPropsSheet(CWnd* parent, UINT selectPage)
    : ETSLayoutPropertySheet(SheetText(IDS_REFRESH_PROPERTIES).GetString(), parent, CString(u"RefreshProp"), selectPage) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  SetTabControl(&m_tabs);
}

void CRefreshPropsSheet::AddPage(CPropertyPage* page, bool disabled) {
  ETSLayoutPropertySheet::AddPage(page);
  m_disabled.push_back(disabled);
}

BOOL CRefreshPropsSheet::OnInitDialog() {
  const BOOL result = ETSLayoutPropertySheet::OnInitDialog();
  for (size_t tab = 0; tab < m_disabled.size(); ++tab)
    if (m_disabled[tab]) m_tabs.EnableTab(int(tab), FALSE);
  return result;
}

bool DoXRefreshProperties(XZTDbMgr* db, XProject* project) {
  std::vector<BYTE> info;
  CString source, adapter;
  if (!project || !StampedHierarchy(project, &info)) return false;
  if (ReadRefreshInfo(info, &source, &adapter) && adapter == u"Collaboration") return RunCollaborationPropsDlg(project);
  XPtr<IDMAP> map(new IDMAP);
  CRefreshPropsMgr manager(project, db, map.get());
  CRefreshPropsSheet sheet(nullptr);
  CSaveFocusPage<CRefreshPropsSourcePage, 4181> sourcePage(&manager);
  CSaveFocusPage<CRefreshPropsOptionsPage, CRefreshPropsOptionsPage::IDC_SORT_LABEL> optionsPage(&manager);
  CPropertyPage consolidation(kConsolidationTemplate);
  sheet.AddPage(&sourcePage, false);
  sheet.AddPage(&optionsPage, false);
  sheet.AddPage(&consolidation, true);
  manager.SetOwnerWnd(&sheet);
  if (sheet.DoModal() != IDOK) return false;
  // The sheet ends its pages' windows before its caller hears of OK.
  optionsPage.OnOK();
  manager.Save();
  return true;
}
