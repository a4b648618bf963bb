#pragma once
// The data of the Tree panel's clipboard and drag format "CXOrgTreeView format": a count (16 bits,
// or 0xFFFF and 32 bits from 0xFFFF on) and one 32-bit box id per selected row, little-endian.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

std::vector<BYTE> EncodeTreePositions(const std::vector<LONG>& ids);
// False, with no ids, when the data is shorter than its count says; bytes after the ids are
// ignored.
bool DecodeTreePositions(const BYTE* data, size_t size, std::vector<LONG>& ids);
