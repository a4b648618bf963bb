// The Tree panel's rows come from the clipboard and from drags of other processes: any bytes read
// cleanly or are refused whole, and ids that read write back as the bytes they came from.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZTViewCtrl/TreePositionsFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<LONG> ids;
  if (!DecodeTreePositions(data, size, ids)) {
    FuzzCheck(ids.empty(), "a refused drop kept ids");
    return 0;
  }
  const std::vector<BYTE> written = EncodeTreePositions(ids);
  FuzzCheck(written.size() <= size, "the ids wrote back longer than they were read");
  // A short count written long is the one form that writes back otherwise.
  if (!(size >= 6 && data[0] == 0xFF && data[1] == 0xFF && ids.size() < 0xFFFF))
    FuzzCheck(std::vector<BYTE>(data, data + written.size()) == written, "the ids did not write back as read");
  return 0;
}
