#include "streams/StreamContent.h"

#include <algorithm>

#include "VLZtsm/XStreamResult.h"

int StreamSize(IStream* stream, uint64_t& size) {
  ULONGLONG end = 0;
  if (FAILED(stream->Seek(0, STREAM_SEEK_END, &end))) return XSTREAM_FAILED;
  size = end;
  return size == 0 || size >= kStreamSizeLimit ? XSTREAM_BAD_SIZE : XSTREAM_OK;
}

int ReadStream(IStream* stream, const std::function<void(const uint8_t*, size_t)>& take) {
  uint64_t size = 0;
  if (const int checked = StreamSize(stream, size); checked != XSTREAM_OK) return checked;
  if (FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr))) return XSTREAM_FAILED;
  uint8_t piece[kStreamPiece];
  for (uint64_t done = 0; done < size;) {
    const ULONG want = static_cast<ULONG>(std::min<uint64_t>(kStreamPiece, size - done));
    ULONG got = 0;
    if (FAILED(stream->Read(piece, want, &got)) || got != want) return XSTREAM_FAILED;
    take(piece, got);
    done += got;
  }
  return XSTREAM_OK;
}

int ReadStreamContent(IStream* stream, std::vector<uint8_t>& content) {
  uint64_t size = 0;
  if (StreamSize(stream, size) == XSTREAM_OK) content.reserve(content.size() + size);
  return ReadStream(stream, [&](const uint8_t* data, size_t length) { content.insert(content.end(), data, data + length); });
}
