#pragma once
// Owned children of one class filed by id, ascending; each entry holds one reference.
#include <map>
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "vlx/XIterator.h"

class XDataFactory;

namespace vlx {

class CChildMap {
public:
  using Map = std::map<LONG, CDataUnknown*>;

  CChildMap() = default;
  CChildMap(const CChildMap&) = delete;
  CChildMap& operator=(const CChildMap&) = delete;
  ~CChildMap() { Clear(); }

  // Files the child under its id. Another child already filed there stays, and the new one is
  // refused (false): its owner then refuses it, rather than dropping a live child.
  bool Add(CDataUnknown* child);
  // When the child is filed: erases it, detaches it again and drops the reference; true then.
  bool Remove(CDataUnknown* child);
  CDataUnknown* Find(LONG id) const;
  bool FindAs(LONG id, XDataUnknown** out) const;
  // A live iterator that keeps the holder alive.
  void Enumerate(XObj* holder, XIterator** out) const;
  CDataUnknown* First() const { return m_map.empty() ? nullptr : m_map.begin()->second; }
  bool IsEmpty() const { return m_map.empty(); }
  const Map& Items() const { return m_map; }
  void Clear();
  // Announces each child as deleted through the factory, which takes it out of the map; stops at
  // a child that would not leave, so it never loops forever.
  void DeleteEach(XDataFactory* factory);

private:
  void index(LONG id, CDataUnknown* child);

  Map m_map;
  // The children again by id, for the ids below its size, so that a lookup in a large map walks
  // no tree: it grows only while the ids stay about as many as the children; larger ids are in
  // the map alone.
  std::vector<CDataUnknown*> m_byId;
};

}  // namespace vlx
