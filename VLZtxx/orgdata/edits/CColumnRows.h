#pragma once
// The rows of the children of a box laid out in columns: a run of boxes that share a row never
// holds more boxes than the style has columns, the column count grows (to an even number, at
// most 16) to the longest run, and children without a row are given one.
#include "orgdata/boxes/CPosition.h"

namespace vlx {

class CColumnRows {
public:
  static constexpr LONG kMaxColumns = 16;

  // Runs at the commit of an update; does nothing while a step is played.
  static void Number(CPosition& box);
  static bool IsColumnStyle(LONG style) { return (style & 0xFF16) == 0x216 || (style & 0xFF16) == 0x316; }
  static LONG ColumnCount(LONG style) { return (style >> 15) & ~1; }
};

}  // namespace vlx
