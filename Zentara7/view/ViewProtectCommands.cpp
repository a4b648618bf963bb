// Protect Project: the project takes a password the user chooses, and gives it up only to the
// user who types it again.
#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/ProjectPassword.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/TextHelpers.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "document/ModelStrings.h"
#include "document/PasswordDialogs.h"
#include "platform/ui/MessageBox.h"
#include "view/ZentaraView.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

constexpr DWORD kProtectionInfo = 64, kProtectionBits = 0xF0;

DWORD ProtectionOf(XProject* project) {
  CProjectFileInfo info;
  project->GetInfo(info, kProtectionInfo);
  return info.flags & kProtectionBits;
}

XProject* ShownProject(CZentaraView& view) {
  CZTChart* shown = view.GetZTChart();
  return shown ? shown->GetXProject() : nullptr;
}

}  // namespace

void CZentaraView::OnProtectProject() {
  XProject* project = ShownProject(*this);
  CDocument* document = GetDocument();
  if (!project || !document) return;
  if (ProtectionOf(project) != 0) {
    CGetPwdDlg ask;
    if (ask.DoModal() != IDOK) return;
    if (!vlxutils::IsProjectPassword(project, ask.m_password)) {
      AfxMessageBox(ModelString(IDS_PASSWORD_INCORRECT), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    vlxutils::SetProjectProtectType(project, efpNone, nullptr);
  } else {
    CSetPwdDlg choose(u"", this);
    if (choose.DoModal() != IDOK) return;
    XVariant prepared;
    nsAW::PreparePwd(choose.m_password, prepared);
    vlxutils::SetProjectProtectType(project, efpPassword, nullptr);
    if (prepared.Tag() == XVariant::kBytes) project->SetParameterValue(XProject::kPasswordParameter, -1, prepared);
  }
  document->SetModifiedFlag(TRUE);
}

void CZentaraView::OnUpdateProtectProject(CCmdUI* ui) {
  XProject* project = ShownProject(*this);
  if (project && ui->m_pMenu)
    ui->SetText(ModelString(ProtectionOf(project) != 0 ? IDS_UNPROTECT_PROJECT_MENU : IDS_PROTECT_PROJECT_MENU));
  ui->Enable(TRUE);
}
