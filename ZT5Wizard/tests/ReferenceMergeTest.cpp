// Reference data joined into the import by key: the first reference record in reference order
// wins, every import record of a key gets its values, a reference field named like an import
// field is renamed, the reference's Position and Reports To go unless they are the key, and a
// second run replaces the fields of the first.
#include <string>
#include <vector>

#include "HierarchyFixture.h"
#include "import/fields/ProjectFields.h"
#include "import/steps/ReferenceMerge.h"

namespace reference_merge_test {
namespace {

struct ReferenceMergeTest : HierarchyFixture {
  XPtr<XProject> reference;
  XPtr<XChScenario> referenceScenario;
  LONG code = -1, refDept = -1, budget = -1, refId = -1, refBoss = -1;

  LONG ReferenceField(const WCHAR* name) {
    XPtr<XChFieldDef> field;
    reference->CreateFieldDef(&field, -1);
    reference->ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(field.get())));
    return field->GetId();
  }
  void SetUp() override {
    HierarchyFixture::SetUp();
    ASSERT_LE(XCreateProject(&reference, &host, false, nullptr), kFailureAbove);
    reference->CreateNamedScenario(&referenceScenario, u"", false);
    code = ReferenceField(u"code");
    refDept = ReferenceField(u"dept");
    budget = ReferenceField(u"budget");
    refId = ReferenceField(u"staffid");
    refBoss = ReferenceField(u"boss");
    XVariant id;
    id.SetTag5(refId);
    reference->SetParameterValue(1016, -1, id);
    XVariant boss;
    boss.SetTag5(refBoss);
    reference->SetParameterValue(1017, -1, boss);
    for (const auto& row : std::vector<std::vector<const char16_t*>>{
             {u"A", u"Sales", u"10"}, {u"A", u"Other", u"20"}, {u"B", u"Works", u"30"}}) {
      XPtr<XChOffice> office;
      referenceScenario->CreateOffice(&office);
      XPtr<XChPerson> person;
      office->GetPerson(&person);
      const LONG columns[] = {code, refDept, budget};
      for (size_t i = 0; i < row.size(); ++i) {
        XPtr<XChFieldVal> value;
        if (person->GetFieldVal(columns[i], &value)) reference->ExecuteCommand(XCommand(row[i], value.get()));
      }
    }
    Records({{u"Ada", u"1", u"", u"A"}, {u"Bob", u"2", u"1", u"A"}, {u"Cy", u"3", u"1", u"B"}, {u"Di", u"4", u"1", u"C"},
             {u"Ed", u"5", u"1", u""}});
  }
  static std::string FieldNameOf(XChFieldDef* field) { return Narrow(dynamic_cast<XObject*>(field)->GetName()); }
  std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    for (const XPtr<XChFieldDef>& field : ProjectFields(project.get())) names.push_back(FieldNameOf(field.get()));
    return names;
  }
  LONG Named(const char* name) {
    for (const XPtr<XChFieldDef>& field : ProjectFields(project.get()))
      if (FieldNameOf(field.get()) == name) return field->GetId();
    return -1;
  }
};

TEST_F(ReferenceMergeTest, TheFirstMatchInReferenceOrderFillsEveryRecordOfItsKeyAndASecondRunReplacesTheFirst) {
  std::vector<LONG> merged, firstRun;
  for (int run = 0; run < 2; ++run) {
    if (run == 1) firstRun = merged;
    MergeReferenceData(*manager, reference.get(), dept, code, merged);
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"name", "id", "reportsto", "dept", "dept1", "budget"})) << run;
    const LONG newDept = Named("dept1"), newBudget = Named("budget");
    std::vector<std::string> rows;
    for (const char16_t* who : {u"Ada", u"Bob", u"Cy", u"Di", u"Ed"}) {
      XPtr<XIterator> offices;
      scenario->EnumOffices(&offices);
      for (XPtr<vlx::XObj> item; offices && offices->GetNext(&item);) {
        XPtr<XChPerson> person;
        XPtr<XChFieldVal> value;
        if (!XPtr<XChOffice>(item.get())->GetPerson(&person) || !person->GetFieldVal(name, &value) || GetFieldValText(value.get()) != CString(who))
          continue;
        std::string row = Narrow(who);
        for (LONG field : {newDept, newBudget})
          if (person->GetFieldVal(field, &value)) row += "," + Narrow(GetFieldValText(value.get()));
        rows.push_back(row);
      }
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Ada,Sales,10", "Bob,Sales,10", "Cy,Works,30", "Di,,", "Ed,,"})) << run;
  }
  EXPECT_EQ(merged, (std::vector<LONG>{Named("dept1"), Named("budget")})) << "only the last run's fields";
  // A field that takes an id of the first run's is no reference field of a later run.
  ASSERT_FALSE(firstRun.empty());
  XPtr<XChFieldDef> later;
  ASSERT_TRUE(project->CreateFieldDef(&later, firstRun.front()) && later);
  project->ExecuteCommand(XCommand(u"later", static_cast<vlx::XObj*>(later.get())));
  MergeReferenceData(*manager, reference.get(), dept, code, merged);
  EXPECT_NE(Named("later"), -1);
  XPtr<XChFieldDef> gone;
  EXPECT_FALSE(reference->GetFieldDef(refId, &gone) && gone) << "the reference's Position field is not copied";
}

}  // namespace
}  // namespace reference_merge_test
