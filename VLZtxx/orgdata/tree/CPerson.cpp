#include "orgdata/tree/CPerson.h"

#include <set>

#include "orgdata/TCreator.h"
#include "orgdata/fields/CFieldVal.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/FieldValCopy.h"
#include "orgdata/tree/RoleFieldText.h"
#include "orgdata/tree/XPersonLinks.h"
#include "vlx/XCast.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

LONGLONG MakeKey(LONG number) {
  return (static_cast<LONGLONG>(kProjectClass) << 32) | static_cast<ULONG>(number);
}

}  // namespace

LONGLONG CPerson::GetKey64() { return m_key64; }

LONG CPerson::GetScenario(XChScenario** scenario) {
  XChScenario* owner = XCast<XChScenario>(static_cast<XObj*>(m_pOwner));
  XObjCopyRef(owner, scenario);
  return owner ? owner->GetId() : -1;
}

void CPerson::EnumOffices(XIterator** offices) {
  XPtr<XIterator> list(new CFirstInlineListIterator<XChOffice>(static_cast<XChPerson*>(this), &m_offices));
  XObjCopyRef(list.get(), offices);
}

void CPerson::EnumFieldVals(XIterator** fieldVals) { m_fieldVals.Enumerate(static_cast<XChPerson*>(this), fieldVals); }

bool CPerson::GetFieldVal(LONG fieldDefId, XChFieldVal** fieldVal) {
  // The map holds the value: the caller's reference is the only one taken.
  XChFieldVal* found = XCast<XChFieldVal>(static_cast<XObj*>(m_fieldVals.Find(fieldDefId)));
  return found ? XObjCopyRef(found, fieldVal) : XNoInterface(fieldVal);
}

XPersonLinks* CPerson::links() { return XCast<XPersonLinks>(m_pOwner); }

CPerson* CPerson::personById(LONG id) {
  XPtr<XDataUnknown> found;
  if (id == -1 || !m_pOwner || !m_pOwner->GetSubObject(kPersonClass, id, &found)) return nullptr;
  return XCast<CPerson>(found.get());
}

bool CPerson::EnumReferrers(XIterator** referrers) {
  std::vector<LONG> ids;
  if (XPersonLinks* map = links()) map->GetPersonReferrers(m_key, ids);
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (LONG id : ids)
    if (CPerson* person = personById(id)) list->push_back(static_cast<XChPerson*>(person));
  if (list->empty() || !referrers) return XNoInterface(referrers);
  return XObjCopyRef(static_cast<XIterator*>(list.get()), referrers);
}

bool CPerson::GetReference(XChPerson** person) {
  XPersonLinks* map = links();
  CPerson* target = map ? personById(map->GetPersonLink(m_key)) : nullptr;
  return target ? XObjCopyRef(static_cast<XChPerson*>(target), person) : XNoInterface(person);
}

bool CPerson::IsUnassigned(XChart* chart) {
  XPtr<XChHierarchy> hierarchy;
  if (chart) {
    XPtr<XChScenario> mine, theirs;
    GetScenario(&mine);
    chart->GetScenario(&theirs);
    if (mine.get() != theirs.get()) return true;
    chart->GetHierarchy(&hierarchy);
  }
  for (XChOffice* office : m_offices) {
    if (chart) {
      if (hierarchy && hierarchy->EnumRecordBoxes(office->GetId(), nullptr)) return false;
      continue;
    }
    XPtr<XIterator> records;
    office->EnumRecords(&records);
    if (XIterCount(records) > 0) return false;
  }
  return true;
}

bool CPerson::HasName() { return HasRoleText(m_pFactory, m_fieldVals, kNameFieldRole); }

CString CPerson::GetName() { return RoleText(m_pFactory, m_fieldVals, kNameFieldRole); }

bool CPerson::EnumRelated(LONG, XIterator** out) {
  EnumFieldVals(out);
  return true;
}

bool CPerson::FindRelated(LONG, LONG key, XDataUnknown** out) { return m_fieldVals.FindAs(key, out); }

LONG CPerson::SetValueById(LONG valueId, const void* data, LONG length) {
  if (valueId == kReferenceValue && IsUnassigned(nullptr)) {
    setReference(static_cast<XDataUnknown*>(const_cast<void*>(data)));
  } else if (valueId == kLeaveChainValue) {
    leaveChain();
  } else if (valueId != kReferenceValue) {
    if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0 && m_pFactory)
      m_pFactory->NotifyChanged(this, static_cast<DWORD>(code));
  }
  return 0;
}

// Refuses a reference to the person itself or one that would lead back to it.
LONG CPerson::setReference(XDataUnknown* target) {
  XPersonLinks* map = links();
  auto* next = XCast<CPerson>(target);
  if (!map || next == this) return 0;
  CPerson* current = personById(map->GetPersonLink(m_key));
  if (next == current) return 0;
  std::set<LONG> seen{m_key};
  for (LONG id = next ? next->GetKey() : -1; id != -1; id = map->GetPersonLink(id))
    if (!seen.insert(id).second) return 0;  // a cycle through this person
  if (next) {
    const LONGLONG pair = (static_cast<LONGLONG>(m_key) << 32) | static_cast<ULONG>(next->GetKey());
    m_pOwner->SetValueById(XPersonLinks::kSetLinkValue, &pair, 0);
  } else {
    map->RemovePersonLink(m_key);
  }
  m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), kReferenceValue,
                                                                     static_cast<XDataUnknown*>(current),
                                                                     static_cast<XDataUnknown*>(next));
  m_pFactory->NotifyChanged(this, kReferenceChanged);
  return 0;
}

