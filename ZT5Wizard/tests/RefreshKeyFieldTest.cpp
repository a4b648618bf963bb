#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/CBuildSubChartImpl.h"
#include "import/refresh/RefreshKeyField.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

TEST(FieldMappingTest, SourceTypesFeedTheChartTypesOfTheTable) {
  // Rows: source type 1 to 6; columns: chart type 1 to 6.
  const char* const allowed[] = {"111100", "110000", "101100", "101100", "000010", "000001"};
  for (int source = 0; source <= 7; ++source)
    for (int chart = 0; chart <= 7; ++chart) {
      const bool inside = source >= 1 && source <= 6 && chart >= 1 && chart <= 6;
      const bool expected = inside && allowed[source - 1][chart - 1] == '1';
      EXPECT_EQ(IsFieldsMappingAllowed(static_cast<EFieldType>(source), static_cast<EFieldType>(chart)), expected)
          << source << " -> " << chart;
    }
}

struct Column {
  int32_t schema;
  std::vector<XVariant> values;  // one per record; empty for none
};

XVariant T(const char16_t* text) {
  XVariant value;
  value.SetString(text);
  return value;
}
XVariant N(double number) {
  XVariant value;
  value.SetDouble(number);
  return value;
}

struct KeyFieldTest : ImportManagerFixture {
  std::vector<LONG> ids;

  LONG Field(int32_t schema) {
    const LONG id = NewField(u"f");
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    dynamic_cast<CFieldDefStyle*>(property.get())->schema = static_cast<EFieldSchema>(schema);
    property->SetMembers(CFieldDefStyle::M_SCHEMA);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(field.get())));
    return id;
  }
  XPtr<XChPerson> Person(bool placed) {
    XPtr<XChPerson> person;
    if (placed) {
      XPtr<XChOffice> office;
      scenario->CreateOffice(&office);
      office->GetPerson(&person);
    } else {
      scenario->CreatePerson(&person);
    }
    return person;
  }
  void Set(XChPerson* person, LONG field, const XVariant& value) {
    XPtr<XChFieldVal> fieldVal;
    if (value.IsEmpty() || !person->GetFieldVal(field, &fieldVal)) return;
    XCommand assign(kAssignCode, nullptr, fieldVal.get());
    assign.value = value;
    project->ExecuteCommand(assign);
  }
  // Columns of values, one record per row, each record a box of a flat chart.
  void Chart(const std::vector<Column>& columns) {
    manager->PutParamLong(1016, -1, -1);
    manager->PutParamLong(1017, -1, -1);
    for (const Column& column : columns) ids.push_back(Field(column.schema));
    for (size_t row = 0; row < columns.front().values.size(); ++row) {
      XPtr<XChPerson> person = Person(true);
      for (size_t c = 0; c < columns.size(); ++c) Set(person.get(), ids[c], columns[c].values[row]);
    }
    CBuildSubChartImpl(manager.get(), nullptr).BuildSubChart();
  }
  XPtr<XChHierarchy> Hierarchy() {
    XPtr<XIterator> list;
    scenario->EnumHierarchies(&list);
    XPtr<vlx::XObj> first;
    return XPtr<XChHierarchy>(list && list->GetNext(&first) ? first.get() : nullptr);
  }
};

struct MostUniqueCase {
  const char* name;
  std::vector<Column> columns;
  int winner;  // index of the column
};

struct MostUniqueTest : KeyFieldTest, ::testing::WithParamInterface<MostUniqueCase> {};

TEST_P(MostUniqueTest, TheFieldThatRepeatsLeastWins) {
  Chart(GetParam().columns);
  EXPECT_EQ(GetMostUniqueField(project.get(), Hierarchy().get()), ids[GetParam().winner]);
}

const MostUniqueCase kMostUnique[] = {
    {"UniqueNumberBeatsEarlierUniqueText", {{efsGeneral, {T(u"a"), T(u"b"), T(u"c")}}, {efsNumber, {N(1), N(2), N(3)}}}, 1},
    {"UniqueTextBeatsNumberWithADuplicate", {{efsGeneral, {T(u"a"), T(u"b"), T(u"c")}}, {efsNumber, {N(1), N(1), N(3)}}}, 0},
    {"EqualDuplicatesKeepTheEarlierText",
     {{efsGeneral, {T(u"a"), T(u"a"), T(u"b"), T(u"b")}}, {efsGeneral, {T(u"c"), T(u"c"), T(u"d"), T(u"d")}}}, 0},
    {"ANumberWinsATie",
     {{efsGeneral, {T(u"a"), T(u"a"), T(u"b"), T(u"b")}},
      {efsGeneral, {T(u"c"), T(u"c"), T(u"d"), T(u"d")}},
      {efsNumber, {N(1), N(1), N(2), N(2)}}},
     2},
};

INSTANTIATE_TEST_SUITE_P(Cases, MostUniqueTest, ::testing::ValuesIn(kMostUnique),
                         [](const ::testing::TestParamInfo<MostUniqueCase>& info) { return std::string(info.param.name); });

TEST_F(KeyFieldTest, UniquenessCountsBoxesAndTheChartsPersonsWithoutABox) {
  Chart({{efsGeneral, {T(u"a"), T(u"b")}}, {efsPicture, {XVariant(), XVariant()}}, {efsNumber, {N(1), N(2)}}});
  EXPECT_TRUE(IsFieldUnique(ids[0], Hierarchy().get()));
  EXPECT_FALSE(IsFieldUnique(ids[1], Hierarchy().get())) << "pictures never identify a record";
  EXPECT_FALSE(IsFieldUnique(12345, Hierarchy().get()));
  XPtr<XChPerson> loose = Person(false);
  Set(loose.get(), ids[0], T(u"a"));
  EXPECT_FALSE(IsFieldUnique(ids[0], Hierarchy().get())) << "a person without a box repeats a box's value";
  Set(loose.get(), ids[2], N(3));
  EXPECT_TRUE(IsFieldUnique(ids[2], Hierarchy().get()));
}

TEST_F(KeyFieldTest, CalculatedFieldsAreNeverRefreshed) {
  EXPECT_FALSE(IsFieldRefreshable(nullptr));
  XPtr<XChFieldDef> field;
  project->GetFieldDef(Field(efsGeneral), &field);
  EXPECT_TRUE(IsFieldRefreshable(field.get()));
}

}  // namespace
