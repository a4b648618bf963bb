#pragma once
// The process-wide map from a detached data object to the chain of its ancestors, which it keeps
// alive while something (an undo step) still holds the object.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "objects/core/CDataUnknown.h"
#include "vlx/XPtr.h"

namespace vlx {

// Some of an object's ancestors, the nearest first, and the chain above them. Chains made while
// a CKeepAliveMap::CSharedChains lives share what they have in common.
struct CKeepAliveChain {
  std::vector<XPtr<CDataUnknown>> objects;
  std::shared_ptr<CKeepAliveChain> above;
  // Lets go of the nearest first, and of a long chain link by link rather than by recursion.
  ~CKeepAliveChain();
};

class CKeepAliveMap {
public:
  using Ancestors = std::shared_ptr<CKeepAliveChain>;

  // The object's owner and every owner above it, up to and without the top.
  static Ancestors ChainAbove(const CDataUnknown* object, const XDataUnknown* top);
  // Stores the object's ancestors, releasing those of an earlier entry.
  static void Store(CDataUnknown* object, Ancestors ancestors);
  // Takes the object's entry out of the map; empty when it had none.
  static Ancestors Take(CDataUnknown* object);

  // While one lives on this thread, a chain of more than kOwnAncestors owners shares its upper
  // part with the chains of objects parked below the same owners: a notice that makes each box of a deep
  // tree give up a part parks in time linear in the boxes, not in the sum of their depths. The
  // owners must stay where they are meanwhile; the parts made are held until the last of these
  // ends.
  class CSharedChains {
  public:
    CSharedChains();
    ~CSharedChains();
    CSharedChains(const CSharedChains&) = delete;
    CSharedChains& operator=(const CSharedChains&) = delete;

  private:
    bool m_outermost;
  };

private:
  // The ancestors a chain holds itself; while sharing, a chain above that many is shared.
  static constexpr size_t kOwnAncestors = 32;
  using Shared = std::unordered_map<const CDataUnknown*, Ancestors>;
  static Shared*& sharedChains();
  static Ancestors sharedFrom(CDataUnknown* from, const XDataUnknown* top, Shared& shared);
};

}  // namespace vlx
