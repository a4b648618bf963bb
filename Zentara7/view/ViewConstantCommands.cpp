// The view's Define Constants command.
#include "ZTViewCtrl/DefineConstantDlg.h"
#include "view/ZentaraView.h"
#include "vlx/XProject.h"

void CZentaraView::OnDefineConstants() {
  if (!GetModel() || !GetXProject()) return;
  CloseEditors();
  CDefineConstantDlg dialog(this, this);
  dialog.DoModal();
}

void CZentaraView::OnUpdateDefineConstants(CCmdUI* ui) { ui->Enable(GetModel() && GetXProject()); }
