#include "ZtUpload/ProgressDlg.h"

#include "ProgressTemplates.h"
#include "platform/ui/Controls.h"

namespace DProgress {

CProgressDLG::CProgressDLG(UINT dialogId, UINT progressControlId, CThread* thread, CEvent* abortEvent)
    : CDialog(ProgressTemplate(dialogId)), m_progressId(progressControlId), m_thread(thread), m_abortEvent(abortEvent) {}

CProgressDLG::~CProgressDLG() {
  // The worker may still be between Destroy and its end; it must not outlive this object.
  if (m_thread) AfxWaitForThread(*m_thread);
}

void CProgressDLG::SetStopedThread(CThread* thread) { m_thread.reset(thread); }

void CProgressDLG::SetThreadParam(const ThrProcessParam* block) {
  if (block) m_threadParam = *block;
}

CProgressCtrl* CProgressDLG::Bar() const { return static_cast<CProgressCtrl*>(GetDlgItem(static_cast<int>(m_progressId))); }

void CProgressDLG::SetCaption(const CString& text) {
  WithWindow(0, [&] {
    SetWindowText(text);
    return 0;
  });
}

bool CProgressDLG::SetDescriptionText(const CString&) { return false; }

void CProgressDLG::SetTaskName(const CString& text) { SetTextLine(text); }

bool CProgressDLG::SetTextLine(const CString& text) {
  return WithWindow(false, [&] {
    CWnd* line = GetDlgItem(IDC_TEXT);
    if (line) line->SetWindowText(text);
    return line != nullptr;
  });
}

void CProgressDLG::SetLimit(int limit) {
  WithWindow(0, [&] {
    if (CProgressCtrl* bar = Bar()) bar->SetRange32(0, limit);
    return 0;
  });
}

void CProgressDLG::ResetProgress(int limit) {
  WithWindow(0, [&] {
    if (CProgressCtrl* bar = Bar()) {
      bar->SetPos(0);
      bar->SetRange32(0, limit);
    }
    return 0;
  });
}

bool CProgressDLG::StepIt(int count) {
  return WithWindow(false, [&] {
    if (IsDone()) return false;
    CProgressCtrl* bar = Bar();
    if (!bar) return true;
    int lower = 0, upper = 0;
    bar->GetRange(lower, upper);
    const long long target = static_cast<long long>(bar->GetPos()) + count;
    if (target <= upper) bar->SetPos(static_cast<int>(target));
    return true;
  });
}

bool CProgressDLG::IsAbort() { return m_abortEvent && m_abortEvent->Wait(0); }

int CProgressDLG::Abort() {
  return WithWindow(-1, [&] {
    if (IsDone()) return -1;
    if (m_abortEvent) m_abortEvent->SetEvent();
    m_curEvent = eAborted;
    return 0;
  });
}

int CProgressDLG::Finish() {
  return WithWindow(-1, [&] {
    CProgressCtrl* bar = Bar();
    if (IsDone() || !bar) return -1;
    int lower = 0, upper = 0;
    bar->GetRange(lower, upper);
    StepIt(upper - bar->GetPos());
    m_curEvent = eFinished;
    return 0;
  });
}

int CProgressDLG::Init() {
  return WithWindow(-1, [&] {
    CProgressCtrl* bar = Bar();
    if (m_bInit || !bar) return -1;
    bar->SetPos(0);
    if (m_abortEvent) m_abortEvent->ResetEvent();
    m_curEvent = eNone;
    m_bInit = true;
    return 0;
  });
}

int CProgressDLG::Destroy() {
  m_bCanClose = true;
  PostMessage(WM_COMMAND, IDCANCEL, 0);
  return 0;
}

BOOL CProgressDLG::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_thread && m_threadFunc) m_thread = std::make_unique<CThread>(m_threadFunc, &m_threadParam);
  if (m_thread && m_abortEvent) {
    Init();
    m_thread->Resume();
    return TRUE;
  }
  EndDialog(IDCANCEL);
  return FALSE;
}

void CProgressDLG::OnCancel() {
  // After Destroy the worker has stopped on its own: a worker that ended without Finish has
  // failed, not been aborted.
  if (m_bCanClose) {
    EndDialog(IDCANCEL);
  } else if (!IsDone()) {
    Abort();
  }
}

DWORD CProgressDLG::DefaultThreadProc(void* block) {
  const auto* param = static_cast<const ThrProcessParam*>(block);
  if (param->work) return static_cast<DWORD>(param->work(param->dialog, param->data));
  // Without work there is no worker to close the dialog.
  param->dialog->Destroy();
  return static_cast<DWORD>(-1);
}

int CProgressDLG::RunDlg(CProgressDLG* dialog, ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction,
                         CEvent* abortEvent) {
  if (!dialog || !abortEvent) return eNone;
  dialog->SetThreadFunc(threadFunction ? threadFunction : &DefaultThreadProc);
  const ThrProcessParam block{work, dialog, data, abortEvent};
  dialog->SetThreadParam(&block);
  dialog->DoModal();
  return dialog->GetCurProgressEvent();
}

int CProgressDLG::DoProgressBar(ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction) {
  struct CPlain : CProgressDLG {
    explicit CPlain(CEvent* event) : CProgressDLG(IDD_PROGRESS, IDC_PROGRESS, nullptr, event) {}
  };
  return Run<CPlain>(work, data, threadFunction);
}

CFtpProgressDlg::CFtpProgressDlg(CEvent* abortEvent)
    : CProgressDLG(IDD_FTP_PROGRESS, IDC_PROGRESS, nullptr, abortEvent) {}

int CFtpProgressDlg::DoProgressBar(ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction) {
  return Run<CFtpProgressDlg>(work, data, threadFunction);
}

CMailProgressDlg::CMailProgressDlg(CEvent* abortEvent)
    : CProgressDLG(IDD_MAIL_PROGRESS, IDC_MAIL_PROGRESS, nullptr, abortEvent) {}

int CMailProgressDlg::DoProgressBar(ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction) {
  return Run<CMailProgressDlg>(work, data, threadFunction);
}

}  // namespace DProgress
