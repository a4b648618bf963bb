#pragma once
// Owned children of one class filed by id, ascending; each entry holds one reference.
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "vlx/XIterator.h"

class XDataFactory;

namespace vlx {

class CChildMap {
public:
  using Entry = std::pair<LONG, CDataUnknown*>;
  using Map = std::map<LONG, CDataUnknown*>;

  // Over the entries in id order; valid while the map is not changed.
  class Iterator {
  public:
    explicit Iterator(std::vector<Entry>::const_iterator flat) : m_flat(flat) {}
    explicit Iterator(Map::const_iterator tree) : m_tree(tree), m_inTree(true) {}
    Entry operator*() const { return m_inTree ? Entry(m_tree->first, m_tree->second) : *m_flat; }
    Iterator& operator++() {
      if (m_inTree) ++m_tree;
      else ++m_flat;
      return *this;
    }
    bool operator==(const Iterator& other) const { return m_inTree ? m_tree == other.m_tree : m_flat == other.m_flat; }

  private:
    std::vector<Entry>::const_iterator m_flat{};
    Map::const_iterator m_tree{};
    bool m_inTree = false;
  };
  struct Range {
    Iterator first, last;
    Iterator begin() const { return first; }
    Iterator end() const { return last; }
  };

  CChildMap() = default;
  CChildMap(const CChildMap&) = delete;
  CChildMap& operator=(const CChildMap&) = delete;
  ~CChildMap() { Clear(); }

  // Files the child under its id. Another child already filed there stays, and the new one is
  // refused (false): its owner then refuses it, rather than dropping a live child.
  bool Add(CDataUnknown* child);
  // Room for this many children in all, for an owner that knows how many it is about to make.
  void Reserve(size_t count) {
    if (!m_large) m_flat.reserve(std::min(count, kFlatMost));
  }
  // When the child is filed: erases it, detaches it again and drops the reference; true then.
  bool Remove(CDataUnknown* child);
  CDataUnknown* Find(LONG id) const;
  bool FindAs(LONG id, XDataUnknown** out) const;
  // The first entry with an id of at least this one; false when there is none.
  bool NextFrom(LONG id, Entry& out) const;
  // A live iterator that keeps the holder alive; it goes on after the last id it handed out, so
  // children added or removed meanwhile never leave it dangling.
  void Enumerate(XObj* holder, XIterator** out) const;
  CDataUnknown* First() const;
  bool IsEmpty() const { return Size() == 0; }
  size_t Size() const { return m_large ? m_large->map.size() : m_flat.size(); }
  Range Items() const;
  void Clear();
  // Announces each child as deleted through the factory, which takes it out of the map; stops at
  // a child that would not leave, so it never loops forever.
  void DeleteEach(XDataFactory* factory);

private:
  // Children by the thousand (the records of a hierarchy) keep a tree, so that filing one in the
  // middle or taking one out costs no shift of the others, and the children again by id, for the
  // ids below its size, so that a lookup walks no tree: it grows only while the ids stay about as
  // many as the children; larger ids are in the tree alone.
  struct Large {
    Map map;
    std::vector<CDataUnknown*> byId;
  };
  // A few children (a box's connectors and values) lie in one sorted block: a tree node for each
  // would cost several times the entry, and every box has some.
  static constexpr size_t kFlatMost = 32;

  bool addLarge(LONG id, CDataUnknown* child);
  void index(LONG id, CDataUnknown* child);
  std::vector<Entry>::const_iterator flatFrom(LONG id) const;

  std::vector<Entry> m_flat;
  std::unique_ptr<Large> m_large;
};

}  // namespace vlx
