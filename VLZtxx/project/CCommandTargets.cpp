#include "project/CCommandTargets.h"

namespace vlx {

CCommandTargets::CCommandTargets(const XCommand& command) {
  XObj* const target = command.target.get();
  if (!target) return;
  if (!XObjQueryIterator(target, &m_iterator)) {
    XObjQueryData(target, &m_current);
    return;
  }
  if (m_iterator->Restart() && m_iterator->GetSize() != 0) Next();
}

void CCommandTargets::Next() {
  m_current.Release();
  XPtr<XObj> element;
  if (m_iterator && m_iterator->GetNext(&element)) XObjQueryData(element.get(), &m_current);
}

}  // namespace vlx
