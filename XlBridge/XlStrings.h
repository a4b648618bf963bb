#pragma once
// The texts of the Excel bridge, by their string-table ids.
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_XL_ERROR = 2000,
  IDS_XL_UNKNOWN_ERROR = 2001,
};

CString XlBridgeString(UINT id);
