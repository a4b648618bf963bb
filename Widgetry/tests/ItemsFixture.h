#pragma once
// A project that records the commands handed to it and makes groups and directories on request,
// so that a test sees exactly what a save issues; and a real project with a few fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModelFakes.h"
#include "NullHost.h"
#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "Widgetry/ItemsHolder.h"
#include "vlx/IApplyer.h"
#include "VLZtxx/records/EFormula6.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

class FakeGroup : public XChExpGroup, public vlx::CObj {
public:
  LONG GetId() override { return 1; }
  bool GetExpression(CExpression**) override { return false; }
  bool GetCriteria(XChCriteria**) override { return false; }
  bool GetExpGroupStyle(CExpGroupStyle& style) override {
    style.members = CExpGroupStyle::M_ACTIVE;
    style.active = listed;
    return true;
  }
  bool EnumFieldDefs(XIterator**) override { return false; }
  bool UsesFilteringFormula() override { return filtering; }
  bool ContainsBox(XChPosition*) override { return true; }
  bool filtering = false;
  BYTE listed = 0;
};

// A chart that shows a group.
class ShowingChart : public NullChart {
public:
  LONG GetFilterGroup(XChExpGroup** group) override {
    XObjCopyRef(static_cast<XChExpGroup*>(shown.get()), group);
    return shown ? shown->GetId() : 0;
  }
  XPtr<FakeGroup> shown;
};

struct IssuedCommand {
  LONG kind;
  vlx::XObj* target;
  std::u16string text;
  LONG targets;  // the number of objects in a list target; 1 for a single one
  bool operator==(const IssuedCommand&) const = default;
};

class RecordingProject : public NullProject {
public:
  void ExecuteCommand(XCommand command) override {
    auto* list = dynamic_cast<XIterator*>(command.target.get());
    commands.push_back({command.kind, list ? nullptr : command.target.get(), command.value.GetText(),
                        list ? list->GetSize() : 1});
  }
  LONG GetResult() override { return result; }
  void SetUpdateHint(LONG hint, bool) override { hints.push_back(hint); }
  LONG CreateRefGroup(XChExpGroup** group) override {
    made.push_back(XPtr<FakeGroup>(new FakeGroup));
    XObjCopyRef(static_cast<XChExpGroup*>(made.back().get()), group);
    return LONG(made.size());
  }

  std::vector<IssuedCommand> commands;
  std::vector<XPtr<FakeGroup>> made;
  std::vector<LONG> hints;
  LONG result = 0;
};

// A real project whose fields are the given ones, all ordinary text fields unless a schema says.
struct FieldSpec {
  std::u16string name;
  EFieldSchema schema = efsGeneral;
  EFieldOwner owner = efoPerson;
  int sums = -1;  // for a formula field: the field, by index among those before, whose sum it is
};

inline XPtr<XProject> ProjectWithFields(CNullHost& host, const std::vector<FieldSpec>& fields) {
  XPtr<XProject> project;
  EXPECT_LE(XCreateProject(&project, &host, false, nullptr), kFailureAbove);
  std::vector<XPtr<XChFieldDef>> made;
  for (const FieldSpec& wanted : fields) {
    XPtr<XChFieldDef> field;
    project->CreateFieldDef(&field, -1);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto* kind = dynamic_cast<CFieldDefStyle*>(property.get());
    kind->schema = wanted.schema;
    kind->owner = wanted.owner;
    property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field.get())));
    project->ExecuteCommand(XCommand(wanted.name.c_str(), static_cast<vlx::XObj*>(field.get())));
    if (wanted.sums >= 0) {
      XPtr<XProperty> formulaProperty;
      XCreateProp(&formulaProperty, XP_FORMULA6);
      auto* formula = dynamic_cast<CFormula6*>(formulaProperty.get());
      formula->function = ef6Sum;
      formula->range = ef6RangeBrn;
      XVariant argument;
      argument.SetObject(made[size_t(wanted.sums)].get());
      formula->arguments = {{0, argument}};
      formulaProperty->SetMembers(CFormula6::M_FUNCTION);
      project->ExecuteCommand(XCommand(formulaProperty.get(), static_cast<vlx::XObj*>(field.get())));
    }
    made.push_back(field);
  }
  return project;
}

template <class T>
std::vector<XPtr<T>> ProjectItems(void (XChProject::*enumerate)(XIterator**), XProject* project) {
  std::vector<XPtr<T>> items;
  XPtr<XIterator> all;
  (project->*enumerate)(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (XPtr<T> item(next.get()); item) items.push_back(item);
  return items;
}

inline std::u16string NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName().str() : std::u16string();
}

// Group holders whose dialog is a script: each run may change the item and answers OK or Cancel.
class ScriptedGroups : public XGroupHolder {
public:
  using Run = std::function<bool(XGroup&)>;
  std::vector<Run> runs;
  size_t ran = 0;

  void Add(const std::u16string& name) {
    XPtr<XGroup> group(new XGroup);
    group->name = name.c_str();
    m_items.push_back(group);
  }
  void AddStored(const std::u16string& name, FakeGroup* original) {
    XPtr<XGroup> group;
    XGroup::NewGroup(&group, original);
    group->name = name.c_str();
    m_items.push_back(group);
  }

protected:
  bool RunItemDialog(XGroup* item, bool, CWnd*, XProject*, IConstantEdit*) override {
    return ran < runs.size() && runs[ran++](*item);
  }
};

class RecordingApplyer : public IApplyer {
public:
  explicit RecordingApplyer(std::function<void()> apply) : m_apply(std::move(apply)) {}
  void Apply() override {
    calls += "apply ";
    m_apply();
  }
  void BeginChange() override { calls += "begin "; }
  void EndChange() override { calls += "end "; }
  void CancelChange() override { calls += "cancel "; }
  std::string calls;

private:
  std::function<void()> m_apply;
};
