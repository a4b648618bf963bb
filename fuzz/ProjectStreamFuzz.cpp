// Project record streams come from files: any bytes open cleanly or give a result code.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int code = FuzzOpen(data, size, u".ztx");
  FuzzCheck(code >= -5, "an open gave no result code");
  return 0;
}
