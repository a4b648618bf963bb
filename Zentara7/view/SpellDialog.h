#pragma once
// "Spelling": what a spell check covers (entire chart, active sub-chart or selection; titles and
// free texts; which text fields of the boxes). It is also the settings the check reads, and keeps
// its choices for the next run of the same view.
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/Types.h"
#include "spelling/ISpellInfo.h"

class XProject;
class CZTEditSelection;

class CSpellDialog : public CHelpDlg, public ISpellInfo {
public:
  static constexpr UINT IDD = 538;
  static constexpr int IDC_FIELDS = 1036, IDC_INCLUDE_TEXTS = 1128, IDC_STATIC_1496 = 1496, IDC_ENTIRE_CHART = 1189,
                       IDC_ACTIVE_SUBCHART = 1079, IDC_SELECTION = 1190;

  CSpellDialog(XProject* project, CZTEditSelection* selection, CWnd* parent);
  int GetHelpID() override { return 29; }
  // Given before each run.
  void SetProject(XProject* project) { m_project = project; }
  void SetSelection(CZTEditSelection* selection) { m_selection = selection; }

  bool IsFieldChecked(LONG fieldDefId) const override;
  bool IncludeTexts() const override { return m_includeTexts != 0; }
  LONG GetScope() const override { return m_scope; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  bool Checked(int id) const;
  void Check(int id, bool on);
  // Picks the scope the selection allows.
  void ProposeScope();

  XProject* m_project;
  CZTEditSelection* m_selection;
  BYTE m_includeTexts = 0;
  std::vector<LONG> m_checkedFields;
  LONG m_scope = kEntireChart;
};
