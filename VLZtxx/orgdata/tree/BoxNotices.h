#pragma once
// The notices that the boxes showing an office get when what they show of it changes: the chart
// the given code, the box 0x2000 and its sub-chart 0x40. Each box looks itself up anew.
#include "vlx/XChPosition.h"
#include "vlx/XDataFactory.h"

namespace vlx {

void NotifyOfficeBoxes(XDataFactory* factory, XChOffice* office, DWORD chartCode);

}  // namespace vlx
