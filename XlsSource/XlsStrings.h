#pragma once
// The texts of the workbook adapter, by their string-table ids.
#include <initializer_list>

#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_XLS_ADAPTER = 3900,
  IDS_XLS_FILTER = 3901,
  IDS_XLS_ONE_COLUMN = 3903,
  IDS_XLS_SHEET_OPEN = 3904,
  IDS_XLS_REFERENCE_CAPTION = 3905,
  IDS_XLS_PAGE_HINT = 3906,
  IDS_XLS_HEADER_KEYS = 3908,
  IDS_XLS_HEADERS = 3909,
  IDS_XLS_CANT_OPEN = 3910,
};

CString XlsString(UINT id);
// The text with its "%s" and "%d" filled in order.
CString XlsString(UINT id, std::initializer_list<CString> arguments);
