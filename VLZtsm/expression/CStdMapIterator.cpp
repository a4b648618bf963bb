#include "expression/CStdMapIterator.h"

void CStdMapIterator::Add(vlx::XObj* object) {
  if (!object) return;
  if (++m_map[object] == 1) m_held[object] = object;
  m_pos = m_map.begin();
}

bool CStdMapIterator::GetNext(vlx::XObj** out) {
  if (m_pos == m_map.end() || m_pos->first == nullptr) {
    m_pos = m_map.end();
    return XNoInterface(out);
  }
  XObjCopyRef((m_pos++)->first, out);
  return true;
}

bool CStdMapIterator::Restart() {
  m_pos = m_map.begin();
  return !m_map.empty();
}
