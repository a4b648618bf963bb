#pragma once
// The consolidation's texts. Paths and field names are put into a text as arguments, never read
// as a format.
#include <initializer_list>

#include "platform/CString.h"
#include "platform/Types.h"

namespace consolidation {

enum ETextId : UINT {
  IDS_FILE_NOT_FOUND = 4078,
  IDS_ORGUNIT = 4417,
  IDS_LOCATION = 4419,
  IDS_OPEN_ORGTREE = 4421,
  IDS_BROWSE_DIRECTORY = 4422,
  IDS_FIELD_NOT_IN_ORGTREE = 4423,
  IDS_ASK_CONTINUE = 4424,
  IDS_INVALID_FILE = 4425,
  IDS_CANNOT_LOAD = 4426,
  IDS_UNIT_MISSING = 4433,
  IDS_FIELD_MISSING = 4434,
  IDS_CHART_FILTER = 4494,
  IDS_ORGTREE_MISSING = 4642,
  IDS_EMPTY_FIELD = 4028,
  IDS_NO_FILE = 4624,
  IDS_NO_FOLDER = 4626,
};

CString Text(UINT id);
// Each "%s" of the text, in order, replaced by the next argument.
CString TextWith(UINT id, std::initializer_list<CString> arguments);

}  // namespace consolidation
