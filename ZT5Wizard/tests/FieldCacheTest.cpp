// The values of a field kept across type changes, and the date format its values suggest.
#include <gtest/gtest.h>

#include <vector>

#include "ImportFixture.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "import/fields/CImportFieldCache.h"
#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace {

struct FieldCacheTest : ImportFixture {
  CIcuLocaleInfo english{"en-US"};
  std::vector<XPtr<XChPerson>> persons;

  // A text field with one value per new person.
  XPtr<XChFieldDef> TextField(const WCHAR* name, const std::vector<const WCHAR*>& values) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(NewField(name), &field);
    CColumnStats().ApplyFieldType(project.get(), field.get(), english, kSchemaText, true, false);
    while (persons.size() < values.size()) {
      XPtr<XChOffice> office;
      scenario->CreateOffice(&office);
      XPtr<XChPerson> person;
      office->GetPerson(&person);
      persons.push_back(person);
    }
    for (size_t i = 0; i < values.size(); ++i) Set(field.get(), i, values[i]);
    return field;
  }
  void Set(XChFieldDef* field, size_t person, const WCHAR* text) {
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(persons[person]->GetFieldVal(field->GetId(), &value));
    project->ExecuteCommand(XCommand(text, value.get()));
  }
  CString Text(XChFieldDef* field, size_t person) {
    XPtr<XChFieldVal> value;
    return persons[person]->GetFieldVal(field->GetId(), &value) && value ? GetFieldValText(value.get()) : CString();
  }
  CString DateFormatOf(XChFieldDef* field) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_DATE_TIME);
    GetObjectProp(field, property.get());
    auto* style = dynamic_cast<CDateTimeStyle*>(property.get());
    return style ? CString(style->dateTimeFormat.GetText()) : CString();
  }
};

TEST_F(FieldCacheTest, KeptValuesAndTypeComeBack) {
  const XPtr<XChFieldDef> field = TextField(u"Code", {u"A-1", u"B-2"});
  CImportFieldCache cache;
  EXPECT_FALSE(cache.IsKept(field.get()));
  EXPECT_EQ(cache.KeptType(field.get()), 0x20101);
  EXPECT_EQ(cache.KeptType(nullptr), 0x20101);
  cache.Keep(project.get(), field.get());
  EXPECT_EQ(cache.KeptType(field.get()), kSchemaText);
  Set(field.get(), 0, u"changed");
  CColumnStats().ApplyFieldType(project.get(), field.get(), english, kSchemaName, true, false);
  cache.Restore(project.get(), field.get());
  EXPECT_EQ(static_cast<int32_t>(field->GetSchema()), kSchemaText);
  EXPECT_EQ(Text(field.get(), 0), CString(u"A-1"));
  EXPECT_EQ(Text(field.get(), 1), CString(u"B-2"));
}

TEST_F(FieldCacheTest, TextTriedAsANumberIsTextAgainForATextualType) {
  const XPtr<XChFieldDef> field = TextField(u"Code", {u"A-1", u"B-2"});
  CImportFieldCache cache;
  CColumnStats stats;
  ASSERT_TRUE(stats.ApplyFieldType(project.get(), field.get(), english, kSchemaNumber, true, false, &cache));
  EXPECT_TRUE(cache.IsKept(field.get())) << "a number loses the texts: they are kept first";
  stats.ApplyFieldType(project.get(), field.get(), english, kSchemaName, true, false, &cache);
  EXPECT_EQ(static_cast<int32_t>(field->GetSchema()), kSchemaName);
  EXPECT_EQ(Text(field.get(), 1), CString(u"B-2"));
}

TEST_F(FieldCacheTest, TheMostWeightedDateFormatWins) {
  const struct {
    std::vector<const WCHAR*> values;
    const WCHAR* format;
  } columns[] = {
      {{u"03/15/2004", u"12/31/2010", u"1/5/2011"}, u"%m/%d/%Y"},
      {{u"1/5/04", u"2/6/04"}, u""},
      {{u"none", u"n/a"}, u""},
  };
  for (const auto& column : columns) {
    const XPtr<XChFieldDef> field = TextField(u"Hired", column.values);
    CString format;
    EXPECT_EQ(CColumnStats::GuessDateFormat(project.get(), field.get(), english, format), *column.format != 0);
    EXPECT_EQ(format, CString(column.format));
  }
  const XPtr<XChFieldDef> hired = TextField(u"Hired", columns[0].values);
  ASSERT_TRUE(CColumnStats().ApplyFieldType(project.get(), hired.get(), english, kSchemaDate, false, false));
  EXPECT_EQ(DateFormatOf(hired.get()), CString(u"%m/%d/%Y"));
}

}  // namespace
