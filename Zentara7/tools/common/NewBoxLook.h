#pragma once
// Where a box that a tool adds to a chart takes its look from, and the box a chart's top boxes
// hang under.
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

// The last plain box among the host's sub-boxes, looking into boxes that hold boxes; when there is
// none, what the look at the last sub-box gave; the host itself when it has no sub-boxes.
XPtr<XChPosition> NewBoxLook(XChPosition* host);
// The root box of the chart's main sub-chart; null without one.
XPtr<XChPosition> ChartTopBox(XChart* chart);
