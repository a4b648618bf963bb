#include "streams/CStreamRewriter.h"

#include <algorithm>

#include "streams/StreamContent.h"

bool CStreamRewriter::Begin(uint64_t size) {
  ULONGLONG current = 0;
  m_ok = SUCCEEDED(m_stream->Seek(0, STREAM_SEEK_END, &current)) && (size <= current || SUCCEEDED(m_stream->SetSize(size))) &&
         SUCCEEDED(m_stream->Seek(0, STREAM_SEEK_SET, nullptr));
  return m_ok;
}

bool CStreamRewriter::Write(const uint8_t* data, size_t length) {
  while (m_ok && length > 0) {
    const ULONG count = static_cast<ULONG>(std::min<size_t>(kStreamPiece, length));
    ULONG written = 0;
    m_ok = SUCCEEDED(m_stream->Write(data, count, &written)) && written == count;
    m_written += written;
    data += count;
    length -= count;
  }
  return m_ok;
}

bool CStreamRewriter::Finish() { return m_ok && SUCCEEDED(m_stream->SetSize(m_written)); }
