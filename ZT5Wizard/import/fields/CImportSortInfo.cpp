#include "ZT5Wizard/CImportSortInfo.h"

#include <algorithm>

#include "import/manager/SettingsBlocks.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/IPidMgr.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

constexpr int kEntrySize = 5;

}  // namespace

void CImportSortInfo::SaveInfo(CDataBuffer& block) const {
  for (int i = 0; i < GetSortFieldsNum(); ++i) {
    bool ascending = true;
    AppendLong(block, GetSortInfo(i, ascending));
    AppendByte(block, ascending ? 1 : 0);
  }
}

// Whole entries only: the bytes of a cut last entry are left unread.
void CImportSortInfo::LoadInfo(CDataBuffer& block) {
  block.BeginRead();
  for (int i = 0, left = block.GetSize(); i < kMaxKeys && left >= kEntrySize; ++i, left -= kEntrySize) {
    int32_t id = -1;
    BYTE ascending = 1;
    if (!block.ReadLong(id) || !block.ReadByte(ascending)) break;
    SetSortInfo(i, id, ascending != 0);
  }
}

void CImportSortInfo::SaveInfo(IPidMgr* store) const {
  if (IsEmpty()) {
    if (store->IsPidExists(kPid, -1)) store->PutParamBinary(kPid, 0, nullptr, -1);
    return;
  }
  CDataBuffer block;
  SaveInfo(block);
  block.SaveData(store, kPid, -1);
}

bool CImportSortInfo::LoadInfo(IPidMgr* store) {
  SetSortInfo(0, -1, true);
  CDataBuffer block;
  if (!block.LoadData(store, kPid, -1)) return false;
  LoadInfo(block);
  return true;
}

void CImportSortInfo::SaveInfo() const {
  XProject* project = GetProject();
  if (!project) return;
  if (IsEmpty()) {
    XVariant stored;
    if (project->GetParameterValue(kPid, -1, stored)) project->RemoveParameter(kPid, -1);
    return;
  }
  CDataBuffer block;
  SaveInfo(block);
  block.SaveData(project, kPid, -1);
}

bool CImportSortInfo::LoadInfo() {
  SetSortInfo(0, -1, true);
  CDataBuffer block;
  if (!GetProject() || !block.LoadData(GetProject(), kPid, -1)) return false;
  LoadInfo(block);
  return true;
}

void CImportSortInfo::SortFromStoredInfo(XProject* project) {
  if (!project) return;
  CImportSortInfo info(project, kPlaceImport);
  if (info.LoadInfo()) info.SortProject();
}

std::vector<LONG> CImportSortInfo::SortedOfficeIds(XChScenario* scenario) const {
  std::vector<LONG> ids;
  XPtr<XIterator> offices;
  if (scenario) scenario->EnumOffices(&offices);
  XPtr<vlx::XObj> item;
  while (offices && offices->GetNext(&item))
    if (XPtr<XChOffice> office(item.get()); office) ids.push_back(office->GetId());
  if (IsEmpty()) return ids;
  std::stable_sort(ids.begin(), ids.end(), [this, scenario](LONG a, LONG b) {
    XPtr<XChOffice> officeA, officeB;
    return scenario->GetOffice(a, &officeA) && scenario->GetOffice(b, &officeB) && officeA && officeB &&
           CompareOffices(officeA.get(), officeB.get()) < 0;
  });
  return ids;
}
