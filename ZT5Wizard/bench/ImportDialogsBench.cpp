// The import's hierarchy dialogs over a generated hierarchy: the data filter building and
// relabelling its tree over N records (each with three subordinates), with its combos and status
// line, and cutting it below the top, beside the verify-hierarchy page filling its tree of the same
// hierarchy as the baseline; and the hierarchy mapper filling its trees with M unassigned
// positions; beside a plain QTreeWidget filled with the same number of labels. Time and the memory
// each takes.
// usage: importdialogs_bench [N [M]] (default 100000 10000)
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "NotingWizardSheet.h"
#include "NullHost.h"
#include "TreeProject.h"
#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CBuildSubChartImpl.h"
#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "wizard/CCPHolderCustomTreeCtrl.h"
#include "wizard/CDMFilterData.h"
#include "wizard/CDMVerifyHierarchy.h"
#include "wizard/CHierMapperDlg.h"

namespace {

std::u16string Number(long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// A generated hierarchy with the import manager that built it, which goes first.
struct CBenchHierarchy {
  XPtr<XProject> project;
  std::unique_ptr<CImportManager> manager = std::make_unique<CImportManager>(nullptr);
};

// Records "Person i" reporting to record (i - 1) / 3, the first to nobody; with `orphans` every
// record reports to one that is missing, so that each is an unassigned position.
CBenchHierarchy MakeHierarchy(CNullHost& host, long records, bool orphans) {
  CBenchHierarchy made;
  XPtr<XProject>& project = made.project;
  XCreateProject(&project, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
  project->BeginUpdate(0, 0, false);
  LONG fields[3];
  int c = 0;
  for (const char16_t* name : {u"name", u"id", u"reportsto"}) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    project->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    fields[c++] = field->GetId();
  }
  for (long i = 0; i < records; ++i) {
    XPtr<XChOffice> office;
    XPtr<XChPerson> person;
    scenario->CreateOffice(&office);
    office->GetPerson(&person);
    const std::u16string texts[] = {u"Person " + Number(i), Number(i),
                                    orphans ? Number(records + i) : i == 0 ? u"" : Number((i - 1) / 3)};
    for (int f = 0; f < 3; ++f) {
      XPtr<XChFieldVal> value;
      if (!texts[f].empty() && person->GetFieldVal(fields[f], &value)) project->ExecuteCommand(XCommand(texts[f].c_str(), value.get()));
    }
  }
  project->EndUpdate(0, false);
  project->ClearUndoHistory(true, true);
  CImportManager& manager = *made.manager;
  if (manager.Create(project.get(), nullptr, true, false, false)) {
    manager.PutParamLong(1016, fields[1], -1);
    manager.PutParamLong(1017, fields[2], -1);
    CHierarchyChanges changes(project.get());
    CBuildSubChartImpl(&manager, &changes).BuildSubChart();
  }
  return made;
}

void Report(const char* step, long items, const Step& measured) {
  std::printf("%-34s %8ld items  %9.3f s  %8ld KiB%s\n", step, items, measured.seconds, measured.peakKiB,
              measured.ok ? "" : "  FAILED");
}

// The baseline: the verify-hierarchy page, shown over the same hierarchy, filling its tree again.
void ReportVerifyTreeFill(CImportManager& manager, long records) {
  auto* step = new CVerifyHierarchyWA(&manager);
  manager.GetActionList()->AddTail(step);
  if (!step->Load()) return Report("verify: fill the tree (baseline)", records, Step{0, 0, false, 0});
  std::unique_ptr<CXWizardPage> page(step->CreatePage());
  page->setAction(step);
  CNotingSheet sheet(&manager);
  auto* verify = static_cast<CDMVerifyHierarchy*>(page.get());
  ShowOnSheet(sheet, *page, [&] {
    Report("verify: fill the tree (baseline)", records, Measure([&] {
             verify->EnumerateRecords();
             return CTreeCtrl(verify->GetDlgItem(CDMVerifyHierarchy::IDC_TREE)->GetSafeHwnd()).GetCount() == UINT(records) + 1;
           }));
  });
}

bool PlainTree(long items) {
  QTreeWidget tree;
  QTreeWidgetItem* root = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Chart")));
  std::vector<QTreeWidgetItem*> made{root};
  for (long i = 0; i < items; ++i)
    made.push_back(new QTreeWidgetItem(made[size_t(i / 3)], QStringList(QStringLiteral("Person %1").arg(i))));
  tree.expandAll();
  return tree.topLevelItemCount() == 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const long records = argc > 1 ? std::atol(argv[1]) : 100000, orphans = argc > 2 ? std::atol(argv[2]) : 10000;
  if (records <= 0 || orphans <= 0) {
    std::fprintf(stderr, "usage: importdialogs_bench [N [M]]\n");
    return 2;
  }
  CNullHost host;
  {
    CBenchHierarchy hierarchy = MakeHierarchy(host, records, false);
    XProject* project = hierarchy.project.get();
    CPropertySheet sheet(u"Filter Data");
    CDMFilterData filter(project, nullptr, 0);
    sheet.AddPage(&filter);
    Report("filter: tree, combos, status line", records, Measure([&] { return sheet.Create(nullptr, WS_POPUP) != FALSE; }));
    Report("filter: keep the top alone", records, Measure([&] {
             CTreeCtrl& tree = *filter.GetTree();
             tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));
             // As the user chooses it, so that the list tells the page.
             qobject_cast<QComboBox*>(filter.GetDlgItem(CDMFilterData::IDC_LEVELS)->GetSafeHwnd())->setCurrentIndex(1);
             return filter.GetTree()->GetCount() == 2u;
           }));
    sheet.DestroyWindow();
  }
  {
    CBenchHierarchy hierarchy = MakeHierarchy(host, records, false);
    ReportVerifyTreeFill(*hierarchy.manager, records);
  }
  {
    CBenchHierarchy hierarchy = MakeHierarchy(host, orphans, true);
    CHierMapperDlg mapper(nullptr, hierarchy.project.get(), nullptr);
    Report("mapper: fill both trees", orphans, Measure([&] { return mapper.Create(nullptr) != FALSE; }));
    mapper.DestroyWindow();
  }
  Report("plain QTreeWidget", records, Measure([&] { return PlainTree(records); }));
  Report("plain QTreeWidget", orphans, Measure([&] { return PlainTree(orphans); }));
  return 0;
}
