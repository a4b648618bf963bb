// Removing the protection of stored streams: any input ends in a result code; a refusal leaves
// the stream as it was, and what comes out goes back in and out unchanged.
#include "FuzzSupport.h"
#include "VLZtsm/XProtectStream.h"

namespace {

constexpr char kKey[] = "pw";

int Protect(IStream* stream, int mode) { return XProtectStream(stream, mode, kKey, sizeof kKey - 1); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> input(data, data + size);
  IStream* stream = CMemoryStream::Create(input);
  const int result = Protect(stream, 1);
  const std::vector<uint8_t> plain = StreamBytes(stream);
  const bool headerOnly = result == XSTREAM_NOT_WRITTEN && size == 10 && plain.empty();
  if (result != XSTREAM_OK && !headerOnly) FuzzCheck(plain == input, "a refused stream changed");
  if (result == XSTREAM_OK) {
    FuzzCheck(Protect(stream, 0) == XSTREAM_OK, "protection failed");
    FuzzCheck(Protect(stream, 1) == XSTREAM_OK, "our own stream was refused");
    FuzzCheck(StreamBytes(stream) == plain, "the round trip changed the content");
  }
  stream->Release();
  return 0;
}
