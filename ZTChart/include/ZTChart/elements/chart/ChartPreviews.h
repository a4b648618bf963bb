#pragma once
// The file dialog's preview of a stored project preview.
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "platform/Types.h"

class CBitmap;

// A white bitmap of the picture in the block, shrunk to at most 176 x 176 pixels; null when the
// block holds no picture. The caller deletes it. The block is the preview's bytes as the project
// file information holds them.
ZTCHART_API CBitmap* ExCreatePreviewBitmapOnHGlobal(const std::vector<BYTE>& block);
