// The panels' person records come from drags of other windows and instances: any bytes read
// cleanly or are refused, and a record that reads writes back as the bytes it was read from.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZtCommon/PanelPersonRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  CPanelPersonRecord record;
  if (PanelPersonRecords::ReadPalette(bytes, record)) {
    const std::vector<BYTE> written = PanelPersonRecords::WritePalette(record);
    FuzzCheck(std::vector<BYTE>(bytes.begin(), bytes.begin() + written.size()) == written, "a palette record wrote back otherwise");
  }
  if (PanelPersonRecords::ReadSearch(bytes, record)) {
    const std::vector<BYTE> written = PanelPersonRecords::WriteSearch(record);
    FuzzCheck(std::vector<BYTE>(bytes.begin(), bytes.begin() + written.size()) == written, "a search record wrote back otherwise");
  }
  return 0;
}
