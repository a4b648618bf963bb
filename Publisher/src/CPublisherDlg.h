#pragma once
// The program's window: the progress of the run while it goes (global and local steps, Cancel),
// then the collected messages of a failed run with OK. The run itself goes on a worker thread
// that reports through the progress interfaces; they reach the controls on the user-interface
// thread. Minimised, the window lives on as a notification icon where the desktop has a tray.
// A silent dialog shows nothing: each global text and each message becomes one line on stderr.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "CPublishRun.h"
#include "platform/Thread.h"
#include "platform/ui/Dialog.h"

class QSystemTrayIcon;

class CPublisherDlg : public CDialog, public IPublishHost {
public:
  // The run starts when the dialog is created (silent: Run runs it at once).
  CPublisherDlg(CPublishJob job, XIFHolder* hub, IPrintDataHolder* printData);
  ~CPublisherDlg() override;

  // A silent run on the calling thread; true when it was cancelled or failed.
  bool RunSilently();
  // The code the program ends with, once the dialog has ended it.
  int GetExitCode() const { return m_exitCode; }
  bool IsFinished() const { return m_finished; }
  std::vector<CString> GetMessages() const;
  QSystemTrayIcon* GetTrayIcon() const { return m_tray.get(); }

  // IGlobalProgress
  void SetStepCount(int32_t count) override;
  bool IsCancelled() override { return m_cancelled; }
  [[noreturn]] void Fail() override;
  void AddMessage(const WCHAR* text) override;
  // ILocalProgress
  void SetRange(int32_t lower, int32_t upper, int32_t step) override;

  void SetFailed() override { m_failed = true; }
  bool IsFailed() const override { return m_failed; }

protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  QWidget* CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent) override;
  LRESULT OnPublishEnded(WPARAM failed, LPARAM);
  LRESULT OnTrayNotify(WPARAM, LPARAM event);
  DECLARE_MESSAGE_MAP()

private:
  void StepGlobal() override;
  void SetGlobalText(const WCHAR* text) override;
  void StepLocal() override;
  void SetLocalText(const WCHAR* text) override;
  static DWORD Worker(void* dialog);
  // The progress view during the run, the message view after a failed one.
  void ShowView(bool messages);
  void End(int code);
  // Runs on the user-interface thread, unless the dialog is silent or has no window.
  template <class Function>
  void OnWindow(Function function) {
    if (!m_job.silent) SendToWindow([&] { if (GetSafeHwnd()) function(); });
  }

  CPublishJob m_job;
  XIFHolder* m_hub;
  IPrintDataHolder* m_printData;
  std::atomic<bool> m_cancelled = false;
  std::atomic<bool> m_failed = false;
  bool m_finished = false;
  mutable std::mutex m_lock;
  std::vector<CString> m_messages;
  int m_localStep = 1;
  int m_exitCode = 1;
  std::unique_ptr<QSystemTrayIcon> m_tray;
  std::unique_ptr<CThread> m_worker;
};
