#include "files/earliest/CBackgroundEntry.h"

#include "files/earliest/CUocfBackground.h"

namespace ZTX {

void CBackgroundEntry::Append(const BYTE* data, size_t length) {
  if (m_overrun || m_decoded) return;
  if (length > m_size - m_bytes.size()) {
    m_overrun = true;
    return;
  }
  m_bytes.insert(m_bytes.end(), data, data + length);
}

const CBackground& CBackgroundEntry::Get(XProject* project) {
  if (m_decoded) return *m_decoded;
  m_decoded.emplace();
  const bool whole = !m_overrun && m_bytes.size() == m_size;
  const CUocfBackground blob(whole ? static_cast<LONG>(m_bytes.size()) : 0, m_bytes.data());
  blob.GetBackground(project, *m_decoded);
  m_bytes = {};
  return *m_decoded;
}

}  // namespace ZTX
