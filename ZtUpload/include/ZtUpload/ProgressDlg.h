#pragma once
// Modal progress dialogs whose work runs on a worker thread. The worker reports through
// IProgressDlg and ends with Destroy; Cancel only asks it to stop, and the dialog closes once
// it has. The dialog waits for its worker before it goes, so a worker never runs on freed memory.
#include <atomic>
#include <memory>

#include "ZtUpload/IProgressDlg.h"
#include "platform/ui/Dialog.h"

class CProgressCtrl;

namespace DProgress {

class CProgressDLG : public CDialog, public IProgressDlg {
public:
  // The thread (owned) is a suspended thread to resume; without one, the thread function set by
  // SetThreadFunc is started when the dialog opens. The abort event is not owned.
  CProgressDLG(UINT dialogId, UINT progressControlId, CThread* thread, CEvent* abortEvent);
  ~CProgressDLG() override;

  void SetStopedThread(CThread* thread);
  void SetAbortEvt(CEvent* event) { m_abortEvent = event; }
  void SetThreadParam(const ThrProcessParam* block);
  void SetThreadFunc(THREAD_START_ROUTINE function) { m_threadFunc = function; }
  eProgressEvent GetCurProgressEvent() const { return m_curEvent; }

  static int DoProgressBar(ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction);

  void SetCaption(const CString& text) override;
  bool SetDescriptionText(const CString& text) override;
  void SetTaskName(const CString& text) override;
  void SetLimit(int limit) override;
  void ResetProgress(int limit) override;
  bool StepIt(int count) override;
  bool StepIt() override { return StepIt(1); }
  bool IsAbort() override;
  int Abort() override;
  int Finish() override;
  int Init() override;
  int Destroy() override;

protected:
  static int RunDlg(CProgressDLG* dialog, ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction,
                    CEvent* abortEvent);
  template <class Dialog>
  static int Run(ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction) {
    CEvent abortEvent;
    Dialog dialog(&abortEvent);
    return RunDlg(&dialog, work, data, threadFunction, &abortEvent);
  }
  // Sets the text line; false without the control or the window.
  bool SetTextLine(const CString& text);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;

private:
  static DWORD DefaultThreadProc(void* block);
  CProgressCtrl* Bar() const;
  bool IsDone() const { return m_curEvent == eFinished || m_curEvent == eAborted; }
  // Runs an operation on the dialog's thread; the fallback when the window is gone.
  template <class Result, class Function>
  Result WithWindow(Result fallback, Function function) {
    return SendToWindow([&]() -> Result { return GetSafeHwnd() ? function() : fallback; });
  }

  bool m_bInit = false;
  std::atomic<bool> m_bCanClose = false;
  UINT m_progressId;
  ThrProcessParam m_threadParam;
  THREAD_START_ROUTINE m_threadFunc = nullptr;
  std::unique_ptr<CThread> m_thread;
  CEvent* m_abortEvent;
  eProgressEvent m_curEvent = eNone;
};

class CFtpProgressDlg : public CProgressDLG {
public:
  explicit CFtpProgressDlg(CEvent* abortEvent);
  static int DoProgressBar(ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction);
  bool SetDescriptionText(const CString& text) override { return SetTextLine(text); }
};

class CMailProgressDlg : public CProgressDLG {
public:
  explicit CMailProgressDlg(CEvent* abortEvent);
  static int DoProgressBar(ProgressWork work, void* data, THREAD_START_ROUTINE threadFunction);
  bool SetDescriptionText(const CString& text) override { return SetTextLine(text); }
};

}  // namespace DProgress
