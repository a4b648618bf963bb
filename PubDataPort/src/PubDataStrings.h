#pragma once
// The texts the data interface shows, from the resource chain (a localised module first).
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_REMOVING_EXCLUDED_OBJECTS = 12017,
  IDS_COLLECTING_EXCLUDE_INFO = 12018,
  IDS_COPYING_SHARED_CHARTS = 12019,
  IDS_REMOVING_EXCLUDED_SUBCHARTS = 12020,
};

CString PubString(UINT id);
