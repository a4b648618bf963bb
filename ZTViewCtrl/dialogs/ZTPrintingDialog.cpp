#include "dialogs/ZTPrintingDialog.h"

#include <QWidget>
#include <iterator>

#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGITEMTEMPLATE kZTPrintingDialogItems[] = {
    {EDlgItemKind::Text, CZTPrintingDialog::IDC_DOCUMENT, u"", 7, 7, 160, 9, 0},
    {EDlgItemKind::Text, CZTPrintingDialog::IDC_PRINTER, u"", 7, 19, 160, 9, 0},
    {EDlgItemKind::Text, CZTPrintingDialog::IDC_PORT, u"", 7, 31, 160, 9, 0},
    {EDlgItemKind::Text, CZTPrintingDialog::IDC_PAGE, u"", 7, 43, 160, 9, 0},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 62, 58, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kZTPrintingDialogTemplate{CZTPrintingDialog::IDD, u"Printing", DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                174, 79, u"MS Shell Dlg", 8, kZTPrintingDialogItems, std::size(kZTPrintingDialogItems)};

}  // namespace

CZTPrintingDialog::CZTPrintingDialog(CWnd* parent) : CHelpDlg(kZTPrintingDialogTemplate, parent) {}

BOOL CZTPrintingDialog::Create(const CString& caption) {
  CZTExtView::SetPrintAborted(false);
  if (!CHelpDlg::Create(nullptr)) return FALSE;
  if (!caption.IsEmpty()) SetWindowText(caption);
  if (QWidget* dialog = GetSafeHwnd()) {
    if (QWidget* owner = dialog->parentWidget()) {
      const QRect place = owner->window()->frameGeometry();
      dialog->move(place.center() - dialog->rect().center());
    }
    dialog->show();
  }
  return TRUE;
}

void CZTPrintingDialog::SetItemText(int id, const CString& text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

void CZTPrintingDialog::OnCancel() { CZTExtView::SetPrintAborted(true); }
