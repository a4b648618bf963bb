#pragma once
// The texts of the conditional-format editor and the chart rules.
#include "platform/CString.h"
#include "platform/Types.h"

enum ECondString : UINT {
  IDS_COND_NAME_PATTERN = 63,
  IDS_COND_COPY_PATTERN = 66,
  IDS_COND_FORMAT_NOT_SET = 67,
  IDS_COND_CAPTION = 223,
  IDS_COND_EMPTY_NAME = 388,
  IDS_COND_BOX_FORMAT = 396,
  IDS_COND_NAME_EXISTS = 389,
  IDS_COND_FORMATTING = 541,
  IDS_COND_FIELD_FORMAT = 627,
  IDS_COND_CONNECTOR_FORMAT = 628,
  IDS_COND_CLEAR_FORMAT = 629,
  IDS_COND_BOX_TITLE = 667,
  IDS_COND_COPY_LIMIT = 728,
  IDS_COND_DELETE = 737,
  IDS_COND_PROFILE_TITLE = 747,
  // A refused apply; numbered apart from the command ids.
  IDS_COND_NOT_APPLIED = 35600,
};

CString CondString(UINT id);
