#pragma once
// The texts of the word-processor bridge, from the resource chain (a localised module first).
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_WORD_NOT_RUNNING = 14500,
  IDS_WORD_AUTOMATION_ERROR = 14501,
  IDS_WORD_NO_PROOFING = 14502,
  IDS_SPELL_TITLE = 14503,
  IDS_SPELL_NOT_IN_DICTIONARY = 14504,
  IDS_SPELL_SUGGESTIONS = 14505,
  IDS_SPELL_CHANGE = 14506,
  IDS_SPELL_CHANGE_ALL = 14507,
  IDS_SPELL_IGNORE_ONCE = 14508,
  IDS_SPELL_IGNORE_ALL = 14509,
  IDS_SPELL_ADD = 14510,
  IDS_SPELL_CANCEL = 14511,
};

CString WordString(UINT id);