void CPerson::leaveChain() {
  XPersonLinks* map = links();
  if (!map) return;
  XDataUnknown* own = personById(map->GetPersonLink(m_key));
  const XPtr<XDataUnknown> keep(own);
  std::vector<LONG> ids;
  map->GetPersonReferrers(m_key, ids);
  for (LONG id : ids)
    if (CPerson* referrer = personById(id)) referrer->SetValueById(kReferenceValue, own, 0);
  // A person that refers to nobody has no reference to drop: most people, and every one a read makes.
  if (own) SetValueById(kReferenceValue, nullptr, 0);
}

void CPerson::AcceptKeyValue(LONG value) { ChangeKey(MakeKey(value), &m_key64); }

bool CPerson::Attach() {
  DataChangeGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    CDataFactory* const own = XCast<CDataFactory>(m_pFactory);
    // A person without values gets one for each person field: none of them is held yet.
    const auto check = m_fieldVals.IsEmpty() ? CDataFactory::EKeyCheck::kNoneHeld : CDataFactory::EKeyCheck::kAsk;
    ForEachFieldDefOfKind(m_pFactory, own, efoPerson, [this, own, check](XChFieldDef* def) {
      CreateFieldPart<CFieldVal>(m_pFactory, this, kFieldValueClass, def, own, check);
    });
    m_key64 = MakeKey(m_pFactory->NextSerial());
  }
  return CDataTNamed::Attach();
}

void CPerson::DropKey() {
  const bool cascade = m_pFactory && !m_pFactory->IsReplaying();
  if (cascade) {
    const XVariant none;
    while (!m_offices.empty()) {
      XChOffice* last = m_offices.back();
      if (auto* office = XCast<COffice>(last)) office->CallSetValue(none);
      if (!m_offices.empty() && m_offices.back() == last) m_offices.pop_back();  // it would not let go
    }
    leaveChain();
  }
  DataChangeGuard guard(this);
  if (cascade) m_fieldVals.DeleteEach(m_pFactory);
  CDataTNamed::DropKey();
}

// Only field values: another child filed here would never be let go as one.
bool CPerson::AcceptChild(CDataUnknown* child) {
  return child->GetClassId() == kFieldValueClass && m_fieldVals.Add(child);
}

void CPerson::ChildRemoved(CDataUnknown* child) { m_fieldVals.Remove(child); }

void CPerson::EnumChildren(XAction* visitor) {
  for (const auto& [id, value] : m_fieldVals.Items()) visitor->VisitChild(static_cast<XDataUnknown*>(value));
}

void CPerson::AddOffice(COffice* office) {
  if (m_offices.empty()) SetValueById(kLeaveChainValue, nullptr, 0);
  m_offices.push_back(office);
}

void CPerson::RemoveOffice(COffice* office) { m_offices.remove(static_cast<XChOffice*>(office)); }

bool CPerson::IsBlank() {
  for (const auto& [id, value] : m_fieldVals.Items()) {
    XVariant stored;
    value->GetValue(stored);
    switch (stored.Tag()) {
      case XVariant::kObject: if (stored.GetObject()) return false; break;
      case XVariant::kText: if (stored.GetText()[0] != 0) return false; break;
      case XVariant::kMoney:
      case XVariant::kNumber:
      case XVariant::kDate: return false;
      default: break;
    }
  }
  return true;
}

void CPerson::OnWatchedDeleted(XDataUnknown* deleted) {
  if (deleted->GetClassId() != kFieldDefClass) return;
  if (CDataUnknown* value = m_fieldVals.Find(deleted->GetKey())) m_pFactory->NotifyDeleted(value);
}

void CPerson::OnWatchedCreated(XDataUnknown* created) {
  if (created->GetClassId() == kFieldDefClass)
    m_pFactory->Create(static_cast<XDataUnknown*>(this), kFieldValueClass, created->GetKey(), nullptr);
}

CFieldVal* CPerson::valueOf(XDataUnknown* fieldDef) {
  return fieldDef ? XCast<CFieldVal>(m_fieldVals.Find(fieldDef->GetKey())) : nullptr;
}

void CPerson::OnFieldKindChanging(XDataUnknown* fieldDef, LONG newWord) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldKindChanging(fieldDef, newWord);
}

void CPerson::OnFieldKindChanged(XDataUnknown* fieldDef, LONG oldWord) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldKindChanged(fieldDef, oldWord);
}

void CPerson::OnFieldRoleChanging(XDataUnknown* fieldDef, LONG) {
  m_pFactory->Create(static_cast<XDataUnknown*>(this), kFieldValueClass, fieldDef->GetKey(), nullptr);
}

// The value stays when the field has become a person field: it is the value that moved here.
void CPerson::OnFieldRoleChanged(XDataUnknown* fieldDef, LONG) {
  if (FieldDefKind(fieldDef) == efoPerson) return;
  if (CDataUnknown* value = m_fieldVals.Find(fieldDef->GetKey())) m_pFactory->NotifyDeleted(value);
}

void CPerson::OnFieldOptionChanging(XDataUnknown* fieldDef) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldOptionChanging(fieldDef);
}

void CPerson::OnFieldOptionChanged(XDataUnknown* fieldDef) {
  if (CFieldVal* value = valueOf(fieldDef)) value->OnFieldOptionChanged(fieldDef);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CPerson, vlx::kPersonClass> g_personCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kPersonClass));

}  // namespace
