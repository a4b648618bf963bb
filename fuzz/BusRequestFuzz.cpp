// Requests over the instance bus come from other processes: every request decodes whole or not at
// all, within its limits, and a decoded request encodes back to the same bytes.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/ui/InstanceBus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CBusRequest request;
  if (!request.Decode(bytes)) return 0;
  FuzzCheck(request.data.size() <= CBusRequest::kMaxDataBytes, "a request passed its data limit");
  const std::vector<BYTE> encoded = request.Encode();
  FuzzCheck(std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()) == bytes,
            "a request changed on its way back");
  return 0;
}
