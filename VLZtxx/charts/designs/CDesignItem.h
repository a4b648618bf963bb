#pragma once
// One stored property value of one kind: the smallest piece of a design. The values of most
// kinds live in shared format records that the item refers to; the others it keeps inline.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataTNamed.h"
#include "orgdata/boxes/XDesignFormats.h"
#include "vlx/XChDesign.h"
#include "vlx/XProperty.h"

namespace vlx {

class CDesignItem : public XChEasyDesign, public CDataTNamed, public XDesignFormats {
public:
  static constexpr LONG kClassId = kDesignItemClass;
  enum : LONG { kKindId = 26, kMaskId = 36 };
  static constexpr LONG kRefCount = 3;
  static constexpr LONG kChanged = 4;

  using CDataTNamed::CDataTNamed;

  // XChDesignItem, XChEasyDesign
  bool GetStyle(CDesignItemStyle& style) override;
  LONGLONG GetKey64() override { return CDataTNamed::GetKey64(); }
  LONG GetId() override { return m_key; }

  // The data object
  LONG GetClassId() override { return kClassId; }
  bool HasName() override { return false; }
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  // Every record held, and the pictures of a profile item's icons.
  void Recache(XRecache* recache) override;

  // True for an item whose values its owner's owner writes instead; its list leaves it out.
  virtual bool WrittenAbove() { return false; }

  // Looks the format records up again from the held values.
  void RefreshValue();

  // What the kind table works on.
  LONG Kind() const { return m_held ? m_held->GetPropId() : -1; }
  XProperty* Held() const { return m_held.get(); }
  void SetHeld(XPtr<XProperty> held);
  const XPtr<CDataUnknown>& RefAt(LONG valueId) const { return m_refs[(valueId - kFirstRef) / 16]; }
  // Every change of a record referred to is counted: boxes keep what they take from the items.
  void SetRef(LONG valueId, XPtr<CDataUnknown> record);
  XPtr<CDataUnknown> FormatRecord(LONG valueId) override { return RefAt(valueId); }
  const XProperty* HeldStyle() const override { return m_held.get(); }
  // The project's record of the class and key, or null.
  XPtr<CDataUnknown> ProjectRecord(LONG classId, LONG key);
  // The key of the shared record of the class for the property's fields `bits` (0: all).
  LONG RecordKeyFor(XProperty& property, LONG classId, LONG bits);
  // Undo records of this item.
  void RecordValue(LONG typeWord, const void* oldData, const void* newData, LONG oldCount, LONG newCount);
  void RecordReference(LONG valueId, CDataUnknown* oldRef, CDataUnknown* newRef);
  XProject* Project();

private:
  void setKind(LONG kind);
  void setMask(LONG mask);
  void recordForUndo();
  void dropValue();
  void dropRefs();
  void notifyDesignChange();
  bool fitsListKey(LONG kind) const;
  bool inOrdinaryList() const;

  XPtr<XProperty> m_held;
  XPtr<CDataUnknown> m_refs[kRefCount];
};

}  // namespace vlx
