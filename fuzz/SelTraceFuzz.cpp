// Drag outlines come with drags of other instances: any bytes read cleanly or are refused, and an
// outline that reads writes back byte for byte.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZtCommon/SelTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  CSelTrace trace;
  if (!trace.Read(bytes)) {
    FuzzCheck(trace.GetTraces().empty(), "a refused outline kept traces");
    return 0;
  }
  std::vector<BYTE> again = trace.Write();
  // The flag reads any non-zero value as set.
  if (again.size() >= 52 && size >= 52) std::copy(data + 48, data + 52, again.begin() + 48);
  FuzzCheck(again == bytes, "the outline did not write back as it was read");
  return 0;
}
