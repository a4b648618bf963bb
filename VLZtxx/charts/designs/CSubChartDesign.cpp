#include "charts/designs/CSubChartDesign.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CSubTitleStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/DesignDefaults.h"

namespace vlx {

namespace {

constexpr LONG kFirstList = -1, kLastList = 6;
constexpr LONG kShapeMember = 0x1, kWidthMember = 0x1;
constexpr LONG kTitleHeight = -14;

// Sub-title widths that are not offered: the title and the first header and footer lines.
bool fixedWidth(LONG list) { return list == 0 || list == 2 || list == 5; }

// Answers the field bits that are not offered as sub-chart defaults.
LONG adjust(LONG list, XProperty& value) {
  if (auto* box = dynamic_cast<CBoxStyle*>(&value)) {
    box->shape = SHAPE_RECTANGLE;
    box->style = BORDER_NONE;
    return kShapeMember;
  }
  if (auto* text = dynamic_cast<CTextStyle*>(&value)) {
    text->SetFaceName(u"Times New Roman");
    text->font.lfHeight = kTitleHeight;
    text->wordWrap = 1;
  } else if (auto* title = dynamic_cast<CSubTitleStyle*>(&value); title && fixedWidth(list)) {
    title->width = 0.0;
    return kWidthMember;
  }
  return 0;
}

}  // namespace

void CSubChartDesign::Seed() {
  for (LONG key = kFirstList; key <= kLastList; ++key) {
    CDesignList* list = AddList(key);
    const EXProperty* kinds = nullptr;
    const LONG count = list ? XGetSubChartPropIds(&kinds, key) : 0;
    for (LONG k = count - 1; k >= 0; --k) {
      XPtr<XProperty> value;
      if (!XCreateProp(&value, kinds[k])) continue;
      FillDesignDefaults(value.get(), m_pFactory->GetProject());
      const LONG hidden = adjust(key, *value);
      CDesignItem* item = list->AddItem(kinds[k], value.get());
      if (item && item->Held()) item->Held()->AllMembers &= ~hidden;
    }
  }
}

void CSubChartDesign::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) ReleaseAnchoredDrawings();
  CDesignMap::DropKey();
}

}  // namespace vlx
