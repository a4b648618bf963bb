#include "charts/designs/CDrawingDefaults.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/DesignDefaults.h"

namespace vlx {

namespace {
constexpr DWORD kCurrent = 0x700F2;
constexpr LONG kCommentList = 7;
constexpr LONG kNoWrapList = 4;

// A drawing's own style names its kind; text frames draw without word wrap.
void adjust(LONG list, XProperty& property) {
  if (auto* drawing = dynamic_cast<CDrawingStyle*>(&property)) {
    drawing->drawingType = static_cast<decltype(drawing->drawingType)>(list);
    drawing->noWrap = list == kNoWrapList ? 1 : 0;
  }
}
}  // namespace

void CDrawingDefaults::Seed() {
  const LONG* lists = nullptr;
  const LONG listCount = XGetDrawingListIds(&lists);
  for (LONG i = listCount - 1; i >= 0; --i) {
    CDesignList* list = AddList(lists[i]);
    if (!list) continue;
    const EXProperty* kinds = nullptr;
    const LONG kindCount = XGetDrawingPropIds(&kinds, lists[i]);
    for (LONG k = kindCount - 1; k >= 0; --k) {
      XPtr<XProperty> values;
      if (!XCreateProp(&values, kinds[k])) continue;
      FillDesignDefaults(values.get(), m_pFactory->GetProject());
      adjust(lists[i], *values);
      list->AddItem(kinds[k], values.get());
    }
  }
}

void CDrawingDefaults::EnumChildren(XAction* visitor) {
  const DWORD* target = visitor->GetVersion();
  if (target && *target < kCurrent) {
    for (const auto& [key, list] : Lists().Items())
      if (key < kCommentList) visitor->VisitChild(static_cast<XDataUnknown*>(list));
    return;
  }
  CDesignMap::EnumChildren(visitor);
}

}  // namespace vlx
