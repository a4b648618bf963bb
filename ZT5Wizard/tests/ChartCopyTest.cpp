// A chart copied as the start of a new one keeps no people's data.
#include <gtest/gtest.h>

#include <string>

#include "ImportFixture.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XIterator.h"
#include "wizard/ChartCopy.h"

namespace {

using ChartCopyTest = ImportFixture;

// The persons of the project's first scenario, and the texts of its field values.
struct People {
  LONG persons = 0;
  std::string values;
};

People PeopleOf(XProject* copy, LONG field) {
  People people;
  XPtr<XIterator> scenarios;
  copy->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  XPtr<XChScenario> scenario(scenarios && scenarios->GetNext(&first) ? first.get() : nullptr);
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  people.persons = XIterCount(persons);
  XPtr<XIterator> offices;
  scenario->EnumOffices(&offices);
  XPtr<vlx::XObj> item;
  while (offices && offices->GetNext(&item)) {
    XPtr<XChOffice> office(item.get());
    XPtr<XChPerson> person;
    XPtr<XChFieldVal> value;
    if (office->GetPerson(&person) && person && person->GetFieldVal(field, &value))
      people.values += Narrow(GetFieldValText(value.get())) + ";";
  }
  return people;
}

TEST_F(ChartCopyTest, PersonsWithABoxStayEmptiedOnlyWhenKept) {
  const LONG name = NewField(u"Name");
  for (int i = 0; i < 2; ++i) {
    XPtr<XChOffice> office;
    scenario->CreateOffice(&office);
    XPtr<XChPerson> person;
    office->GetPerson(&person);
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(person->GetFieldVal(name, &value));
    project->ExecuteCommand(XCommand(i == 0 ? u"Anna" : u"Ben", value.get()));
  }
  XPtr<XChPerson> unplaced;
  scenario->CreatePerson(&unplaced);
  ASSERT_EQ(PeopleOf(project.get(), name).persons, 3);
  const XPtr<XProject> kept = CopyWithoutPeople(project.get(), true);
  ASSERT_TRUE(kept);
  EXPECT_EQ(PeopleOf(kept.get(), name).persons, 2) << "the person without a box goes";
  EXPECT_EQ(PeopleOf(kept.get(), name).values, ";;") << "the others are emptied";
  const XPtr<XProject> bare = CopyWithoutPeople(project.get(), false);
  ASSERT_TRUE(bare);
  EXPECT_EQ(PeopleOf(bare.get(), name).persons, 0);
  EXPECT_EQ(PeopleOf(project.get(), name).values, "Anna;Ben;") << "the source is left as it was";
}

}  // namespace
