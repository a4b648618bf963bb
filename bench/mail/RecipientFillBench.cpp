// The selection dialog's table filled by a mail over every box of a chart of 10^4 boxes, each
// with an address in the primary e-mail field: one pass, one cell per box.
#include <benchmark/benchmark.h>

#include <string>

#include "PubKit/CChartMail.h"
#include "TreeProject.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace {

constexpr int kBoxes = 10000;
constexpr LONG kUnder = 2;

struct CCountingReceiver : MailAddress::IDataReciver {
  long cells = 0;
  void RecalcLayout() override {}
  void AddColumn(int, const CString&) override {}
  void SetCell(int, int, const CString&, vlx::XObj*) override { ++cells; }
  void AddSelector(const CString&, MailAddress::IMailSelector*) override {}
};

void MarkPrimaryEmail(XProject& project, LONG field) {
  XPtr<XChFieldDef> def;
  project.GetFieldDef(field, &def);
  XPtr<XProperty> style;
  XCreateProp(&style, XP_FIELD_DEF);
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = efsEMail;
  record.owner = efoPosition;
  record.flags = CFieldDefStyle::F_PRIMARY_EMAIL;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER | CFieldDefStyle::M_PRIMARY_EMAIL);
  project.ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
}

XPtr<XProject> MailProject(CNullHost& host) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  project->CreateScenario(&scenario, nullptr);
  if (scenario) scenario->CreateHierarchy(&hierarchy);
  if (hierarchy) hierarchy->CreateChart(&chart);
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  XPtr<XChPosition> top;
  if (XChPosition* root = tree ? tree->GetRootPosition() : nullptr) root->Insert(kUnder, &top);
  if (!top) return XPtr<XProject>();
  const LONG field = MakeField(*project, u"E-mail");
  MarkPrimaryEmail(*project, field);
  for (int i = 0; i < kBoxes; ++i) {
    XPtr<XChPosition> box;
    top->Insert(kUnder, &box);
    if (box) SetValue(*project, box.get(), field, u"person" + std::u16string(1, u'0' + char16_t(i % 10)) + u"@example.org");
  }
  return project;
}

void BM_FillTable(benchmark::State& state) {
  CNullHost host;
  XPtr<XProject> project = MailProject(host);
  if (!project) return state.SkipWithError("the chart could not be made");
  MailAddress::CChartMail mail(project.get(), nullptr);
  for (auto _ : state) {
    CCountingReceiver receiver;
    mail.CSimpleMail::RefillData(&receiver);
    if (receiver.cells < kBoxes) return state.SkipWithError("the table lacks rows");
    state.counters["cells"] = double(receiver.cells);
  }
}

}  // namespace

BENCHMARK(BM_FillTable)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
