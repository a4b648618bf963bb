#include "VLZtxx/files/CStreamReadBytes.h"

using namespace vlx::bytes;

CStreamReadBytes::CStreamReadBytes(IStream* stream) : m_stream(stream), m_error(stream ? 0 : kEmpty) {
  if (m_stream) m_stream->AddRef();
}

CStreamReadBytes::~CStreamReadBytes() {
  if (m_stream) m_stream->Release();
}

long CStreamReadBytes::readBytes(long count, void* buffer) {
  if (m_error == kHandleEof) m_error = 0;
  if (m_error != 0 || !m_stream || count <= 0 || !buffer) return 0;
  ULONG read = 0;
  if (const HRESULT hr = m_stream->Read(buffer, static_cast<ULONG>(count), &read); FAILED(hr)) {
    m_error = hr;
    return 0;
  }
  if (static_cast<long>(read) < count) m_error = kHandleEof;
  return static_cast<long>(read);
}

bool CStreamReadBytes::closeRead(long error) {
  if (m_error == kHandleEof) m_error = 0;
  if (m_error == 0) m_error = error;
  if (m_stream) m_stream->Release();
  m_stream = nullptr;
  return m_error == 0;
}
