// Regrouping a box's children into containers, as the copies ask for it after filling a box.
#include "objects/core/CAutoUpdate.h"
#include "orgdata/edits/CTreeEdits.h"
#include "orgdata/tree/CHierarchy.h"

namespace vlx {

void CHierarchy::RegroupChildren(XChPosition* box, bool gather, LONG style, LONG groupId) {
  auto* position = dynamic_cast<CPosition*>(box);
  if (!position || CTreeEdits::HierarchyOf(position).get() != this) return;
  CAutoUpdate update(box);
  CTreeEdits(*this).GroupDepartments(position, gather, style, groupId);
}

}  // namespace vlx
