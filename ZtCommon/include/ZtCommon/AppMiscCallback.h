#pragma once
// Small services of the application object that the shared panels and dialogs call back into;
// the panels find it on the application object and do without it when it is not there.
#include "platform/CString.h"

class IAppMiscCallback {
public:
  // What a link of the welcome page asks: 1 open the file named by `text`, 2 New, 3 Open,
  // 4 Quick Chart, 5 offers, 6 Import, 7 help (nothing).
  virtual void doWelcomeAction(int action, const CString& text) = 0;
  // A modal wait of the import runs while a worker works.
  virtual void setModalRunning(bool running) = 0;

protected:
  ~IAppMiscCallback() = default;
};
