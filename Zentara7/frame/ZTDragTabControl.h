#pragma once
// The tab strip of a chart window: a right click activates the tab under the cursor first, then
// offers the chart commands on it.
#include "ZTViewCtrl/DragTabControl.h"

class CZTDragTabControl : public CDragTabControl {
protected:
  void OnRButtonDown(UINT flags, CPoint point);
  void OnContextMenu(CWnd* wnd, CPoint screenPoint);
  DECLARE_MESSAGE_MAP()
};
