#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/CBuildSubChartImpl.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "platform/ByteIO.h"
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
    {"UniqueNumberBeatsEarlierRepeatingText", {{efsGeneral, {T(u"a"), T(u"a"), T(u"b")}}, {efsNumber, {N(1), N(2), N(3)}}}, 1},
    {"TheFirstOfTwoUniqueNumbersWins", {{efsNumber, {N(3), N(2), N(1)}}, {efsNumber, {N(1), N(2), N(3)}}}, 0},
    {"ARepeatingNumberAfterTheLeastRepeatingTextLoses",
     {{efsGeneral, {T(u"a"), T(u"b"), T(u"b")}}, {efsNumber, {N(1), N(1), N(1)}}}, 0},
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

TEST_F(KeyFieldTest, TheUniqueFieldChoicesAreTheRefreshableFieldsThatAreNoPictures) {
  const LONG text = Field(efsGeneral), picture = Field(efsPicture), number = Field(efsNumber);
  CRefreshPropsMgr settings(project.get(), db.get(), nullptr);
  std::vector<LONG> ids{99};
  settings.GetProperUniqueFields(ids);
  std::vector<LONG> expected;
  for (const LONG id : {text, number}) expected.push_back(id);
  for (LONG& id : ids) EXPECT_NE(id, picture);
  EXPECT_EQ(std::vector<LONG>(ids.end() - 2, ids.end()), expected);
  CRefreshPropsMgr none(nullptr, db.get(), nullptr);
  none.GetProperUniqueFields(ids);
  EXPECT_TRUE(ids.empty());
}

// The stored mapping: chart field, source field, refresh flag and the source field's name.
struct RefreshMappingTest : KeyFieldTest {
  struct Entry {
    int32_t chart, source, refresh;
    std::string name;
    int32_t length = -2;  // the name's own length
  };
  void Store(LONG index, uint32_t header, const std::vector<Entry>& entries, bool wide) {
    CByteWriter out;
    out.U32(header);
    for (const Entry& e : entries) {
      out.I32(e.chart);
      out.I32(e.source);
      out.I32(e.refresh);
      out.I32(e.length == -2 ? static_cast<int32_t>(e.name.size()) : e.length);
      for (const char ch : e.name) wide ? out.U16(static_cast<uint16_t>(ch)) : out.U8(static_cast<uint8_t>(ch));
    }
    XVariant block;
    block.SetBytes(static_cast<DWORD>(out.Size()), out.Data().data());
    project->SetParameterValue(1204, index, block);
  }
  std::string Loaded() {
    CRefreshPropsMgr settings(project.get(), db.get(), nullptr);
    settings.LoadFieldMapping();
    std::string shown;
    for (const auto& [id, entry] : settings.GetStoredMapping())
      shown += std::to_string(id) + ">" + std::to_string(entry.sourceFieldId) + ":" + std::to_string(entry.refresh) +
               ":" + ToUtf8(entry.sourceName.str()) + " ";
    return shown;
  }
};

TEST_F(RefreshMappingTest, TheMappingLoadsOnlyWholeBlocksOfAKnownLayout) {
  const LONG a = Field(efsGeneral), b = Field(efsNumber);
  const std::string both = std::to_string(a) + ">7:1:Name " + std::to_string(b) + ">8:0:Id ";
  Store(0, 0, {{a, 7, 1, "Name"}, {b, 8, 0, "Id"}}, false);
  EXPECT_EQ(Loaded(), both) << "the old form, with 8-bit names";
  const struct {
    const char* name;
    uint32_t header;
    std::vector<Entry> entries;
    std::string loaded;
  } cases[] = {
      {"version 1", 0x10002, {{a, 7, 1, "Name"}, {b, 8, 0, "Id"}}, both},
      {"the later of one chart field wins", 0x10002, {{a, 7, 1, "Old"}, {a, 9, 1, "New"}},
       std::to_string(a) + ">9:1:New "},
      {"fields the chart lacks are left out", 0x10002, {{a, 7, 1, "Name"}, {4711, 8, 0, "Gone"}},
       std::to_string(a) + ">7:1:Name "},
      {"version 2", 0x20001, {{a, 7, 1, "Name"}}, ""},
      {"a name past the end", 0x10001, {{a, 7, 1, "Name", 40}}, ""},
      {"a name longer than any block", 0x10001, {{a, 7, 1, "Name", 0x7FFFFFFF}}, ""},
      {"a negative length", 0x10001, {{a, 7, 1, "Name", -1}}, ""},
  };
  for (const auto& c : cases) {
    Store(8, c.header, c.entries, true);
    EXPECT_EQ(Loaded(), c.loaded) << c.name;
  }
  XVariant text;
  text.SetString(u"no block");
  project->SetParameterValue(1204, 8, text);
  EXPECT_EQ(Loaded(), "");
}

