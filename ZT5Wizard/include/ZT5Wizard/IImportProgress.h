#pragma once
// The progress window that an adapter opens while it reads records: a bar over a known number of
// records, or a running count, and Cancel. It never blocks: the adapter's loop calls Step often.
#include <memory>

#include "ZT5Wizard/ZT5WizardApi.h"

class CWnd;

class IImportProgress {
public:
  // Destroys the window and the progress object.
  virtual void Close() = 0;
  // Counted: a bar from 0 to `total` that each Step advances; else the count text.
  virtual void Start(bool counted, int total) = 0;
  // Lets a click on Cancel through, then shows the progress; false once Cancel was pressed.
  virtual bool Step(int count) = 0;
  virtual void HideBar() = 0;

protected:
  ~IImportProgress() = default;
};

// The window, shown centred on `parent`; Cancel only when `cancellable`. Null when it cannot be
// made: the adapter then reads without one.
ZT5WIZARD_API IImportProgress* DoXImportProgress(CWnd* parent, bool cancellable);

// Holds an open window and closes it on every way out of a read.
struct CloseImportProgress {
  void operator()(IImportProgress* progress) const { progress->Close(); }
};
using ImportProgressPtr = std::unique_ptr<IImportProgress, CloseImportProgress>;
