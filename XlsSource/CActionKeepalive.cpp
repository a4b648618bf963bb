#include "CActionKeepalive.h"

#include "platform/ui/WinApp.h"

void CActionKeepalive::Start(int32_t steps) {
  m_progress.reset(DoXImportProgress(AfxGetMainWnd(), true));
  if (m_progress) m_progress->Start(true, steps);
}

bool CActionKeepalive::KeepAlive() {
  if (m_progress && !m_progress->Step(0)) m_aborted = true;
  return !m_aborted;
}
