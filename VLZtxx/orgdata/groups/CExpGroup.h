#pragma once
// A group of boxes owned by the project: the reference group's face of its criteria object, with
// member field definitions and the flag word (display options, the listed bit).
#include <vector>

#include "orgdata/groups/CRefGroup.h"
#include "vlx/XChFieldDef.h"

namespace vlx {

class CExpGroup : public CRefGroup {
public:
  static constexpr LONG kMemberValue = -52;
  static constexpr LONG kAddMemberValue = 58;
  static constexpr LONG kDisplayValue = 36;
  static constexpr LONG kUpperFlagsValue = 68;
  static constexpr DWORD kDisplayMask = 0x7;
  static constexpr DWORD kListedBit = 0x100;
  static constexpr DWORD kMembersChanged = 0x4000;
  static constexpr DWORD kGroupChanged = 0x2000;
  static constexpr DWORD kHidingChanged = 0x8000;
  // Result code of a listed bit refused because the condition reaches a filtering formula.
  static constexpr LONG kListedRefused = -4;

  CExpGroup(CDataUnknown* owner, LONG key);

  // XChExpGroup
  bool GetExpGroupStyle(CExpGroupStyle& style) override;
  bool EnumFieldDefs(XIterator** fieldDefs) override;
  // Whether the condition reaches, directly or through other formulas, a formula field that
  // leaves out filtered boxes.
  bool UsesFilteringFormula() override;

  // The data object
  bool ReadProp(XProperty* property, LONG variant) override;
  void WriteProp(XProperty* property) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void DropKey() override;
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;

  DWORD GetGroupFlags() const { return m_flags; }

private:
  bool replaying() const { return m_pFactory && m_pFactory->IsReplaying(); }
  void announce(DWORD code);
  void changeMember(XDataUnknown* object, bool remove);
  void addMemberById(LONG id);
  void setDisplay(DWORD bits);
  void setUpperFlags(DWORD bits);
  template <class T>
  void recordChange(LONG valueId, const T& old, const T& next);

  std::vector<XPtr<XChFieldDef>> m_members;
  DWORD m_flags = 0;
};

}  // namespace vlx
