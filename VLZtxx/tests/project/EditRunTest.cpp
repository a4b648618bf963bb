// One run of edits of every kind, each its own update through the project's commands: undone step
// by step, every state compares equal to the one before its step, down to the first; redone, to
// the one after it, up to the last; and the last state saved and opened again compares equal too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ProjectSnapshot.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/ClassIds.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/EFormula6.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/fields/CFieldDef.h"
#include "tests/fixtures/FileFixtures.h"
#include "tests/fixtures/FormulaFixture.h"
#include "vlx/CClampingState.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

using snapshot::CProjectSnapshot;

namespace {

using vlx::kCriteriaClass;
using vlx::kFieldDefClass;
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
    XCommand create(kCreateCode, nullptr, owner);
    create.value.SetTwoLongs(id, classId);
    return Run(create);
  }
  LONG Assign(vlx::XObj* target, const XVariant& value) {
    XCommand assign(kAssignCode, nullptr, target);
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
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }
  LONG UndoRedo(LONG count) {
    return InUpdate([&] {
      XCommand command(kUndoRedoCode, nullptr, nullptr);
      command.value.SetTag5(count);
      project->ExecuteCommand(command);
    });
  }

  XPtr<XChHierarchy> Hierarchy() {
    XPtr<XChHierarchy> hierarchy;
    chart->GetHierarchy(&hierarchy);
    return hierarchy;
  }

  projectfakes::CHost host;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  // What the steps make and later steps use.
  std::map<std::string, XPtr<XChPosition>> boxes;
  XPtr<XChSubChart> opened;
  XPtr<XChDrawing> drawing;
  XPtr<XChProfile> composite;
  XPtr<XChDesignItem> profileRule;
  XPtr<XChExpGroup> group;
  XPtr<XChIndex> directory;
  XPtr<XChart> secondChart;
  XPtr<XChScenario> plan;
  LONG copied = -1;
};

std::string Expect(bool holds, const std::string& what) { return holds ? std::string() : what; }

// Reads of the run's objects for the checks.
std::vector<LONG> Ids(XIterator* list) {
  std::vector<LONG> ids;
  XPtr<vlx::XObj> item;
  if (list && list->Restart())
    while (list->GetNext(&item) && item) ids.push_back(item->QueryData() ? item->QueryData()->GetKey() : -1);
  return ids;
}

