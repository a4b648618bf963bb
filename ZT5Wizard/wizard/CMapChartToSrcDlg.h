#pragma once
// "Import Field From Source" for a chart field: which source field feeds it. A source field
// whose type cannot feed the chart field's is refused and the dialog stays.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/Types.h"

class XProject;

class ZT5WIZARD_API CMapChartToSrcDlg : public CHelpDlg {
public:
  enum : int { IDD = 4500, IDC_CHART_FIELD = 4510, IDC_SOURCE_FIELD = 4203 };
  CMapChartToSrcDlg(XProject* chart, XProject* source, LONG currentSourceFieldId, LONG chartFieldId, CWnd* parent);
  // After OK: the chosen source field; -1 for none.
  LONG GetSourceFieldId() const { return m_sourceFieldId; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  XProject* m_chart;
  XProject* m_source;
  LONG m_sourceFieldId;
  LONG m_chartFieldId;
};
