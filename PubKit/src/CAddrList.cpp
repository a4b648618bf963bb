#include "PubKit/CAddrList.h"

namespace MailAddress {

IAddrBit* CloneReferenced(const IAddrBit* part) {
  IAddrBit* copy = part->Clone();
  copy->AddRef();
  return copy;
}

CAddrList::CAddrList(const CAddrList& other) { other.CloneInto(m_parts); }

CAddrList& CAddrList::operator=(const CAddrList& other) {
  if (this == &other) return *this;
  std::vector<IAddrBit*> copies;
  other.CloneInto(copies);
  Clear();
  m_parts = std::move(copies);
  return *this;
}

CAddrList::~CAddrList() { Clear(); }

void CAddrList::Add(IAddrBit* part) {
  part->AddRef();
  m_parts.push_back(part);
}

void CAddrList::Clear() {
  for (IAddrBit* part : m_parts) part->Release();
  m_parts.clear();
}

void CAddrList::CloneInto(std::vector<IAddrBit*>& out) const {
  for (const IAddrBit* part : m_parts) out.push_back(CloneReferenced(part));
}

}  // namespace MailAddress
