// The user's hierarchy corrections and shown fields come back from the settings database and from
// stored set-ups. The first byte picks the value (mapper moves 1153, filter moves 1146, level cuts
// 1211, shown fields 1215); the rest is stored there. Loading reads whole records only, applying
// them to a small chart finds no box for a key it does not know, and what is saved reads back alike.
#include <cstdint>
#include <vector>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "ZT5Wizard/CBuildSubChartImpl.h"
#include "ZT5Wizard/CCombineFields.h"
#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace {

// Three records, one a subordinate of another, over the fields id and reportsto.
XPtr<XProject> SmallImport(CFuzzFileHost& host, std::vector<LONG>& fields) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  if (!project || project->CreateNamedScenario(&scenario, u"", false) == -1 || !scenario) return {};
  for (const WCHAR* name : {u"id", u"reportsto"}) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    fields.push_back(field->GetId());
  }
  const WCHAR* const rows[][2] = {{u"1", u""}, {u"2", u"1"}, {u"3", u"1"}};
  for (const auto& row : rows) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    scenario->CreateOffice(&office);
    office->GetPerson(&person);
    for (int i = 0; i < 2; ++i) {
      XPtr<XChFieldVal> value;
      if (row[i][0] && person->GetFieldVal(fields[i], &value)) project->ExecuteCommand(XCommand(row[i], value.get()));
    }
  }
  return project;
}

std::vector<uint8_t> Stored(const IPidMgr& store, int pid) {
  std::vector<uint8_t> bytes(store.GetParamBinary(pid, 0, nullptr, -1));
  if (!bytes.empty()) store.GetParamBinary(pid, static_cast<LONG>(bytes.size()), bytes.data(), -1);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFileHost host;
  if (size == 0) return 0;
  std::vector<LONG> fields;
  XPtr<XProject> project = SmallImport(host, fields);
  if (!project) return 0;
  const int pids[] = {1153, 1146, 1211, 1215};
  const int pid = pids[data[0] % 4];
  {
    CImportManager manager(nullptr);
    manager.SetQuietMode(true);
    if (!manager.Create(project.get(), nullptr, true, false, false)) return 0;
    manager.PutParamLong(1016, fields[0], -1);
    manager.PutParamLong(1017, fields[1], -1);
    manager.PutParamBinary(pid, static_cast<LONG>(size - 1), data + 1, -1);
    CCombineFields shown(project.get());
    shown.Load(manager);
    FuzzCheck(shown.GetFields().size() <= (size - 1) / 4, "more shown fields than whole ids");
    CHierarchyChanges changes(project.get());
    changes.Load(&manager, true);
    const size_t records = (size - 1) / (pid == 1211 ? 8 : 12);
    FuzzCheck(changes.GetMoves().size() + changes.GetRemovals().size() + changes.GetLevelCuts().size() <= records,
              "more changes than whole records");
    CBuildSubChartImpl(&manager, &changes).BuildSubChart();
    changes.Save(&manager, true);
    const std::vector<uint8_t> saved = Stored(manager, pid);
    CHierarchyChanges again(project.get());
    again.Load(&manager, true);
    again.Save(&manager, true);
    FuzzCheck(Stored(manager, pid) == saved, "saved corrections did not read back alike");
  }
  return 0;
}
