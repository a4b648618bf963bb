#include "CActionKeepalive.h"

#include "ZT5Wizard/IImportProgress.h"
#include "platform/ui/WinApp.h"

void CActionKeepalive::Start(int32_t steps) {
  Stop();
  m_progress = DoXImportProgress(AfxGetMainWnd(), true);
  if (m_progress) m_progress->Start(true, steps);
}

bool CActionKeepalive::KeepAlive() {
  if (m_progress && !m_progress->Step(0)) m_aborted = true;
  return !m_aborted;
}

void CActionKeepalive::Stop() {
  if (m_progress) m_progress->Close();
  m_progress = nullptr;
}
