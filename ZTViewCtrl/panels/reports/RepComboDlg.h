#pragma once
// The bar at the top of the Reports panel: the combo box of the project's reports and, beside it,
// the display-mode button, whose text names the current mode. It is the Directory panel's bar on
// a template of its own, serving the report panel.
#include "controls/DirComboDlg.h"

class CReportPanel;
class CComboBox;

class CRepComboDlg : public CDirComboDlg, private IDirComboOwner {
public:
  enum : UINT { IDD = 12644, IDC_REPORTS = 12806 };

  explicit CRepComboDlg(CReportPanel* panel);
  CComboBox* GetCombo();
  CWnd* GetModeButton() const { return GetDlgItem(IDC_MODE); }
  // Both controls and the bar itself.
  void EnableBar(bool enable);

protected:
  DECLARE_MESSAGE_MAP()

private:
  void doSelChangeCombo() override;
  void handleDisplayModeMenu() override;
  CWnd* GetGridWnd() override;

  CReportPanel* m_panel;
};
