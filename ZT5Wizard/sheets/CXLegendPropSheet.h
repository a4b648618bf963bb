#pragma once
// "Legend Properties": the legend's format pages, its "Legend" page and its "Conditional Formats"
// page, with "A&uto", which builds the legend from every conditional format of the chart at once.
// A chart without conditional formats leaves both the button and that page's tab disabled.
#include "sheets/CXNewPropSheet.h"
#include "vlx/XPtr.h"

class XChart;

class ZT5WIZARD_API CXLegendPropSheet : public CXNewPropSheet {
public:
  enum : UINT { IDC_AUTO = 1258 };

  CXLegendPropSheet(UINT captionId, CStdPropList* list, CWnd* parent, XChart* chart);

  void OnBnClickedAuto();

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  XPtr<XChart> m_chart;
};
