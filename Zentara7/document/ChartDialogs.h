#pragma once
// The dialogs that insert, delete and rename a chart of the project, and the check of a chart's
// new name that renaming shares with inserting.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CZTModel;

// A name is refused when it is empty or another chart of the chart's hierarchy has it exactly;
// unless quiet, the user is told why.
bool ValidateChartName(XChart* chart, const CString& name, bool quiet);

class CNewChartDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 106;
  static constexpr int IDC_NAME = 1025, IDC_SHARE = 1169, IDC_OWN_HIERARCHY = 1170, IDC_EMPTY = 1029, IDC_ENTIRE = 1030,
                       IDC_RECONNECT = 1128;

  // The chart is made from the current sub-chart's chart; the box is the one selected, if any.
  CNewChartDlg(CZTModel* model, XChSubChart* current, XChPosition* selected, CWnd* parent);
  int GetHelpID() override { return 39; }
  // The new chart's top sub-chart after OK.
  XChSubChart* GetNewSubChart() const { return m_newSubChart.get(); }

  CString m_name;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnChoiceChanged();
  DECLARE_MESSAGE_MAP()

private:
  bool Checked(int id) const;
  void Check(int id, bool on);
  void Enable(int id, bool on);
  bool CreateChart();

  CZTModel* m_model;
  XPtr<XChSubChart> m_current;
  XPtr<XChPosition> m_selected;
  XPtr<XChart> m_chart;
  int m_subChartCount = 0;
  XPtr<XChSubChart> m_newSubChart;
};

class CDeleteChartDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 495;
  explicit CDeleteChartDlg(CWnd* parent);
  int GetHelpID() override { return 176; }
};

class CRenameChartDialog : public CHelpDlg {
public:
  static constexpr UINT IDD = 642;
  static constexpr int IDC_NAME = 1156;
  CRenameChartDialog(const WCHAR* name, CWnd* parent);
  int GetHelpID() override { return 176; }

  CString m_name;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};
