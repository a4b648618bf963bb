#include "VLZtsm/XCompressStream.h"

#include <new>

#include "streams/CGzipCodec.h"
#include "streams/CStreamRewriter.h"
#include "streams/StreamContent.h"

namespace {

int Compress(IStream* stream) {
  CGzipCodec writer;
  const int read = ReadStream(stream, [&](const uint8_t* data, size_t length) { writer.Add(data, length); });
  if (read != XSTREAM_OK) return read;
  const std::vector<uint8_t> packed = writer.Finish();
  CStreamRewriter rewriter(stream);
  return rewriter.Begin(packed.size()) && rewriter.Write(packed.data(), packed.size()) && rewriter.Finish() ? XSTREAM_OK
                                                                                                             : XSTREAM_FAILED;
}

// The content is decoded twice: once to check it whole and learn its size, and once into the
// stream, so that damaged data leaves the stream untouched without a second copy in memory.
int Decompress(IStream* stream) {
  std::vector<uint8_t> packed;
  const int read = ReadStreamContent(stream, packed);
  if (read != XSTREAM_OK) return read;
  if (!CGzipCodec::HasMagic(packed)) return XSTREAM_OK;

  uint64_t size = 0;
  const auto count = [&](const uint8_t*, size_t length) { return (size += length) < kStreamSizeLimit; };
  switch (CGzipCodec::Inflate(packed, count)) {
    case CGzipCodec::eDone: break;
    case CGzipCodec::eDamaged: return XSTREAM_NOT_WRITTEN;
    case CGzipCodec::eStopped: return XSTREAM_BAD_SIZE;
  }
  CStreamRewriter rewriter(stream);
  if (!rewriter.Begin(size)) return XSTREAM_FAILED;
  const auto write = [&](const uint8_t* data, size_t length) { return rewriter.Write(data, length); };
  return CGzipCodec::Inflate(packed, write) == CGzipCodec::eDone && rewriter.Finish() ? XSTREAM_OK : XSTREAM_FAILED;
}

}  // namespace

int XCompressStream(IStream* stream, int mode) {
  if (!stream) return XSTREAM_NOT_WRITTEN;
  try {
    switch (mode) {
      case 0: return Compress(stream);
      case 1: return Decompress(stream);
      default: {
        uint64_t size = 0;
        return StreamSize(stream, size);
      }
    }
  } catch (const std::bad_alloc&) {
    return XSTREAM_FAILED;
  }
}
