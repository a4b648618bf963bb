#pragma once
// Rebuilds a box-content layout of one generation from one of the other. The caller makes the
// destination beforehand and converts inside an update of its project; the source is only read.
#include "ZTChart/ZTChartApi.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/ILSBoxLayout5.h"

ZTCHART_API void ConvertLayout5to6(vlxls::ILSBoxLayout* from, vlxl6::ILSBoxLayout* to);
ZTCHART_API void ConvertLayout6to5(vlxl6::ILSBoxLayout* from, vlxls::ILSBoxLayout* to);
