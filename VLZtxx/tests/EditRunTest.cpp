// One run of edits of every kind, each its own update through the project's commands: undone step
// by step, every state compares equal to the one before its step, down to the first; redone, to
// the one after it, up to the last; and the last state saved and opened again compares equal too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "FileFixtures.h"
#include "ProjectSnapshot.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/fields/CFieldDef.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XUpdator.h"

using snapshot::CProjectSnapshot;

namespace {

constexpr LONG kFieldDefClass = -18;
constexpr LONG kUndoRedoCode = 11;

XVariant Text(const char16_t* text) {
  XVariant value;
  value.SetString(text);
  return value;
}

// Field ids: office fields of the first state, and the person fields the run adds.
constexpr LONG kDepartment = 10, kHeadcount = 11, kSalary = 12, kStart = 13;

class CEditRun;

// One update of the run. The fault names the known fault the step meets, when there is one; the
// check says what the edit failed to do (empty when it did it).
struct Step {
  const char* name;
  const char* fault;
  std::function<void(CEditRun&)> edit;
  std::function<std::string(CEditRun&)> check;
};

class CEditRun {
public:
  CEditRun() {
    XCreateProject(&project, &host, true, nullptr);
    AddOfficeFields();
    project->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    XPtr<XIterator> children;
    static_cast<XChPosition*>(subChart->GetTopBox())->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    children->Restart();
    children->GetNext(&first);
    boxes["top"] = XPtr<XChPosition>(first.get());
  }

  // Office fields come only from files: they are made here as a read makes them, before the run.
  void AddOfficeFields() {
    auto* engine = dynamic_cast<vlx::CProject*>(project.get());
    engine->BeginBulkUpdate();
    for (const auto& [id, name, schema] : {std::tuple{kDepartment, u"Department", efsGeneral}, {kHeadcount, u"Headcount", efsNumber}}) {
      XPtr<XChFieldDef> made;
      project->CreateFieldDef(&made, id);
      auto* field = dynamic_cast<vlx::CFieldDef*>(made.get());
      const int16_t kind = efoPosition;
      const DWORD word = schema;
      field->SetValueById(vlx::CFieldDef::kKindValue, &kind, 0);
      field->SetValueById(vlx::CFieldDef::kSchemaValue, &word, 0);
      field->SetValue(Text(name));
    }
    engine->EndBulkUpdate();
  }

  // Runs the command inside the open update; answers the project's result.
  LONG Run(XCommand command) {
    project->ExecuteCommand(command);
    return project->GetResult();
  }
  LONG Create(vlx::XObj* owner, LONG classId, LONG id) {
    XCommand create(3, nullptr, owner);
    create.value.SetTwoLongs(id, classId);
    return Run(create);
  }
  LONG Assign(vlx::XObj* target, const XVariant& value) {
    XCommand assign(5, nullptr, target);
    assign.value = value;
    return Run(assign);
  }
  LONG Apply(vlx::XObj* target, XProperty* property) { return Run(XCommand(static_cast<vlx::XObj*>(property), target)); }
  LONG Delete(vlx::XObj* target) { return Run(XCommand(target)); }

  // A property of the kind with the members set by the filler.
  template <class Style>
  static XPtr<XProperty> Property(EXProperty kind, LONG members, const std::function<void(Style&)>& fill) {
    XPtr<XProperty> property;
    XCreateProp(&property, kind);
    fill(dynamic_cast<Style&>(*property));
    property->SetMembers(members);
    return property;
  }

  XPtr<XChFieldDef> Field(LONG id) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    return field;
  }
  // The value a box shows for the field definition.
  XPtr<XChFieldVal> ValueOf(const std::string& box, LONG fieldId) {
    XPtr<XChField> field;
    XPtr<XChFieldVal> value;
    if (boxes[box] && boxes[box]->GetField(fieldId, &field) && field) field->GetFieldVal(&value);
    return value;
  }
  XVariant Shown(const std::string& box, LONG fieldId) {
    XVariant value;
    if (auto* object = dynamic_cast<XObject*>(ValueOf(box, fieldId).get())) object->GetValue(&value);
    return value;
  }

