#pragma once
// The main frame's dockable MDI menu bar, with the metrics and Office 2003 background of the
// system's toolbars and a gripper whenever it is docked.
#include "ZTViewCtrl/ToolBarBase.h"
#include "platform/ui/MenuBarKit.h"

class SECMDIMenuBarZT : public SECMDIMenuBar {
public:
  SECMDIMenuBarZT();

  int GetImageWidth() const override { return Images().GetImageSize().cx; }
  int GetImageHeight() const override { return Images().GetImageSize().cy; }
  int GetButtonWidth() const override { return CZTButtonMetrics::Width(Images().GetImageSize()); }
  int GetButtonHeight() const override { return CZTButtonMetrics::Height(Images().GetImageSize()); }
  int GetNarrowWidth() const override { return CZTButtonMetrics::NarrowWidth(Images().GetImageSize()); }
  void DoPaint(CDC* dc) override;
  // Drags with the system's dock context.
  void EnableDocking(DWORD dockStyle) override;

private:
  const CZTBmpMgr& Images() const { return static_cast<const CZTBmpMgr&>(*GetBmpMgr()); }
};
