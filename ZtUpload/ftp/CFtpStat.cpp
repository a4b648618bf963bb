#include "CFtpStat.h"

int CFtpStat::OnStatus(EStatus status, ECode code, int, DWORD value) {
  if (!m_progress) return 1;
  switch (status) {
    case eConnecting:
    case eLoggingIn:
    case eUploading: {
      CString text;
      if (GetStringMessage(status, code, &text)) m_progress->SetDescriptionText(text);
      return 1;
    }
    case eTransferSize:
      m_progress->ResetProgress(static_cast<int>(value));
      return 1;
    case eBlockSent:
      if (IsCancelled()) return 0;
      m_progress->StepIt(1);
      return 1;
    default:
      return 1;
  }
}

bool CFtpStat::IsCancelled() {
  // The dialog's abort is seen once; it is kept here for both threads of the upload.
  if (!m_aborted && m_progress && m_progress->IsAbort()) m_aborted = true;
  return m_aborted;
}
