#pragma once
// How the import picks the top of the chart: the largest branch, the position of a name, or the
// position whose reports-to value is a name.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class ZT5WIZARD_API CTopOfChartDlg : public CHelpDlg {
public:
  enum : UINT {
    IDD = 4912,
    IDC_POSITION_NAME = 4685,
    IDC_REPORTS_TO_NAME = 4686,
    IDC_LARGEST_BRANCH = 4721,
    IDC_POSITION = 4722,
    IDC_REPORTS_TO = 4723,
  };

  CTopOfChartDlg(int choice, const WCHAR* name);
  int GetHelpID() override { return 338; }
  // 0 largest branch, 1 by position name, 2 by reports-to name.
  int GetChoice() const { return m_choice; }
  const CString& GetName() const { return m_name; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

private:
  void OnChoice(UINT id);
  void EnableEdits();
  bool IsSet(UINT id);

  int m_choice;
  CString m_name;
};
