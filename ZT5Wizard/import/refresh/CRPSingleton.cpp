#include "ZT5Wizard/CRPSingleton.h"

#include "platform/ResModule.h"

namespace {

constexpr UINT kFirstTaskText = 4401;  // importing, preparing, refreshing
constexpr int kTaskKinds = 3;

}  // namespace

CRPSingleton& CRPSingleton::instance() {
  // Never destroyed: adapters may still report while the process ends.
  static CRPSingleton* const singleton = new CRPSingleton;
  return *singleton;
}

void CRPSingleton::StartProgressTask(TProgressTask& task) {
  if (!m_control) return;
  CString text;
  if (task.kind >= 0 && task.kind < kTaskKinds) AfxLoadString(kFirstTaskText + task.kind, text);
  m_control->StartTask(text, task.indefinite);
  if (!task.indefinite) m_control->SetStepCount(task.stepCount);
}

void CRPSingleton::StepIt() {
  if (m_control) m_control->StepOne();
}

void CRPSingleton::StepIt(int count) {
  if (m_control) m_control->ShowCount(count);
}

void CRPSingleton::Reset() { m_abort.ResetEvent(); }

void CRPSingleton::Abort() { m_abort.SetEvent(); }

void CRPSingleton::CheckAbort() {
  if (m_abort.Wait(0)) throw CRefreshAbortException();
}

void CRPSingleton::SeUITestFunc(UITestFunc callback, void* user) {
  m_uiTestFunc = callback;
  m_uiTestUser = user;
}

void CRPSingleton::CallUITestFunc(const MSG* message) {
  if (m_uiTestFunc) m_uiTestFunc(message, m_uiTestUser);
}
