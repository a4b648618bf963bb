#pragma once
// "Create OrgUnit Chart": how many levels of the sub-charts tree an org-unit chart covers, and
// whether it counts heads. The caller sets the levels the tree has and, after OK, reads the chosen
// level index (0 for one level) and the head-count flag.
#include "ZTViewCtrl/HelpDlg.h"

class COrgUnitDialog : public CHelpDlg {
public:
  static constexpr int IDD = 13044;
  static constexpr int IDC_LEVELS = 13068, IDC_HEADCOUNTS = 13069;

  explicit COrgUnitDialog(CWnd* parent = nullptr);
  int GetHelpID() override { return 248; }

  // Fills the list at once when the dialog is open.
  void SetLevelCount(int levels);
  int GetLevelIndex() const { return m_levelIndex; }
  bool IncludesHeadcounts() const { return m_includeHeadcounts != 0; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

private:
  void fillLevels();

  int m_levelCount = -1;
  int m_includeHeadcounts = 0;
  int m_levelIndex = 0;
};
