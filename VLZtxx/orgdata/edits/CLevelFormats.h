#pragma once
// The formats a box takes from its chart's design for its level, and those a group node takes from
// the box it hangs under, in every chart of the hierarchy (no chart given) or in one.
#include "orgdata/boxes/CPosition.h"

namespace vlx {

class CLevelFormats {
public:
  // Boxes below the root count from 1 (limited to the deepest design), assistants 0; -1 for boxes
  // that have no level of their own.
  static LONG LevelOf(CPosition* box);
  static bool Apply(CPosition* box, XChart* chart);
  static bool ApplyToGroupNode(CPosition* node, XChart* chart);
};

}  // namespace vlx
