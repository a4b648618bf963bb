#pragma once
// The page and print settings of a sub-chart (kind XP_SUBCHART).
#include <utility>

#include "VLZtxx/records/CStyleRecord.h"

class CSubChartStyle : public vlx::CStyleRecord<CSubChartStyle, 0x1FF73> {
public:
  enum EMember : LONG {
    M_CENTER_HORIZONTALLY = 0x1,
    M_CENTER_VERTICALLY = 0x2,
    M_MARGINS = 0x10,
    M_PRINTABLE_SIZE = 0x20,
    M_CHART_OFFSET = 0x40,
    M_PAGE_OPTIONS = 0x100,
    M_ORIENTATION = 0x200,
    M_PAPER_SIZE = 0x400,
    M_PRINT_MARGINS = 0x800,
    M_PAGE_OVERLAP = 0x1000,
    M_PAGE_ACROSS = 0x2000,
    M_PAGE_DOWN = 0x4000,
    M_SCALE = 0x8000,
    M_MASTER_SCALE = 0x10000,
  };

  // Fields 0 and 1 (the chart's own centring) and field 8 (page options) share one word.
  DWORD pageFlags = 0;
  CDoubleRect margins;  // inches
  std::pair<double, double> printableSize{0.0, 0.0};
  std::pair<double, double> chartOffset{0.0, 0.0};
  int32_t orientation = 0;  // 1 portrait, 2 landscape
  int32_t paperSize = 0;    // a paper-size code; 0: the custom size below, one field with it
  std::pair<double, double> paperExtent{0.0, 0.0};
  CDoubleRect printMargins;
  double pageOverlap = 0.0;
  int32_t pageAcross = 0;
  int32_t pageDown = 0;
  int32_t scale = 0;
  int32_t masterScale = 0;

  explicit CSubChartStyle(LONG requested = 0) : CStyleRecord(requested) {}

  enum EPageFlags : DWORD {
    F_CENTER_HORIZONTALLY = 0x1,
    F_CENTER_VERTICALLY = 0x2,
    F_PAGE_OPTION = 0x8,
    F_PRINT_CENTER_HORIZONTALLY = 0x10,
    F_PRINT_CENTER_VERTICALLY = 0x20,
    F_DOWN_THEN_OVER = 0x40,
    F_ADJUST_TO_SCALE = 0x80,  // clear: fit to pageAcross by pageDown
    F_UNIFORM_SCALING = 0x100,
    F_UNIFORM_MASTER_SCALING = 0x200,
    F_PRINT_COMMENTS = 0x1000,
  };
  static constexpr DWORD kPageOptions = 0x13F8;

  static std::span<const vlx::CFieldRule<CSubChartStyle>> Fields();
};
