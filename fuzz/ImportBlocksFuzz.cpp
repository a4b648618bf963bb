// Stored import set-ups come back from the settings database and from chart files. The first
// byte picks the block: a field table (parameter 1159) reads whole or not at all and writes back
// the same way; a sort order (1218) never gives more keys than whole entries; the advanced
// options (1237), grouping (1242) and multi-record (1230) records read without running past
// their end.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFileHost host;
  static XPtr<XProject> project = [] {
    XPtr<XProject> made;
    XCreateProject(&made, &host, false, nullptr);
    for (int i = 0; made && i < 3; ++i) {
      XPtr<XChFieldDef> field;
      made->CreateFieldDef(&field, -1);
    }
    return made;
  }();
  if (!project || size == 0) return 0;
  const uint8_t kind = data[0];
  ++data;
  --size;
  if (kind % 5 >= 2) {
    CImportManager manager(nullptr);
    manager.SetQuietMode(true);
    if (!manager.Create(project.get(), nullptr, true, false, false)) return 0;
    const int pids[] = {1237, 1242, 1230};
    manager.PutParamBinary(pids[kind % 5 - 2], static_cast<LONG>(size), data, -1);
    manager.LoadAdvancedOptionsInfo();
    manager.LoadGroupsInfo();
    manager.LoadMultiRecordsInfo();
    manager.SaveAdvancedOptionsInfo();
    manager.SaveGroupsInfo();
    manager.SaveMultiRecordsInfo();
    return 0;
  }
  if (kind % 5 == 1) {
    XVariant stored;
    stored.SetBytes(static_cast<DWORD>(size), data);
    project->SetParameterValue(CImportSortInfo::kPid, -1, stored);
    CImportSortInfo order(project.get(), CAdvSortInfo::kPlaceImport);
    order.LoadInfo();
    FuzzCheck(order.GetSortFieldsNum() <= static_cast<int>(size / 5), "more keys than whole entries");
    return 0;
  }
  CDataBuffer block;
  block.CopyFrom(data, static_cast<int>(size));
  CImportFieldTable table;
  if (!table.Read(block, project.get())) {
    FuzzCheck(table.GetCount() == 0, "a damaged block left entries behind");
    return 0;
  }
  CDataBuffer written;
  table.Write(written, project.get());
  CImportFieldTable again;
  FuzzCheck(again.Read(written, project.get()) && again.GetCount() == table.GetCount(), "a read table did not read back");
  return 0;
}
