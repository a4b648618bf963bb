#pragma once
// A layout-managed sheet whose button row starts with "Co&nstants...", which runs the Define
// Constants dialog for the sheet's constant editor once the chart's open editors are closed. The
// button stands right before OK as the Tab key goes.
#include "ZTViewCtrl/LayoutDialogs.h"

class IConstantEdit;
class XChartApp;

class CConstantsSheet : public ETSLayoutPropertySheet {
public:
  enum { IDC_CONSTANTS = 200 };

  using ETSLayoutPropertySheet::ETSLayoutPropertySheet;
  void OnCallConstants();

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void LayoutButtons() override;
  // The editor the Constants button works for (none: the button does nothing) and the hub whose
  // editors it closes.
  virtual IConstantEdit* ConstantEditor() = 0;
  virtual XChartApp* EditorsHub() = 0;
};
