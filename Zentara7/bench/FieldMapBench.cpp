// Pairing fields between projects: the Map Fields dialog's apply step making 300 new fields (100
// formulas over the others, 50 value maps of 200 pairs), and a paste of a 10^4-box branch through
// the filled assigner, beside the same paste between projects whose fields all pair by themselves.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/XChartTree.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/WinApp.h"
#include "view/PasteContext.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/EFormula6.h"
#include "Widgetry/MapFieldDlg.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

template <class Style>
XPtr<XProperty> BenchProperty(EXProperty kind, const Style& style) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  *dynamic_cast<Style*>(property.get()) = style;
  property->SetMembers(style.members);
  return property;
}

std::u16string Name(const char* prefix, int i) {
  const std::string text = prefix + std::to_string(i);
  return std::u16string(text.begin(), text.end());
}

// `plain` number fields, then `formulas` fields each summing two of them, then `maps` fields each
// mapping one of them through a value map of `pairs` pairs.
XPtr<XProject> Project(CNullHost& host, const char* prefix, int plain, int formulas, int maps = 0, int pairs = 0) {
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  std::vector<XPtr<XChFieldDef>> made;
  for (int i = 0; i < plain + formulas + maps; ++i) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = efsNumber;
    kind.owner = i < plain ? efoPerson : efoComputed;
    project->ExecuteCommand(XCommand(BenchProperty(XP_FIELD_DEF, kind).get(), field.get()));
    const std::u16string name = Name(prefix, i);
    project->ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
    if (i >= plain) {
      const bool map = i >= plain + formulas;
      CFormula6 formula(CFormula6::M_FUNCTION);
      formula.function = map ? ef6Map : ef6Sum;
      formula.range = map ? ef6RangeSlf : ef6RangeBrn;
      std::vector<int> used{(i * 7) % plain};
      if (!map) used.push_back((i * 13 + 1) % plain);
      for (int argument : used) {
        XVariant value;
        value.SetObject(made[size_t(argument)].get());
        formula.arguments.emplace_back(0, value);
      }
      project->ExecuteCommand(XCommand(BenchProperty(XP_FORMULA6, formula).get(), field.get()));
      for (int pair = 0; map && pair < pairs; ++pair) {
        XVariant key, value;
        key.SetDouble(pair);
        value.SetDouble(pair * 10);
        if (!XAddValueMapEntry(field.get(), key, value, pair == 0)) return {};
      }
    }
    made.push_back(field);
  }
  return project;
}

void BM_ApplyAssignedMakes300Fields(benchmark::State& state) {
  CNullHost host;
  const XPtr<XProject> source = Project(host, "Source", 150, 100, 50, 200);
  if (!source) return state.SkipWithError("the value maps were not filled");
  for (auto _ : state) {
    state.PauseTiming();
    const XPtr<XProject> destination = Project(host, "Target", 1, 0);
    CFieldAssigner assigner(destination.get(), source.get(), 4);
    CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
    dialog.AddAllUnmapped();
    state.ResumeTiming();
    dialog.ApplyAssigned();
    benchmark::DoNotOptimize(assigner.GetAssignedCount());
  }
}
BENCHMARK(BM_ApplyAssignedMakes300Fields)->Unit(benchmark::kMillisecond);

// The program's settings go to a registry root of their own, removed afterwards.
class CBenchRegistry {
public:
  CBenchRegistry() {
    char folder[] = "/tmp/zt-registry-XXXXXX";
    if (mkdtemp(folder)) m_folder = folder, setenv("ZT_REGISTRY_ROOT", folder, 1);
  }
  ~CBenchRegistry() {
    if (m_folder.empty()) return;
    unsetenv("ZT_REGISTRY_ROOT");
    std::filesystem::remove_all(m_folder);
  }

private:
  std::filesystem::path m_folder;
};

class CPasteApp : public CWinApp, public CChartAppImpl {
public:
  CPasteApp() : CWinApp(u"FieldMapBench") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
};

// The document the pasting model belongs to: it hears the hub's notices and saves nothing.
class CPasteDocument : public IZTModelOwner, public INotifyElement {
public:
  explicit CPasteDocument(XChartApp& hub) : m_hub(hub) { m_hub.RegisterNotify(this, true); }
  ~CPasteDocument() override { m_hub.UnregisterNotify(this); }
  void SetModifiedFlag(bool) override {}
  bool IsServerSerializeProcess() override { return false; }
  XSaveChoice* GetSaveChoice() override { return model.GetProject(); }
  bool ShowPosition(XChart*, XChPosition*) override { return false; }
  CString GetDocumentPath() override { return {}; }
  CZTModel* OpenProjectDocument(const CString&) override { return nullptr; }
  void OnItemsChanged(XUpdator* updator) override { model.OnItemsChanged(updator); }
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}
  CZTModel model{this};

private:
  XChartApp& m_hub;
};

XChPosition* RootOf(XProject* project) {
  XPtr<XChSubChart> first;
  XPtr<XChart> chart;
  if (!project->GetFirstSubChart(&first) || !first || !first->GetChart(&chart)) return nullptr;
  auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
  return tree ? tree->GetRootPosition() : nullptr;
}

