#pragma once
// The objects a read has begun under each object that is open: an object that comes twice under
// one owner is found out. Children come mostly in rising ids of each class, which needs no table;
// an owner whose children break that order has their keys put in a table from then on. An owner
// that ends takes its children's keys with it, so that the table holds no more than the open
// owners' children.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "objects/core/CFlatSet.h"
#include "platform/Types.h"

namespace vlx {
class CDataUnknown;
}

namespace GV5 {

class CReadKeys {
public:
  // An object read: its owner, class and id.
  struct Key {
    vlx::CDataUnknown* owner;
    LONG classId, objectId;
    bool operator==(const Key&) const = default;
  };

  // The object begun last is open: the keys that follow are its children's, until it closes.
  void Open() { m_open.push_back(Owner{m_order.size()}); }
  void Close() {
    const Owner& owner = m_open.back();
    if (owner.hashed)
      for (size_t at = owner.firstKey; at < m_order.size(); ++at) m_hashed.erase(m_order[at]);
    m_order.resize(owner.firstKey);
    m_open.pop_back();
  }
  // False when the open object has had a child of this key already. Outside every object (the
  // outermost one) each key is new.
  bool Add(const Key& key) {
    if (m_open.empty()) return true;
    Owner& owner = m_open.back();
    if (!owner.hashed && !owner.rises(key.classId, key.objectId)) hash(owner);
    if (owner.hashed && !m_hashed.insert(key)) return false;
    m_order.push_back(key);
    return true;
  }
  // Whether the open object has had a child of this key.
  bool Contains(const Key& key) const {
    if (m_open.empty()) return false;
    const Owner& owner = m_open.back();
    if (owner.hashed) return m_hashed.contains(key);
    return std::find(m_order.begin() + static_cast<std::ptrdiff_t>(owner.firstKey), m_order.end(), key) != m_order.end();
  }

private:
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return reinterpret_cast<uintptr_t>(key.owner) ^ (static_cast<size_t>(static_cast<DWORD>(key.classId)) << 32) ^
             static_cast<DWORD>(key.objectId) * size_t{0x9E3779B1};
    }
  };
  struct Owner {
    size_t firstKey;  // where its children's keys begin in the order read
    bool hashed = false;
    uint8_t classes = 0;
    std::array<std::pair<LONG, LONG>, 4> lastOfClass{};  // each class and its last id so far

    // Whether the id lies above every id of its class so far (then it is new); false too for a
    // fifth class.
    bool rises(LONG classId, LONG objectId) {
      for (uint8_t i = 0; i < classes; ++i)
        if (lastOfClass[i].first == classId) {
          if (objectId <= lastOfClass[i].second) return false;
          lastOfClass[i].second = objectId;
          return true;
        }
      if (classes == lastOfClass.size()) return false;
      lastOfClass[classes++] = {classId, objectId};
      return true;
    }
  };

  void hash(Owner& owner) {
    owner.hashed = true;
    for (size_t at = owner.firstKey; at < m_order.size(); ++at) m_hashed.insert(m_order[at]);
  }

  std::vector<Key> m_order;  // the open objects' children in the order read
  std::vector<Owner> m_open;
  vlx::CFlatSet<Key, KeyHash> m_hashed;
};

}  // namespace GV5
