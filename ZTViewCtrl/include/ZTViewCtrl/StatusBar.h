#pragma once
// The main frame's status bar: every pane drawn by the bar itself, in a light frame on the button
// face.
#include "platform/ui/StatusBarKit.h"

class CZTStatusBar : public SECStatusBar {
public:
  // Every pane with an id but the last becomes owner-drawn without a border, the last owner-drawn;
  // the frame calls it after setting its panes.
  void UpdateItemStyle();
  void DrawItem(DRAWITEMSTRUCT* item) override;
  // The frame colour: the shadow colour 35 lighter in each channel, a channel of 220 or more white.
  static COLORREF FrameColor(COLORREF shadow);

protected:
  LRESULT OnEraseBkgnd(WPARAM dc, LPARAM);
  DECLARE_MESSAGE_MAP()
};
