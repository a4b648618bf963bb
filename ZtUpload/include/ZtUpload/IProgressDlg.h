#pragma once
// What a worker thread reports its progress to, and what it is told about stopping.
#include "platform/CString.h"
#include "platform/Thread.h"

namespace DProgress {

enum eProgressEvent { eNone = -1, eFinished = 0, eAborted = 1 };

class IProgressDlg {
public:
  virtual void SetCaption(const CString& text) = 0;
  virtual bool SetDescriptionText(const CString& text) = 0;
  virtual void SetTaskName(const CString& text) = 0;
  virtual void SetLimit(int limit) = 0;
  virtual void ResetProgress(int limit) = 0;
  virtual bool StepIt(int count) = 0;
  virtual bool StepIt() = 0;
  // True once after an abort: the abort event resets when it is read.
  virtual bool IsAbort() = 0;
  virtual int Abort() = 0;
  virtual int Finish() = 0;
  virtual int Init() = 0;
  // The worker's last use of the dialog.
  virtual int Destroy() = 0;

protected:
  ~IProgressDlg() = default;
};

using ProgressWork = int (*)(IProgressDlg* dialog, void* data);

// What the worker thread is started with.
struct ThrProcessParam {
  ProgressWork work = nullptr;
  IProgressDlg* dialog = nullptr;
  void* data = nullptr;
  CEvent* abortEvent = nullptr;
};

}  // namespace DProgress
