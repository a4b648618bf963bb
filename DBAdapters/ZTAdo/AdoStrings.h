#pragma once
// The ADO adapter's texts, found in a loaded resource module first.
#include <initializer_list>

#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_ADO_UNNAMED = 8501,
  IDS_ADO_SOURCE_IS = 8502,
  IDS_ADO_SQLSERVER_FILTER = 8506,
  IDS_ADO_NO_SECTION = 8507,
  IDS_ADO_OLEDB_FILTER = 8524,
  IDS_ADO_LOGON_IN_BATCH = 8530,
};

CString AdoString(UINT id);
CString AdoString(UINT id, std::initializer_list<CString> arguments);
