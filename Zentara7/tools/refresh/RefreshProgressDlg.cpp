#include "tools/refresh/RefreshProgressDlg.h"

#include <QApplication>

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"

namespace Refresh {

namespace {

constexpr UINT kWorkDone = WM_USER + 1305;
constexpr DWORD kRefreshDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION;

constexpr DLGITEMTEMPLATE kRefreshProgressItems[] = {
    {EDlgItemKind::Text, CRefreshProgressDlg::IDC_TASK, u"Starting Refresh Process. Please Wait...", 7, 7, 220, 9, 0},
    {EDlgItemKind::Progress, CRefreshProgressDlg::IDC_BAR, nullptr, 7, 20, 220, 11, WS_BORDER},
    {EDlgItemKind::Text, CRefreshProgressDlg::IDC_COUNT, u"Number of imported records:", 7, 40, 220, 9, 0},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 92, 54, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kRefreshProgressTemplate = {CRefreshProgressDlg::IDD, u"Executing Refresh", kRefreshDialogStyle,
                                                  234, 75, u"MS Shell Dlg", 8, kRefreshProgressItems,
                                                  std::size(kRefreshProgressItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CRefreshProgressDlg, CDialog)
ON_MESSAGE(kWorkDone, OnWorkDone)
END_MESSAGE_MAP()

CRefreshProgressDlg::CRefreshProgressDlg(void* context, RefreshCallback callback, void* argument, bool flag)
    : CDialog(kRefreshProgressTemplate), m_argument(argument), m_context(context), m_flag(flag), m_callback(callback) {}

CRefreshProgressDlg::~CRefreshProgressDlg() {
  // The worker posts its end just before it returns; it must not outlive the dialog.
  if (m_worker) m_worker->Join();
}

void CRefreshProgressDlg::StartTask(const CString& text, bool indefinite) {
  SendToWindow([&] {
    if (!GetSafeHwnd()) return;
    GetDlgItem(IDC_TASK)->SetWindowText(text);
    CProgressCtrl bar(GetDlgItem(IDC_BAR)->GetSafeHwnd());
    bar.SetStep(1);
    bar.SetPos(0);
    bar.ShowWindow(indefinite ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_COUNT)->ShowWindow(indefinite ? SW_SHOW : SW_HIDE);
  });
}

void CRefreshProgressDlg::SetStepCount(int count) {
  SendToWindow([&] {
    if (GetSafeHwnd()) CProgressCtrl(GetDlgItem(IDC_BAR)->GetSafeHwnd()).SetRange32(0, count);
  });
}

void CRefreshProgressDlg::ShowCount(int count) {
  SendToWindow([&] {
    if (!GetSafeHwnd()) return;
    const std::u16string text = u"Number of imported records:  " + FromUtf8(std::to_string(count)).str();
    GetDlgItem(IDC_COUNT)->SetWindowText(CString(text.c_str()));
  });
}

void CRefreshProgressDlg::StepOne() {
  SendToWindow([&] {
    if (GetSafeHwnd()) CProgressCtrl(GetDlgItem(IDC_BAR)->GetSafeHwnd()).StepIt();
  });
}

BOOL CRefreshProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* bar = GetDlgItem(IDC_BAR);
  CWnd* counter = GetDlgItem(IDC_COUNT);
  bar->ShowWindow(SW_HIDE);
  counter->ShowWindow(SW_HIDE);
  // The counter takes the bar's place: a task shows one or the other.
  RECT place{};
  bar->GetWindowRect(&place);
  POINT corner{place.left, place.top};
  ScreenToClient(&corner);
  counter->MoveWindow(corner.x, corner.y, place.right - place.left, place.bottom - place.top);
  m_worker = std::make_unique<CThread>(&CRefreshProgressDlg::Work, this);
  m_worker->Resume();
  return TRUE;
}

void CRefreshProgressDlg::OnCancel() { CRPSingleton::instance().Abort(); }

LRESULT CRefreshProgressDlg::OnWorkDone(WPARAM, LPARAM) {
  EndDialog(IDOK);
  return 0;
}

DWORD CRefreshProgressDlg::Work(void* parameter) {
  auto* dialog = static_cast<CRefreshProgressDlg*>(parameter);
  CRPSingleton& progress = CRPSingleton::instance();
  progress.SetAvailable(true);
  progress.SetIRefreshProgressCtrl(dialog);
  // An exception must not end the program from this thread: the work counts as failed.
  try {
    dialog->m_callback(dialog->m_context, &dialog->m_result, dialog->m_argument, dialog->m_flag);
  } catch (...) {
    dialog->m_result = 0;
  }
  // The dialog's calls end with the work: later progress reports find no dialog.
  progress.SetIRefreshProgressCtrl(nullptr);
  progress.SetAvailable(false);
  dialog->PostMessage(kWorkDone);
  return 0;
}

std::intptr_t RunRefreshWithProgress(void* context, RefreshCallback callback, void* argument, bool flag) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::intptr_t result = 0;
    callback(context, &result, argument, flag);
    return result;
  }
  CRefreshProgressDlg dialog(context, callback, argument, flag);
  dialog.DoModal();
  return dialog.GetResult();
}

}  // namespace Refresh
