#include "panels/reports/XARObjList.h"

#include <algorithm>
#include <iterator>

void CXARObjList::Add(vlx::XObj* object) {
  const bool atEnd = m_next == m_objects.end();
  m_objects.emplace_back(object);
  if (atEnd) m_next = std::prev(m_objects.end());
}

bool CXARObjList::GetNext(vlx::XObj** out) {
  if (m_next == m_objects.end()) return XNoInterface(out);
  XObjCopyRef(m_next->get(), out);
  ++m_next;
  return true;
}

bool CXARObjList::Restart() {
  m_next = m_objects.begin();
  return !m_objects.empty();
}

bool CXARObjList::Contains(const vlx::XObj* object) const {
  return std::ranges::any_of(m_objects, [object](const XPtr<vlx::XObj>& held) { return held.get() == object; });
}
