#include "VLZtxx/LayoutChildren.h"

#include "orgdata/boxes/CPosition.h"
#include "vlx/XCast.h"
#include "vlx/XIterator.h"

namespace vlx {

void GetLayoutChildren(XChPosition* box, std::vector<XPtr<XChPosition>>& out) {
  out.clear();
  if (!box) return;
  if (auto* position = XCast<CPosition>(box)) {
    std::vector<CPosition*> children;
    position->LayoutChildren(children);
    out.reserve(children.size());
    for (CPosition* child : children) out.emplace_back(static_cast<XChPosition*>(child));
    return;
  }
  XPtr<XIterator> iterator;
  box->EnumLayoutChildren(&iterator);
  for (XPtr<XObj> item; iterator && iterator->GetNext(&item) && item;)
    if (auto* child = XCast<XChPosition>(item.get())) out.emplace_back(child);
}

}  // namespace vlx
