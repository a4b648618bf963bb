#include "files/CBufferSaveFilter.h"

namespace vlx {

bool CBufferSaveFilter::EnumChoices(int, XIterator** choices) {
  if (choices) *choices = nullptr;
  return m_project != nullptr;
}

int CBufferSaveFilter::Write(const void* data, long count) {
  if (count <= 0) return 0;
  if (!data) return -1;
  const auto* bytes = static_cast<const BYTE*>(data);
  m_bytes.insert(m_bytes.end(), bytes, bytes + count);
  return static_cast<int>(count);
}

}  // namespace vlx
