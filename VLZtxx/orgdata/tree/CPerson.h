#pragma once
// A person of a scenario: its person-field values and the offices it holds. An unassigned person
// may refer to another person of the scenario.

#include "objects/core/CDataTNamed.h"
#include "orgdata/tree/CChildMap.h"
#include "orgdata/tree/CFirstInlineList.h"
#include "vlx/XChPosition.h"

namespace vlx {

class CFieldVal;
class COffice;
class XPersonLinks;

class CPerson : public XChPerson, public CDataTNamed {
public:
  static constexpr LONG kReferenceValue = -4;
  static constexpr LONG kLeaveChainValue = 28;
  static constexpr DWORD kReferenceChanged = 0x10;

  using CDataTNamed::CDataTNamed;

  // XChPerson
  LONGLONG GetKey64() override;
  LONG GetId() override { return m_key; }
  LONG GetScenario(XChScenario** scenario) override;
  void EnumOffices(XIterator** offices) override;
  void EnumFieldVals(XIterator** fieldVals) override;
  bool GetFieldVal(LONG fieldDefId, XChFieldVal** fieldVal) override;
  bool EnumReferrers(XIterator** referrers) override;
  bool GetReference(XChPerson** person) override;
  bool IsUnassigned(XChart* chart) override;

  // The data object
  LONG GetClassId() override { return kPersonClass; }
  bool HasName() override;
  CString GetName() override;
  bool EnumRelated(LONG classId, XIterator** out) override;
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override;
  LONG SetValueById(LONG valueId, const void* data, LONG length) override;
  void AcceptKeyValue(LONG value) override;
  bool Attach() override;
  void DropKey() override;
  bool AcceptChild(CDataUnknown* child) override;
  void ChildRemoved(CDataUnknown* child) override;
  void EnumChildren(XAction* visitor) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  // The field notices its scenario passes on, without the notices interface, which would widen
  // every person by a table pointer.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord);
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord);
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole);
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole);
  void OnFieldOptionChanging(XDataUnknown* fieldDef);
  void OnFieldOptionChanged(XDataUnknown* fieldDef);

  // True when no value of the person holds anything.
  bool IsBlank();
  // Offices bind and release the person.
  void AddOffice(COffice* office);
  void RemoveOffice(COffice* office);
  size_t OfficeCount() const { return m_offices.size(); }
  const CFirstInlineList<XChOffice>& Offices() const { return m_offices; }
  CDataUnknown* FindFieldVal(LONG fieldDefId) const { return m_fieldVals.Find(fieldDefId); }

private:
  XPersonLinks* links();
  CPerson* personById(LONG id);
  LONG setReference(XDataUnknown* target);
  void leaveChain();
  CFieldVal* valueOf(XDataUnknown* fieldDef);

  CChildMap m_fieldVals;
  CFirstInlineList<XChOffice> m_offices;
  LONGLONG m_key64 = kNoKey64;
};

}  // namespace vlx
