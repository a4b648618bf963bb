// The field mapping a chart file carries, read in its current and its old form: no block makes
// the reader go past its end, and what it reads is written back the same.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZT5Wizard/RefreshInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const bool current : {true, false}) {
    std::vector<TFieldMapEntry> entries;
    if (!ReadFieldMapping(data, size, current, entries)) {
      FuzzCheck(entries.empty(), "entries kept from a damaged block");
      continue;
    }
    FuzzCheck(entries.size() <= size / 16, "more entries than the block holds");
    const std::vector<BYTE> again = WriteFieldMapping(entries);
    std::vector<TFieldMapEntry> reread;
    FuzzCheck(ReadFieldMapping(again.data(), again.size(), true, reread) && reread.size() == entries.size(),
              "a mapping that does not read back");
    for (size_t i = 0; i < reread.size(); ++i)
      FuzzCheck(reread[i].sourceName == entries[i].sourceName && reread[i].chartFieldId == entries[i].chartFieldId,
                "an entry that changed on the way back");
  }
  return 0;
}
