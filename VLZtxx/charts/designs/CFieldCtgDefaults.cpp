#include "charts/designs/CFieldCtgDefaults.h"

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/DesignDefaults.h"
#include "platform/FixedText.h"

namespace vlx {

namespace {

constexpr LONG kTitleCategory = 6, kPercentCategory = 11;
constexpr LONG kFieldDefEditable = 0x1FB;

// The value type a new field of the category starts with.
LONG categoryType(LONG category) {
  static constexpr LONG kTypes[] = {0x101, 0x201, 0x301, 0x401, 0x501, 0x601, 0x702,
                                    0x806, 0x904, 0xA03, 0x20B03, 0xC05, 0xD01};
  return category >= 1 && category <= 13 ? kTypes[category - 1] : 0x20101;
}

// Percentages are money values shown with the amount's digits and a "%" after them.
void percentLook(CMoneyStyle& money, XProject* project) {
  XPtr<XProperty> fresh;
  if (!XCreateProp(&fresh, XP_AMOUNT)) return;
  FillDesignDefaults(fresh.get(), project);
  const auto& amount = dynamic_cast<const CAmountStyle&>(*fresh);
  money.grouping = amount.grouping;
  money.SetThousandSep(FixedTextView(amount.thousandSep));
  money.numDigits = amount.numDigits;
  money.SetDecimalSep(FixedTextView(amount.decimalSep));
  money.trailingZeros = amount.trailingZeros;
  money.noLeadingZero = amount.noLeadingZero;
  money.negativeOrder = 5;
  money.positiveOrder = 1;
  money.SetCurrencySymbol(u"%");
}

// Answers the fields no longer offered for editing.
LONG adjust(LONG list, XProperty& value, XProject* project) {
  if (auto* def = dynamic_cast<CFieldDefStyle*>(&value)) {
    def->schema = static_cast<EFieldSchema>(categoryType(list));
    def->owner = static_cast<EFieldOwner>(list == kTitleCategory ? 2 : 1);
    return ~kFieldDefEditable;
  }
  auto* money = dynamic_cast<CMoneyStyle*>(&value);
  if (!money || list != kPercentCategory) return 0;
  percentLook(*money, project);
  return CMoneyStyle::M_POSITIVE_ORDER | CMoneyStyle::M_CURRENCY_SYMBOL;
}

}  // namespace

void CFieldCtgDefaults::Seed() {
  const LONG* lists = nullptr;
  const LONG listCount = XGetFieldCtgListIds(&lists);
  for (LONG i = listCount - 1; i >= 0; --i) {
    CDesignList* list = AddList(lists[i]);
    if (!list) continue;
    const EXProperty* kinds = nullptr;
    const LONG kindCount = XGetFieldCtgPropIds(&kinds, lists[i]);
    for (LONG k = kindCount - 1; k >= 0; --k) {
      XPtr<XProperty> value;
      if (!XCreateProp(&value, kinds[k])) continue;
      FillDesignDefaults(value.get(), m_pFactory->GetProject());
      const LONG hidden = lists[i] == -1 ? 0 : adjust(lists[i], *value, m_pFactory->GetProject());
      CDesignItem* item = list->AddItem(kinds[k], value.get());
      if (item && item->Held()) item->Held()->AllMembers &= ~hidden;
    }
  }
}

}  // namespace vlx
