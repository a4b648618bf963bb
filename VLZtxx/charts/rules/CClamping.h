#pragma once
// The ordered chart rules: one rule item per criterion of the project, keyed by the criterion's
// id, applied in list order.
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "objects/core/CDataTNamed.h"
#include "orgdata/chartfields/ClampingRules.h"
#include "orgdata/fields/XFieldNotices.h"
#include "vlx/XChDesign.h"

namespace vlx {

class CClampingItem;

class CClamping : public XChClamping, public CDataTNamed, public XFieldNotices, public XRuleList {
public:
  static constexpr LONG kPlaceAfterValue = -36;
  static constexpr LONG kPlaceBeforeValue = -20;
  static constexpr LONG kCountValue = 20;
  static constexpr DWORD kRulesChanged = 0x2000000;
  static constexpr DWORD kLookChanged = 0x2000;

  using CDataTNamed::CDataTNamed;

  // XChClamping
  LONG GetId() override { return m_key; }
  void EnumItems(XIterator** items) override { EnumRelated(kClampingItemClass, items); }
  bool GetItem(LONG id, XChClampingItem** item) override;
  bool AddItem(XChClampingItem** item, XChClampingItem* before) override;
  bool IsEmpty() override { return m_items.empty(); }

  // The data object
  LONG GetClassId() override { return kClampingClass; }
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  // XFieldNotices: a changed field type reaches every item.
  void OnFieldKindChanging(XDataUnknown*, LONG) override {}
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown*, LONG) override {}
  void OnFieldRoleChanged(XDataUnknown*, LONG) override {}
  void OnFieldOptionChanging(XDataUnknown*) override {}
  void OnFieldOptionChanged(XDataUnknown*) override {}

  // XRuleList
  size_t GetRuleCount() const override { return m_items.size(); }
  XChClampingItem* GetRuleAt(size_t index) const override;
  bool IsRuleAtEnabled(size_t index) const override;
  // Asked by every style read of every box and field: kept until a rule comes, goes or is
  // switched on or off.
  bool AnyRuleEnabled() const override;

  // Tells the chart that owns the group (if a chart does) that its rules changed; the group
  // forgets whether one is enabled.
  void TellChart();

private:
  CClampingItem* find(LONG id) const;
  void place(const void* data, bool before);
  void makeItem(LONG id);

  std::vector<XPtr<CClampingItem>> m_items;
  mutable signed char m_anyEnabled = -1;  // -1: not known
};

}  // namespace vlx
