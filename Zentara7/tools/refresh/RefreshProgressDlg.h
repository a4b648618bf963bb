#pragma once
// "Executing Refresh": a modal dialog over a refresh that runs on a worker thread. The refresh
// reports through the progress singleton, which hands its calls to the dialog; Cancel only asks
// the refresh to stop, and the dialog closes once the work has returned.
#include <cstdint>
#include <memory>

#include "ZT5Wizard/CRPSingleton.h"
#include "platform/Thread.h"
#include "platform/ui/Dialog.h"

namespace Refresh {

// The work: context, where it writes its result, the argument and the flag it was given.
using RefreshCallback = void (*)(void* context, std::intptr_t* result, void* argument, bool flag);

class CRefreshProgressDlg : public CDialog, public IRefreshProgressCtrl {
public:
  static constexpr UINT IDD = 727;
  static constexpr int IDC_BAR = 1211, IDC_TASK = 1212, IDC_COUNT = 1213;

  CRefreshProgressDlg(void* context, RefreshCallback callback, void* argument, bool flag);
  ~CRefreshProgressDlg() override;

  std::intptr_t GetResult() const { return m_result; }

  // IRefreshProgressCtrl: called on the worker, carried out on the dialog's thread.
  void StartTask(const CString& text, bool indefinite) override;
  void SetStepCount(int count) override;
  void ShowCount(int count) override;
  void StepOne() override;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override;

private:
  static DWORD Work(void* dialog);
  LRESULT OnWorkDone(WPARAM, LPARAM);

  std::intptr_t m_result = 0;
  void* m_argument;
  void* m_context;
  bool m_flag;
  RefreshCallback m_callback;
  std::unique_ptr<CThread> m_worker;
  DECLARE_MESSAGE_MAP()
};

// Runs the callback under the dialog and answers what it wrote into its result. Without a
// display to show the dialog on, the callback runs on the calling thread.
std::intptr_t RunRefreshWithProgress(void* context, RefreshCallback callback, void* argument, bool flag);

}  // namespace Refresh
