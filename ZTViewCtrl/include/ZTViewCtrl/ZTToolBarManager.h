#pragma once
// The main frame's toolbar manager: its toolbars are the system's customisable toolbars, and they
// share one image store, to which the frame adds its toolbar resources.
#include "ZTViewCtrl/ToolBarBase.h"
#include "platform/ui/ToolBarManagerKit.h"

class CZTToolBarManager : public SECToolBarManager {
public:
  explicit CZTToolBarManager(CFrameWnd* frame);
  CZTBmpMgr& GetZTBmpMgr() const { return static_cast<CZTBmpMgr&>(*GetBmpMgr()); }
};
