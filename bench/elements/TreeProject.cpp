#include "TreeProject.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool LoadTree(int argc, char** argv, CContourTree& tree) {
  if (argc == 4 && std::string(argv[1]) == "--random") {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(argv[2], &end, 10);
    if (*end || n == 0 || n > 10000000ull) return false;
    tree.MakeRandom(static_cast<size_t>(n), static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    return true;
  }
  if (argc != 2) return false;
  std::ifstream in(argv[1]);
  std::string error;
  if (in && tree.Read(in, error)) return true;
  std::cerr << argv[1] << ": " << (in ? error : "cannot read") << "\n";
  return false;
}

LONG MakeField(XProject& project, const WCHAR* name) {
  XPtr<XChFieldDef> def;
  project.CreateFieldDef(&def, -1);
  XPtr<XProperty> style;
  XCreateProp(&style, XP_FIELD_DEF);
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = efsGeneral;
  record.owner = efoPosition;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project.ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  project.ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
  return def->GetId();
}

void SetValue(XProject& project, XChPosition* box, LONG field, const std::u16string& text) {
  XPtr<XChField> found;
  XPtr<XChFieldVal> fieldVal;
  if (box->GetField(field, &found) && found && found->GetFieldVal(&fieldVal))
    project.ExecuteCommand(XCommand(text.c_str(), static_cast<vlx::XObj*>(fieldVal.get())));
}

TreeProject MakeTreeProject(CNullHost& host, const CContourTree& tree, const WCHAR* fieldName) {
  TreeProject made;
  XCreateProject(&made.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  made.project->CreateNamedScenario(&scenario, u"", false);
  XPtr<XIterator> charts;
  if (scenario) scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  if (charts) charts->GetNext(&first);
  XPtr<XChart> chart(first.get());
  if (chart) chart->GetMainSubChart(&made.subChart);
  auto* charted = dynamic_cast<vlx::XChartTree*>(chart.get());
  XChPosition* root = charted ? charted->GetRootPosition() : nullptr;
  if (!root) return made;
  const LONG field = fieldName ? MakeField(*made.project, fieldName) : 0;
  made.project->BeginUpdate(0, 0, false);
  std::vector<std::pair<const CTestContour*, XPtr<XChPosition>>> pending{{&tree.Root(), XPtr<XChPosition>(root)}};
  while (!pending.empty()) {
    auto [node, parent] = std::move(pending.back());
    pending.pop_back();
    XPtr<XChPosition> box;
    parent->Insert(2, &box);
    if (!box) continue;
    if (fieldName) {
      const std::string number = std::to_string(made.texts.size());
      std::u16string& text = made.texts[box.get()];
      text = u"Box " + std::u16string(number.begin(), number.end());
      SetValue(*made.project, box.get(), field, text);
    }
    for (const CTestContour* child : node->children) pending.emplace_back(child, box);
  }
  made.project->EndUpdate(0, false);
  return made;
}
