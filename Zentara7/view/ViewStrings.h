#pragma once
// The chart view's and the controllers' texts of the program's string table.
#include "platform/CString.h"
#include "platform/Types.h"

enum EViewString : UINT {
  IDS_CREATE_COUNT = 52,
  IDS_UNABLE_TO_OPEN_LINK = 102,
  IDS_STEP_SHOW_LEVEL = 439,
  IDS_SELECT_PICTURE_MENU = 390,
  IDS_REPLACE_PICTURE_MENU = 391,
  IDS_STEP_CHANGE_TEXT = 546,
  IDS_STEP_CHANGE_LINK = 547,
  IDS_STEP_CUT = 549,
  IDS_STEP_NEW_PERSON_ASSIGNED = 550,
  IDS_STEP_FIELD_FILL = 696,
  IDS_STEP_FIELD_BORDER = 697,
  IDS_STEP_SET_BOX_VISIBLE = 33900,
  IDS_UNDO_MENU,
  IDS_REDO_MENU,
  IDS_SELECT_LEVELS_ITEM,
  IDS_STEP_GROUP_LEFT,
  IDS_STEP_GROUP_RIGHT,
  IDS_STEP_DEMOTE_LEFT,
  IDS_STEP_DEMOTE_RIGHT,
  IDS_STEP_PROMOTE,
  IDS_STEP_UNGROUP,
  IDS_STEP_DEMOTE_BOX,
  IDS_STEP_PROMOTE_BOX,
};

// The text of the id; empty for an id the table does not hold.
CString ViewString(UINT id);
