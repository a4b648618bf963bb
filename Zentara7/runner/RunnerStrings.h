#pragma once
// The command-line runner's texts of the program's string table.
#include "platform/CString.h"
#include "platform/Types.h"

enum ERunnerString : UINT {
  IDS_PUBLISHERS_FAILED = 111,
  IDS_WRONG_COMMAND_LINE = 553,
  IDS_FAILED_TO_REFRESH = 596,
  IDS_RUN_NO_DATABASE = 34500,
  IDS_RUN_NO_IMPORT_ENGINE,
  IDS_RUN_IMPORT_FAILED,
  IDS_RUN_NO_REFRESH_SETTINGS,
  IDS_RUN_REFRESH_FAILED,
  IDS_RUN_NOT_WRITTEN,
  IDS_RUN_NO_SHORTCUT,
  IDS_RUN_PUBLISH_FAILED,
  IDS_RUN_PUSH_FAILED,
  IDS_RUN_NO_DEFAULT_PRINTER,
  IDS_RUN_NO_SUCH_PRINTER,
  IDS_RUN_NOT_PRINTED,
  IDS_RUN_NOT_OPENED,
};

// The text of the id with its "%s" filled in; empty for an id the table does not hold.
CString RunnerString(UINT id, const CString& argument = CString());