struct CMappingWriter : CRefreshPropsMgr {
  using CRefreshPropsMgr::CRefreshPropsMgr;
  using CRefreshPropsMgr::NewToOld;
  using CRefreshPropsMgr::OldToNew;
};

TEST_F(RefreshMappingTest, SavingWritesTheEntriesWhoseSourceFieldsTheSourceHas) {
  const LONG a = Field(efsGeneral), b = Field(efsNumber);
  XPtr<XProject> source;
  XCreateProject(&source, &host, false, nullptr);
  XPtr<XChFieldDef> sourceField;
  source->CreateFieldDef(&sourceField, -1);
  source->ExecuteCommand(XCommand(u"Staff Id", static_cast<vlx::XObj*>(sourceField.get())));
  const LONG sourceId = sourceField->GetId();
  XPtr<IDMAP> map(new IDMAP);
  map->entries = {{b, {sourceId, true}}, {a, {4711, true}}};
  Store(8, 0x10001, {{a, 7, 0, "Before"}}, true);
  CMappingWriter settings(project.get(), db.get(), map.get());
  EXPECT_EQ(settings.OldToNew(b), sourceId);
  EXPECT_EQ(settings.OldToNew(12345), -1);
  EXPECT_EQ(settings.NewToOld(4711), a);
  EXPECT_EQ(settings.NewToOld(-7), -1);
  settings.SaveFieldMapping();
  EXPECT_EQ(Loaded(), std::to_string(a) + ">7:0:Before ") << "nothing without a source project";
  settings.SetSourceProject(source.get());
  map->entries.erase(b);
  settings.SaveFieldMapping();
  EXPECT_EQ(Loaded(), std::to_string(a) + ">7:0:Before ") << "no entry of the source";
  map->entries[b] = {sourceId, true};
  settings.SaveFieldMapping();
  EXPECT_EQ(Loaded(), std::to_string(b) + ">" + std::to_string(sourceId) + ":1:Staff Id ");
  XVariant block;
  ASSERT_TRUE(project->GetParameterValue(1204, 8, block));
  EXPECT_EQ(block.GetBytes()[2] | block.GetBytes()[3] << 8, 1) << "version 1";
}

// A chart without a refresh stamp has no set-up; a stamped one carries its own, which the settings
// then look for in the chart rather than in the settings database.
TEST_F(KeyFieldTest, TheStampSaysWhereTheImportSetUpLives) {
  const LONG key = Field(efsNumber);
  Chart({{efsNumber, {N(1), N(2)}}});
  const CRefreshPropsMgr before(project.get(), db.get(), nullptr);
  EXPECT_EQ(before.GetSetupId(), -1);
  EXPECT_TRUE(before.IsSetupInDatabase());
  EXPECT_EQ(before.GetRefreshFieldId(), -1);
  StampHierarchies(project.get(), MakeRefreshInfo(key, 0.0, u"staff.tab", u"Text"));
  const CRefreshPropsMgr after(project.get(), db.get(), nullptr);
  EXPECT_EQ(after.GetSetupId(), -1);
  EXPECT_FALSE(after.IsSetupInDatabase());
  EXPECT_EQ(after.GetRefreshFieldId(), key);
  EXPECT_TRUE(after.IsRefreshHier() && after.IsApplySortData() && !after.IsRemoveOrphans() && !after.IsDisableGroup());
}

}  // namespace
