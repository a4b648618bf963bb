#pragma once
// One entry of a design map: at most one design item per property kind, made on request for the
// kinds that the list's place allows.
#include <string>

#include "VLZtxx/ClassIds.h"
#include "charts/designs/CKeyedChildren.h"
#include "objects/core/CDataTNamed.h"
#include "vlx/XChDesign.h"

namespace vlx {

class CDesignItem;

class CDesignList : public XChDesignList, public CDataTNamed {
public:
  static constexpr LONG kClassId = kDesignListClass;
  static constexpr LONG kTextId = 83;

  CDesignList(CDataUnknown* owner, LONG key);

  // XChDesignList
  LONGLONG GetKey64() override { return CDataTNamed::GetKey64(); }
  LONG GetId() override { return m_key; }
  void EnumItems(XIterator** items) override;
  bool GetItem(LONG kind, XChDesignItem** item) override;
  bool GetOrCreateItem(XChDesignItem** item, LONG kind, LONG fieldMask) override;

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
  bool carriesText();

  std::u16string m_text;
  CKeyedChildren m_items;
  LONG m_itemClass;
};

}  // namespace vlx
