#pragma once
// The Merge Charts dialog: two projects (each the current document's or a file), a chart and a top
// position of each, the unique field, an author per side and the three options. What was chosen
// from files is remembered while the program runs and loaded again the next time.
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"
#include "tools/merge/MergeRecords.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CComboBox;
class CZentaraDoc;
class XChart;
class XChartApp;

namespace MergeCharts {

// The last merge's choices of the sides that came from files, for the life of the process.
struct TMergeChoices {
  struct TSide {
    CString path;
    LONGLONG chartId = -1;
    LONG topPosition = -1;
    LONG treeState = -1;
  };
  TSide sides[2];
  LONG uniqueField = -1;  // side 1 only
};
extern TMergeChoices g_MergeChoices;

class CMergeChartsDlg : public CHelpDlg {
public:
  static constexpr int IDD = 794;
  static constexpr int IDC_PATH1 = 1298, IDC_PATH2 = 1299, IDC_CHART1 = 1245, IDC_CHART2 = 1248, IDC_UNIQUE = 1246,
                       IDC_TOP1 = 1308, IDC_TOP2 = 1310, IDC_CURRENT1 = 1250, IDC_CURRENT2 = 1254,
                       IDC_ORPHAN_DELETED = 1303, IDC_CREATE_NEW = 1304, IDC_CONFLICTS_ONLY = 1306, IDC_AUTHOR1 = 1301,
                       IDC_AUTHOR2 = 1302, IDC_BROWSE1 = 1068, IDC_BROWSE2 = 1242, IDC_TREE1 = 1069, IDC_TREE2 = 1071;
  static constexpr UINT kReloadMessage = 0x906;

  CMergeChartsDlg(CZentaraDoc* document, CWnd* parent = nullptr);
  ~CMergeChartsDlg() override;

  TMergeSettings& Settings() { return m_settings; }
  XProject* SideProject(bool side1) const { return Side(side1).project.get(); }
  LONG TopPosition(bool side1) const { return Side(side1).topPosition; }

  void LoadFlags();
  void SaveFlags();
  // Fills a side from the project; false (with "This file cannot be merged." when asked) when it
  // offers no unique field.
  bool LoadProject(XProject* project, bool side1, bool chooseTop, bool warn);
  // The top position of the side's chosen chart: the record given, else the chart's first box.
  void ChooseTopPosition(XProject* project, bool side1, LONG recordId);
  // The index in the current project's chart list of a chart with another hierarchy, searching on
  // from the chart and then from the start; -1 for none.
  int FindOtherHierarchyChart(XChart* chart);
  // Whether the two projects define the same fields (the MergeInfo fields aside).
  bool CheckFieldDefinitions();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse1() { Browse(true); }
  void OnBrowse2() { Browse(false); }
  void OnViewTree1() { ViewTree(true); }
  void OnViewTree2() { ViewTree(false); }
  void OnUseCurrent1() { UseCurrentProject(true); }
  void OnUseCurrent2() { UseCurrentProject(false); }
  void OnChartTab1Changed() { ChartTabChanged(true); }
  void OnChartTab2Changed() { ChartTabChanged(false); }
  LRESULT OnReload(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  struct TSide {
    XPtr<XProject> project;
    std::vector<LONGLONG> chartIds;
    LONG topPosition = -1;
    LONG treeState = -1;
    bool fromCurrent = false;
    // What the side showed when Use Current Project was switched off.
    int savedChart = -1, savedField = -1;
    LONG savedTreeState = -1;
    CString savedTop, savedAuthor;
    int path, browse, chart, top, tree, current, author;
  };
  TSide& Side(bool side1) { return m_sides[side1 ? 0 : 1]; }
  const TSide& Side(bool side1) const { return m_sides[side1 ? 0 : 1]; }
  void Browse(bool side1);
  void ViewTree(bool side1);
  void UseCurrentProject(bool side1);
  void ChartTabChanged(bool side1);
  // Loads the current document's project into the side; false when it cannot be merged.
  bool TakeCurrentProject(bool side1, int otherChart, bool warn);
  // The chart chosen in the side's chart box, looked up in the project (the side's when null).
  XPtr<XChart> SelectedChart(bool side1, XProject* project = nullptr);
  XPtr<XChart> CurrentChart(int index);
  void SelectChartId(bool side1, LONGLONG id);
  void ShowPath(bool side1, const CString& path);
  bool IsChecked(int id) const;
  void Check(int id, bool checked);
  void Enable(int id, bool enabled);
  CComboBox Combo(int id) const;

  TMergeSettings m_settings;
  CZentaraDoc* m_document;
  XChartApp* m_app;
  TSide m_sides[2];
  DWORD m_reload = 0;  // 1 side 1, 2 side 2
};

}  // namespace MergeCharts
