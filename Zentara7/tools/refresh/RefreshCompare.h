#pragma once
// Whether a source field value differs from the target's, by the pair of their field types, and
// the value the target takes when it does.
#include "vlx/XVariant.h"

class XChFieldVal;
class XLocaleInfo;

namespace Refresh {

enum ECompareResult {
  crEqual = 0,
  crDifferent = 1,            // the target takes the source value as it is
  crEqualConverted = 2,
  crDifferentConverted = 3,   // the target takes the converted value
  crNoComparer = 4,
  crOutOfRange = 5,           // the source value has no counterpart in the target's type
};

ECompareResult CompareFieldValues(XChFieldVal* target, XChFieldVal* source, XLocaleInfo* locale, XVariant& out);

}  // namespace Refresh
