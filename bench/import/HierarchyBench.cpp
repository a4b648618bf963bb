// The hierarchy an import builds from its records: a chain as deep as the records go, a star
// under one record, and a tree whose thousand ids each occur repeatedly, each built by the
// verify-hierarchy step's builder (with the position keys of the stored corrections) beside the
// same boxes made straight through the engine's box commands; time and the memory each takes.
// usage: hierarchy_bench [N...] (default 1000 10000 100000)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "NullHost.h"
#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "ZT5Wizard/CBuildSubChartImpl.h"
#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

enum EShape { kChain, kStar, kRepeated };
const char* const kShapeNames[] = {"chain", "star", "repeated ids"};

std::u16string Number(long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// The record's own id and its manager's, empty for a top.
std::pair<std::u16string, std::u16string> Keys(EShape shape, long i) {
  switch (shape) {
    case kChain: return {Number(i), i == 0 ? u"" : Number(i - 1)};
    case kStar: return {Number(i), i == 0 ? u"" : u"0"};
    default: return {Number(i % 1000), i % 1000 == 0 ? u"" : Number(i % 1000 - 1)};
  }
}

XPtr<XProject> NewProject(CNullHost& host, XPtr<XChScenario>& scenario) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  project->CreateNamedScenario(&scenario, u"", false);
  return project;
}

XPtr<XProject> MakeRecords(CNullHost& host, EShape shape, long records, LONG fields[2]) {
  XPtr<XChScenario> scenario;
  XPtr<XProject> project = NewProject(host, scenario);
  project->BeginUpdate(0, 0, false);
  for (int c = 0; c < 2; ++c) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(c == 0 ? u"id" : u"reportsto", static_cast<vlx::XObj*>(field.get())));
    fields[c] = field->GetId();
  }
  for (long i = 0; i < records; ++i) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    scenario->CreateOffice(&office);
    office->GetPerson(&person);
    const auto [own, manager] = Keys(shape, i);
    for (int c = 0; c < 2; ++c) {
      const std::u16string& text = c == 0 ? own : manager;
      XPtr<XChFieldVal> value;
      if (!text.empty() && person->GetFieldVal(fields[c], &value)) project->ExecuteCommand(XCommand(text.c_str(), value.get()));
    }
  }
  project->EndUpdate(0, false);
  project->ClearUndoHistory(true, true);
  return project;
}

// The same boxes through the box commands alone: each record's box under its manager's.
bool MakeBoxesIn(XChScenario* scenario, EShape shape, long records) {
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  auto* tree = charts && charts->GetNext(&first) ? dynamic_cast<vlx::XChartTree*>(first.get()) : nullptr;
  if (!tree || !tree->GetRootPosition()) return false;
  std::vector<XPtr<XChPosition>> boxes(records);
  for (long i = 0; i < records; ++i) {
    const long id = shape == kRepeated ? i % 1000 : i;
    const long manager = shape == kChain ? i - 1 : shape == kStar ? 0 : (id == 0 ? -1 : id - 1);
    XChPosition* parent = id == 0 || manager < 0 ? tree->GetRootPosition() : boxes[manager].get();
    if (!parent->InsertSubordinate(&boxes[i], -1, true)) return false;
  }
  return true;
}

// In a project of its own, whose objects the boxes let go of before it goes.
bool MakeBoxes(CNullHost& host, EShape shape, long records) {
  XPtr<XChScenario> scenario;
  XPtr<XProject> project = NewProject(host, scenario);
  const bool made = MakeBoxesIn(scenario.get(), shape, records);
  scenario.Release();
  return made;
}

void Report(const char* step, const char* shape, long records, const Step& measured) {
  std::printf("%-16s %-13s %8ld records  %9.3f s  %8ld KiB%s\n", step, shape, records, measured.seconds,
              measured.peakKiB, measured.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  CNullHost host;
  for (const long records : sizes) {
    if (records <= 0) {
      std::fprintf(stderr, "usage: hierarchy_bench [N...]\n");
      return 2;
    }
    for (EShape shape : {kChain, kStar, kRepeated}) {
      LONG fields[2];
      XPtr<XProject> project = MakeRecords(host, shape, records, fields);
      CImportManager manager(nullptr);
      if (!manager.Create(project.get(), nullptr, true, false, false)) return 1;
      manager.PutParamLong(1016, fields[0], -1);
      manager.PutParamLong(1017, fields[1], -1);
      CHierarchyChanges changes(project.get());
      Report("hierarchy build", kShapeNames[shape], records, Measure([&] {
               CBuildSubChartImpl(&manager, &changes).BuildSubChart();
               return true;
             }));
      manager.ClearXChart();
      Report("box commands", kShapeNames[shape], records, Measure([&] { return MakeBoxes(host, shape, records); }));
    }
  }
  return 0;
}
