#include "ZTViewCtrl/TreePositionsFormat.h"

namespace {

void Put(std::vector<BYTE>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(BYTE(value >> (8 * i)));
}

uint32_t Get(const BYTE* data, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint32_t(data[i]) << (8 * i);
  return value;
}

}  // namespace

std::vector<BYTE> EncodeTreePositions(const std::vector<LONG>& ids) {
  std::vector<BYTE> out;
  if (ids.size() < 0xFFFF) {
    Put(out, uint32_t(ids.size()), 2);
  } else {
    Put(out, 0xFFFF, 2);
    Put(out, uint32_t(ids.size()), 4);
  }
  for (LONG id : ids) Put(out, uint32_t(id), 4);
  return out;
}

bool DecodeTreePositions(const BYTE* data, size_t size, std::vector<LONG>& ids) {
  ids.clear();
  if (!data || size < 2) return false;
  size_t at = 2;
  uint64_t count = Get(data, 2);
  if (count == 0xFFFF) {
    if (size < 6) return false;
    count = Get(data + 2, 4);
    at = 6;
  }
  // The count is checked against the data before anything is taken.
  if (count > (size - at) / 4) return false;
  ids.reserve(size_t(count));
  for (uint64_t i = 0; i < count; ++i, at += 4) ids.push_back(LONG(int32_t(Get(data + at, 4))));
  return true;
}
