#include "orgdata/tree/COffice.h"

#include "orgdata/TCreator.h"
#include "orgdata/fields/CFieldVal.h"
#include "orgdata/tree/BoxNotices.h"
#include "orgdata/tree/CPerson.h"
#include "orgdata/tree/FieldValCopy.h"
#include "orgdata/tree/RoleFieldText.h"
#include "vlx/XCast.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kChartRecordsChanged = 0x20000;
constexpr DWORD kChartPersonsChanged = 0x4000000;

}  // namespace

COffice::~COffice() {
  if (m_person) m_person->Release();
}

LONG COffice::GetScenario(XChScenario** scenario) {
  XPtr<XChScenario> owner(static_cast<XObj*>(m_pOwner));
  XObjCopyRef(owner.get(), scenario);
  return owner ? owner->GetId() : -1;
}

void COffice::EnumRecords(XIterator** records) {
  XPtr<XIterator> list(new CFirstInlineListIterator<XChRecord>(static_cast<XChOffice*>(this), &m_records));
  XObjCopyRef(list.get(), records);
}

void COffice::EnumFieldVals(XIterator** fieldVals) { m_fieldVals.Enumerate(static_cast<XChOffice*>(this), fieldVals); }

bool COffice::GetFieldVal(LONG fieldDefId, XChFieldVal** fieldVal) {
  // The map holds the value: the caller's reference is the only one taken.
  XChFieldVal* found = XCast<XChFieldVal>(static_cast<XObj*>(m_fieldVals.Find(fieldDefId)));
  return found ? XObjCopyRef(found, fieldVal) : XNoInterface(fieldVal);
}

LONG COffice::GetPersonId() { return m_person ? m_person->GetKey() : -1; }

bool COffice::GetPerson(XChPerson** person) {
  return m_person ? XObjCopyRef(static_cast<XChPerson*>(m_person), person) : XNoInterface(person);
}

bool COffice::HasName() { return HasRoleText(m_pFactory, m_fieldVals, kTitleFieldRole); }

CString COffice::GetName() { return RoleText(m_pFactory, m_fieldVals, kTitleFieldRole); }

bool COffice::GetValue(XVariant& value) {
  value.Reset();
  if (!m_person) return false;
  value.SetObject(static_cast<XChPerson*>(m_person));
  return true;
}

void COffice::SetValue(const XVariant& value) {
  LONG id = -1;
  if (value.Tag() == XVariant::kObject && value.GetObject()) {
    auto* person = dynamic_cast<CPerson*>(value.GetObject());
    if (!person) return SetStatusOf(kWrongType);
    id = person->GetKey();
  } else if (value.Tag() != XVariant::kObject && !value.IsEmpty()) {
    return SetStatusOf(kWrongType);
  }
  SetValueById(kPersonValue, &id, 0);
}

void COffice::SetStatusOf(LONG code) {
  if (m_pFactory) m_pFactory->SetStatus(code, false);
}

bool COffice::EnumRelated(LONG, XIterator** out) {
  EnumFieldVals(out);
  return true;
}

bool COffice::FindRelated(LONG, LONG key, XDataUnknown** out) { return m_fieldVals.FindAs(key, out); }

LONG COffice::SetValueById(LONG valueId, const void* data, LONG) {
  if (valueId == kPersonValue) bindPerson(data ? *static_cast<const LONG*>(data) : -1);
  return 0;
}

void COffice::bindPerson(LONG personId) {
  XPtr<XDataUnknown> found;
  CPerson* next = nullptr;
  if (personId != -1 && m_pOwner && m_pOwner->GetSubObject(kPersonClass, personId, &found))
    next = XCast<CPerson>(found.get());
  if (next == m_person) return;
  const XPtr<CPerson> old(m_person);
  if (m_person) {
    m_person->RemoveOffice(this);
    m_person->Release();
    m_person = nullptr;
  }
  m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), kPersonValue,
                                                                     static_cast<XDataUnknown*>(old.get()),
                                                                     static_cast<XDataUnknown*>(next));
  if (next) {
    next->AddRef();
    m_person = next;
    next->AddOffice(this);
  }
  if (!m_pFactory->IsSuspended()) announcePersonChange();
  m_pFactory->NotifyChanged(this, kPersonChanged);
}

// Every box of the office shows another person now.
void COffice::announcePersonChange() { NotifyOfficeBoxes(m_pFactory, this, kChartRecordsChanged | kChartPersonsChanged); }

void COffice::makeFieldVal(LONG fieldDefId) {
  m_pFactory->Create(static_cast<XDataUnknown*>(this), kFieldValueClass, fieldDefId, nullptr);
}

