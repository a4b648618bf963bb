// The refresh stamp a chart file carries names the source and adapter of a refresh: no stamp
// makes the reader go past its end, and what it reads is written back the same.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZT5Wizard/RefreshInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> stamp(data, data + size);
  CString source, adapter;
  if (!ReadRefreshInfo(stamp, &source, &adapter)) return 0;
  const size_t texts = 2 * static_cast<size_t>(source.GetLength() + adapter.GetLength() + 2);
  FuzzCheck(texts <= size, "texts longer than the stamp");
  CString sourceAgain, adapterAgain;
  FuzzCheck(ReadRefreshInfo(MakeRefreshInfo(-1, 0.0, source, adapter), &sourceAgain, &adapterAgain) &&
                sourceAgain == source && adapterAgain == adapter,
            "a stamp that does not read back");
  return 0;
}
