#pragma once
// A list of engine objects that mostly holds one: the first entry is kept inline, the rest in a
// list made when a second comes. Walks see the entries in the order they were added. As with a
// std::list, taking out an entry leaves walks standing on the others valid: the inline slot is
// emptied rather than refilled, and the rest list lives as long as the owner.
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>

#include "vlx/XIterator.h"

namespace vlx {

template <class T>
class CFirstInlineList {
public:
  using value_type = T*;

  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;

    T* operator*() const { return m_at == kFirst ? m_owner->m_first : *m_pos; }
    const_iterator& operator++() {
      if (m_at == kRest)
        ++m_pos;
      else
        standAtRest();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const const_iterator& other) const {
      if (atEnd() || other.atEnd()) return atEnd() == other.atEnd();
      return m_at == other.m_at && (m_at == kFirst || m_pos == other.m_pos);
    }
    bool operator!=(const const_iterator& other) const { return !(*this == other); }

  private:
    friend class CFirstInlineList;
    // Past the inline entry before the rest list exists, an iterator stays at the end, as a
    // std::list's end stays the end when entries are added.
    enum At { kFirst, kRest, kEnd };

    explicit const_iterator(const CFirstInlineList* owner) : m_owner(owner) {}

    void standAtRest() {
      m_at = m_owner->m_rest ? kRest : kEnd;
      if (m_at == kRest) m_pos = m_owner->m_rest->begin();
    }
    bool atEnd() const { return m_at == kEnd || (m_at == kRest && m_pos == m_owner->m_rest->end()); }

    const CFirstInlineList* m_owner;
    At m_at = kEnd;
    typename std::list<T*>::const_iterator m_pos{};
  };

  const_iterator begin() const {
    const_iterator it(this);
    if (m_first)
      it.m_at = const_iterator::kFirst;
    else
      it.standAtRest();
    return it;
  }
  const_iterator end() const { return const_iterator(this); }

  bool empty() const { return !m_first && restEmpty(); }
  size_t size() const { return (m_first ? 1 : 0) + (m_rest ? m_rest->size() : 0); }
  T* front() const { return m_first ? m_first : m_rest->front(); }
  T* back() const { return restEmpty() ? m_first : m_rest->back(); }

  void push_back(T* entry) {
    if (!m_first && restEmpty()) {
      m_first = entry;
      return;
    }
    if (!m_rest) m_rest = std::make_unique<std::list<T*>>();
    m_rest->push_back(entry);
  }
  void pop_back() {
    if (restEmpty())
      m_first = nullptr;
    else
      m_rest->pop_back();
  }
  void remove(T* entry) {
    if (m_first == entry) m_first = nullptr;
    if (m_rest) m_rest->remove(entry);
  }

private:
  bool restEmpty() const { return !m_rest || m_rest->empty(); }

  T* m_first = nullptr;
  std::unique_ptr<std::list<T*>> m_rest;
};

// Walks a list owned by another object, which it keeps alive.
template <class T>
using CFirstInlineListIterator = CListIterator<T, CFirstInlineList<T>>;

}  // namespace vlx
