#pragma once
// Rebuilds a box-content layout of one generation from one of the other. The caller makes the
// destination beforehand and converts inside an update of its project; the source is only read.
// What cannot be rebuilt is left out and named in the answer, so the caller can pass it on.
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/ILSBoxLayout5.h"

// A source item the destination did not take: the source cell it sat in (row, and column or
// outside part), its place in that cell, and its kind in the source generation.
struct ZTCHART_API SDroppedItem {
  LONG row;
  LONG column;
  LONG index;
  LONG kind;
  bool operator==(const SDroppedItem&) const = default;
};

struct ZTCHART_API SConversionReport {
  std::vector<SDroppedItem> dropped;
  bool refused = false;  // nothing was converted: no source, destination or project
  bool IsComplete() const { return !refused && dropped.empty(); }
};

ZTCHART_API SConversionReport ConvertLayout5to6(vlxls::ILSBoxLayout* from, vlxl6::ILSBoxLayout* to);
ZTCHART_API SConversionReport ConvertLayout6to5(vlxl6::ILSBoxLayout* from, vlxls::ILSBoxLayout* to);
