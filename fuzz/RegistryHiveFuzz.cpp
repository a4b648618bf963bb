// Registry files can be edited or damaged by anyone: a hive either reads whole or gives none, and
// what it reads writes back to the same text.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/RegistryHive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CRegHive hive;
  if (!hive.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
    FuzzCheck(hive.Write() == CRegHive().Write(), "a damaged hive kept some of its keys");
    return 0;
  }
  const std::string written = hive.Write();
  CRegHive again;
  FuzzCheck(again.Parse(written), "a written hive does not read back");
  FuzzCheck(again.Write() == written, "a hive changed on its way through the file");
  return 0;
}
