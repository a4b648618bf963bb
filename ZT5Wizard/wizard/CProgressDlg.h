#pragma once
// The modeless progress window behind IImportProgress.
#include <chrono>

#include "ZT5Wizard/IImportProgress.h"
#include "platform/ui/Dialog.h"

class ZT5WIZARD_API CProgressDlg : public CDialog, public IImportProgress {
public:
  enum { IDD = 4579, IDC_PROGRESS = 4592, IDC_COUNT = 4593 };

  CProgressDlg();
  // Makes the window over `parent`; false when it cannot be made.
  bool Open(CWnd* parent, bool cancellable);

  void Close() override;
  void Start(bool counted, int total) override;
  bool Step(int count) override;
  void HideBar() override;

protected:
  void OnCancel() override { m_canceled = true; }

private:
  void CentreOn(CWnd* parent);
  // Whether enough time has gone by since the window last took its events and showed the count.
  bool DueForRefresh();

  bool m_counted = false;
  bool m_canceled = false;
  std::chrono::steady_clock::time_point m_lastRefresh;
};
