// Building a worksheet into the run's project: fields, persons, the header row, the column types
// that the number formats give, the cached choice and the sheets that cannot be built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSelectSheetWA.h"
#include "ProgressWindowWatch.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "WorkbookFixture.h"
#include "vlx/XChFieldDef.h"

namespace {

struct XlsSourceTest : WorkbookFixture {
  std::unique_ptr<CXlsSource> source;

  bool Build(const std::string& path, LONG sheet, LONG header) {
    Source(path);
    manager->PutParamLong(1070, sheet, -1);
    manager->PutParamLong(1014, header, -1);
    if (!source) source = std::make_unique<CXlsSource>(manager.get());
    return source->BuildRecords(true, nullptr);
  }
  int32_t Schema(LONG id) {
    XPtr<XChFieldDef> field;
    return project->GetFieldDef(id, &field) ? field->GetSchema() : -1;
  }
  int BuildMessages() {
    int count = 0;
    for (const std::string& text : Messages()) count += text == "Zentara xls-Adapter";
    return count;
  }
};

TEST_F(XlsSourceTest, TheFormatsOfTheFirstRowsTypeTheColumns) {
  for (const char* book : {kWriterBook, kOfficeBook, kOfficeXls}) {
    Fresh();
    source.reset();
    ASSERT_TRUE(Build(book, 0, 0)) << book;
    EXPECT_EQ(Records().size(), 40u);
    EXPECT_EQ(FieldName(1), "id");
    EXPECT_EQ(FieldName(12), "start");
    const std::vector<int32_t> schemas = {efsGeneral, efsGeneral, efsGeneral, efsGeneral, efsMoney, efsGeneral,
                                          efsZipCode, efsZipCode4, efsPhone, efsSSN, efsPercentage, efsGeneral};
    for (LONG id = 1; id <= 12; ++id) EXPECT_EQ(Schema(id), schemas[size_t(id - 1)]) << book << " field " << id;
    XPtr<XChFieldDef> salary;
    CMoneyStyle money;
    ASSERT_TRUE(project->GetFieldDef(5, &salary));
    ASSERT_TRUE(salary->GetMoneyStyle(money));
    EXPECT_EQ(std::u16string(money.currencySymbol), u"\u20AC");
    const std::string first = Records()[0];
    EXPECT_NE(first.find("|25"), std::string::npos) << "a share of 0.25 becomes 25: " << first;
  }
}

TEST_F(XlsSourceTest, SeventyPercentOfTheSamplesDecide) {
  ASSERT_TRUE(Build(kWriterBook, 4, 0));
  EXPECT_EQ(Schema(1), efsZipCode) << "15 of 21 formatted";
  EXPECT_EQ(Schema(2), efsGeneral) << "14 of 21 formatted";
}

TEST_F(XlsSourceTest, AFirstRowOfDataStaysAPerson) {
  ASSERT_TRUE(Build(kOfficeBook, 3, 1));
  EXPECT_EQ(Records(), (std::vector<std::string>{"id|name", "1|Ann Baker", "2|Bob"}));
  EXPECT_EQ(FieldName(1), "");
}

TEST_F(XlsSourceTest, AOneColumnSheetIsRefusedAfterTheProjectWasCleared) {
  ASSERT_TRUE(Build(kWriterBook, 0, 0));
  EXPECT_FALSE(Build(kWriterBook, 2, 0));
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(messages.back(), "The selected spreadsheet contains only one column. Please select another spreadsheet.");
  EXPECT_EQ(FieldCount(), 0);
  EXPECT_TRUE(Records().empty());
}

TEST_F(XlsSourceTest, OnlyAChangedChoiceRebuilds) {
  const char data[] = "kept";
  ASSERT_TRUE(Build(kWriterBook, 0, 0));
  for (const int pid : {1015, 1020, 1135}) manager->PutParamBinary(pid, sizeof data, data, -1);
  ASSERT_TRUE(Build(kWriterBook, 0, 0));
  EXPECT_EQ(BuildMessages(), 1) << "an unchanged choice builds nothing";
  EXPECT_FALSE(source->BuildRecords(false, nullptr));
  ASSERT_TRUE(Build(kWriterBook, 0, 1));
  EXPECT_EQ(BuildMessages(), 2);
  EXPECT_EQ(manager->GetParamBinary(1135, 0, nullptr, -1), LONG(sizeof data)) << "the first-row choice keeps the steps' settings";
  EXPECT_EQ(Records().size(), 41u);
  ASSERT_TRUE(Build(kWriterBook, 4, 0));
  for (const int pid : {1015, 1020, 1135}) EXPECT_LE(manager->GetParamBinary(pid, 0, nullptr, -1), 0) << pid;
  EXPECT_TRUE(manager->GetParamBool(1167, -1));
}

struct CCountingKeepalive : IKeepalive {
  int steps = -1, calls = 0, stops = 0, stopAt = -1;
  void Start(int32_t range) override { steps = range; }
  bool KeepAlive() override { return ++calls != stopAt; }
  void Stop() override { ++stops; }
};

TEST_F(XlsSourceTest, TheKeepAliveIsAskedEveryTwentyRowsAndCanStopTheSheet) {
  Source(kWriterBook);
  manager->PutParamLong(1070, 0, -1);
  manager->PutParamLong(1014, 1, -1);
  CCountingKeepalive going;
  {
    CXlsSource built(manager.get());
    ASSERT_TRUE(built.BuildRecords(true, &going));
  }
  EXPECT_EQ(going.steps, 41 / 20);
  EXPECT_EQ(going.calls, 2) << "at rows 20 and 40";
  EXPECT_EQ(going.stops, 1);
  EXPECT_EQ(Records().size(), 41u);
  CCountingKeepalive stopping;
  stopping.stopAt = 1;
  CXlsSource stopped(manager.get());
  ASSERT_TRUE(stopped.BuildRecords(true, &stopping)) << "a stopped sheet keeps the rows that arrived";
  EXPECT_EQ(Records().size(), 21u) << "row 20's first cell still arrives";
}

TEST_F(XlsSourceTest, TheStepBuildsUnderAProgressBarThatCancelStops) {
  struct Case {
    bool cancel;
    bool executed, canceled;
    size_t records;
  };
  for (const Case& c : {Case{false, true, false, 41}, Case{true, false, true, 21}}) {
    Fresh();
    Source(kWriterBook);
    manager->PutParamLong(1070, 0, -1);
    manager->PutParamLong(1014, 1, -1);
    manager->SetNeedProgress(true);
    CSelectSheetWA step(manager.get());
    const CProgressWindowWatch watch(c.cancel);
    EXPECT_EQ(step.Execute(), c.executed) << c.cancel;
    EXPECT_EQ(manager->IsCanceled(), c.canceled);
    EXPECT_TRUE(watch.seen && watch.barShown);
    EXPECT_EQ(watch.barMaximum, 41 / 20) << "one step for every 20 rows";
    EXPECT_EQ(Records().size(), c.records);
    EXPECT_EQ(ShownProgressWindow(), nullptr) << "the window closes with the run";
  }
}

TEST_F(XlsSourceTest, ABuildThatCannotReadTheFileFails) {
  EXPECT_FALSE(Build((folder / "missing.xlsx").string(), 0, 0));
  EXPECT_FALSE(Build(Write("plain.xlsx", "id,name\n").string(), 0, 0));
  EXPECT_EQ(Messages().back(), "Can't open file\n" + (folder / "plain.xlsx").string());
}

}  // namespace
