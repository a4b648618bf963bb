#pragma once
// How a chart is split into sub-charts (kind XP_SPLIT).
#include "VLZtxx/records/CStyleRecord.h"
#include "vlx/XVariant.h"

class CSplitStyle : public vlx::CStyleRecord<CSplitStyle, 0xF> {
public:
  enum EMember : LONG {
    M_SPLIT_MODE = 0x1,
    M_SPLIT_VALUE = 0x2,
    M_SPLIT_REF = 0x4,
    M_SPLIT_PARAM = 0x8,
  };

  int32_t splitMode = 0;  // -1: the chart has no sub-chart rule
  XVariant splitValue;
  XPtr<vlx::XObj> splitRef;
  int32_t splitParam = 0;

  explicit CSplitStyle(LONG requested = 0) : CStyleRecord(requested) {}

  static std::span<const vlx::CFieldRule<CSplitStyle>> Fields();
};