  // Opens an update, runs the edit and commits; answers the update's result.
  LONG InUpdate(const std::function<void()>& edit) {
    project->BeginUpdate(0, 0, true);
    edit();
    XUpdator* done = project->CommitUpdate();
    const LONG result = done ? done->GetResult() : -1;
    if (done) done->Clear();
    return result;
  }
  LONG UndoRedo(LONG count) {
    return InUpdate([&] {
      XCommand command(kUndoRedoCode, nullptr, nullptr);
      command.value.SetTag5(count);
      project->ExecuteCommand(command);
    });
  }

  projectfakes::CHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  std::map<std::string, XPtr<XChPosition>> boxes;
};

std::string Expect(bool holds, const std::string& what) { return holds ? std::string() : what; }

const Step kSteps[] = {
    {"new fields of every category", "",
     [](CEditRun& run) {
       const struct {
         LONG id;
         const char16_t* name;
         EFieldSchema schema;
         EFieldOwner owner;
       } fields[] = {{kSalary, u"Salary", efsMoney, efoPerson}, {kStart, u"Start", efsDate, efoPerson}};
       for (const auto& field : fields) {
         run.Create(run.project, kFieldDefClass, field.id);
         XPtr<XChFieldDef> made = run.Field(field.id);
         if (!made) continue;
         run.Assign(made, Text(field.name));
         run.Apply(made, CEditRun::Property<CFieldDefStyle>(XP_FIELD_DEF, CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER,
                                                           [&](CFieldDefStyle& style) {
                                                             style.schema = field.schema;
                                                             style.owner = field.owner;
                                                           }));
       }
     },
     [](CEditRun& run) {
       auto salary = run.Field(kSalary);
       return Expect(salary && salary->GetSchema() == efsMoney, "the new fields have not the schemas given");
     }},
    {"boxes below the first box", "box tree walks and CountBoxes",
     [](CEditRun& run) {
       for (const char* name : {"a", "b", "c"}) run.boxes["top"]->Insert(2, &run.boxes[name]);
       run.boxes["a"]->Insert(2, &run.boxes["a1"]);
     },
     [](CEditRun& run) {
       std::vector<LONG> walked;
       run.project->ForEachBox([](XChPosition* box, void* out) { static_cast<std::vector<LONG>*>(out)->push_back(box->GetId()); },
                               &walked);
       XPtr<XChHierarchy> hierarchy;
       run.chart->GetHierarchy(&hierarchy);
       return Expect(walked.size() == 5, "the project's box walk visits " + std::to_string(walked.size()) + " of 5 boxes") +
              Expect(run.project->CountBoxes(hierarchy) == 5,
                     " CountBoxes answers " + std::to_string(run.project->CountBoxes(hierarchy)) + " for 5 boxes");
     }},
    {"texts assigned to person and office fields", "",
     [](CEditRun& run) {
       run.Assign(run.ValueOf("top", 0), Text(u"Ann"));
       run.Assign(run.ValueOf("top", 1), Text(u"Chief"));
       run.Assign(run.ValueOf("a", 0), Text(u"Bob"));
       run.Assign(run.ValueOf("a", kDepartment), Text(u"Sales"));
       run.Assign(run.ValueOf("b", kDepartment), Text(u"Research"));
     },
     [](CEditRun& run) {
       return Expect(run.Shown("a", kDepartment) == Text(u"Sales") && run.Shown("top", 0) == Text(u"Ann"),
                     "the boxes do not show the assigned texts");
     }},
    {"money, amount and date values", "undo of the log values (misaligned reads); command 5 and money fields",
     [](CEditRun& run) {
       XVariant money, amount, date;
       money.SetMoney(LONGLONG{52500} * 10000);
       amount.SetDouble(12.5);
       date.Reset(XVariant::kDate);
       date.SetDouble(45000.0);
       run.Assign(run.ValueOf("a", kSalary), money);
       run.Assign(run.ValueOf("a", kHeadcount), amount);
       run.Assign(run.ValueOf("b", kStart), date);
     },
     [](CEditRun& run) {
       return Expect(run.Shown("a", kSalary).GetMoney() == LONGLONG{52500} * 10000, "the money value was not assigned") +
              Expect(run.Shown("a", kHeadcount).GetDouble() == 12.5, " the amount was not assigned");
     }},
};

