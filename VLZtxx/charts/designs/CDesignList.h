#pragma once
// One entry of a design map: at most one design item per property kind, made on request for the
// kinds that the list's place allows.
#include <string>

#include "VLZtxx/ClassIds.h"
#include "charts/designs/CKeyedChildren.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProperty.h"

namespace vlx {

class CDesignItem;

// In a box design a list is also the field of its id, answered from the project's definition.
class CDesignList : public XChDesignList, public XChField, public CDataTNamed {
public:
  static constexpr LONG kClassId = kDesignListClass;
  static constexpr LONG kTextId = 83;
  // The text a list of the chart's sub-chart design shows for its entry.
  const std::u16string& GetEntryText() const { return m_text; }

  CDesignList(CDataUnknown* owner, LONG key);

  // XChDesignList; GetId is also the field's id.
  LONGLONG GetKey64() override { return CDataTNamed::GetKey64(); }
  LONG GetId() override { return m_key; }
  void EnumItems(XIterator** items) override;
  bool GetItem(LONG kind, XChDesignItem** item) override;
  bool GetOrCreateItem(XChDesignItem** item, LONG kind, LONG fieldMask) override;

  // XChField
  bool GetFieldDef(XChFieldDef** fieldDef) override;
  EFieldSchema GetSchema() override;
  EFieldType GetType() override;
  LONG GetValueTag() override;
  bool GetFieldVal(XChFieldVal** fieldVal) override { return XNoInterface(fieldVal); }
  bool GetPictureShadowStyle(CShadowStyle& style, int selector) override;
  bool GetPictureStyle(CZtImageStyle& style, int selector) override;
  bool GetShadowStyle(CShadowStyle& style, int selector) override;
  bool GetTextStyle(CTextStyle& style, int selector) override;
  bool GetBox(XChPosition** box) override;

  // Fills the record from the item of the kind; false clears its mask.
  template <class Style>
  bool FillStyle(EXProperty kind, Style& style);

  // The data object
  LONG GetClassId() override { return kClassId; }
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  // Makes an item of the kind holding the values (the kind's defaults when none), for seeding.
  CDesignItem* AddItem(LONG kind, XProperty* values);
  LONG ItemClass() const { return m_itemClass; }
  const CKeyedChildren& Items() const { return m_items; }

private:
  bool allows(LONG kind);
  bool inBoxDesign() const;
  bool inProfile() const;
  bool fillStyle(EXProperty kind, XProperty** filled, LONG members);
  bool carriesText();

  std::u16string m_text;
  CKeyedChildren m_items;
  LONG m_itemClass;
};

template <class Style>
bool CDesignList::FillStyle(EXProperty kind, Style& style) {
  XPtr<XProperty> filled;
  if (!fillStyle(kind, &filled, style.members)) return style.members = 0, false;
  style = dynamic_cast<const Style&>(*filled);
  return true;
}

}  // namespace vlx
