#pragma once
// The lines of a text as the chart draws it into a rectangle: where each breaks and where its
// baseline starts, found by letting the chart's own text drawing run onto a device that keeps
// only the text. So a page breaks and places its texts exactly as the chart does.
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "platform/CString.h"
#include "vlx/ChartGeometry.h"

struct CLaidLine {
  CString text;
  CDPoint origin;       // the baseline's start, inches
  double emSize = 0.0;  // inches
};

std::vector<CLaidLine> LayTextOut(const CString& text, const CTextStyle& style, const CDRect& rect, bool wrap);