bool Holds(const std::vector<LONG>& ids, LONG id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

LONG BranchStyle(XChPosition* box) {
  CBranchLayout layout;
  return box && box->GetBranchLayout(layout) ? layout.style : -1;
}

COLORREF Fill(XChPosition* box) {
  CBoxStyle look;
  return box && box->GetBoxStyle(look, 1) ? look.background.color : CBackground::kNoColor;
}

// "field > bar" as a condition.
XVariant Above(XChFieldDef* field, double bar) {
  XVariant number;
  number.SetDouble(bar);
  XPtr<CExpression> condition(new CExpression(
      new expression::CExprBinaryNode(new expression::CExprValueNode(field), new expression::CExprConstNode(number, false),
                                      expression::CExprBinaryNode::opGT),
      nullptr));
  XVariant value;
  value.SetObject(condition.get());
  return value;
}

XVariant Number(double number) {
  XVariant value;
  value.SetDouble(number);
  return value;
}

constexpr LONG kFormula = 14, kCriterion = 5;
constexpr LONG kWholeReport = -1, kCountColumn = -2;  // the keys of a report's whole-report group and count column
constexpr COLORREF kRuleRed = 0x0000FF;

const Step kSteps[] = {
    {"new person fields of two categories", "",
     [](CEditRun& run) {
       const struct {
         LONG id;
         const char16_t* name;
         EFieldSchema schema;
       } fields[] = {{kSalary, u"Salary", efsMoney}, {kStart, u"Start", efsDate}};
       for (const auto& field : fields) {
         run.Create(run.project, kFieldDefClass, field.id);
         XPtr<XChFieldDef> made = run.Field(field.id);
         if (!made) continue;
         run.Assign(made, Text(field.name));
         run.Apply(made, CEditRun::Property<CFieldDefStyle>(XP_FIELD_DEF, CFieldDefStyle::M_SCHEMA,
                                                           [&](CFieldDefStyle& style) { style.schema = field.schema; }));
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
       const LONG counted = run.project->CountBoxes(run.Hierarchy());
       return Expect(walked.size() == 5, "the project's box walk visits " + std::to_string(walked.size()) + " of 5 boxes;") +
              Expect(counted == 5, " CountBoxes answers " + std::to_string(counted) + " for 5 boxes");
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
       XVariant money, date;
       money.SetMoney(LONGLONG{52500} * 10000);
       date.Reset(XVariant::kDate);
       date.SetDouble(45000.0);
       run.Assign(run.ValueOf("a", kSalary), money);
       run.Assign(run.ValueOf("a", kHeadcount), Number(12.5));
       run.Assign(run.ValueOf("b", kHeadcount), Number(4));
       run.Assign(run.ValueOf("b", kStart), date);
     },
     [](CEditRun& run) {
       return Expect(run.Shown("a", kSalary).GetMoney() == LONGLONG{52500} * 10000, "the money value was not assigned;") +
              Expect(run.Shown("a", kHeadcount).GetDouble() == 12.5, " the amount was not assigned");
     }},
    {"assistants below a box", "",
     [](CEditRun& run) {
       run.boxes["b"]->Insert(3, &run.boxes["b-assistant"]);
       run.boxes["b"]->Insert(3, &run.boxes["b-assistant2"]);
     },
     [](CEditRun& run) {
       XPtr<XChPosition> group;
       return Expect(run.boxes["b"]->GetAssistantsGroup(&group) && group, "the box has no assistants group");
     }},
    {"co-manager branch style through its property", "branch styles (only member 0x4 applies)",
     [](CEditRun& run) {
       // A branch of its own, so that the co-managers it makes leave the boxes of later steps alone.
       run.boxes["top"]->Insert(2, &run.boxes["d"]);
       for (const char* name : {"d1", "d2"}) run.boxes["d"]->Insert(2, &run.boxes[name]);
       run.Apply(run.boxes["d"], CEditRun::Property<CBranchLayout>(XP_BRANCH_LAYOUT, CBranchLayout::M_STYLE,
                                                                  [](CBranchLayout& layout) { layout.style = 20; }));
     },
     [](CEditRun& run) {
       return Expect(BranchStyle(run.boxes["d"]) == 20,
                     "the branch style reads " + std::to_string(BranchStyle(run.boxes["d"])) + ", not 20");
     }},
    {"a box moved under another", "",
     [](CEditRun& run) {
       XCommand move(kMoveBoxesCode, nullptr, run.boxes["a1"]);
       move.value.SetObjectWord(run.boxes["c"], 2);
       run.Run(move);
     },
     [](CEditRun& run) {
       XPtr<XChPosition> parent;
       run.boxes["a1"]->GetParent(&parent);
       return Expect(parent == run.boxes["c"].get(), "the box is not under its new parent");
     }},
    {"a sub-chart opened at a box", "sub-charts through box operations",
     [](CEditRun& run) {
       // Named as a user names it: an unnamed sub-chart takes a default name when it is read again.
       run.boxes["c"]->CreateSubChart(&run.opened, false);
       if (run.opened) run.Assign(run.opened, Text(u"Branch of c"));
     },
     [](CEditRun& run) {
       XPtr<XChSubChart> opened;
       XPtr<XChPosition> top;
       return Expect(run.opened && run.boxes["c"]->GetOpenedSubChart(&opened, &top) && opened,
                     "CreateSubChart made no sub-chart at the box");
     }},
    {"a drawing bound to a box", "drawings of a box",
     [](CEditRun& run) {
       run.chart->CreateDrawing(&run.drawing, nullptr, 0);
       run.Apply(run.drawing, CEditRun::Property<CDrawingStyle>(XP_DRAWING, CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING,
                                                                [&](CDrawingStyle& style) {
                                                                  style.drawingType = 2;
                                                                  style.binding = BIND_BOX;
                                                                  style.anchor = XPtr<vlx::XObj>(run.boxes["c"].get());
                                                                }));
     },
     [](CEditRun& run) {
       XPtr<XIterator> drawings;
       run.boxes["c"]->EnumDrawings(&drawings);
       return Expect(run.drawing && Holds(Ids(drawings), run.drawing->QueryData()->GetKey()), "the box does not list its drawing");
     }},
    {"a formula field", "formula-field notices (no box gets a value)",
     [](CEditRun& run) {
       run.Create(run.project, kFieldDefClass, kFormula);
       XPtr<vlx::CFieldDef> formula(dynamic_cast<vlx::CFieldDef*>(run.Field(kFormula).get()));
       if (!formula) return;
       run.Assign(run.Field(kFormula), Text(u"Loud name"));
       const int16_t computed = efoComputed;
       formula->SetValueById(vlx::CFieldDef::kKindValue, &computed, 0);
       formulafixture::SetFunction(dynamic_cast<vlx::CProject*>(run.project.get()), formula, ef6Upr, ef6RangeSlf,
                                   {{0, formulafixture::Of(run.Field(0).get())}});
     },
     [](CEditRun& run) {
       return Expect(run.ValueOf("a", kFormula) != nullptr, "the boxes that exist show no value of the formula field");
     }},
    {"a text assigned to the formula field's value", "command 5 guards money fields instead of formula fields",
     [](CEditRun& run) { run.Assign(run.ValueOf("a", kFormula), Text(u"typed over")); },
     [](CEditRun& run) { return Expect(!(run.Shown("a", kFormula) == Text(u"typed over")), "the computed value was overwritten"); }},
    {"an office field made a person field", "undo of a field kind change",
     [](CEditRun& run) {
       run.Apply(run.Field(kDepartment), CEditRun::Property<CFieldDefStyle>(XP_FIELD_DEF, CFieldDefStyle::M_OWNER,
                                                                            [](CFieldDefStyle& style) { style.owner = efoPerson; }));
     },
     [](CEditRun& run) { return Expect(run.Field(kDepartment)->GetKind() == efoPerson, "the field kept its kind"); }},
    {"a chart rule that colours boxes above a bar", "chart rules act on stale looks",
     [](CEditRun& run) {
       run.Create(run.project, kCriteriaClass, kCriterion);
       XPtr<XChCriteria> criteria;
       run.project->GetCriteria(kCriterion, &criteria);
       run.Assign(criteria, Above(run.Field(kHeadcount), 10));
       XPtr<XChClamping> rules;
       XPtr<XChClampingItem> rule;
       XPtr<XChBoxDesign> design;
       XPtr<XChDesignList> list;
       XPtr<XChDesignItem> item;
       run.chart->GetClamping(&rules);
       if (!rules || !rules->GetItem(kCriterion, &rule) || !rule->GetBoxDesign(&design) || !design->GetDesignList(-1, &list) ||
           !list->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_BACKGROUND))
         return;
       XVariant on;
       on.SetTag4(1);
       run.Assign(rule, on);
       run.Apply(item, CEditRun::Property<CBoxStyle>(XP_BOX, CBoxStyle::M_BACKGROUND, [](CBoxStyle& look) {
                   look.background.SetStyle(CBackground::STYLE_SIMPLE);
                   look.background.color = kRuleRed;
                 }));
     },
     [](CEditRun& run) {
       return Expect(Fill(run.boxes["a"]) == kRuleRed, "the box above the bar is not coloured;") +
              Expect(Fill(run.boxes["b"]) != kRuleRed, " the box below the bar is coloured");
     }},
    {"a value that rises above the rule's bar", "chart rules act on stale looks",
     [](CEditRun& run) { run.Assign(run.ValueOf("b", kHeadcount), Number(20)); },
     [](CEditRun& run) { return Expect(Fill(run.boxes["b"]) == kRuleRed, "the box whose value rose above the bar is not coloured"); }},
    {"a composite profile whose rule leaves a part out", "composite profile rules (member 0x400 alone is dropped)",
     [](CEditRun& run) {
       XPtr<XChProfile> names, titles;
       run.project->CreateProfile(&names);
       run.project->CreateProfile(&titles);
       run.project->CreateProfile(&run.composite);
       run.Assign(names, Text(u"Names"));
       run.Assign(titles, Text(u"Titles"));
       run.Assign(run.composite, Text(u"Both"));
       names->CreateProfileItem(nullptr, 0, nullptr);
       titles->CreateProfileItem(nullptr, 1, nullptr);
       run.composite->AddCompositePart(false, names);
       run.composite->AddCompositePart(false, titles);
       CClampingState holder;
       XPtr<XChBoxDesign> design;
       XPtr<XChDesignList> list;
       run.composite->CreateClampingItem(holder, &design);
       if (!design || !design->GetDesignList(-1, &list) || !list->GetOrCreateItem(&run.profileRule, XP_PROFILE, CProfileStyle::M_PROFILE_IDS))
         return;
       const int32_t shown = names->GetId();
       run.Apply(run.profileRule, CEditRun::Property<CProfileStyle>(XP_PROFILE, CProfileStyle::M_PROFILE_IDS,
                                                                    [&](CProfileStyle& style) { style.profileIds = {shown}; }));
     },
     [](CEditRun& run) {
       XPtr<XProperty> rule;
       XCreateProp(&rule, XP_PROFILE);
       rule->SetMembers(CProfileStyle::M_PROFILE_IDS);
       return Expect(run.profileRule && GetObjectProp(run.profileRule, rule) && dynamic_cast<CProfileStyle&>(*rule).profileIds.size() == 1,
                     "the rule holds no profile-id set");
     }},
    {"a reference group's display options", "group property kinds (groups list none)",
     [](CEditRun& run) {
       run.project->CreateRefGroup(&run.group);
       run.Assign(run.group, Text(u"Large units"));
       run.Apply(run.group, CEditRun::Property<CExpGroupStyle>(XP_EXP_GROUP, CExpGroupStyle::M_DISPLAY_OPTIONS,
                                                              [](CExpGroupStyle& style) { style.displayOptions = CExpGroupStyle::F_HIDE_BOXES; }));
     },
     [](CEditRun& run) {
       const EXProperty* kinds = nullptr;
       auto* proped = dynamic_cast<XProped*>(run.group.get());
       return Expect(proped && proped->GetPropIds(&kinds) > 0, "the group lists no property kinds");
     }},
    {"a directory with an item and a report with items", "",
     [](CEditRun& run) {
       run.project->CreateIndex(&run.directory);
       run.Assign(run.directory, Text(u"Phone list"));
       run.directory->AddItem(nullptr, 0, nullptr);
       XPtr<XChReport> report;
       run.project->CreateReport(&report);
       run.Assign(report, Text(u"Staff"));
       for (LONG key : {kWholeReport, kDepartment}) report->AddGroupItem(key, nullptr, nullptr);
       report->AddSortItem(0, nullptr, nullptr);
       for (LONG key : {LONG{1}, kCountColumn}) report->AddSelItem(key, nullptr, nullptr);
     },
     [](CEditRun& run) {
       XPtr<XIterator> items;
       run.directory->EnumItems(&items);
       return Expect(Ids(items).size() == 1, "the directory holds no item");
     }},
    {"a second chart and a second scenario", "",
     [](CEditRun& run) {
       run.Hierarchy()->CreateChart(&run.secondChart);
       XPtr<XChSubChart> main;
       if (run.secondChart && run.secondChart->GetMainSubChart(&main)) {
         run.Assign(run.secondChart, Text(u"Second chart"));
         run.Assign(main, Text(u"Second chart's page"));
       }
       run.project->CreateNamedScenario(&run.plan, u"Plan", true);
     },
     [](CEditRun& run) { return Expect(run.secondChart && run.plan, "the chart or the scenario was not made"); }},
    {"a scenario copied", "scenario copies (CreateScenario with a source answers -1)",
     [](CEditRun& run) {
       XPtr<XIterator> scenarios;
       run.project->EnumScenarios(&scenarios);
       XPtr<vlx::XObj> first;
       scenarios->Restart();
       scenarios->GetNext(&first);
       XPtr<XChScenario> copy;
       run.copied = run.project->CreateScenario(&copy, XPtr<XChScenario>(first.get()));
     },
     [](CEditRun& run) { return Expect(run.copied != -1, "CreateScenario with a source answered -1"); }},
    {"a person field deleted", "undo of a field deletion (the field's place)",
     [](CEditRun& run) { run.Delete(run.Field(kStart)); },
     [](CEditRun& run) { return Expect(!run.Field(kStart), "the field is still there"); }},
    {"a directory deleted", "command 4 does not delete an ordinary directory",
     [](CEditRun& run) { run.Delete(run.directory); },
     [](CEditRun& run) {
       XPtr<XIterator> directories;
       run.project->EnumIndexes(&directories);
       return Expect(Ids(directories).empty(), "the directory is still listed");
     }},
    {"a box with a sub-chart and a drawing deleted", "undo of a box deletion (record unbound); drawings of a box",
     [](CEditRun& run) { run.Delete(run.boxes["c"]); },
     [](CEditRun& run) {
       XPtr<XIterator> drawings;
       run.chart->EnumDrawings(&drawings);
       return Expect(Ids(drawings).empty(), "the box's drawing stayed as a free drawing");
     }},
    {"the second chart deleted", "undo of a chart deletion (sub-charts and boxes)",
     [](CEditRun& run) { run.Delete(run.secondChart); },
     [](CEditRun& run) {
       XPtr<XIterator> charts;
       run.Hierarchy()->EnumCharts(&charts);
       return Expect(Ids(charts).size() == 1, "the chart is still listed");
     }},
    {"the second scenario deleted", "undo of a scenario deletion (sub-charts and boxes)",
     [](CEditRun& run) { run.Delete(run.plan); },
     [](CEditRun& run) {
       XPtr<XChScenario> plan;
       return Expect(!run.project->GetScenario(XPtr<XChScenario>(run.plan)->GetId(), &plan), "the scenario is still there");
     }},
};

std::string Label(size_t index) {
  const Step& step = kSteps[index];
  return "step " + std::to_string(index + 1) + " '" + step.name + "'" +
         (*step.fault ? std::string(" [known fault: ") + step.fault + "]" : std::string(" [no known fault]"));
}

// Runs the steps, undoes them one by one and redoes them, then saves and opens the last state;
// writes each finding on a line of its own and what it is about to do, and answers the findings' number.
// Undo of a step is held to what the step changed: each such part must come back as it stood before
// the step, and every other part must stay as it is, so that what a later step's undo left behind
// does not count against the earlier steps. With every step right, each state is the one before its step.
int RunEdits(std::ostream& out) {
  int findings = 0;
  const auto report = [&](size_t step, const std::string& what) {
    out << "\n" << Label(step) << ": " << what << "\n";
    ++findings;
  };
  CEditRun run;
  std::vector<CProjectSnapshot> states{CProjectSnapshot::Of(run.project)};
  const size_t count = std::size(kSteps);
  std::vector<bool> filed;  // whether the step left an undo step; one that changed nothing leaves none
  out << "editing:";
  for (size_t i = 0; i < count; ++i) {
    out << " " << i + 1 << std::flush;
    const LONG before = run.UndoSteps();
    if (const LONG result = run.InUpdate([&] { kSteps[i].edit(run); }); result > kFailureAbove)
      report(i, "the update failed with " + std::to_string(result));
    if (const std::string missed = kSteps[i].check(run); !missed.empty()) report(i, missed);
    filed.push_back(run.UndoSteps() > before);
    states.push_back(CProjectSnapshot::Of(run.project));
  }
  // A part found wrong once is left out of the later comparisons: what a fault leaves behind is
  // reported where it first shows, not again for every step that touches the same part.
  std::set<std::string> reported;
  const auto compare = [&](size_t step, const char* what, const CProjectSnapshot& expected, const CProjectSnapshot& actual) {
    const CProjectSnapshot wanted = expected.Without(reported), got = actual.Without(reported);
    if (wanted == got) return;
    report(step, std::string(what) + ":\n" + wanted.DifferenceTo(got));
    const std::set<std::string> wrong = wanted.DifferingParts(got);
    reported.insert(wrong.begin(), wrong.end());
  };
  out << "\nundoing:";
  for (size_t i = count; i-- > 0;) {
    if (!filed[i]) continue;
    out << " " << i + 1 << std::flush;
    const CProjectSnapshot expected = CProjectSnapshot::Of(run.project).WithChange(states[i + 1], states[i]);
    run.UndoRedo(-1);
    compare(i, "undo does not give back the state before the step", expected, CProjectSnapshot::Of(run.project));
  }
  out << "\nredoing:";
  for (size_t i = 0; i < count; ++i) {
    if (!filed[i]) continue;
    out << " " << i + 1 << std::flush;
    const CProjectSnapshot expected = CProjectSnapshot::Of(run.project).WithChange(states[i], states[i + 1]);
    run.UndoRedo(1);
    compare(i, "redo does not give back the state after the step", expected, CProjectSnapshot::Of(run.project));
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
    out << "the last state saved and opened again differs [known faults: file readers (a report's keys -1 and -2); group "
           "flags after a reopen; formula-field notices and chart rules, whose values and looks show only after a reopen]:\n"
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