XPtr<XChPosition> TopOf(XProject* project) {
  XChPosition* root = RootOf(project);
  XPtr<XIterator> children;
  XPtr<vlx::XObj> first;
  if (root) root->EnumChildren(&children);
  if (children) children->GetNext(&first);
  return XPtr<XChPosition>(first.get());
}

// A chart of `fields` text fields over a top box; with boxes, 10^4 of them under it (100 heads of
// 99 each), every box holding a value in each field.
XPtr<XProject> Chart(XChartApp& app, const char* prefix, int fields, bool boxes) {
  XPtr<XProject> project;
  if (XCreateProject(&project, &app, true, nullptr) > kFailureAbove || !project) return {};
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", true);
  std::vector<XPtr<XChFieldDef>> made;
  for (int i = 0; i < fields; ++i) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    CFieldDefStyle kind(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    kind.schema = efsGeneral;
    kind.owner = efoPerson;
    project->ExecuteCommand(XCommand(BenchProperty(XP_FIELD_DEF, kind).get(), field.get()));
    const std::u16string name = Name(prefix, i);
    project->ExecuteCommand(XCommand(name.c_str(), static_cast<vlx::XObj*>(field.get())));
    made.push_back(field);
  }
  const XPtr<XChPosition> top = TopOf(project.get());
  if (!top) return {};
  const auto fill = [&](XChPosition* box, int number) {
    for (const XPtr<XChFieldDef>& field : made) {
      XPtr<XChField> shown;
      XPtr<XChFieldVal> value;
      if (!box->GetField(field->GetId(), &shown) || !shown || !shown->GetFieldVal(&value) || !value) continue;
      const std::u16string text = Name("v", number);
      project->ExecuteCommand(XCommand(text.c_str(), static_cast<vlx::XObj*>(value.get())));
    }
  };
  for (int head = 0; boxes && head < 100; ++head) {
    XPtr<XChPosition> made1;
    if (!top->InsertSubordinate(&made1, -1, true) || !made1) return {};
    fill(made1.get(), head);
    for (int below = 0; below < 99; ++below) {
      XPtr<XChPosition> made2;
      if (!made1->InsertSubordinate(&made2, -1, true) || !made2) return {};
      fill(made2.get(), below);
    }
  }
  project->ClearUndoHistory(true, true);
  return project;
}

// The paste's own copy of the branch under the destination's top box, in one step, through an
// assigner that pairs the fields by name or, between differently named fields, row by row as
// the Map Fields dialog fills it.
void PasteBranch(benchmark::State& state, bool samePairs) {
  CBenchRegistry registry;
  CPasteApp app;
  const XPtr<XProject> source = Chart(app, "Field", 40, true);
  if (!source) return state.SkipWithError("the branch was not made");
  XChPosition* branch = TopOf(source.get()).get();
  // The source's fields by the number in their names.
  std::map<std::u16string, XChFieldDef*> sourceFields;
  {
    XPtr<XIterator> all;
    source->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (auto* named = dynamic_cast<XObject*>(next.get()))
        sourceFields[std::u16string(named->GetName().GetString())] = dynamic_cast<XChFieldDef*>(next.get());
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      CPasteDocument document(app);
      XPtr<XProject> destination = Chart(app, samePairs ? "Field" : "Other", 40, false);
      if (!destination) return state.SkipWithError("the destination was not made");
      destination->AddRef();
      document.model.SetProject(destination.get());
      const XPtr<XChPosition> target = TopOf(destination.get());
      CFieldAssigner assigner(destination.get(), source.get(), 4);
      if (samePairs) {
        assigner.Assign(nullptr, nullptr, 0, false, false);
      } else {
        // "Other<i>" takes "Field<i>", as the user drags them.
        CMapFieldDlg dialog(&assigner, nullptr, nullptr, 0, false);
        for (int row = 0; row < dialog.GetProjectRowCount(); ++row) {
          auto* named = dynamic_cast<XObject*>(dialog.GetRowProject(row));
          std::u16string name = named ? std::u16string(named->GetName().GetString()) : std::u16string();
          if (name.rfind(u"Other", 0) == 0) name = u"Field" + name.substr(5);
          if (const auto found = sourceFields.find(name); found != sourceFields.end())
            dialog.MapSourceAt(row, found->second);
        }
        dialog.ApplyAssigned();
      }
      state.ResumeTiming();
      CZTTransaction step(&document.model, u"Paste");
      CPositionMap map;
      CXObjList pasted;
      CPasteContext context(&document.model, &assigner, map, pasted);
      if (!context.CopyPositionTree(target.get(), branch, true)) return state.SkipWithError("the paste failed");
      step.End();
      if (map.size() < 10000) return state.SkipWithError("not every box was pasted");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
void BM_PasteThroughFilledAssigner(benchmark::State& state) { PasteBranch(state, false); }
void BM_PasteBetweenTwinProjects(benchmark::State& state) { PasteBranch(state, true); }
BENCHMARK(BM_PasteThroughFilledAssigner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBetweenTwinProjects)->Unit(benchmark::kMillisecond);

}  // namespace

// The paste's model updates its windows through the event loop, so the run has an application.
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
