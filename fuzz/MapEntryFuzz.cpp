// Value-map entries come from project files: any bytes are read within their length, and an
// entry that was read writes a record that reads back to the same record.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "VLZtxx/MapEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  XVariant key, value;
  bool isDefault = false;
  if (!vlx::ReadMapEntry(data, size, nullptr, key, value, isDefault)) return 0;
  const std::vector<BYTE> written = vlx::WriteMapEntry(key, value, isDefault);
  XVariant key2, value2;
  bool default2 = false;
  FuzzCheck(vlx::ReadMapEntry(written.data(), written.size(), nullptr, key2, value2, default2), "a written entry was refused");
  FuzzCheck(vlx::WriteMapEntry(key2, value2, default2) == written, "a written entry read back differently");
  return 0;
}
