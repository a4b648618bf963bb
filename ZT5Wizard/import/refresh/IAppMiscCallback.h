#pragma once
// What the application object may offer the libraries besides its own interface: a welcome-page
// command, and a busy state while a library waits for its worker behind an invisible dialog.
#include "platform/CString.h"

class IAppMiscCallback {
public:
  virtual void OnAppCommand(int command, const CString& file) = 0;
  virtual void OnWaitState(bool waiting) = 0;

protected:
  ~IAppMiscCallback() = default;
};
