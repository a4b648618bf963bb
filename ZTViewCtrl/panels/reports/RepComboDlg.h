#pragma once
// The bar at the top of the Reports panel: the combo box of the project's reports and, beside it,
// the display-mode button, whose text names the current mode. It is the Directory panel's bar
// serving the report panel.
#include "controls/DirComboDlg.h"

class CReportPanel;
class CComboBox;

class CRepComboDlg : public CDirComboDlg, private IDirComboOwner {
public:
  explicit CRepComboDlg(CReportPanel* panel);
  CComboBox* GetCombo();
  CWnd* GetModeButton() const { return GetDlgItem(IDC_MODE); }
  // Both controls and the bar itself.
  void EnableBar(bool enable);

private:
  void doSelChangeCombo() override;
  void handleDisplayModeMenu() override;
  CWnd* GetGridWnd() override;

  CReportPanel* m_panel;
};
