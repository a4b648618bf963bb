#pragma once
// The data side of one unit: its office-field values and the person who holds it. Records of the
// same id bind it; it goes when the last one lets go.

#include "objects/core/CDataTNamed.h"
#include "orgdata/tree/CChildMap.h"
#include "orgdata/tree/CFirstInlineList.h"
#include "vlx/XChPosition.h"

namespace vlx {

class CFieldVal;
class CPerson;

class COffice : public XChOffice, public CDataTNamed {
public:
  static constexpr LONG kPersonValue = 26;
  static constexpr DWORD kPersonChanged = 4;
  static constexpr LONG kWrongType = -2;

  using CDataTNamed::CDataTNamed;
  ~COffice() override;

  // XChOffice
  LONG GetId() override { return m_key; }
  LONG GetScenario(XChScenario** scenario) override;
  void EnumRecords(XIterator** records) override;
  void EnumFieldVals(XIterator** fieldVals) override;
  bool GetFieldVal(LONG fieldDefId, XChFieldVal** fieldVal) override;
  LONG GetPersonId() override;
  bool GetPerson(XChPerson** person) override;

  // The data object: the name is the bound person; the display text the title field's value.
  LONG GetClassId() override { return kOfficeClass; }
  bool HasName() override;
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
  void EnumRefs(XAction* visitor) override;
  void EnumValues(XAction* visitor) override;
  void EnumChildren(XAction* visitor) override;
  void OnWatchedDeleted(XDataUnknown* deleted) override;
  void OnWatchedCreated(XDataUnknown* created) override;
  // The field notices its scenario passes on, without the notices interface, which would widen
  // every office by a table pointer.
  void OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord);
  void OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord);
  void OnFieldRoleChanging(XDataUnknown* fieldDef, LONG newRole);
  void OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole);
  void OnFieldOptionChanging(XDataUnknown* fieldDef);
  void OnFieldOptionChanged(XDataUnknown* fieldDef);

  void AddRecord(XChRecord* record) { m_records.push_back(record); }
  void RemoveRecord(XChRecord* record);
  CPerson* Person() const { return m_person; }
  size_t RecordCount() const { return m_records.size(); }
  const CFirstInlineList<XChRecord>& Records() const { return m_records; }
  CDataUnknown* FindFieldVal(LONG fieldDefId) const { return m_fieldVals.Find(fieldDefId); }

private:
  void SetStatusOf(LONG code);
  void bindPerson(LONG personId);
  void announcePersonChange();
  void makeFieldVal(LONG fieldDefId);
  void deleteFieldVal(LONG fieldDefId);
  CFieldVal* valueOf(XDataUnknown* fieldDef);

  CChildMap m_fieldVals;
  CFirstInlineList<XChRecord> m_records;
  CPerson* m_person = nullptr;  // counted
};

}  // namespace vlx
