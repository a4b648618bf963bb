// Password blocks in file heads are ASCII85 texts: decoding stays inside the block it is given
// and agrees with its size query.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "VLZtxx/files/Ascii85.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t expected = nsPID::Ascii85Decode(text.c_str(), 0, nullptr);
  std::vector<uint8_t> out(expected + 1);
  const size_t written = nsPID::Ascii85Decode(text.c_str(), out.size(), out.data());
  FuzzCheck(written <= expected, "decoding wrote more than its size query");
  std::string encoded;
  nsPID::Ascii85Encode(data, size, encoded);
  std::vector<uint8_t> back(size + 1);
  const size_t decoded = size ? nsPID::Ascii85Decode(encoded.c_str(), back.size(), back.data()) : 0;
  FuzzCheck(decoded == size && std::equal(data, data + size, back.begin()), "a block did not survive ASCII85");
  return 0;
}
