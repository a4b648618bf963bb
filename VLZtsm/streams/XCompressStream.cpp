#include "VLZtsm/XCompressStream.h"

#include <new>

#include "streams/CGzipCodec.h"
#include "streams/CStreamRewriter.h"
#include "streams/StreamContent.h"

namespace {

// The stream's content replaced by `content`; a stream that cannot hold it keeps what it had.
int Rewrite(IStream* stream, const std::vector<uint8_t>& content) {
  CStreamRewriter rewriter(stream);
  return rewriter.Begin(content.size()) && rewriter.Write(content.data(), content.size()) && rewriter.Finish()
             ? XSTREAM_OK
             : XSTREAM_FAILED;
}

int Compress(IStream* stream) {
  CGzipCodec writer;
  const int read = ReadStream(stream, [&](const uint8_t* data, size_t length) { writer.Add(data, length); });
  if (read != XSTREAM_OK) return read;
  return Rewrite(stream, writer.Finish());
}

bool HasStreamSize(const std::vector<uint8_t>& bytes) { return !bytes.empty() && bytes.size() < kStreamSizeLimit; }

// The content is decoded once, whole, before the stream is touched, so that damaged data leaves
// the stream as it was.
int Decompress(IStream* stream) {
  std::vector<uint8_t> bytes;
  const int read = ReadStreamContent(stream, bytes);
  if (read != XSTREAM_OK) return read;
  const int decoded = XDecompressBytes(bytes);
  return decoded == XSTREAM_OK ? Rewrite(stream, bytes) : decoded;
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

int XCompressBytes(std::vector<uint8_t>& bytes, int level) {
  if (!HasStreamSize(bytes)) return XSTREAM_BAD_SIZE;
  try {
    CGzipCodec writer(level);
    writer.Add(bytes.data(), bytes.size());
    bytes = writer.Finish();
    return XSTREAM_OK;
  } catch (const std::bad_alloc&) {
    return XSTREAM_FAILED;
  }
}

int XDecompressBytes(std::vector<uint8_t>& bytes) {
  if (!HasStreamSize(bytes)) return XSTREAM_BAD_SIZE;
  if (!CGzipCodec::HasMagic(bytes)) return XSTREAM_OK;
  try {
    std::vector<uint8_t> content;
    switch (CGzipCodec::Inflate(bytes, content, kStreamSizeLimit)) {
      case CGzipCodec::eDone: break;
      case CGzipCodec::eDamaged: return XSTREAM_NOT_WRITTEN;
      case CGzipCodec::eStopped: return XSTREAM_BAD_SIZE;
    }
    bytes = std::move(content);
    return XSTREAM_OK;
  } catch (const std::bad_alloc&) {
    return XSTREAM_FAILED;
  }
}
