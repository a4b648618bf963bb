#pragma once
// How a published viewer file sits in its web page: the container's size in percent of the page,
// where the viewer plug-in is downloaded from, and the start link: a field's value (which box to
// show) and a chart's sub-chart (where to show it). The settings are the job's parameters, so
// that the wizard shows them again; OK stores them, Cancel stores nothing.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "import/manager/CPidManager.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TreeCtrl.h"

class CPubDocStructure;
class CWizardManager;
class XChSubChart;

class ZT5WIZARD_API CXHtmlDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 4444;
  enum : int {
    IDC_SOURCE = 3,
    IDC_POSITIONS = 4012,
    IDC_PLUGIN = 4043,
    IDC_FIELD = 4203,
    IDC_WIDTH = 4283,
    IDC_HEIGHT = 4371,
    IDC_VALUE = 4372,
    IDC_SUBCHART = 4373,
    IDC_SUBCHARTS = 4374,
  };
  // Posted to expand a clicked sub-chart's branch once the tree has finished with the click.
  static constexpr UINT WM_EXPAND_BRANCH = 1124;

  // The job tells which sub-charts are published; the manager keeps the parameters.
  CXHtmlDlg(CWizardManager* manager, CPubDocStructure* job, CWnd* parent = nullptr);

  // The four parts of the start link as stored: field name, value, chart name, sub-chart name.
  static CString JoinLink(const CString (&parts)[4]);
  static void SplitLink(const CString& stored, CString (&parts)[4]);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnFieldChanged();
  void OnPositionChosen();
  void OnSubChartChosen(NMHDR* header, LRESULT* result);
  void OnSubChartExpanding(NMHDR* header, LRESULT* result);
  LRESULT OnExpandBranch(WPARAM item, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  struct CPlace {
    CString chart;
    CString subChart;
  };
  void LoadSettings(CString& fieldName);
  void FillFields(const CString& fieldName);
  void FillPositions();
  void FillSubCharts();
  void AddSubChart(XChSubChart* subChart, const CString& chart, const CString& text, HTREEITEM parent);
  static void ExpandAll(CTreeCtrl& tree, HTREEITEM item);
  CListBox Positions() const;
  CTreeCtrl SubCharts() const;
  LONG ChosenFieldId() const;

  int m_nHeight = 100;
  int m_nWidth = 100;
  CString m_strChart;
  CString m_strValue;
  CString m_strSubChart;
  CString m_strPlugin;
  CPidManager m_pids;
  bool m_bInitialised = false;
  CPubDocStructure* m_job;
  std::vector<CPlace> m_places;  // by the tree items' data
};
