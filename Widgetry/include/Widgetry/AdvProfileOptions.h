#pragma once
// "Advanced Profile Setting": the three display switches of one standard profile. Only the
// switches whose box changed mark the profile modified.
#include "ZTViewCtrl/HelpDlg.h"

class XProfile;

class CAdvProfileOptions : public CHelpDlg {
public:
  enum { IDD = 5448, IDC_SHOW_GRID = 5295, IDC_TOP_BOX = 5426, IDC_EXCLUDE = 5432 };
  CAdvProfileOptions(CWnd* parent, XProfile* profile);
  int GetHelpID() override { return 115; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  // The box, when the dialog has it; an indeterminate box counts as clear.
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);

  XProfile* m_profile;
};
