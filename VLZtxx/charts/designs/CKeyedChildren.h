#pragma once
// The children of a design container, one per key (their own object id), each counted once,
// iterated in ascending key order.
#include <map>

#include "objects/core/CDataUnknown.h"
#include "vlx/XAction.h"
#include "vlx/XIterator.h"

namespace vlx {

class CKeyedChildren {
public:
  using Map = std::map<LONG, CDataUnknown*>;

  CKeyedChildren() = default;
  ~CKeyedChildren() { Clear(); }
  CKeyedChildren(const CKeyedChildren&) = delete;
  CKeyedChildren& operator=(const CKeyedChildren&) = delete;

  // Takes the child under its key, releasing one stored there before.
  void Accept(CDataUnknown* child);
  // Takes out exactly this child (an equal key of another object stays), detaches and releases it.
  void Remove(CDataUnknown* child);
  CDataUnknown* Find(LONG key) const;
  bool Enum(XObj* owner, XIterator** out) const;
  bool FindAs(LONG key, XDataUnknown** out) const;
  // The children whose key is below the limit, as contained objects.
  void WriteBelow(XAction* writer, LONG limit) const;
  // Deletes every child through the factory, each leaving through Remove.
  void DeleteAll(XDataFactory* factory);
  void Clear();
  const Map& Items() const { return m_items; }

private:
  Map m_items;
};

}  // namespace vlx
