#pragma once
// Shows a text in the message pane of the main frame's status bar; the chart view answers it, and
// dialogs it opens tell it what the control under the mouse does.
#include "platform/CString.h"

class IDrawStatusString {
public:
  virtual void drawStatusString(const CString& text) = 0;

protected:
  ~IDrawStatusString() = default;
};
