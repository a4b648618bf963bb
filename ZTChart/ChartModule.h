#pragma once
// The chart library's own resources: its compiled-in string table and icons, in the chain of
// libraries behind the localised resource module that may replace them.
#include "platform/CString.h"
#include "platform/ResModule.h"

// The module the library's texts and icons come from: the localised one, or the library's own.
HINSTANCE getZTChartResHinstance();
// The text of a string id as the chain finds it; empty when no library has it.
CString LoadChartString(UINT id);
