// The address-list buffer comes from another window or the clipboard: any bytes give parts or a
// refusal, and the parts read write back within the size they ask for.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "PubKit/MailAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MailAddress::CSimpleAddrCreator creator;
  std::vector<MailAddress::IAddrBit*> parts;
  creator.CreateFromBuffer(data, long(size), &parts);
  const long needed = creator.WriteToBuffer(nullptr, 0, parts);
  std::vector<uint8_t> copy(static_cast<size_t>(needed));
  FuzzCheck(creator.WriteToBuffer(copy.data(), needed, parts) == needed, "a list did not fit the size it asked for");
  std::vector<MailAddress::IAddrBit*> again;
  FuzzCheck(creator.CreateFromBuffer(copy.data(), needed, &again) && again.size() == parts.size(),
            "a written list read back otherwise");
  for (MailAddress::IAddrBit* part : parts) part->Release();
  for (MailAddress::IAddrBit* part : again) part->Release();
  return 0;
}