std::string Label(size_t index) {
  const Step& step = kSteps[index];
  return "step " + std::to_string(index + 1) + " '" + step.name + "'" +
         (*step.fault ? std::string(" [known fault: ") + step.fault + "]" : std::string(" [no known fault]"));
}

// Runs the steps, undoes them one by one and redoes them, then saves and opens the last state;
// writes each finding on a line of its own and what it is about to do, and answers the findings' number.
int RunEdits(std::ostream& out) {
  int findings = 0;
  const auto report = [&](size_t step, const std::string& what) {
    out << "\n" << Label(step) << ": " << what << "\n";
    ++findings;
  };
  CEditRun run;
  std::vector<CProjectSnapshot> states{CProjectSnapshot::Of(run.project)};
  const size_t count = std::size(kSteps);
  out << "editing:";
  for (size_t i = 0; i < count; ++i) {
    out << " " << i + 1 << std::flush;
    if (const LONG result = run.InUpdate([&] { kSteps[i].edit(run); }); result > 9)
      report(i, "the update failed with " + std::to_string(result));
    if (const std::string missed = kSteps[i].check(run); !missed.empty()) report(i, missed);
    states.push_back(CProjectSnapshot::Of(run.project));
  }
  out << "\nundoing:";
  for (size_t i = count; i-- > 0;) {
    out << " " << i + 1 << std::flush;
    run.UndoRedo(-1);
    const CProjectSnapshot undone = CProjectSnapshot::Of(run.project);
    if (!(undone == states[i])) report(i, "undo does not give back the state before the step:\n" + states[i].DifferenceTo(undone));
  }
  out << "\nredoing:";
  for (size_t i = 0; i < count; ++i) {
    out << " " << i + 1 << std::flush;
    run.UndoRedo(1);
    const CProjectSnapshot redone = CProjectSnapshot::Of(run.project);
    if (!(redone == states[i + 1]))
      report(i, "redo does not give back the state after the step:\n" + states[i + 1].DifferenceTo(redone));
  }
  out << "\nsaving and opening\n";
  filefixtures::CTempFolder folder;
  const std::u16string file = folder.File("run.ztx");
  const CProjectSnapshot saved = CProjectSnapshot::Of(run.project);
  XPtr<XProject> opened;
  if (const int code = XSaveProjectFile(run.project.get(), file.c_str(), eflByExtension, true); code != 0) {
    out << "saving failed with " << code << "\n";
    ++findings;
  } else if (const int read = XOpenProjectFile(&opened, &run.host, file.c_str(), eflAny, ettNone); read != 0) {
    out << "opening failed with " << read << "\n";
    ++findings;
  } else if (const CProjectSnapshot reopened = CProjectSnapshot::Of(opened); !(reopened == saved)) {
    out << "the last state saved and opened again differs [known faults: file readers; group flags after a reopen]:\n"
        << saved.DifferenceTo(reopened);
    ++findings;
  }
  return findings;
}

}  // namespace

// The run goes in a child process, so that a fault that stops the process (a sanitizer's report)
// fails this test with what was checked before it, and not every test after it.
TEST(EditRunTest, EveryStepUndoesAndRedoesToItsNeighbouringStates) {
  EXPECT_EXIT(_exit(RunEdits(std::cerr) == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
