#pragma once
// What persons need of their scenario's person map: one entry per referring person, naming the
// person it refers to. Entries are set through the scenario's value 38 (the referring person's id
// in the high half, the referenced one's in the low half); the scenario implements this interface
// beside its data object.
#include <vector>

#include "platform/Types.h"

namespace vlx {

class XPersonLinks {
public:
  static constexpr LONG kSetLinkValue = 38;

  // The id of the person the given one refers to, or -1.
  virtual LONG GetPersonLink(LONG personId) = 0;
  // The ids of the persons that refer to the given one, ascending.
  virtual void GetPersonReferrers(LONG personId, std::vector<LONG>& referrers) = 0;
  virtual void RemovePersonLink(LONG personId) = 0;

protected:
  ~XPersonLinks() = default;
};

}  // namespace vlx
