#pragma once
// How a chart shows its sub-chart links, orientation, alignment and duplicate records (kind XP_CHART).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XPtr.h"

// The shape of the sub-chart arrow: 0 to 4, the five arrow pictures in order.
using ChartArrowStyle = int32_t;

class CChartStyle : public vlx::CStyleRecord<CChartStyle, 0x3FF> {
public:
  enum EMember : LONG {
    M_CHART_FLAG0 = 0x1,
    M_CHART_FLAG1 = 0x2,
    M_MAP_ORIENTATION = 0x4,
    M_BOX_ALIGNMENT = 0x8,
    M_ARROW_STYLE = 0x10,
    M_USE_BOX_COLORS = 0x20,
    M_DRILL_LABEL = 0x40,
    M_LABEL_RIGHT = 0x80,
    M_DOTTED_REPORT = 0x100,
    M_DOTTED_FIELDS = 0x200,
  };

  // The label beside the arrow: none, "Sub-chart Name", "Sub-chart #", both in either order.
  enum DrillLabelType : int32_t { DRILL_NONE = -1, DRILL_NAME = 0, DRILL_NUMBER = 1, DRILL_NAME_NUMBER = 2, DRILL_NUMBER_NAME = 3 };
  // How the alternate managers of duplicate records are shown.
  enum DottedReportType : int32_t { DOTTED_CALLOUT = 0, DOTTED_HIDDEN = 1, DOTTED_IN_BOX = 2 };
  
  BYTE chartFlag0 = 0;
  BYTE chartFlag1 = 0;
  int32_t mapOrientation = 0;  // 0 top to bottom, 1 left to right, 2 right to left, 3 bottom to top
  // Two halves: bits 0-1 for the vertical orientations (1 top, 2 middle, 3 bottom), bits 2-3 for
  // the horizontal ones (4 left, 8 centre, 12 right).
  int32_t boxAlignment = 5;
  ChartArrowStyle arrowStyle = 0;
  BYTE useBoxColors = 1;  // when 0 the two colours below apply; one field with them
  COLORREF arrowFillColor = 0;
  COLORREF arrowBorderColor = 0;
  DrillLabelType drillLabel = DRILL_NONE;
  BYTE labelRight = 0;
  DottedReportType dottedReport = DOTTED_CALLOUT;
  XPtr<vlx::XObj> dottedField1;  // one field with dottedField2
  XPtr<vlx::XObj> dottedField2;

  explicit CChartStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CChartStyle>> Fields();
};
