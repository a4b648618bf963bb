// The dispatcher, the value command and the operations that wait for their classes.
#include <gtest/gtest.h>


#include "ModelFakes.h"
#include "tests/fixtures/ProjectFakes.h"

using namespace projectfakes;

namespace {

// The widgets' creator is registered by the project tests of this program.

// A money field of the given kind: a person field or a formula field.
class CMoneyDef : public NullFieldDef, public vlx::CObj {
public:
  explicit CMoneyDef(LONG kind) : m_kind(kind) {}
  LONG GetKind() override { return m_kind; }
  EFieldType GetType() override { return eftMoney; }

private:
  LONG m_kind;
};

// A field value whose definition is a money field of the given kind.
class CMoneyValue : public CWidget, public XChFieldVal {
public:
  CMoneyValue(vlx::CDataUnknown* owner, LONG key, LONG kind)
      : CWidget(owner, key, vlx::kFieldValueClass), m_def(new CMoneyDef(kind)) {}
  LONG GetId() override { return 1; }
  bool GetFieldDef(XChFieldDef** out) override { return XObjCopyRef(static_cast<XChFieldDef*>(m_def.get()), out); }
  bool GetFieldValStyle(CFieldValStyle&) override { return false; }
  EFieldSchema GetSchema() override { return {}; }
  EFieldType GetType() override { return eftMoney; }
  LONG GetValueTag() override { return 0; }
  bool SetBoxValue(const XVariant&) override { return false; }
  LONG GetPerson(XChPerson** person) override { return XNoInterface(person), -1; }
  LONG GetOffice(XChOffice** office) override { return XNoInterface(office), -1; }

private:
  XPtr<CMoneyDef> m_def;
};

XPtr<CStdListIterator> ListOf(std::initializer_list<vlx::XObj*> objects) {
  XPtr<CStdListIterator> list(new CStdListIterator);
  for (vlx::XObj* object : objects) list->emplace_back(object);
  return list;
}

class ProjectCommandTest : public ::testing::Test {
protected:
  CHost host;
  XPtr<vlx::CProject> project = NewProject(host);
};

}  // namespace

TEST_F(ProjectCommandTest, AssignValueRenamesEachOwnTargetAndLeavesForeignAndFormulaValues) {
  CWidget* first = Make(project, kWidgetClass, 1);
  CWidget* second = Make(project, kWidgetClass, 2);
  XPtr<vlx::CProject> other = NewProject(host);
  CWidget* foreign = Make(other, kWidgetClass, 1);
  XPtr<CMoneyValue> formula, money;
  {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    formula = XPtr<CMoneyValue>(new CMoneyValue(project, 7, efoComputed));
    money = XPtr<CMoneyValue>(new CMoneyValue(project, 8, efoPerson));
    for (CMoneyValue* value : {formula.get(), money.get()})
      project->Create(project, vlx::kFieldValueClass, value->GetKey(), static_cast<XDataUnknown*>(static_cast<CWidget*>(value)));
  }
  auto targets = ListOf({static_cast<XDataUnknown*>(first), static_cast<XDataUnknown*>(foreign),
                         static_cast<XDataUnknown*>(static_cast<CWidget*>(formula.get())),
                         static_cast<XDataUnknown*>(static_cast<CWidget*>(money.get())),
                         static_cast<XDataUnknown*>(second)});
  project->ExecuteCommand(XCommand(u"renamed", static_cast<XIterator*>(targets.get())));
  EXPECT_EQ(project->GetResult(), 0);
  EXPECT_EQ(first->GetName(), CString(u"renamed"));
  EXPECT_EQ(second->GetName(), CString(u"renamed"));
  EXPECT_EQ(money->GetName(), CString(u"renamed"));
  EXPECT_NE(foreign->GetName(), CString(u"renamed"));
  EXPECT_NE(formula->GetName(), CString(u"renamed"));

  // One update, one undo step: undoing it restores both names.
  project->ExecuteCommand(XCommand(kUndoRedoCode, nullptr, nullptr));
  XCommand undo(kUndoRedoCode, nullptr, nullptr);
  undo.value.SetTag5(-1);
  project->ExecuteCommand(undo);
  EXPECT_NE(first->GetName(), CString(u"renamed"));
  EXPECT_NE(second->GetName(), CString(u"renamed"));
}

TEST_F(ProjectCommandTest, AssignValueWithoutTargetOpensNoUpdate) {
  project->ExecuteCommand(XCommand(u"nothing", nullptr));
  EXPECT_EQ(project->GetResult(), 0);
  EXPECT_FALSE(project->EnumUndoSteps(nullptr));
}

