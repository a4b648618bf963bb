#pragma once
// Walks a box's child vector live, as an iterator of a linked list would walk it.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "vlx/XIterator.h"

namespace vlx {

// Keeps the owner alive and follows the element it hands out next rather than a position, so
// that children filed or taken out during the walk (the one handed out last among them) leave it
// where a list's iterator would be: boxes put in before the next one are passed over, boxes put
// at the end are reached while the walk has not passed the end.
template <class T>
class CChildListIterator : public XIterator, public CObj {
public:
  CChildListIterator(XObj* owner, const std::vector<T*>* list) : m_owner(owner), m_list(list) { Restart(); }

  bool GetNext(XObj** out) override {
    if (!m_next || !locateNext()) return XNoInterface(out);
    XObjCopyRef(static_cast<XObj*>(m_next), out);
    ++m_at;
    m_next = m_at < m_list->size() ? (*m_list)[m_at] : nullptr;
    return true;
  }
  bool Restart() override {
    m_at = 0;
    m_next = m_list->empty() ? nullptr : m_list->front();
    return m_next != nullptr;
  }
  LONG GetSize() override { return static_cast<LONG>(m_list->size()); }

private:
  // The next element where it stands now; false when it has left the list. One place either side
  // first: a walk that takes out or puts in one child at each step stays linear.
  bool locateNext() {
    for (const size_t at : {m_at, m_at - 1, m_at + 1})
      if (at < m_list->size() && (*m_list)[at] == m_next) {
        m_at = at;
        return true;
      }
    const auto found = std::find(m_list->begin(), m_list->end(), m_next);
    if (found == m_list->end()) return false;
    m_at = static_cast<size_t>(found - m_list->begin());
    return true;
  }

  XPtr<XObj> m_owner;
  const std::vector<T*>* m_list;
  size_t m_at = 0;
  T* m_next = nullptr;  // null past the end
};

}  // namespace vlx
