// Decompression of stored streams: any input ends in a result code; a failure leaves the stream
// as it was, and whatever decompresses comes back the same through our writer.
#include "FuzzSupport.h"
#include "VLZtsm/XCompressStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> input(data, data + size);
  IStream* stream = CMemoryStream::Create(input);
  const int result = XCompressStream(stream, 1);
  const std::vector<uint8_t> plain = StreamBytes(stream);
  if (result != XSTREAM_OK) FuzzCheck(plain == input, "a failed decompression changed the stream");
  if (result == XSTREAM_OK && !plain.empty()) {
    FuzzCheck(XCompressStream(stream, 0) == XSTREAM_OK, "compression failed");
    FuzzCheck(XCompressStream(stream, 1) == XSTREAM_OK, "our own stream did not decompress");
    FuzzCheck(StreamBytes(stream) == plain, "the round trip changed the content");
  }
  stream->Release();
  return 0;
}
