#pragma once
// "Composite Profile Layout": whether a composite profile shows its profiles in rows or in
// columns, and for columns whether they have fixed widths and each one's width in percent. It
// edits the profile's copy; the caller saves it.
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XPtr.h"

class XChScenario;
class XProfile;
class XProject;

class CProfileLayoutDlg : public CHelpDlg {
public:
  enum {
    IDD = 5452,
    IDC_COLUMNS = 5453,
    IDC_ROWS = 5454,
    IDC_FIXED_WIDTH = 5455,
    IDC_EDIT_LABEL = 5456,
    IDC_WIDTHS = 5457
  };
  CProfileLayoutDlg(XProfile* profile, XProject* project, CWnd* parent);
  int GetHelpID() override { return 115; }

  CListCtrl& Widths() { return m_widths; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void UpdateUI();
  void OnWidthChosen(NMHDR* notice, LRESULT* result);
  void OnWidthEdited(NMHDR* notice, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  struct CRow {
    LONG id;
    LONG width;
  };
  void LoadData();
  bool IsChecked(int id) const;
  // "25 %".
  static CString WidthText(LONG width);

  XPtr<XProfile> m_profile;
  XPtr<XProject> m_project;
  CListCtrl m_widths;
  std::vector<CRow> m_rows;  // one per list row, in its order
};

// Every chart of the scenario recalculates its formula fields.
void ReCalcFormulas(XChScenario* scenario);
