#include "ZTViewCtrl/AdvSortInfo.h"

#include <vector>

#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

// Compares what only one side has: that side goes last when ascending.
int OneSided(bool aHas, bool bHas) { return aHas == bHas ? 0 : aHas ? 1 : -1; }

}  // namespace

XPtr<XChFieldVal> GetOfficeFieldVal(XChOffice* office, XChFieldDef* field) { return COfficeValues(office).Get(field); }

XPtr<XChFieldVal> COfficeValues::Get(XChFieldDef* field) {
  XPtr<XChFieldVal> value;
  switch (field->GetKind()) {
    case efoPerson:
      if (!m_personFetched) m_office->GetPerson(&m_person);
      m_personFetched = true;
      if (m_person) m_person->GetFieldVal(field->GetId(), &value);
      break;
    case efoPosition:
      m_office->GetFieldVal(field->GetId(), &value);
      break;
    default: {
      if (!m_boxFetched) {
        XPtr<XIterator> records;
        m_office->EnumRecords(&records);
        XPtr<vlx::XObj> record;
        m_box = XPtr<XChPosition>(records && records->GetNext(&record) ? record.get() : nullptr);
        m_boxFetched = true;
      }
      XPtr<XChField> shown;
      if (m_box && m_box->GetField(field->GetId(), &shown) && shown) shown->GetFieldVal(&value);
      break;
    }
  }
  return value;
}

CAdvSortInfo::CAdvSortInfo(XProject* project, ESortPlace place) : m_place(place), m_project(project) {}

bool CAdvSortInfo::operator==(const CAdvSortInfo& other) const {
  if (m_project.get() != other.m_project.get()) return false;
  for (int i = 0; i < kMaxKeys; ++i)
    if (m_keys[i].fieldId != other.m_keys[i].fieldId || m_keys[i].ascending != other.m_keys[i].ascending) return false;
  return true;
}

bool CAdvSortInfo::HasField(LONG fieldId) const {
  XPtr<XChFieldDef> field;
  return fieldId != -1 && m_project && m_project->GetFieldDef(fieldId, &field) && field;
}

void CAdvSortInfo::SetSortInfo(int index, LONG fieldId, bool ascending) {
  if (index < 0 || index >= kMaxKeys || (index > 0 && m_keys[index - 1].fieldId == -1)) return;
  if (HasField(fieldId)) {
    m_keys[index] = {fieldId, ascending};
    return;
  }
  for (int i = index; i < kMaxKeys; ++i) m_keys[i] = Key();
}

LONG CAdvSortInfo::GetSortInfo(int index, bool& ascending) const {
  if (index < 0 || index >= kMaxKeys) {
    ascending = true;
    return -1;
  }
  ascending = m_keys[index].ascending;
  return m_keys[index].fieldId;
}

int CAdvSortInfo::GetSortFieldsNum() const {
  int count = 0;
  while (count < kMaxKeys && m_keys[count].fieldId != -1) ++count;
  return count;
}

void CAdvSortInfo::CheckSortInfo() {
  Key kept[kMaxKeys];
  int count = 0;
  for (int i = 0; i < kMaxKeys && m_keys[i].fieldId != -1; ++i)
    if (HasField(m_keys[i].fieldId)) kept[count++] = m_keys[i];
  for (int i = 0; i < kMaxKeys; ++i) m_keys[i] = kept[i];
}

int CAdvSortInfo::ComparePositions(XChPosition* a, XChPosition* b) const {
  for (const Key& key : m_keys) {
    if (key.fieldId == -1) continue;
    XPtr<XChField> fieldA, fieldB;
    const bool aHas = a->GetField(key.fieldId, &fieldA) && fieldA;
    const bool bHas = b->GetField(key.fieldId, &fieldB) && fieldB;
    const int result = aHas && bHas ? CComparer::CompareFields(fieldA.get(), fieldB.get()) : OneSided(aHas, bHas);
    if (result != 0) return key.ascending ? result : -result;
  }
  return 0;
}

int CAdvSortInfo::CompareOffices(XChOffice* a, XChOffice* b) const {
  for (const Key& key : m_keys) {
    XPtr<XChFieldDef> field;
    if (key.fieldId == -1 || !m_project || !m_project->GetFieldDef(key.fieldId, &field) || !field) continue;
    const XPtr<XChFieldVal> valueA = GetOfficeFieldVal(a, field.get()), valueB = GetOfficeFieldVal(b, field.get());
    const int result = valueA && valueB ? CComparer::CompareFieldVals(valueA.get(), valueB.get()) : OneSided(bool(valueA), bool(valueB));
    if (result != 0) return key.ascending ? result : -result;
  }
  return 0;
}

void CAdvSortInfo::SortProject() const {
  if (!m_project) return;
  CAdvSortInfo checked = *this;
  checked.CheckSortInfo();
  CSortInfoHelper helper(checked);
  std::vector<XPtr<XChPosition>> boxes;
  m_project->ForEachPosition(
      [](XChPosition* box, void* context) {
        LONG assistants = 0;
        const LONG children = box->GetChildCount(&assistants);
        if ((children > 0 || assistants > 0) && !(box->GetFlags(0) & 0x4))
          static_cast<std::vector<XPtr<XChPosition>>*>(context)->emplace_back(box);
      },
      &boxes);
  m_project->BeginUpdate(0, 0, false);
  for (const XPtr<XChPosition>& box : boxes) helper.Sort(box.get());
  m_project->EndUpdate(0, false);
}

int CAdvPositionCompare::Compare(vlx::XObj* a, vlx::XObj* b) {
  XPtr<XChPosition> boxA(a), boxB(b);
  return boxA && boxB ? m_info.ComparePositions(boxA.get(), boxB.get()) : 0;
}

CSortInfoHelper::CSortInfoHelper(const CAdvSortInfo& info) : m_compare(new CAdvPositionCompare(info)), m_project(info.GetProject()) {}

void CSortInfoHelper::Sort(XChPosition* box) {
  m_project->ExecuteCommand(XCommand(kSortCode, static_cast<XCompare*>(m_compare.get()), box));
}
