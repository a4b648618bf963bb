#include "charts/designs/CFieldCtgDefaults.h"

#include "VLZtxx/properties/XPropIds.h"
#include "charts/designs/CDesignList.h"

namespace vlx {

void CFieldCtgDefaults::Seed() {
  const LONG* lists = nullptr;
  const LONG listCount = XGetFieldCtgListIds(&lists);
  for (LONG i = listCount - 1; i >= 0; --i) {
    CDesignList* list = AddList(lists[i]);
    if (!list) continue;
    const EXProperty* kinds = nullptr;
    const LONG kindCount = XGetFieldCtgPropIds(&kinds, lists[i]);
    for (LONG k = kindCount - 1; k >= 0; --k) list->AddItem(kinds[k], nullptr);
  }
}

}  // namespace vlx
