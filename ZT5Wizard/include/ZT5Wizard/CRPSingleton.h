#pragma once
// Progress and abort of a refresh: the import engine, the adapters and the main program's refresh
// tools all report through the one object instance() answers. An abort travels as
// CRefreshAbortException out of CheckAbort.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Thread.h"

struct MSG;

class CRefreshAbortException {};

// The main program's progress dialog; its calls arrive on the refresh worker.
class IRefreshProgressCtrl {
public:
  virtual void StartTask(const CString& text, bool indefinite) = 0;
  virtual void SetStepCount(int count) = 0;
  virtual void ShowCount(int count) = 0;
  virtual void StepOne() = 0;

protected:
  ~IRefreshProgressCtrl() = default;
};

// Kind 0 importing, 1 preparing, 2 refreshing.
struct TProgressTask {
  bool indefinite = false;
  int stepCount = 0;
  int kind = 0;
};

using UITestFunc = void (*)(const MSG* message, void* user);

class ZT5WIZARD_API CRPSingleton {
public:
  static CRPSingleton& instance();

  bool IsAvailable() const { return m_available; }
  void SetAvailable(bool available) { m_available = available; }
  void SetIRefreshProgressCtrl(IRefreshProgressCtrl* control) { m_control = control; }

  // Without a progress control every progress call does nothing.
  void StartProgressTask(TProgressTask& task);
  void StepIt();
  void StepIt(int count);

  void Reset();
  void Abort();
  // Consumes a pending abort: the first call after Abort throws, the next ones do not.
  void CheckAbort();

  void SeUITestFunc(UITestFunc callback, void* user);
  void CallUITestFunc(const MSG* message);

protected:
  CRPSingleton() = default;
  CRPSingleton(const CRPSingleton&) = delete;
  CRPSingleton& operator=(const CRPSingleton&) = delete;

private:
  UITestFunc m_uiTestFunc = nullptr;
  void* m_uiTestUser = nullptr;
  IRefreshProgressCtrl* m_control = nullptr;
  CEvent m_abort{false, false};
  bool m_available = false;
};
