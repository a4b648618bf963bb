// A drag record of a list or tree as another window put it on a drag: it reads whole or not at
// all, and what it read writes back as the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ZTViewCtrl/XOleDragCtrls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  CDragRecord record;
  if (!record.Read(bytes)) return 0;
  const std::vector<BYTE> again = record.Write();
  CDragRecord reread;
  if (!reread.Read(again) || reread.values != record.values || reread.process != record.process) std::abort();
  return 0;
}
