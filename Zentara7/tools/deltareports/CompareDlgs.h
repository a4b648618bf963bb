#pragma once
// The dialogs that collect what a delta report compares: the Compare and To charts (each a project
// from disk or the active document, one of its chart tabs and its unique field), the report's
// contents and its file, and, behind Advanced, the optional Reference chart.
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"
#include "tools/deltareports/DeltaReportRun.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CZentaraDoc;
class CComboBox;
class XChartApp;

namespace DeltaReports {

// The files of the previous compare, kept while the program runs (never saved).
struct TDeltaRememberedChoice {
  CString path;
  LONG keyField = -1;
  LONGLONG chartId = -1;
};
struct TDeltaRememberedChoices {
  enum ESide { Compare = 0, To = 1, Reference = 2 };
  TDeltaRememberedChoice sides[3];
};
extern TDeltaRememberedChoices g_DeltaRememberedChoices;

// Flag of the settings: the reference uses the active document's project (the run ignores it).
constexpr DWORD kRefUseCurrent = 0x100;
constexpr UINT kLoadRememberedMessage = 0x906;  // WM_USER + 0x506

// The report filter offered for the installed Excel version (0 none), its default extension and
// the zero-based filter entries that offer the encoding choice.
struct TReportFilter {
  CString filter;
  CString defaultExtension;
  std::vector<int> encodedEntries;
};
TReportFilter ReportFilterFor(int excelVersion);
// The report kind (1 workbook, 2 tabs, 3 semicolons, 4 XML) of the chosen zero-based entry.
int ReportKindFor(int excelVersion, int entry);

// One chart side of a dialog: a project, its chart tabs and its unique field.
struct TCompareSide {
  XPtr<XProject> project;
  std::vector<LONGLONG> chartIds;
  int lastChart = -1, lastField = -1;
  bool fromCurrent = false;
  int pathId = 0, browseId = 0, chartBox = 0, fieldBox = 0, currentBox = 0;
};

class CDeltaReportsDlg : public CHelpDlg {
public:
  static constexpr int IDD = 754;
  static constexpr int IDC_COMPARE_PATH = 1244, IDC_COMPARE_BROWSE = 1068, IDC_COMPARE_CHART = 1245,
                       IDC_COMPARE_FIELD = 1246, IDC_COMPARE_CURRENT = 1250, IDC_TO_PATH = 1247, IDC_TO_BROWSE = 1242,
                       IDC_TO_CHART = 1248, IDC_TO_FIELD = 1249, IDC_TO_CURRENT = 1254, IDC_HEADERS = 1251,
                       IDC_FILE_INFO = 1252, IDC_PREVIOUS = 1253, IDC_SELECT_FIELDS = 342, IDC_ADVANCED = 1307,
                       IDC_VIEW_REPORT = 1129;
  enum ESide { Compare = 0, To = 1 };

  CDeltaReportsDlg(CZentaraDoc* document, CWnd* parent = nullptr);
  ~CDeltaReportsDlg() override;
  int GetHelpID() override { return 303; }

  TDeltaReportSettings& Settings() { return m_settings; }
  std::vector<LONG>& ChosenFields() { return m_chosenFields; }
  const TCompareSide& Side(ESide side) const { return m_sides[side]; }
  // Fills a side from the project; false (and, when asked, a message) when it offers no key field.
  bool LoadSide(XProject* project, ESide side, bool report);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowseCompare() { Browse(Compare); }
  void OnBrowseTo() { Browse(To); }
  void OnAdvanced();
  void OnSelectFields();
  void OnUseCurrentCompare() { UseCurrentProject(Compare); }
  void OnUseCurrentTo() { UseCurrentProject(To); }
  LRESULT OnLoadRemembered(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void Browse(ESide side);
  void UseCurrentProject(ESide side);
  void SelectViewChart(ESide side);
  void ShowPath(ESide side, const CString& path);
  bool IsChecked(int id) const;
  void Check(int id, bool checked);
  void Enable(int id, bool enabled);
  CComboBox Combo(int id) const;

  TDeltaReportSettings m_settings;
  CZentaraDoc* m_document;
  XChartApp* m_app;
  TCompareSide m_sides[2];
  std::vector<LONG> m_chosenFields;
  DWORD m_pending = 0;
};

class CRefProjectDlg : public CHelpDlg {
public:
  static constexpr int IDD = 30737;
  static constexpr int IDC_USE_REFERENCE = 1306, IDC_PATH = 1244, IDC_BROWSE = 1068, IDC_CHART = 1245,
                       IDC_FIELD = 1246, IDC_CURRENT = 1250;

  CRefProjectDlg(CZentaraDoc* document, TDeltaReportSettings& settings, CWnd* parent = nullptr);
  ~CRefProjectDlg() override;
  int GetHelpID() override { return 303; }

  bool LoadReference(XProject* project, bool report);
  const TCompareSide& Side() const { return m_side; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCompareToReference();
  void OnBrowse();
  void OnUseCurrentProject();
  LRESULT OnLoadRemembered(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void EnableReference(bool enabled);
  bool IsChecked(int id) const;
  void Check(int id, bool checked);
  void Enable(int id, bool enabled);

  TDeltaReportSettings& m_settings;
  CZentaraDoc* m_document;
  XChartApp* m_app;
  TCompareSide m_side;
  bool m_pending = false;
};

}  // namespace DeltaReports
