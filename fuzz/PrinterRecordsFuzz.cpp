// Printer descriptions come from project files and the settings store: any bytes are a device
// mode or device names only when every size and offset fits, and what was read writes back the
// same.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/ui/PrinterRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto mode = CDevMode::Read(data, size)) {
    FuzzCheck(mode->Bytes().size() <= size, "a device mode larger than its bytes");
    const auto again = CDevMode::Read(mode->Bytes().data(), mode->Bytes().size());
    FuzzCheck(again && again->Bytes() == mode->Bytes(), "a device mode read back otherwise");
    (void)mode->DeviceName();
    (void)mode->Copies();
  }
  if (const auto names = CDevNames::Read(data, size)) {
    const std::vector<BYTE> bytes = names->Bytes();
    const auto again = CDevNames::Read(bytes.data(), bytes.size());
    FuzzCheck(again && again->Bytes() == bytes && again->device == names->device, "device names read back otherwise");
  }
  return 0;
}
