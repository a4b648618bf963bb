#include "CVLSysInfoDlg.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QWidget>

#include "SysInfoReport.h"
#include "SysInfoResources.h"
#include "platform/ui/DesktopOpener.h"

BEGIN_MESSAGE_MAP(CVLSysInfoDlg, CHelpDlg)
ON_COMMAND(IDC_EMAIL, OnEmail)
END_MESSAGE_MAP()

CVLSysInfoDlg::CVLSysInfoDlg() : CHelpDlg(SysInfoDialogTemplate(), nullptr) {}

BOOL CVLSysInfoDlg::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYF1) return TRUE;
  return CHelpDlg::PreTranslateMessage(message);
}

BOOL CVLSysInfoDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
  if (QWidget* window = GetSafeHwnd()) window->setWindowIcon(icon);
  if (CWnd* place = GetDlgItem(IDC_SYSINFO_ICON))
    if (auto* label = qobject_cast<QLabel*>(place->GetSafeHwnd())) label->setPixmap(icon.pixmap(32, 32));
  m_report = WithCrLf(BuildReport());
  if (CWnd* box = GetDlgItem(IDC_REPORT))
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box->GetSafeHwnd())) {
      QFont font(QStringLiteral("Tahoma"));
      font.setPointSize(8);
      edit->setFont(font);
      edit->setPlainText(QString::fromUtf16(m_report.GetString(), m_report.GetLength()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
  return TRUE;
}

QWidget* CVLSysInfoDlg::CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent) {
  if (item.id != IDC_REPORT) return CHelpDlg::CreateControl(item, parent);
  auto* edit = new QPlainTextEdit(parent);
  edit->setReadOnly(true);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return edit;
}

void CVLSysInfoDlg::OnEmail() {
  // Whether the mail client started is not examined: there is nothing to tell the user.
  AfxOpenWithDesktop(MailtoText(FromUtf8(ZT_SUPPORT_MAIL), SysInfoString(IDS_MAIL_SUBJECT), m_report));
}

int CVLSysInfoApp::Run() {
  AfxSetResourceHandle(LoadLocalizedResources(SysInfoModule(), 0, u"ZT7Res"));
  CVLSysInfoDlg dialog;
  dialog.DoModal();
  return 0;
}
