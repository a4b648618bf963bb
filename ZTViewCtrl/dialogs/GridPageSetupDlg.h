#pragma once
// The small page setup of the grid panels: paper and orientation. The caller sets the two values
// before the dialog runs and reads them after OK.
#include "ZTViewCtrl/HelpDlg.h"

class CIcon;
class IPrintDataHolder;

class CGridPageSetupDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 12824;
  static constexpr int IDC_PORTRAIT = 12609, IDC_LANDSCAPE = 12610, IDC_PAPER = 12621, IDC_PORTRAIT_ICON = 12625,
                       IDC_LANDSCAPE_ICON = 12626;
  static constexpr UINT IDI_PORTRAIT = 12629, IDI_LANDSCAPE = 12630;

  // The holder's printer lists the papers; without one (or without its lists) the paper stays.
  CGridPageSetupDlg(IPrintDataHolder* holder, UINT helpTopic, CWnd* parent);
  ~CGridPageSetupDlg() override;
  int GetHelpID() override { return int(m_nHelpTopic); }

  // A platform paper number.
  int m_nPaperSize = 9;
  bool m_bLandscape = false;

protected:
  BOOL OnInitDialog() override;
  void OnPortrait();
  void OnLandscape();
  void OnPaperChange();
  DECLARE_MESSAGE_MAP()

private:
  // False when the printer's names or numbers cannot be read or do not pair up.
  bool fillPapers();

  IPrintDataHolder* m_pHolder;
  UINT m_nHelpTopic;
  CIcon* m_icons[2] = {};
};
