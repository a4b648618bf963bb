#pragma once
// The chart library's own resources: its compiled-in string table, in the chain of libraries
// behind the localised resource module that may replace its texts.
#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "platform/ResModule.h"

// The module the library's texts come from: the localised one, or the library's own.
ZTCHART_API HINSTANCE getZTChartResHinstance();
// The text of a string id as the chain finds it; empty when no library has it.
ZTCHART_API CString LoadChartString(UINT id);
