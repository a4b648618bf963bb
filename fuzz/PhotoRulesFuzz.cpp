// The photo manager's rules come from a chart file: any bytes read as any of the three entries
// fail cleanly, and rules that read store and read back the same.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZT5Wizard/PhotoManager.h"

using namespace PhotoManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  CStoredPhotoInfo older;
  ReadOldPhotoInfo(data, size, older);
  ReadOldPhotoSize(data, size, older.size);
  CStoredPhotoInfo info;
  if (!ReadPhotoInfo(data, size, info)) {
    FuzzCheck(info.rules.empty(), "a damaged entry kept rules");
    return 0;
  }
  const std::vector<BYTE> again = WritePhotoInfo(info);
  CStoredPhotoInfo reread;
  FuzzCheck(ReadPhotoInfo(again.data(), again.size(), reread), "stored rules do not read back");
  FuzzCheck(reread.rules.size() == info.rules.size() && WritePhotoInfo(reread) == again, "rules read back otherwise");
  return 0;
}
