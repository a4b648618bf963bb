#include "wizard/photos/CZTImageDnldProgressDlg.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "ImgKit/IZtImgMgr.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace PhotoManager {

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, CZTImageDnldProgressDlg::IDC_TEXT, u"Downloading images. Please wait...", 7, 7, 166, 8, 0},
    {EDlgItemKind::Progress, CZTImageDnldProgressDlg::IDC_ANIMATION, u"", 7, 20, 166, 10, PBS_MARQUEE},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 65, 36, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate = {CZTImageDnldProgressDlg::IDD, u"Downloading...",
                                   WS_POPUP | WS_CAPTION | DS_MODALFRAME, 180, 57, u"MS Shell Dlg", 8, kItems,
                                   std::size(kItems)};

class CEscapeToCancel : public QObject {
public:
  explicit CEscapeToCancel(CDialog* dialog) : m_dialog(dialog) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    m_dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    return true;
  }

private:
  CDialog* m_dialog;
};

}  // namespace

CIDCancelBtn::~CIDCancelBtn() = default;

void CIDCancelBtn::Take(CWnd* button, CDialog* dialog) {
  if (!button || !button->GetSafeHwnd()) return;
  Attach(button->GetSafeHwnd());
  m_keys = std::make_unique<CEscapeToCancel>(dialog);
  button->GetSafeHwnd()->installEventFilter(m_keys.get());
}

CZTImageDnldProgressDlg::CZTImageDnldProgressDlg(CZtImgAbortImpl& abort, CWnd* parent)
    : CDialog(kTemplate, parent), m_abort(abort) {}

BOOL CZTImageDnldProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_cancel.Take(GetDlgItem(IDCANCEL), this);
  return TRUE;
}

void CZTImageDnldProgressDlg::OnCancel() {
  m_abort.aborted = true;
  CDialog::OnCancel();
}

bool WaitForImageDownloads(IZtImgMgr* manager, CWnd* parent, const WCHAR* caption) {
  if (!manager) return true;
  if (parent) parent->EnableWindow(FALSE);
  CZtImgAbortImpl abort;
  CZTImageDnldProgressDlg dialog(abort, parent);
  if (dialog.Create(parent)) {
    if (caption) dialog.SetWindowText(caption);
    dialog.ShowWindow(SW_SHOW);
    if (QWidget* window = dialog.GetSafeHwnd()) window->repaint();
  }
  manager->waitForAllDownloads(&abort);
  dialog.DestroyWindow();
  if (parent) parent->EnableWindow(TRUE);
  return !abort.aborted;
}

}  // namespace PhotoManager
