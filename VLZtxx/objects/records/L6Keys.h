#pragma once
// Cell keys of a second-generation layout: the row in the upper 16 bits over the column code,
// both signed. Column codes -4 and -3 are the rows above the grid, -2 and -1 those below it.
#include "platform/Types.h"

namespace vlx {

constexpr LONG L6CellKey(LONG row, LONG column) {
  return static_cast<LONG>((static_cast<DWORD>(row) << 16) | (static_cast<DWORD>(column) & 0xFFFF));
}
constexpr LONG L6CellRow(LONG key) { return static_cast<int16_t>(static_cast<DWORD>(key) >> 16); }
constexpr LONG L6CellColumn(LONG key) { return static_cast<int16_t>(static_cast<DWORD>(key) & 0xFFFF); }

// Item types as the elements report them.
enum EL6ItemType : LONG { kL6TextItem = -1, kL6FieldItem = 0, kL6Nested = -2, kL6Top = -4 };
// Template keys besides the field definitions' ids.
enum EL6Template : LONG { kL6TextTemplate = -1, kL6SubBoxTemplate = -2, kL6PictureTemplate = -3 };

}  // namespace vlx
