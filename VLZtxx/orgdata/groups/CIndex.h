#pragma once
// A directory: an ordered set of columns (items, one per field definition) for a table of the
// project's people, with the fills of its odd and even rows and a grid switch. Directories but
// the built-in -2 take person fields only.
#include <vector>

#include "objects/core/CDataTNamed.h"
#include "orgdata/fields/XFieldNotices.h"
#include "orgdata/groups/CIndexItem.h"
#include "vlx/XChReports.h"

namespace vlx {

class CIndex : public XChIndex, public CDataTNamed, public XFieldNotices {
public:
  static constexpr LONG kBeforeValue = -20;
  static constexpr LONG kAfterValue = -36;
  static constexpr LONG kOddFillValue = 26;
  static constexpr LONG kEvenFillValue = 42;
  static constexpr LONG kGridValue = 48;
  static constexpr LONG kAnyKindId = -2;
  static constexpr DWORD kChanged = 4;

  using CDataTNamed::CDataTNamed;

  // XChIndex
  LONGLONG GetKey64() override { return (static_cast<LONGLONG>(GetClassId()) << 32) | static_cast<DWORD>(m_key); }
  bool GetIndexStyle(CIndexStyle& style) override;
  LONG GetId() override { return m_key; }
  void EnumItems(XIterator** items) override;
  bool AddItem(XChIndexItem** item, LONG fieldDefId, XChIndexItem* before) override;

  // The data object
  LONG GetClassId() override { return kIndexClass; }
  LONG GetPropIds(const EXProperty** ids) override;
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void EnumRefs(XAction* visitor) override;
  void Recache(XRecache* recache) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;

  // XFieldNotices: schema changes ("kind" words) and kind changes ("roles") of field definitions.
  void OnFieldKindChanging(XDataUnknown*, LONG) override {}
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) override;
  void OnFieldRoleChanging(XDataUnknown*, LONG) override {}
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) override;
  void OnFieldOptionChanging(XDataUnknown*) override {}
  void OnFieldOptionChanged(XDataUnknown*) override {}

  BYTE GetShowGrid() const { return m_showGrid; }
  // The items' ids in display order.
  std::vector<LONG> ItemIds() const;

private:
  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  void announce(DWORD code);
  std::vector<XPtr<CIndexItem>>::iterator find(LONG id);
  void move(const void* data, LONG length, bool before);
  void setFill(XPtr<XDataUnknown>& fill, LONG valueId, const void* data);
  void deleteItem(LONG id);

  BYTE m_showGrid = 0;
  XPtr<XDataUnknown> m_oddFill;
  XPtr<XDataUnknown> m_evenFill;
  std::vector<XPtr<CIndexItem>> m_items;
};

}  // namespace vlx
