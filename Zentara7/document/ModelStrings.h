#pragma once
// The program's string table: undo-step names and the messages of the document's dialogs.
#include "platform/CString.h"
#include "platform/Types.h"

enum EModelString : UINT {
  IDS_PASSWORD_MISMATCH = 307,
  IDS_PASSWORD_EMPTY = 308,
  IDS_SUBCHART_NAME = 397,
  IDS_CHANGE_PROPERTIES = 33000,
  IDS_CHANGE_CONTENTS,
  IDS_CREATE_NEW_BOX,
  IDS_SET_CURRENT_PROFILE,
  IDS_SET_CURRENT_DIRECTORY,
  IDS_RENAME_SUBCHART,
  IDS_CHANGE_ORDER,
  IDS_CHANGE_BOX_SIZE,
  IDS_CHANGE_PERSON,
  IDS_CHANGE_CHART_OFFSET,
  IDS_NEW_PERSON,
  IDS_INSERT_AUX_LINE,
  IDS_DELETE_OBJECTS,
  IDS_MOVE_SELECTED_OBJECTS,
  IDS_COLLAPSE,
  IDS_UNCOLLAPSE,
  IDS_SHOW_BRANCH,
  IDS_SHOW_SYMBOLS,
  IDS_HIDE_SYMBOLS,
  IDS_CHANGE_PAGE_SIZE,
};

// The text of a string of the table; empty for an id it does not hold.
CString ModelString(UINT id);
