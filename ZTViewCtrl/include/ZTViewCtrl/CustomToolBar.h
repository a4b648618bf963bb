#pragma once
// The dockable, customisable toolbar of the main frame: thinner borders while docked, the tips
// of its child windows and buttons.
#include "ZTViewCtrl/ToolBarBase.h"

class CZTCustomToolBar : public CZTToolBarBase {
public:
  CZTCustomToolBar();

  void OnBarFloat() override;
  void OnBarDock() override;
  // The child window under the point answers with its id; elsewhere the button under it.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
  // Drags with the system's dock context.
  void EnableDocking(DWORD dockStyle) override;

private:
  void SetBorders(int top, int bottom);
};
