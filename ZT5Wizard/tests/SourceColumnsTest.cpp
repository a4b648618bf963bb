#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "ZT5Wizard/CImportManager.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

struct SourceColumnsTest : ImportManagerFixture {
  void Person(const std::vector<std::pair<LONG, const WCHAR*>>& values) {
    XPtr<XChPerson> person;
    scenario->CreatePerson(&person);
    for (const auto& [id, text] : values) {
      XPtr<XChFieldVal> value;
      person->GetFieldVal(id, &value);
      project->ExecuteCommand(XCommand(text, value.get()));
    }
  }
  std::vector<std::string> FieldNames() const {
    std::vector<std::string> names;
    XPtr<XIterator> fields;
    project->EnumFieldDefs(&fields);
    XPtr<vlx::XObj> item;
    while (fields->GetNext(&item)) names.push_back(Narrow(dynamic_cast<XObject*>(item.get())->GetName()));
    return names;
  }
  int Persons() const {
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    int count = 0;
    for (XPtr<vlx::XObj> item; persons->GetNext(&item);) ++count;
    return count;
  }
};

TEST_F(SourceColumnsTest, DuplicateNamesGetTheFirstFreeNumber) {
  for (const WCHAR* name : {u"Dept", u"Dept1", u"Dept", u"Dept", u"Site"}) NewField(name);
  manager->RenameIdenticalFields();
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"Dept", "Dept1", "Dept2", "Dept3", "Site"}));
}

TEST_F(SourceColumnsTest, SpecialRowsAreTakenOutWithTheirFormat) {
  const LONG name = NewField(u"Name"), special = NewField(u"Special"), format = NewField(u"FORMAT");
  Person({{name, u"Ada"}});
  Person({{name, u"Box colour"}, {special, u"Box Colour"}, {format, u"blue"}});
  Person({{name, u"Bob"}, {special, u""}});
  Person({{name, u"Line"}, {special, u"BreakAt"}});
  manager->ReadSpecialSettings();
  EXPECT_EQ(Persons(), 2);
  EXPECT_EQ(FieldNames(), (std::vector<std::string>{"Name", "FORMAT"}));

  CMapSpecial* map = manager->GetMapSpecial(true);
  map->Values()[u"BreakAt"] = u"kept";
  manager->SetSpecifies(map);
  EXPECT_EQ(Narrow(map->Values()[u"Box Colour"]), "blue");
  EXPECT_EQ(Narrow(map->Values()[u"BreakAt"]), "kept") << "a special text already there keeps its format";

  CString text, argument;
  ASSERT_TRUE(manager->PopSpecialType(text, argument));
  EXPECT_EQ(Narrow(text), "BreakAt");
  EXPECT_TRUE(argument.IsEmpty());
  ASSERT_TRUE(manager->PopSpecialType(text, argument));
  EXPECT_FALSE(manager->PopSpecialType(text, argument));
  EXPECT_FALSE(manager->PushSpecialType(u"", u""));
  EXPECT_FALSE(manager->PopSpecialType(text, argument)) << "two empty texts are no pair";
}

TEST_F(SourceColumnsTest, WithoutASpecialColumnNothingIsRemoved) {
  const LONG name = NewField(u"Name");
  NewField(u"Format");
  Person({{name, u"Ada"}});
  manager->ReadSpecialSettings();
  EXPECT_EQ(Persons(), 1);
  EXPECT_EQ(FieldNames().size(), 2u);
}

TEST_F(SourceColumnsTest, SourceNamesAreFoundLowerCased) {
  const LONG first = NewField(u"EmpNo"), second = NewField(u"Name");
  manager->StoreFieldNames();
  manager->SetOrigFieldName(second + 10, u"empno");
  EXPECT_EQ(manager->GetOrigNameFieldId(u"empno"), first);
  EXPECT_EQ(manager->GetOrigNameFieldId(u"EmpNo"), -1) << "the caller lower-cases";
  std::map<CString, LONG> names{{u"name", 99}};
  ASSERT_TRUE(manager->GetFieldsIdsNames(&names));
  EXPECT_EQ(names[u"empno"], first);
  EXPECT_EQ(names[u"name"], 99) << "a name already there keeps its id";
  EXPECT_FALSE(manager->GetFieldsIdsNames(nullptr));
}

}  // namespace
