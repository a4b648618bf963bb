#pragma once
// One chart rule: a condition (a reference group) and the formats for the boxes that meet it
// (a box design or a design list), with a flag byte whose bit 0 switches it on.
#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/fields/XFieldNotices.h"
#include "vlx/XChDesign.h"

namespace vlx {

class CDesignItem;

class CClampingItem : public XChClampingItem, public CDataHolded, public XFieldNotices {
public:
  static constexpr LONG kFlagsValue = 0x10;
  static constexpr LONG kToEndValue = 0x6C;
  // The line design item's mask and records, kept with the rule item in files.
  static constexpr LONG kLineMaskValue = 0x24;
  static constexpr LONG kLineRefValues[] = {0x3A, 0x4A, 0x5A};

  using CDataHolded::CDataHolded;

  // XChClampingItem
  LONG GetId() override { return m_key; }
  bool GetExpGroup(XChExpGroup** group) override;
  bool GetBoxDesign(XChBoxDesign** design) override;
  bool GetDesignList(XChDesignList** list) override;

  // The data object
  LONG GetClassId() override { return kClampingItemClass; }
  bool HasName() override { return true; }
  CString GetName() override;
  bool GetValue(XVariant& value) override;
  void SetValue(const XVariant& value) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  // The design item of kind 2 in the general list of the item's box design, or null.
  CDesignItem* LineDesignItem() const;

  // XFieldNotices: the design follows a changed field type, then the field's kinds are made sure of.
  void OnFieldKindChanging(XDataUnknown*, LONG) override {}
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown*, LONG) override {}
  void OnFieldRoleChanged(XDataUnknown*, LONG) override {}
  void OnFieldOptionChanging(XDataUnknown*) override {}
  void OnFieldOptionChanged(XDataUnknown*) override {}

  BYTE Flags() const { return m_flags; }
  // Bit 0 of the flags, the rule's value.
  bool IsEnabled() const { return (m_flags & 1) != 0; }
  CDataUnknown* Design() const { return m_design.get(); }
  CDataUnknown* Condition() const { return m_condition.get(); }

private:
  void setFlags(BYTE next);
  void makeParts();
  CDataUnknown* stylerAbove() const;
  LONG styledBy() const;
  void seedBoxDesign(LONG styler);
  void seedProfileItems(XChDesignList* general);
  bool isOwnProfileItem(XDataUnknown* object) const;
  LONG profileItemType(LONG itemId) const;
  void ensureFieldKinds(LONG key, LONG typeWord);
  void tellChart();

  BYTE m_flags = 0;
  XPtr<CDataUnknown> m_condition;  // the reference group
  XPtr<CDataUnknown> m_design;     // a box design or a design list
};

}  // namespace vlx
