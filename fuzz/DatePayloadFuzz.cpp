// Dates come from the clipboard and from drags of other instances: any bytes read cleanly or are
// refused, and a date that reads writes back byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZtCommon/ChartPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  double date = 0.0;
  if (!ChartPayload::ReadDate(bytes, date)) return 0;
  FuzzCheck(std::isfinite(date), "a date that is not finite was read");
  FuzzCheck(ChartPayload::WriteDate(date) == bytes, "the date did not write back as it was read");
  return 0;
}
