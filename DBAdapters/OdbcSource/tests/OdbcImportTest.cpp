// The ODBC adapter over SQLite through its ODBC driver, run as the import manager runs it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OdbcFixture.h"
#include "OdbcValues.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "platform/Secret.h"
#include "vlx/XChFieldDef.h"

namespace {

struct OdbcImportTest : OdbcFixture {
  XPtr<XChFieldDef> Field(LONG id) {
    XPtr<XChFieldDef> field;
    project->GetFieldDef(id, &field);
    return field;
  }
  int Decimals(LONG id) {
    CAmountStyle amount(CAmountStyle::M_NUM_DIGITS);
    return Field(id) && Field(id)->GetAmountStyle(amount) ? amount.numDigits : -1;
  }
  std::string DateFormat(LONG id) {
    CDateTimeStyle format;
    return Field(id) && Field(id)->GetDateTimeStyle(format) ? Narrow(format.dateTimeFormat.GetText()) : "";
  }
};

TEST_F(OdbcImportTest, ColumnsAreTypedAndRowsBecomePersons) {
  Staff();
  const auto definition = Define(SqliteConnect(),
                                 {{"DataQuery", "data.sql"},
                                  {"FldPosition", "id"},
                                  {"FldReportsTo", "managerid"},
                                  {"FieldsToImport", " name, title,HIRED,badge, managerid ,"},
                                  {"FieldsTimeFormat", "hired(dd.MM.yyyy), name(x), junk"}},
                                 {{"data.sql", "-- every column\nSELECT id, name, title, managerid, hired, badge, salary\nFROM staff ORDER BY id"}});
  ASSERT_TRUE(Import(definition)) << ::testing::PrintToString(Messages());
  EXPECT_TRUE(manager->GetParamBool(adapterparam::kAdapterRan, -1));
  EXPECT_EQ(manager->GetParamLong(adapterparam::kIdField, -1), 1);
  EXPECT_EQ(manager->GetParamLong(adapterparam::kManagerIdField, -1), 4);
  const std::vector<std::string> records = Records();
  ASSERT_EQ(records.size(), 4u);
  // The 8-byte integer comes whole, as text; NULLs are empty values.
  EXPECT_NE(records[0].find("Ada Head|Chief||"), std::string::npos) << records[0];
  EXPECT_NE(records[0].find("9007199254740993"), std::string::npos) << records[0];
  EXPECT_NE(records[2].find("Cy Low||1|||"), std::string::npos) << records[2];
  EXPECT_EQ(FieldName(7), "salary");
  const struct {
    LONG id;
    LONG schema;
  } schemas[] = {{1, odbcvalue::kNumberSchema}, {2, odbcvalue::kTextSchema}, {5, odbcvalue::kDateSchema},
                 {6, odbcvalue::kTextSchema}, {7, odbcvalue::kNumberSchema}};
  for (const auto& expected : schemas) {
    ASSERT_TRUE(Field(expected.id)) << expected.id;
    EXPECT_EQ(Field(expected.id)->GetSchema(), expected.schema) << FieldName(expected.id);
  }
  EXPECT_EQ(Decimals(1), 0) << "integer columns get no decimals";
  EXPECT_EQ(DateFormat(5), "dd.MM.yyyy");
  EXPECT_EQ(DateFormat(2), "") << "a format for a text column does nothing";
  // Listed columns and the id are imported (any case); the manager's id links, even when listed.
  CImportFieldTable table;
  ASSERT_TRUE(table.Load(manager.get(), project.get()));
  const bool excluded[] = {false, false, false, true, false, false, true};
  for (LONG id = 1; id <= 7; ++id) EXPECT_EQ(table.GetEntry(id).kind == 2, excluded[id - 1]) << FieldName(id);
}

}  // namespace
