#pragma once
// The format sheet of a whole chart: its default box colours and lines, box shadow, orientation
// and, where the chart marks boxes that lead to other sub-charts, those arrows. It applies to the
// active sub-chart's own properties or to every sub-chart.
#include "sheets/CXNewPropSheet.h"

class ZT5WIZARD_API CXChartPropSheet : public CXNewPropSheet {
public:
  static constexpr UINT IDS_CHART_PROPERTIES = 4291;
  static constexpr UINT IDS_ORIENTATION = 4353;

  CXChartPropSheet(CStdPropList* list, CWnd* parent);
  CXChartPropSheet(CXPropInfo* info, IXPropSelector* selector, CWnd* parent);

  void buildPages(EPgType start) override;
  int GetHelpID() override { return 82; }
  bool isChartSheet() const override { return true; }

protected:
  BOOL OnInitDialog() override;
  int scopeModeOf(UINT id) override;
};
