#pragma once
// The texts of the delimited-text adapter, by their string-table ids.
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_TXT_FILTER = 15201,
  IDS_TXT_EMPTY = 15202,
  IDS_TXT_BAD_DELIMITER = 15203,
  IDS_TXT_NO_DELIMITER = 15204,
  IDS_TXT_DELIMITER_NOT_FOUND = 15205,
  IDS_TXT_DELIMITER_IS = 15206,
  IDS_TXT_ONE_FIELD = 15207,
  IDS_TXT_FIELD_RANGE = 15208,
  IDS_TXT_UNNAMED = 15209,
  IDS_TXT_INVALID = 15211,
  IDS_TXT_UNKNOWN_ERROR = 15212,
  IDS_TXT_FIELD_COUNT = 15213,
  IDS_TXT_UNICODE = 15217,
  IDS_TXT_LINES = 15218,
  IDS_TXT_SOURCE_IS = 15219,
  IDS_TXT_PAGE_HINT = 15220,
  IDS_TXT_HEADER_KEYS = 15221,
  IDS_TXT_HEADERS = 15222,
  IDS_TXT_REFERENCE_CAPTION = 15223,
  IDS_TXT_CSV_FILTER = 15224,
  IDS_TXT_CANT_OPEN = 15225,
  IDS_TXT_NO_RECORDS = 15226,
};

CString TxtString(UINT id);
// The text with its one "%s" or both "%i" filled in order.
CString TxtString(UINT id, const CString& argument);
CString TxtString(UINT id, int first, int second = 0);
