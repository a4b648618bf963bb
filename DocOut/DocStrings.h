#pragma once
// The texts the Word publisher shows, from the resource chain (a localised module first).
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_WORD_PUBLISHER = 13200,
  IDS_WORD_FILTER = 13201,
  IDS_WORD_ERROR = 13202,
  IDS_WORD_ADDING_COVER = 13204,
  IDS_WORD_ADDING_CONTENTS = 13205,
  IDS_WORD_CREATING_INDEX = 13206,
  IDS_WORD_ADDING_SUBCHART = 13207,
  IDS_WORD_OUTPUT_DOCUMENT = 13208,
  IDS_WORD_SET_BACKGROUND = 13209,
  IDS_WORD_FINALIZE = 13218,
  IDS_WORD_WRITTEN_AS_DOCX = 13220,
  IDS_WORD_NO_CHART_OBJECTS = 13221,
};

CString DocString(UINT id);
// The text with its "%s" replaced by the argument.
CString DocString(UINT id, const CString& argument);
