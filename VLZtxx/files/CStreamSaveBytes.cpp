#include "VLZtxx/files/CStreamSaveBytes.h"

using namespace vlx::bytes;

CStreamSaveBytes::CStreamSaveBytes(IStream* stream) : m_stream(stream), m_error(stream ? 0 : kEmpty) {
  if (m_stream) m_stream->AddRef();
}

CStreamSaveBytes::~CStreamSaveBytes() {
  if (m_stream) m_stream->Release();
}

bool CStreamSaveBytes::saveBytes(long count, const void* data) {
  if (m_error != 0 || !m_stream) return false;
  m_opened = true;
  if (count <= 0) return true;
  ULONG written = 0;
  const HRESULT hr = m_stream->Write(data, static_cast<ULONG>(count), &written);
  if (FAILED(hr)) m_error = hr;
  else if (static_cast<long>(written) < count) m_error = kWriteFault;
  return m_error == 0;
}

// A sink that was never written to has saved nothing: its close fails as a file sink's does.
bool CStreamSaveBytes::closeSave(long error) {
  if (m_error == 0 && !m_opened) m_error = kEmpty;
  if (m_error == 0) m_error = error;
  return m_error == 0;
}
