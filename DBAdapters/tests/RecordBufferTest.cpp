#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DBAdapters/RecordBuffer.h"
#include "ImportRunFixture.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "vlx/XCommand.h"

namespace {

struct RecordBufferTest : ImportRunFixture {
  // The field-type list as "code id" pairs.
  std::vector<std::string> FieldTypes() {
    CDataBuffer block;
    std::vector<std::string> pairs;
    if (!block.LoadData(manager.get(), CImportFieldTable::kPid, -1)) return pairs;
    block.BeginRead();
    CString code;
    int32_t id = 0;
    while (block.ReadString(code) && block.ReadLong(id)) pairs.push_back(Narrow(code) + " " + std::to_string(id));
    return pairs;
  }
  void DeleteScenarios() {
    XPtr<XIterator> scenarios;
    project->EnumScenarios(&scenarios);
    std::vector<XPtr<vlx::XObj>> held;
    for (XPtr<vlx::XObj> item; scenarios && scenarios->GetNext(&item);) held.push_back(item);
    for (auto& scenario : held) project->ExecuteCommand(XCommand(scenario.get()));
  }
};

// Columns number the project's field definitions anew from 1, rows become persons, cells their values.
TEST_F(RecordBufferTest, ColumnsAndRowsBecomeFieldsAndPersons) {
  CRecordBuffer buffer(manager.get());
  for (LONG id : {1, 2, 7}) {
    XPtr<XChFieldDef> old;
    project->CreateFieldDef(&old, id);
  }
  EXPECT_EQ(buffer.AddColumn(), nullptr) << "before Reset the buffer has no project";
  buffer.Reset();
  EXPECT_EQ(FieldCount(), 0);
  const char16_t* names[] = {u"id", u"name", u"title"};
  for (const char16_t* name : names) {
    CFieldHeader* column = buffer.AddColumn();
    ASSERT_NE(column, nullptr);
    column->SetName(name);
  }
  ASSERT_EQ(buffer.GetColumnCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer.GetColumn(i)->GetFieldDefId(), i + 1);
  EXPECT_EQ(FieldName(2), "name");
  const std::vector<std::vector<const char16_t*>> rows = {{u"1", u"Ada", u"Chief"}, {u"2", u"Ben", u"Clerk"}};
  for (size_t r = 0; r < rows.size(); ++r) {
    int number = -1;
    ASSERT_NE(buffer.AddRow(number), nullptr);
    EXPECT_EQ(number, int(r));
    for (int c = 0; c < 3; ++c) {
      XVariant value;
      value.SetString(rows[r][size_t(c)]);
      buffer.GetRow(number)->SetValue(c, value);
    }
  }
  EXPECT_EQ(Records(), (std::vector<std::string>{"1|Ada|Chief", "2|Ben|Clerk"}));
  EXPECT_EQ(buffer.GetRow(0)->FindFieldValue(3), nullptr) << "no such column";

  CString name = u"kept";
  buffer.GetColumn(0)->GetName(name);
  EXPECT_EQ(name, CString(u"id"));
  XPtr<XChFieldDef> first;
  ASSERT_TRUE(project->GetFieldDef(1, &first));
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(first.get())));
  name = u"kept";
  buffer.GetColumn(0)->GetName(name);
  EXPECT_EQ(name, CString(u"kept")) << "a deleted definition leaves the text";
}

TEST_F(RecordBufferTest, ExcludedColumnsArePublishedInTheFieldTypes) {
  CRecordBuffer buffer(manager.get());
  buffer.Reset();
  for (int i = 0; i < 3; ++i) ASSERT_NE(buffer.AddColumn(), nullptr);
  EXPECT_FALSE(buffer.GetColumn(1)->SetExcluded(true));
  EXPECT_EQ(FieldTypes(), (std::vector<std::string>{"ilfftf 1", "ixfftf 2", "ilfftf 3"}));
  // The engine reads the list back by the same alphabets.
  CImportFieldTable table;
  ASSERT_TRUE(table.Load(manager.get(), project.get()));
  EXPECT_EQ(table.GetEntry(2).kind, 2);
  EXPECT_TRUE(table.GetEntry(2).refresh);
  EXPECT_EQ(table.GetEntry(3).kind, 0);
}

// Each column's formats reach its field definition.
TEST_F(RecordBufferTest, SchemaAndFormatsReachTheFieldDefinition) {
  CRecordBuffer buffer(manager.get());
  buffer.Reset();
  for (int i = 0; i < 2; ++i) ASSERT_NE(buffer.AddColumn(), nullptr);
  buffer.GetColumn(0)->SetSchema(efsNumber);
  buffer.GetColumn(0)->SetNumberFormat();
  buffer.GetColumn(1)->SetSchema(efsDate);
  buffer.GetColumn(1)->SetDateFormat(u"yyyy-MM-dd");
  XPtr<XChFieldDef> number, date;
  ASSERT_TRUE(project->GetFieldDef(1, &number) && project->GetFieldDef(2, &date));
  EXPECT_EQ(number->GetSchema(), efsNumber);
  EXPECT_EQ(number->GetKind(), efoPerson);
  CAmountStyle amount;
  ASSERT_TRUE(number->GetAmountStyle(amount));
  EXPECT_EQ(amount.numDigits, 0);
  EXPECT_EQ(date->GetSchema(), efsDate);
  CDateTimeStyle format;
  ASSERT_TRUE(date->GetDateTimeStyle(format));
  EXPECT_EQ(CString(format.dateTimeFormat.GetText()), CString(u"yyyy-MM-dd"));
}

TEST_F(RecordBufferTest, WithoutAScenarioNoRowIsAdded) {
  CRecordBuffer buffer(manager.get());
  buffer.Reset();
  ASSERT_NE(buffer.AddColumn(), nullptr);
  int number = -1;
  ASSERT_NE(buffer.AddRow(number), nullptr);
  DeleteScenarios();
  number = 42;
  EXPECT_EQ(buffer.AddRow(number), nullptr);
  EXPECT_EQ(number, 42);
  XVariant value;
  value.SetString(u"x");
  buffer.GetRow(0)->SetValue(0, value);
  EXPECT_EQ(buffer.GetRow(0)->FindFieldValue(0), nullptr);
}

}  // namespace
