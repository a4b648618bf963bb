// The binary form of the table export's settings, as other stored data carries it: it reads no
// byte beyond the buffer, takes only whole fields, and what it took writes and reads back alike.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ZTViewCtrl/CopyTableInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so that any read past it is caught.
  std::vector<uint8_t> bytes(data, data + size);
  CCopyTableInfo settings(nullptr);
  const long taken = settings.SetBinaryData(bytes.empty() ? nullptr : bytes.data(), long(bytes.size()));
  FuzzCheck(taken >= 4, "at least the version is counted");
  const long written = settings.GetBinaryData(nullptr, 0);
  std::vector<uint8_t> again(static_cast<size_t>(written));
  FuzzCheck(settings.GetBinaryData(again.data(), written) == written, "the size asked is the size written");
  CCopyTableInfo reread(nullptr);
  FuzzCheck(reread.SetBinaryData(again.data(), written) == written, "a written form reads back whole");
  FuzzCheck(reread.GetColumns() == settings.GetColumns() && reread.GetBasedOn() == settings.GetBasedOn() &&
                reread.GetTarget() == settings.GetTarget() && reread.GetDialogMode() == settings.GetDialogMode(),
            "what was read writes and reads back alike");
  return 0;
}