void COffice::deleteFieldVal(LONG fieldDefId) {
  if (CDataUnknown* value = m_fieldVals.Find(fieldDefId)) m_pFactory->NotifyDeleted(value);
}

bool COffice::Attach() {
  DataUseGuard guard(this);
  const bool replaying = !m_pFactory || m_pFactory->IsReplaying();
  if (!replaying) ForEachFieldDefOfKind(m_pFactory, efoPosition, [this](XChFieldDef* def) { makeFieldVal(def->GetId()); });
  const bool attached = CDataTNamed::Attach();
  if (attached && !replaying) {
    LONG personId = -1;
    if (!m_pFactory->IsNested())
      if (auto* scenario = XCast<XChScenario>(static_cast<XObj*>(m_pOwner))) personId = scenario->CreatePerson(nullptr);
    SetValueById(kPersonValue, &personId, 0);
  }
  return attached;
}

void COffice::DropKey() {
  const bool cascade = m_pFactory && !m_pFactory->IsReplaying();
  for (int guard = 0; cascade && m_person && guard < 2; ++guard) bindPerson(-1);
  {
    DataChangeGuard guard(this);
    if (cascade) m_fieldVals.DeleteEach(m_pFactory);
  }
  CDataTNamed::DropKey();
}

// Only field values: another child filed here would never be let go as one.
bool COffice::AcceptChild(CDataUnknown* child) {
  return child->GetClassId() == kFieldValueClass && m_fieldVals.Add(child);
}

void COffice::ChildRemoved(CDataUnknown* child) { m_fieldVals.Remove(child); }

void COffice::EnumRefs(XAction* visitor) {
  if (m_person) visitor->VisitRef(m_person->QueryData());
}

void COffice::EnumValues(XAction* visitor) {
  if (!m_person) return;
  const LONG id = m_person->GetKey();
  visitor->VisitValue(kPersonValue, &id, 0);
}

void COffice::EnumChildren(XAction* visitor) {
  for (const auto& [id, value] : m_fieldVals.Items()) visitor->VisitChild(static_cast<XDataUnknown*>(value));
}

void COffice::RemoveRecord(XChRecord* record) {
  m_records.remove(record);
  if (!m_records.empty() || !m_pFactory || m_pFactory->IsReplaying()) return;
  XProject* project = m_pFactory->GetProject();
  if (project && project->GetMode() == 3) return;
  m_pFactory->NotifyReleased(this);
}

void COffice::OnWatchedDeleted(XDataUnknown* deleted) {
  if (deleted->GetClassId() == kFieldDefClass) deleteFieldVal(deleted->GetKey());
  else if (deleted->GetClassId() == kPersonClass && deleted == static_cast<XDataUnknown*>(m_person)) bindPerson(-1);
}

void COffice::OnWatchedCreated(XDataUnknown* created) {
  if (created->GetClassId() == kFieldDefClass) makeFieldVal(created->GetKey());
}

CFieldVal* COffice::valueOf(XDataUnknown* fieldDef) {
  return fieldDef ? XCast<CFieldVal>(m_fieldVals.Find(fieldDef->GetKey())) : nullptr;
}

void COffice::OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldKindChanging(fieldDef, newWord);
}

void COffice::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldKindChanged(fieldDef, oldWord);
}

void COffice::OnFieldRoleChanging(XDataUnknown* fieldDef, LONG) {
  const LONG id = fieldDef->GetKey();
  makeFieldVal(id);
  if (m_person && FieldDefKind(fieldDef) == efoPerson)
    CopyFieldVal(m_person->FindFieldVal(id), m_fieldVals.Find(id));
}

// Only an office field hands its value to the person: from any other kind the office's value is
// the empty one made for the change, and the person's own value (handed back by a box) stays.
void COffice::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG oldRole) {
  const LONG id = fieldDef->GetKey();
  CDataUnknown* value = m_fieldVals.Find(id);
  if (!value) return;
  if (m_person && m_person->OfficeCount() == 1 && oldRole == efoPosition && FieldDefKind(fieldDef) == efoPerson)
    CopyFieldVal(value, m_person->FindFieldVal(id));
  // The value stays when the field has become an office field: it is the value that moved here.
  if (FieldDefKind(fieldDef) != efoPosition) deleteFieldVal(id);
}

void COffice::OnFieldOptionChanging(XDataUnknown* fieldDef) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldOptionChanging(fieldDef);
}

void COffice::OnFieldOptionChanged(XDataUnknown* fieldDef) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldOptionChanged(fieldDef);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::COffice, vlx::kOfficeClass> g_officeCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kOfficeClass));

}  // namespace
