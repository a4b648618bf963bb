#include "TreeProject.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/CStreamReadBytes.h"
#include "VLZtxx/files/CStreamSaveBytes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "platform/Stream.h"
#include "vlx/XProperty.h"

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

Step Measure(const std::function<bool()>& step) {
  ResetPeakResident();
  const long before = ResidentKiB();
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = step();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const long high = PeakResidentKiB();
  return {seconds, std::max(0L, high - before), ok, high};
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

namespace {

// A box layout of one cell showing the field.
XPtr<vlxl6::ILSBoxLayout> OneFieldLayout(XProject& project, LONG field) {
  XPtr<vlxl6::ILSBoxLayout> layout;
  project.CreateL6Layout(&layout);
  layout->InsertRow(0, 0);
  layout->InsertColumn(0);
  XPtr<vlxl6::ILSCell> cell;
  XPtr<vlxl6::ILSItem> made, placed;
  layout->GetCell(0, 0, &cell);
  layout->GetTemplate(field, &made);
  cell->InsertItem(0, made.get(), &placed);
  return layout;
}

}  // namespace

void ShowLayout(XProject& project, XChPosition* box, vlxl6::ILSBoxLayout* layout) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_L6_POS);
  dynamic_cast<CL6PosStyle&>(*property).layout = XPtr<vlx::XObj>(layout);
  property->SetMembers(CL6PosStyle::M_LAYOUT);
  project.ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(box)));
}

XPtr<vlxl6::ILSBoxLayout> TwoFieldLayout(XProject& project, LONG name, LONG title) {
  XPtr<vlxl6::ILSBoxLayout> layout;
  project.CreateL6Layout(&layout);
  layout->InsertRow(0, 0);
  layout->InsertRow(1, 0);
  layout->InsertColumn(0);
  for (auto [row, field] : {std::pair{0, name}, std::pair{1, title}}) {
    XPtr<vlxl6::ILSCell> cell;
    XPtr<vlxl6::ILSItem> made, placed;
    layout->GetCell(row, 0, &cell);
    layout->GetTemplate(field, &made);
    cell->InsertItem(0, made.get(), &placed);
  }
  return layout;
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
  const XPtr<vlxl6::ILSBoxLayout> layout = fieldName ? OneFieldLayout(*made.project, field) : nullptr;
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
      ShowLayout(*made.project, box.get(), layout.get());
    }
    for (const CTestContour* child : node->children) pending.emplace_back(child, box);
  }
  made.project->EndUpdate(0, false);
  return made;
}

std::vector<BYTE> SaveToMemory(XProject* project) {
  IStream* stream = CMemoryStream::Create();
  {
    CStreamSaveBytes sink(stream);
    XSaveProject(project, &sink, true, eflProject7, 0, nullptr);
  }
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(size), &read);
  stream->Release();
  return bytes;
}

XPtr<XProject> OpenFromMemory(CNullHost& host, const std::vector<BYTE>& file) {
  IStream* stream = CMemoryStream::Create(file);
  CStreamReadBytes source(stream);
  stream->Release();
  XPtr<XProject> opened;
  XOpenProject(&opened, &host, &source, eflAny, u".ztx");
  return opened;
}
