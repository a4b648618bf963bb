#pragma once
// Owned children of one class filed by id, ascending; each entry holds one reference.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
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
    explicit Iterator(CDataUnknown* const* flat) : m_flat(flat) {}
    // A large map's entries from the first one, or its end.
    Iterator(const CChildMap* large, bool atEnd) : m_large(large), m_atEnd(atEnd) {
      if (!atEnd) step(std::numeric_limits<LONG>::min());
    }
    Entry operator*() const { return m_large ? m_entry : Entry((*m_flat)->GetKey(), *m_flat); }
    Iterator& operator++();
    bool operator==(const Iterator& other) const {
      return m_large ? m_atEnd == other.m_atEnd && (m_atEnd || m_entry.first == other.m_entry.first) : m_flat == other.m_flat;
    }

  private:
    void step(LONG from) { m_atEnd = !m_large->NextFrom(from, m_entry); }

    CDataUnknown* const* m_flat = nullptr;
    const CChildMap* m_large = nullptr;
    Entry m_entry{0, nullptr};
    bool m_atEnd = false;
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
  size_t Size() const { return m_large ? m_large->inById + m_large->map.size() : m_flat.size(); }
  Range Items() const;
  void Clear();
  // Announces each child as deleted through the factory, which takes it out of the map; stops at
  // a child that would not leave, so it never loops forever.
  void DeleteEach(XDataFactory* factory);

private:
  // Children by the thousand (the records of a hierarchy) stand at their id's place in one block,
  // so that filing one, taking one out or a lookup walks no tree and costs no node: the block
  // grows only while the ids stay about as many as the children. Other ids (negative or far
  // beyond) are in a tree.
  struct Large {
    std::vector<CDataUnknown*> byId;  // null where no child has the id
    size_t inById = 0;
    Map map;
  };
  // A few children (a box's connectors and values) lie in one block sorted by their ids: a tree
  // node for each would cost several times the entry, and every box has some. The block holds
  // only the children and reads each one's id from it, which stays while it is filed here.
  static constexpr size_t kFlatMost = 32;
  // That block behind one pointer, its count and room at its head: a map without children holds
  // no storage and no more than the pointer.
  class CEntryBlock {
  public:
    CEntryBlock() = default;
    CEntryBlock(CEntryBlock&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    CEntryBlock& operator=(CEntryBlock&& other) noexcept {
      std::swap(m_block, other.m_block);
      return *this;
    }
    ~CEntryBlock() { ::operator delete(m_block); }

    size_t size() const { return m_block ? m_block->size : 0; }
    bool empty() const { return size() == 0; }
    CDataUnknown* const* begin() const { return m_block ? entries() : nullptr; }
    CDataUnknown* const* end() const { return begin() + size(); }
    CDataUnknown* operator[](size_t at) const { return entries()[at]; }
    void reserve(size_t room);
    // Puts the child in front of the one at the place, a place in this block.
    void insert(CDataUnknown* const* at, CDataUnknown* child);
    void erase(CDataUnknown* const* at);

  private:
    struct Header {
      uint32_t size, room;
    };
    CDataUnknown** entries() const { return reinterpret_cast<CDataUnknown**>(m_block + 1); }

    Header* m_block = nullptr;
  };

  bool addLarge(LONG id, CDataUnknown* child);
  // Makes room in the block for the id when it is near enough; true when it has a place there.
  bool placeById(LONG id);
  bool nextLarge(LONG id, Entry& out) const;
  CDataUnknown* const* flatFrom(LONG id) const;

  CEntryBlock m_flat;
  std::unique_ptr<Large> m_large;
};

}  // namespace vlx
