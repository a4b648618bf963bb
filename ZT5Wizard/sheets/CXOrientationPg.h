#pragma once
// The "Chart Orientation" page of the chart sheet: which way the chart grows and how peers align
// among themselves. While it is shown the sheet applies to the whole chart.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CChartStyle.h"
#include "sheets/CXNewPropSheet.h"

class ZT5WIZARD_API CXOrientationPg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4589;
  enum : int {
    IDC_TOP_TO_BOTTOM = 4509,
    IDC_BOTTOM_TO_TOP = 4510,
    IDC_LEFT_TO_RIGHT = 4508,
    IDC_RIGHT_TO_LEFT = 4511,
    IDC_ALIGN_TOP = 4513,
    IDC_ALIGN_MIDDLE = 4502,
    IDC_ALIGN_BOTTOM = 4512,
    IDC_ALIGN_LEFT = 4514,
    IDC_ALIGN_CENTER = 4503,
    IDC_ALIGN_RIGHT = 4515,
  };
  // The chart-wide scope the sheet applies with while the page is shown.
  static constexpr int kChartScope = 8;
  static constexpr LONG kAppliedMembers = CChartStyle::M_MAP_ORIENTATION | CChartStyle::M_BOX_ALIGNMENT;

  explicit CXOrientationPg(XProperty* property, UINT captionId = 0);

  EPgType getPgType() override { return epgOrientation; }
  EXProperty getXPropId() override { return XP_CHART; }
  XProperty* getXProperty() override { return m_chart.get(); }
  // Dirty exactly when the choice differs from what the chart has.
  void forceApply() override;
  bool doApply() override;
  bool fillApplyList(CStdPropList* list) override;
  void drawSample(CDC* dc, const CRect& rect) override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

protected:
  BOOL OnInitDialog() override;
  void OnOrientation(UINT id);
  void OnAlignment(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  using ChartProp = CPropT<CChartStyle, XP_CHART>;
  bool isVertical() const { return m_orientation <= 1; }
  int orientationValue() const;
  // The stored alignment word with the chosen part of the current orientation.
  int32_t chosenAlignment() const;
  void showChoice();

  XPtr<ChartProp> m_chart;
  int m_orientation = 0;
  int m_vertical = 0;
  int m_horizontal = 0;
};
