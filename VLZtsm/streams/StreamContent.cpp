#include "streams/StreamContent.h"

#include <algorithm>

#include "streams/StreamTransforms.h"

namespace {

constexpr ULONG kPiece = 32768;

}  // namespace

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
  uint8_t piece[kPiece];
  for (uint64_t done = 0; done < size;) {
    const ULONG want = static_cast<ULONG>(std::min<uint64_t>(kPiece, size - done));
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

bool CStreamRewriter::Begin(uint64_t size) {
  ULONGLONG current = 0;
  m_ok = SUCCEEDED(m_stream->Seek(0, STREAM_SEEK_END, &current)) && (size <= current || SUCCEEDED(m_stream->SetSize(size))) &&
         SUCCEEDED(m_stream->Seek(0, STREAM_SEEK_SET, nullptr));
  return m_ok;
}

bool CStreamRewriter::Write(const uint8_t* data, size_t length) {
  while (m_ok && length > 0) {
    const ULONG count = static_cast<ULONG>(std::min<size_t>(kPiece, length));
    ULONG written = 0;
    m_ok = SUCCEEDED(m_stream->Write(data, count, &written)) && written == count;
    m_written += written;
    data += count;
    length -= count;
  }
  return m_ok;
}

bool CStreamRewriter::Finish() { return m_ok && SUCCEEDED(m_stream->SetSize(m_written)); }
