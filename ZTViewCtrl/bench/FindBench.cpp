// Find over a chart of 100,000 boxes: Find All of a text in any field through the box matcher,
// and Replace All of the 10,000 occurrences as one update of value commands, beside a plain scan
// of the same boxes' field texts with std::u16string::find.
//
//   find_bench [N]     N boxes (100,000 unless given), every tenth titled with the text sought
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/XChartTree.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTViewCtrl/FindHolder.h"
#include "controls/find/FindMatcher.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// "Sales" in any field, whatever its case, as the Find page's standard mode asks.
class CTextRequest : public IXFindData {
public:
  BOOL getFindCase() override { return FALSE; }
  BOOL getFindWholeWord() override { return FALSE; }
  int getCriteriaInfo(EFindCriteria, CString& name, int& comparison, CString& contents) override {
    name = u"Any Field";
    comparison = 0;
    contents = u"Sales";
    return -1;
  }
  bool isFindReplace() override { return false; }
};

struct Project {
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  std::vector<std::u16string> texts;  // every field text, for the plain scan
};

Project Make(CNullHost& host, int boxes) {
  Project made;
  XCreateProject(&made.project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  made.project->CreateNamedScenario(&scenario, u"", false);
  XPtr<XIterator> charts;
  scenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  charts->GetNext(&first);
  XPtr<XChart> chart(first.get());
  chart->GetMainSubChart(&made.subChart);
  XChPosition* root = dynamic_cast<vlx::XChartTree*>(chart.get())->GetRootPosition();
  const LONG name = MakeField(*made.project, u"Name");
  const LONG title = MakeField(*made.project, u"Title");
  XPtr<vlxl6::ILSBoxLayout> layout = TwoFieldLayout(*made.project, name, title);
  made.project->BeginUpdate(0, 0, false);
  XPtr<XChPosition> top;
  root->Insert(2, &top);
  for (int i = 0; i < boxes; ++i) {
    XPtr<XChPosition> box;
    top->Insert(2, &box);
    const std::string n = std::to_string(i);
    const std::u16string number(n.begin(), n.end());
    made.texts.push_back(u"Firstname Name " + number);
    made.texts.push_back((i % 10 == 0 ? u"Sales title " : u"Position title ") + number);
    SetValue(*made.project, box.get(), name, made.texts[made.texts.size() - 2]);
    SetValue(*made.project, box.get(), title, made.texts.back());
    ShowLayout(*made.project, box.get(), layout.get());
  }
  made.project->EndUpdate(0, false);
  return made;
}

}  // namespace

int main(int argc, char** argv) {
  const int boxes = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (boxes <= 0) {
    std::fprintf(stderr, "usage: find_bench [N]\n");
    return 2;
  }
  CNullHost host;
  Project project = Make(host, boxes);
  CTextRequest request;

  CXPositionArray positions;
  CXFieldArray fields;
  std::vector<int> offsets;
  CFindCollector collector(&request, 0);
  collector.positions = &positions;
  collector.fields = &fields;
  collector.offsets = &offsets;
  const Step find = Measure([&] {
    collector.FillFindList(project.subChart.get(), false);
    return positions.GetSize() > 0;
  });

  size_t scanned = 0;
  const auto s0 = std::chrono::steady_clock::now();
  const std::u16string sought(u"sales");
  for (const std::u16string& text : project.texts) {
    std::u16string folded = text;
    for (char16_t& ch : folded)
      if (ch >= u'A' && ch <= u'Z') ch = char16_t(ch - u'A' + u'a');
    scanned += folded.find(sought) != std::u16string::npos;
  }
  const auto s1 = std::chrono::steady_clock::now();

  // Replace All: each field found once, through one update.
  const Step replace = Measure([&] {
    std::set<XChField*> done;
    project.project->BeginUpdate(0, 0, false);
    for (int i = 0; i < fields.GetSize(); ++i) {
      XChField* field = fields.GetAt(i);
      if (!done.insert(field).second) continue;
      std::u16string text = FindFieldText(field, nullptr).str();
      const size_t at = text.find(u"Sales");
      if (at == std::u16string::npos) continue;
      text.replace(at, 5, u"Sales Dept");
      XCommand assign(u"", static_cast<vlx::XObj*>(field));
      assign.value.SetString(text.c_str(), text.size());
      project.project->ExecuteCommand(assign);
    }
    project.project->EndUpdate(0, false);
    return !done.empty();
  });

  std::printf("boxes %d (two fields each), %d occurrences of the text\n", boxes, fields.GetSize());
  std::printf("Find All through the matcher %.3f s (%.2f us/box), %ld KiB at most%s\n", find.seconds,
              find.seconds * 1e6 / boxes, find.peakKiB, find.ok ? "" : ", nothing found");
  std::printf("plain scan of the field texts %.3f s (%.2f us/box), %zu matches\n", Seconds(s1 - s0),
              Seconds(s1 - s0) * 1e6 / boxes, scanned);
  std::printf("Replace All in one update %.3f s (%.2f us/occurrence), %ld KiB at most\n", replace.seconds,
              replace.seconds * 1e6 / std::max(1, fields.GetSize()), replace.peakKiB);
  return find.ok && replace.ok ? 0 : 1;
}
