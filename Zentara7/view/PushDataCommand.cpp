// Push Data: the dialog made for the view, run modally; the push is the dialog's.
#include "view/PushDataDlg.h"
#include "view/ZentaraView.h"

void CZentaraView::OnPushData() {
  CPushDataDlg dialog(this);
  dialog.DoModal();
}
