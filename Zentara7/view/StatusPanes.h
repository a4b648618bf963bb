#pragma once
// What the chart view asks of the main frame's status bar: pane 0 is the message pane, pane 101
// the selection or creation count.
#include "ZTViewCtrl/DrawStatusString.h"
#include "platform/CString.h"
#include "platform/Types.h"

class IStatusPanes {
public:
  static constexpr UINT kMessagePane = 0, kCountPane = 101;
  virtual void SetPaneText(UINT pane, const CString& text) = 0;

protected:
  ~IStatusPanes() = default;
};
