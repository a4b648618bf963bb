#pragma once
// The texts of the SAP HR adapter, by their string-table ids.
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_SAP_ERRORS = 21500,
  IDS_SAP_FILTER = 21502,
  IDS_SAP_LOG_LINK = 21505,
  IDS_SAP_XML_LINK = 21506,
  IDS_SAP_ASSIST_MISSING = 21507,
  IDS_DEFINITION_UNREADABLE = 21508,
};

CString SapText(UINT id);
// The text with its "%s" filled.
CString SapText(UINT id, const CString& argument);
