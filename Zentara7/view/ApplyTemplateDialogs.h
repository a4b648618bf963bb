#pragma once
// The choices of Apply Template File: what a template file gives the chart and where
// ("Apply Template Properties"), and what to do with elements the project has already.
#include "ZTViewCtrl/LayoutDialogs.h"
#include "vlx/XPropAgent.h"
#include "vlx/XPtr.h"

class XProject;

class CApplyTemplateDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 532;
  enum : int {
    IDC_ENTIRE_CHART = 1173,
    IDC_ACTIVE_SUBCHART = 1174,
    IDC_SELECTED_SUBCHARTS = 1190,
    IDC_LOOK_AND_FEEL = 1193,
    IDC_CONTENTS = 1194,
    IDC_BOX_LAYOUT = 1128,
    IDC_CONSTANTS = 1082,
    IDC_GROUPS = 1177,
    IDC_PROFILES = 1175,
    IDC_REPORTS = 1172,
    IDC_DIRECTORIES = 1176,
    IDC_CONDITIONAL_FORMATS = 1178,
    IDC_CHART_RULES = 1221,
    IDC_MASTER_PAGE = 1200,
    IDC_SEARCH = 1279,
    IDC_DESIGN = 1258,
    IDC_BRANCH = 1259,
    IDC_CHECK_ALL = 1241,
  };
  enum EApplyTo : int { kEntireChart = 0, kActiveSubChart = 1, kSelectedSubCharts = 2 };

  CApplyTemplateDlg(CWnd* parent, XProject* project);
  int GetHelpID() override { return 18; }

  // 8 the entire chart, 7 the active sub-chart, 6 the selected sub-charts.
  EApplyMode GetApplyMode() const;
  bool IsContents() const { return m_applyWhat == 1; }

  int m_applyTo = kActiveSubChart;
  int m_applyWhat = 0;
  bool m_selectedAllowed = true;
  // The copy options, in the order of kOptionIds.
  int m_copyBoxLayout = 1, m_copyConstants = 1, m_copyGroups = 1, m_copyProfiles = 1, m_copyReports = 1,
      m_copyDirectories = 1, m_copyCondFormats = 1, m_copyChartRules = 1, m_copyMasterPage = 1, m_copySearch = 1,
      m_design = 1, m_branch = 1;
  // Set at OK when the box layout, the design or the branch style is to be applied.
  int m_applyToChart = 1;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnApplyWhat();
  void OnCheckAll();
  void OnOption() { ShowToggleText(); }
  DECLARE_MESSAGE_MAP()

private:
  bool AllChecked() const;
  void ShowToggleText();
  void WriteOptions();
  void ReadOptions();
  bool Checked(int id) const;
  void Check(int id, bool on);
  void Enable(int id, bool on);

  XPtr<XProject> m_project;
};

class CApplyTemplatePrompt : public CHelpDlg {
public:
  static constexpr UINT IDD = 756;
  enum : int { IDC_IGNORE = 1260, IDC_OVERWRITE = 1261 };
  enum EChoice : int { kIgnore = 0, kOverwrite = 1 };

  explicit CApplyTemplatePrompt(CWnd* parent);
  int GetHelpID() override { return 18; }

  int m_choice = kIgnore;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
