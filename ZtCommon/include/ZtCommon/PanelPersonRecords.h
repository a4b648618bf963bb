#pragma once
// The person records of the persons palette and the search panel as they travel in drags and on
// the clipboard, little-endian: the palette's instance stamp (32 bits) and the person's id (64
// bits); the search panel's stamp, how the drop makes the box (32 bits) and the id. A record is
// read from its first bytes; memory blocks may be longer than what was written into them.
#include <cstddef>
#include <vector>

#include "panels/PanelPersons.h"
#include "platform/Types.h"

namespace PanelPersonRecords {

constexpr size_t kPaletteSize = 12, kSearchSize = 16;
// What a drop reads of a panel's format at most: the larger record with room to spare.
constexpr size_t kReadLimit = 64;

std::vector<BYTE> WritePalette(const CPanelPersonRecord& record);
std::vector<BYTE> WriteSearch(const CPanelPersonRecord& record);
// False for fewer bytes than the record has.
bool ReadPalette(const std::vector<BYTE>& bytes, CPanelPersonRecord& record);
bool ReadSearch(const std::vector<BYTE>& bytes, CPanelPersonRecord& record);

}  // namespace PanelPersonRecords
