// The user's FTP profile file lies where anything may write it: any bytes read as either form
// keep the profiles before the damage and fail cleanly, and no record comes from nowhere.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "Widgetry/FtpProfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::vector<BYTE> bytes(data, data + size);
  for (FTPInfo::EVersion version : {FTPInfo::eVersioned, FTPInfo::eLegacy}) {
    FTPInfo info;
    info.Read(bytes, version);
    // A record takes at least a byte a string and four bytes an integer.
    FuzzCheck(size_t(info.GetCount()) * 20 <= size, "more records than the bytes hold");
    for (int i = 0; i < info.GetCount(); ++i)
      FuzzCheck(info.GetAt(i)->connectionType >= 0 && info.GetAt(i)->connectionType <= 2, "an unknown connection type");
  }
  return 0;
}
