#pragma once
// The Find by Photo palette as the chart views reach it through the hub; the find library
// implements it.
#include "ZTChart/view/ISelectAction.h"
#include "ZTViewCtrl/XChartApp.h"

class CXFindByPhoto : public INotifyElement {
public:
  // Shows the palette's find dialog.
  virtual void ShowFindDlg() = 0;
  // The chart view that selects the boxes found; not owned.
  virtual void SetSelector(ISelectAction* selector) = 0;
};
