#pragma once
// Forwards the client's statuses to a progress dialog: the texts of connecting and uploading,
// the size of the transfer, a step for each block, and the dialog's abort as the answer.
#include <atomic>

#include "ZtUpload/IFtpStatus.h"
#include "ZtUpload/IProgressDlg.h"

class CFtpStat : public IFtpStatus {
public:
  explicit CFtpStat(DProgress::IProgressDlg* progress) : m_progress(progress) {}
  int OnStatus(EStatus status, ECode code, int reserved, DWORD value) override;
  // Whether the dialog was cancelled; asked from any thread.
  bool IsCancelled();
  bool WasAborted() const { return m_aborted; }

private:
  DProgress::IProgressDlg* m_progress;
  std::atomic<bool> m_aborted = false;
};
