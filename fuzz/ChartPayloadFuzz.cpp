// Chart contents come from the clipboard and from drags of other instances: any bytes read
// cleanly or are refused, and a payload that reads writes its description back byte for byte.
#include <cstdint>
#include <vector>

#include "FuzzFileHost.h"
#include "ZtCommon/ChartPayload.h"
#include "vlx/XProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  CSrvItemSpecInfo info;
  XPtr<XProject> project;
  if (!ChartPayload::Read(bytes, FuzzHost(), info, &project)) {
    FuzzCheck(!project, "a refused payload handed out a project");
    return 0;
  }
  FuzzCheck(project != nullptr, "a payload that read gave no project");
  CByteWriter again;
  info.Serialize(again);
  FuzzCheck(again.Size() <= size && std::equal(again.Data().begin(), again.Data().end(), data),
            "the description did not write back as it was read");
  return 0;
}
