#pragma once
// A recipient list that owns its address parts: each part it holds carries a reference of the
// list, and a copy of the list holds clones.
#include <vector>

#include "PubKit/MailAddress.h"
#include "PubKit/PubKitApi.h"

namespace MailAddress {

class PUBKIT_API CAddrList {
public:
  CAddrList() = default;
  CAddrList(const CAddrList& other);
  CAddrList& operator=(const CAddrList& other);
  ~CAddrList();

  // Takes a reference on the part.
  void Add(IAddrBit* part);
  void Clear();
  // Appends a clone of every part, each with one reference.
  void CloneInto(std::vector<IAddrBit*>& out) const;
  const std::vector<IAddrBit*>& Parts() const { return m_parts; }
  size_t Size() const { return m_parts.size(); }

private:
  std::vector<IAddrBit*> m_parts;
};

// A clone of the part with one reference.
PUBKIT_API IAddrBit* CloneReferenced(const IAddrBit* part);

}  // namespace MailAddress
