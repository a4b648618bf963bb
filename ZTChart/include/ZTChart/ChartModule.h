#pragma once
// The chart library's own resources: its compiled-in string table and icons, in the chain of
// libraries behind the localised resource module that may replace them.
#include "ZTChart/ZTChartApi.h"
#include "platform/CString.h"
#include "platform/ResModule.h"

// The module the library's texts and icons come from: the localised one, or the library's own.
ZTCHART_API HINSTANCE getZTChartResHinstance();
// The text of a string id as the chain finds it; empty when no library has it.
ZTCHART_API CString LoadChartString(UINT id);
