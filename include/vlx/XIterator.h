#pragma once
// Iterators handed out for every list or map of engine objects.
#include <list>
#include <map>

#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XIterator : public virtual vlx::XObj {
public:
  XIterator* QueryIterator() override { return this; }
  // True and the next element with a reference, or false with the out-pointer set to null.
  virtual bool GetNext(vlx::XObj** out) = 0;
  // Back to the first element; true when there is one.
  virtual bool Restart() = 0;
  virtual LONG GetSize() = 0;
};

// Over 32-bit keys; the plain iterator operations forward to the pair operations.
class XMapIterator : public XIterator {
public:
  bool GetNext(vlx::XObj** out) override {
    LONG key;
    return GetNextPair(&key, out);
  }
  bool Restart() override { return RestartPairs(); }
  LONG GetSize() override { return GetPairCount(); }

  // True with the pair, or false with key -1 and null.
  virtual bool GetNextPair(LONG* key, vlx::XObj** out) = 0;
  virtual bool RestartPairs() = 0;
  virtual LONG GetPairCount() = 0;
};

// The number of elements; rewinds the iterator.
inline LONG XIterCount(const XPtr<XIterator>& iterator) {
  if (!iterator || !iterator->Restart()) return 0;
  return iterator->GetSize();
}

namespace vlx {

// Walks a list owned by another object, which it keeps alive; the list never holds null entries.
template <class T, class List = std::list<T*>>
class CListIterator : public XIterator, public CObj {
public:
  CListIterator(XObj* owner, const List* list) : m_owner(owner), m_list(list), m_pos(list->begin()) {}

  bool GetNext(XObj** out) override {
    if (m_pos == m_list->end()) return XNoInterface(out);
    XObjCopyRef(static_cast<XObj*>(*m_pos++), out);
    return true;
  }
  bool Restart() override {
    m_pos = m_list->begin();
    return !m_list->empty();
  }
  LONG GetSize() override { return static_cast<LONG>(m_list->size()); }

private:
  XPtr<XObj> m_owner;
  const List* m_list;
  typename List::const_iterator m_pos;
};

// Walks an ordered map from 32-bit keys, in key order, owned by another object.
template <class T>
class CMapIterator : public XMapIterator, public CObj {
public:
  CMapIterator(XObj* owner, const std::map<LONG, T*>* map) : m_owner(owner), m_map(map), m_pos(map->begin()) {}

  bool GetNextPair(LONG* key, XObj** out) override {
    if (m_pos == m_map->end()) {
      if (key) *key = -1;
      return XNoInterface(out);
    }
    if (key) *key = m_pos->first;
    XObjCopyRef(static_cast<XObj*>(m_pos->second), out);
    ++m_pos;
    return true;
  }
  bool RestartPairs() override {
    m_pos = m_map->begin();
    return !m_map->empty();
  }
  LONG GetPairCount() override { return static_cast<LONG>(m_map->size()); }

private:
  XPtr<XObj> m_owner;
  const std::map<LONG, T*>* m_map;
  typename std::map<LONG, T*>::const_iterator m_pos;
};

}  // namespace vlx

// Is its own list, filled by its creator; every entry holds a reference, so the listed objects
// live as long as the iterator does. A null entry ends the iteration.
class CStdListIterator : public XIterator, public vlx::CObj, public std::list<XPtr<vlx::XObj>> {
public:
  bool GetNext(vlx::XObj** out) override {
    startIfNew();
    if (m_pos == end() || *m_pos == nullptr) {
      m_pos = end();
      return XNoInterface(out);
    }
    XObjCopyRef((m_pos++)->get(), out);
    return true;
  }
  bool Restart() override {
    m_started = true;
    m_pos = begin();
    return !empty();
  }
  LONG GetSize() override { return static_cast<LONG>(size()); }

private:
  // The creator fills the list after construction: the walk starts at the first element.
  void startIfNew() {
    if (!m_started) Restart();
  }

  iterator m_pos;
  bool m_started = false;
};

// Holds its own first reference, so it can live in a scope or as a member.
class CAutoStdListIterator : public vlx::CScopedObj<CStdListIterator> {};

// Stands where an iterator is expected and a single object is at hand.
class CFakeIterator : public CStdListIterator {
public:
  explicit CFakeIterator(vlx::XObj* object) {
    if (object) push_back(object);
  }
};

// A scope-owned list of plain pointers; null entries are handed out like any other.
class CXObjList : public XIterator, public vlx::CAutoObj {
public:
  void AddTail(vlx::XObj* object) { m_list.push_back(object); }
  LONG GetCount() const { return static_cast<LONG>(m_list.size()); }

  bool GetNext(vlx::XObj** out) override {
    if (!m_started) Restart();
    if (m_pos == m_list.end()) return false;
    XObjCopyRef(*m_pos++, out);
    return true;
  }
  bool Restart() override {
    m_started = true;
    m_pos = m_list.begin();
    return !m_list.empty();
  }
  LONG GetSize() override { return GetCount(); }

private:
  std::list<vlx::XObj*> m_list;
  std::list<vlx::XObj*>::iterator m_pos;
  bool m_started = false;
};
