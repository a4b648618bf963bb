#include "files/earliest/CReportBlock.h"

#include "vlx/XBacking.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace ZTX {

void CReportBlock::Drop() {
  m_size.reset();
  m_bytes = {};
}

void CReportBlock::Start(DWORD size, size_t left) {
  Drop();
  if (size <= left) m_size = size;
}

void CReportBlock::Append(const BYTE* data, size_t length) {
  if (!m_size) return;
  if (length > *m_size - m_bytes.size()) return Drop();
  m_bytes.insert(m_bytes.end(), data, data + length);
  if (m_bytes.size() == *m_size) handOver();
}

void CReportBlock::handOver() {
  XVariant block;
  block.SetBytes(static_cast<DWORD>(m_bytes.size()), m_bytes.data());
  Drop();
  XIFHolder* host = m_project->GetIFHolder();
  if (XBacking* backing = host ? host->getBacking() : nullptr) backing->ConvertReports(m_project, block);
}

}  // namespace ZTX
