// The consolidation settings a chart file carries: no blob makes the reader go past its end, and
// what it reads is written back the same.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZT5Wizard/CollaborationSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CollaborationSettings settings;
  if (!settings.Read(data, size)) return 0;
  const size_t texts = 2 * static_cast<size_t>(settings.orgTreeFile.GetLength() + settings.chartDirectory.GetLength() +
                                               settings.matchField.GetLength() + 3);
  FuzzCheck(1 + texts + 4 <= size, "texts longer than the blob");
  const std::vector<BYTE> written = settings.Write();
  CollaborationSettings again;
  FuzzCheck(again.Read(written.data(), written.size()) && again.orgTreeFile == settings.orgTreeFile &&
                again.chartDirectory == settings.chartDirectory && again.matchField == settings.matchField &&
                again.flags == settings.flags,
            "a blob that does not read back");
  return 0;
}
