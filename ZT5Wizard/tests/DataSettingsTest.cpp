// The data-settings step over records the test adapter reads from a tab-separated source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ImportFixture.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CSetupRecords.h"
#include "ZTChart/elements/chart/CDataBuffer.h"
#include "ZTChart/elements/content/CComparer.h"
#include "import/fields/FieldAccess.h"
#include "import/steps/CDataSettingsWA.h"
#include "platform/ModuleLibrary.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

// The runs of these tests end with the data settings: the chart output that follows them in a
// real run, and removes the fields not imported, has tests of its own.
struct CSettingsOnlyManager : CImportManager {
  using CImportManager::CImportManager;
  bool OnFinish() override { return true; }
};

struct DataSettingsTest : ImportFixture {
  std::filesystem::path source;
  std::unique_ptr<CImportManager> manager;

  void SetUp() override {
    ImportFixture::SetUp();
    setenv("ZT_TEST_ADAPTER", "1", 1);
    source = folder / "staff.tab";
    std::ofstream out(source);
    out << "id\tname\tmanagerid\thire date\tsalary\tisassistant\tbreakat\texclude\tcollapseat\tnotes\thome page\ttitle\n";
    for (int i = 1; i <= 20; ++i)
      out << 100 + i << "\tPerson " << i << "\t" << (i == 1 ? std::string() : std::to_string(100 + (i - 2) / 4 + 1)) << "\t"
          << i % 12 + 1 << "/" << i % 28 + 1 << "/2019\t$" << 40000 + 1000 * i << ".25\t" << (i % 5 == 0) << "\t"
          << (i == 3 ? "1" : "") << "\t" << (i == 7) << "\t" << (i == 9 ? "7" : "0") << "\t\thttp://example.com/p" << i << "\tphoto" << i << ".jpg\n";
    manager = std::make_unique<CSettingsOnlyManager>(db.get());
    CIPInfo run;
    run.m_strInputSource = FromUtf8(source.string());
    run.m_strAdapterDLL = FromUtf8(GetModuleFolder() + "/libZtTestAdapter.so");
    manager->SetIPInfo(run);
    ASSERT_TRUE(manager->Create(project.get(), nullptr, true, true, true));
  }
  void TearDown() override {
    manager.reset();
    unsetenv("ZT_TEST_ADAPTER");
    ImportFixture::TearDown();
  }
  LONG Id(const WCHAR* lowerName) const { return manager->GetOrigNameFieldId(lowerName); }
  XPtr<XChFieldDef> Field(XProject* in, LONG id) const {
    XPtr<XChFieldDef> field;
    in->GetFieldDef(id, &field);
    return field;
  }
  // A second run of the same set-up over a fresh project, its log given as stored.
  XPtr<XProject> Rerun(const std::vector<BYTE>& log) {
    XPtr<XProject> again;
    XCreateProject(&again, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    again->CreateNamedScenario(&scenario, u"", false);
    EXPECT_TRUE(manager->Create(again.get(), nullptr, true, true, true));
    manager->PutParamBinary(1020, static_cast<LONG>(log.size()), log.data(), -1);
    EXPECT_EQ(manager->DoFinish(false, nullptr), nullptr);
    return again;
  }
};

void Append(std::vector<BYTE>& log, int32_t value) {
  for (int shift = 0; shift < 32; shift += 8) log.push_back(BYTE(uint32_t(value) >> shift));
}
void Append(std::vector<BYTE>& log, const char16_t* text) {
  for (const char16_t* c = text;; ++c) {
    log.push_back(BYTE(*c));
    log.push_back(BYTE(*c >> 8));
    if (!*c) return;
  }
}
void AppendRecord(std::vector<BYTE>& log, LONG id, const char16_t* name, int32_t schema, bool typeChange, int32_t newSchema,
                  const char16_t* newName) {
  Append(log, id);
  Append(log, name);
  Append(log, schema);
  log.push_back(typeChange ? 1 : 0);
  Append(log, newSchema);
  Append(log, newName);
}

TEST_F(DataSettingsTest, AReplayedSetUpLogRenamesAndRetypesTheSameFieldsAgain) {
  ASSERT_EQ(manager->DoFinish(false, nullptr), nullptr);
  const LONG hired = Id(u"hire date"), salary = Id(u"salary"), name = Id(u"name");
  const auto schema = [](XChFieldDef* field) { return static_cast<int32_t>(field->GetSchema()); };
  std::vector<BYTE> log;
  AppendRecord(log, hired, u"HIRE DATE", schema(Field(project.get(), hired).get()), false, 0x20101, u"Hired");
  AppendRecord(log, salary, u"salary", schema(Field(project.get(), salary).get()), true, 0x904, u"");
  AppendRecord(log, name, u"name", 0x806, true, 0x904, u"");  // made when the field was a date

  XPtr<XProject> again = Rerun(log);
  EXPECT_EQ(Narrow(dynamic_cast<XObject*>(Field(again.get(), hired).get())->GetName()), "Hired");
  EXPECT_EQ(schema(Field(again.get(), salary).get()), 0x904);
  EXPECT_EQ(schema(Field(again.get(), name).get()), 0x702) << "a field that changed type is left alone";

  // Cut inside the second record: the first is replayed, the rest is not.
  std::vector<BYTE> first;
  AppendRecord(first, hired, u"HIRE DATE", schema(Field(project.get(), hired).get()), false, 0x20101, u"Hired");
  log.resize(first.size() + 3);
  XPtr<XProject> third = Rerun(log);
  EXPECT_EQ(Narrow(dynamic_cast<XObject*>(Field(third.get(), hired).get())->GetName()), "Hired");
  EXPECT_NE(schema(Field(third.get(), salary).get()), 0x904);
  bool reported = false;
  for (int i = 0; i < manager->GetStatisticInfo().GetSize(); ++i)
    reported |= Narrow(manager->GetStatisticInfo().GetAt(i).text) == "The stored field changes are damaged; the rest was not replayed.";
  EXPECT_TRUE(reported);
  manager->ClearXChart();
}

TEST_F(DataSettingsTest, KeyFieldsAndSpecialColumnsAreFoundAndStored) {
  ASSERT_EQ(manager->DoFinish(false, nullptr), nullptr);
  EXPECT_EQ(manager->GetParamLong(1016, -1), Id(u"id"));
  EXPECT_EQ(manager->GetParamLong(1017, -1), Id(u"managerid"));
  const CStatisticInfo& messages = manager->GetStatisticInfo();
  ASSERT_GE(messages.GetSize(), 2);
  EXPECT_EQ(Narrow(messages.GetAt(0).text), "\"id\" looks like Position");
  EXPECT_EQ(Narrow(messages.GetAt(1).text), "\"managerid\" looks like ReportsTo");
  ASSERT_GE(messages.GetSize(), 3);
  EXPECT_EQ(Narrow(messages.GetAt(2).text), "Consider \"name\" as primary field");
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(fields->GetNext(&first));
  EXPECT_EQ(first->QueryFieldDef()->GetId(), Id(u"name")) << "the primary field comes first";
  EXPECT_FALSE(manager->GetParamBool(1167, -1)) << "the set-up is no longer pending";

  CImportFieldTable table;
  ASSERT_TRUE(table.Load(manager.get(), project.get()));
  int role = -1;
  ASSERT_TRUE(table.GetRole(Id(u"isassistant"), role));
  EXPECT_EQ(role, 0);
  ASSERT_TRUE(table.GetRole(Id(u"breakat"), role));
  EXPECT_EQ(role, 1);
  ASSERT_TRUE(table.GetRole(Id(u"exclude"), role));
  EXPECT_EQ(role, 5);
  EXPECT_FALSE(table.GetRole(Id(u"collapseat"), role)) << "a value 7 is no yes/no";
  EXPECT_FALSE(table.GetRole(Id(u"salary"), role));
  EXPECT_TRUE(table.IsKindOpen(Id(u"managerid"))) << "the Reports To column is no field of the chart";
  EXPECT_FALSE(table.IsKindOpen(Id(u"name")));
}

TEST_F(DataSettingsTest, TextColumnsGetTheTypeAndFormatTheirValuesOrSpecialColumnSuggest) {
  ASSERT_EQ(manager->DoFinish(false, nullptr), nullptr);
  const auto schema = [&](const char16_t* name) { return static_cast<int32_t>(Field(project.get(), Id(name))->GetSchema()); };
  const struct {
    const char16_t* field;
    int32_t schema;
  } cases[] = {
      {u"hire date", 0x806}, {u"salary", 0xA03},    {u"name", 0x702},  {u"id", 0x904},
      {u"exclude", 0x904},   {u"isassistant", 0x101}, {u"notes", 0x101}, {u"home page", 0x101},
      {u"title", 0xC05},  // named like a title, but the picture category fits it best
  };
  for (const auto& c : cases) EXPECT_EQ(schema(c.field), c.schema) << Narrow(c.field);

  // The values were read again for their new types, not dropped.
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(scenarios->GetNext(&first));
  XPtr<XIterator> persons;
  XPtr<XChScenario>(first.get())->EnumPersons(&persons);
  XPtr<vlx::XObj> item;
  ASSERT_TRUE(persons->GetNext(&item));
  for (const char16_t* name : {u"hire date", u"salary"}) {
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(XPtr<XChPerson>(item.get())->GetFieldVal(Id(name), &value));
    EXPECT_FALSE(GetFieldValText(value.get()).IsEmpty()) << Narrow(name);
  }

  CMoneyStyle money(CMoneyStyle::M_NUM_DIGITS | CMoneyStyle::M_CURRENCY_SYMBOL);
  ASSERT_TRUE(Field(project.get(), Id(u"salary"))->GetMoneyStyle(money));
  EXPECT_EQ(money.numDigits, 2);
  EXPECT_EQ(std::u16string(money.currencySymbol), u"$");

  CImportFieldTable table;
  ASSERT_TRUE(table.Load(manager.get(), project.get()));
  EXPECT_TRUE(table.IsKindOpen(Id(u"notes"))) << "an empty column is excluded";
  EXPECT_TRUE(table.GetEntry(Id(u"home page")).hyperlink);
  EXPECT_FALSE(table.GetEntry(Id(u"salary")).hyperlink);
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  ASSERT_TRUE(Field(project.get(), Id(u"home page"))->GetFieldDefStyle(style));
  EXPECT_TRUE(style.flags & CFieldDefStyle::F_HYPERLINKED);
}

// A column with a day its month does not have stays text, every value as it was, and the log
// names the value; ISO dates are dates in the month-first locale too.
TEST_F(DataSettingsTest, AnImpossibleDateKeepsItsColumnTextAndIsLogged) {
  std::ofstream out(source);
  out << "id\tmanagerid\thired\tborn\n";
  for (int i = 1; i <= 20; ++i)
    out << i << "\t" << (i == 1 ? std::string() : std::to_string(i / 2)) << "\t" << (i == 5 ? "2/30/2019" : i == 12 ? "4/31/2019" : "3/" + std::to_string(i) + "/2019")
        << (i == 9 ? "\t2019-02-29\n" : "\t1980-12-" + std::to_string(10 + i) + "\n");
  out.close();
  ASSERT_EQ(manager->DoFinish(false, nullptr), nullptr);
  const auto schema = [&](const char16_t* name) { return static_cast<int32_t>(Field(project.get(), Id(name))->GetSchema()); };
  EXPECT_EQ(schema(u"hired"), 0x101);
  EXPECT_EQ(schema(u"born"), 0x101);
  std::vector<std::string> hired, warnings;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(scenarios->GetNext(&first));
  XPtr<XIterator> persons;
  XPtr<XChScenario>(first.get())->EnumPersons(&persons);
  for (XPtr<vlx::XObj> item; persons->GetNext(&item);) {
    XPtr<XChFieldVal> value;
    if (XPtr<XChPerson>(item.get())->GetFieldVal(Id(u"hired"), &value)) hired.push_back(Narrow(GetFieldValText(value.get())));
  }
  EXPECT_NE(std::find(hired.begin(), hired.end(), "2/30/2019"), hired.end()) << ::testing::PrintToString(hired);
  const CStatisticInfo& log = manager->GetStatisticInfo();
  for (int i = 0; i < log.GetSize(); ++i)
    if (log.GetAt(i).type == kMessageWarning) warnings.push_back(Narrow(log.GetAt(i).text));
  EXPECT_EQ(warnings, (std::vector<std::string>{"The field \"hired\" keeps its values as text: \"2/30/2019\" and 1 more of them are not dates.",
                                                "The field \"born\" keeps its values as text: \"2019-02-29\" is not a date."}));

  // Without the impossible ones both columns are dates.
  out.open(source);
  out << "id\tmanagerid\thired\tborn\n";
  for (int i = 1; i <= 20; ++i)
    out << i << "\t" << (i == 1 ? std::string() : std::to_string(i / 2)) << "\t3/" << i << "/2019\t1980-12-" << 10 + i << "\n";
  out.close();
  XPtr<XProject> again;
  XCreateProject(&again, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  again->CreateNamedScenario(&scenario, u"", false);
  ASSERT_TRUE(manager->Create(again.get(), nullptr, true, true, true));
  ASSERT_EQ(manager->DoFinish(false, nullptr), nullptr);
  EXPECT_EQ(static_cast<int32_t>(Field(again.get(), Id(u"hired"))->GetSchema()), 0x806);
  EXPECT_EQ(static_cast<int32_t>(Field(again.get(), Id(u"born"))->GetSchema()), 0x806);
}

TEST_F(DataSettingsTest, FieldsWithoutANameAreNamedAfterTheirType) {
  std::ofstream out(source);
  out << "id\tmanagerid\t\t\t\tsalary\n";
  for (int i = 1; i <= 20; ++i)
    out << i << "\t" << (i == 1 ? std::string() : std::to_string(i / 2)) << "\t1/" << i << "/2020\t2/" << i << "/2021\t\t$" << i
        << ".50\n";
  out.close();
  ASSERT_EQ(manager->DoFinish(false, nullptr), nullptr);
  std::vector<std::string> names;
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields->GetNext(&item);)
    if (auto* object = dynamic_cast<XObject*>(item->QueryFieldDef())) names.push_back(Narrow(object->GetName()));
  const std::string date = Narrow(XGetFieldSchemaName(static_cast<EFieldSchema>(0x806), false));
  ASSERT_FALSE(date.empty());
  EXPECT_EQ(names, (std::vector<std::string>{"id", "managerid", date, date + " 2", "Blank", "salary"}));
}

TEST_F(DataSettingsTest, StoredKeyFieldsAreKept) {
  manager->PutParamLong(1016, Id(u"name"), -1);
  // The adapter's fields exist only after its step ran.
  CWizardActionList& steps = *manager->GetActionList();
  ASSERT_TRUE(steps.GetAt(0)->Load() && steps.GetAt(0)->Execute());
  manager->PutParamLong(1016, Id(u"name"), -1);
  manager->PutParamLong(1017, Id(u"salary"), -1);
  ASSERT_TRUE(steps.GetAt(1)->Load());
  EXPECT_EQ(manager->GetParamLong(1016, -1), Id(u"name"));
  EXPECT_EQ(manager->GetParamLong(1017, -1), Id(u"salary"));
}

TEST_F(DataSettingsTest, ADamagedFieldTableIsReportedAndTheSetUpGoesOn) {
  CWizardActionList& steps = *manager->GetActionList();
  ASSERT_TRUE(steps.GetAt(0)->Load() && steps.GetAt(0)->Execute());
  const BYTE cut[] = {'a', 0, 'l', 0, 't'};
  manager->PutParamBinary(CImportFieldTable::kPid, sizeof cut, cut, -1);
  ASSERT_TRUE(steps.GetAt(1)->Load());
  EXPECT_EQ(Narrow(manager->GetStatisticInfo().GetAt(0).text), "The stored field settings are damaged and were not used.");
  EXPECT_EQ(manager->GetParamLong(1016, -1), Id(u"id")) << "the set-up went on without it";
}

}  // namespace

namespace {

struct MergeFieldsTest : DataSettingsTest {
  CDataSettingsWA* settings = nullptr;
  void LoadSettings() {
    CWizardActionList& steps = *manager->GetActionList();
    ASSERT_TRUE(steps.GetAt(0)->Load() && steps.GetAt(0)->Execute());
    settings = dynamic_cast<CDataSettingsWA*>(steps.GetAt(1));
    ASSERT_TRUE(settings && settings->Load());
  }
  static LONG FieldNamed(XProject* in, const char* name) {
    XPtr<XIterator> fields;
    in->EnumFieldDefs(&fields);
    for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
      if (Narrow(dynamic_cast<XObject*>(item.get())->GetName()) == name) return item->QueryFieldDef()->GetId();
    return -1;
  }
  // The first record's text of the field.
  static std::string FirstValue(XProject* in, LONG field) {
    XPtr<XIterator> scenarios;
    in->EnumScenarios(&scenarios);
    XPtr<vlx::XObj> item;
    scenarios->GetNext(&item);
    XPtr<XIterator> persons;
    XPtr<XChScenario>(item.get())->EnumPersons(&persons);
    persons->GetNext(&item);
    XPtr<XChFieldVal> value;
    return XPtr<XChPerson>(item.get())->GetFieldVal(field, &value) && value ? Narrow(GetFieldValText(value.get())) : std::string();
  }
};

TEST_F(MergeFieldsTest, AMergedFieldJoinsTheNonEmptyTextsAndIsUndoneWithTheMergedFieldsBack) {
  LoadSettings();
  const LONG sources[] = {Id(u"notes"), Id(u"name"), Id(u"id")};
  const LONG made = settings->MergeFields(sources, 3, 0x101, u"Full", true);
  ASSERT_GE(made, 0);
  EXPECT_EQ(FieldNamed(project.get(), "Full"), made);
  EXPECT_EQ(FirstValue(project.get(), made), "Person 1 101") << "the empty notes add no blank";
  EXPECT_EQ(manager->GetOrigFieldName(made), CString(u"Full"));
  EXPECT_EQ(settings->GetFieldTable().GetEntry(Id(u"name")).kind, 4);
  EXPECT_TRUE(settings->GetFieldTable().GetEntry(made).merged);
  ASSERT_EQ(settings->GetMerges().size(), 1u);

  EXPECT_EQ(settings->UndoAllMerges(), 1);
  EXPECT_EQ(FieldNamed(project.get(), "Full"), -1);
  EXPECT_EQ(settings->GetFieldTable().GetEntry(Id(u"name")).kind, 0);
  EXPECT_FALSE(manager->IsPidExists(1135, -1));
}

TEST_F(MergeFieldsTest, StoredMergesAreMadeAgainWhenTheSetUpIsReplayed) {
  LoadSettings();
  const LONG sources[] = {Id(u"name"), Id(u"home page")};
  settings->MergeFields(sources, 2, 0x101, u"Name and page", true);
  settings->SetHyperlinked(Id(u"notes"), true);
  ASSERT_TRUE(settings->Save());
  CDataBuffer merges, table;
  ASSERT_TRUE(merges.LoadData(manager.get(), 1135, -1));
  ASSERT_TRUE(table.LoadData(manager.get(), 1159, -1));
  std::vector<CMergeRecord> stored;
  ASSERT_TRUE(ReadMerges(merges, stored));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].ids, (std::vector<LONG>(sources, sources + 2)));

  XPtr<XProject> again;
  XCreateProject(&again, &host, false, nullptr);
  XPtr<XChScenario> scenario;
  again->CreateNamedScenario(&scenario, u"", false);
  ASSERT_TRUE(manager->Create(again.get(), nullptr, true, true, true));
  merges.SaveData(manager.get(), 1135, -1);
  table.SaveData(manager.get(), 1159, -1);
  ASSERT_EQ(manager->DoFinish(false, nullptr), nullptr);
  const LONG made = FieldNamed(again.get(), "Name and page");
  ASSERT_GE(made, 0);
  EXPECT_EQ(FirstValue(again.get(), made), "Person 1 http://example.com/p1");
  EXPECT_TRUE(HasHyperlinkFlag(Field(again.get(), Id(u"notes")).get())) << "the user's hyperlink choice comes back";
  manager->ClearXChart();
}

// A type that not all of the values fit is put to the check first, and a refusal changes neither
// the type nor the log; values that fit are not asked about.
TEST_F(MergeFieldsTest, ATypeTheValuesDoNotFitIsAskedAboutAndARefusalChangesNothing) {
  LoadSettings();
  const LONG name = Id(u"name"), salary = Id(u"salary");
  std::vector<int> asked;
  settings->SetTypeChangeCheck([&](XChFieldDef*, int type, bool) {
    asked.push_back(type);
    return false;
  });
  const auto schema = [&](LONG id) { return static_cast<int32_t>(Field(project.get(), id)->GetSchema()); };
  const int32_t before = schema(name);
  EXPECT_FALSE(settings->ChangeFieldType(name, 6, false));
  EXPECT_EQ(schema(name), before);
  EXPECT_TRUE(settings->ChangeFieldType(salary, 4, false)) << "amounts fit a number";
  CDataBuffer log;
  ASSERT_TRUE(log.LoadData(manager.get(), 1020, -1));
  std::vector<CSetupLogRecord> records;
  ASSERT_TRUE(ReadSetupLog(log, records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].id, salary);
  EXPECT_EQ(asked, std::vector<int>{6});
  settings->SetTypeChangeCheck(nullptr);
}

TEST_F(MergeFieldsTest, RenamesAndTypeChangesAreLoggedForTheReplay) {
  LoadSettings();
  const LONG salary = Id(u"salary"), notes = Id(u"notes");
  const int32_t before = static_cast<int32_t>(Field(project.get(), salary)->GetSchema());
  ASSERT_TRUE(settings->ChangeFieldType(salary, 4, false));
  EXPECT_EQ(static_cast<int32_t>(Field(project.get(), salary)->GetSchema()), 0x904);
  ASSERT_TRUE(settings->ChangeFieldType(salary, 4, true)) << "a quiet change is not logged";
  ASSERT_TRUE(settings->RenameField(notes, u"Remarks"));
  EXPECT_EQ(FieldNamed(project.get(), "Remarks"), notes);
  CDataBuffer log;
  ASSERT_TRUE(log.LoadData(manager.get(), 1020, -1));
  std::vector<CSetupLogRecord> records;
  ASSERT_TRUE(ReadSetupLog(log, records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, salary);
  EXPECT_EQ(records[0].schema, before);
  EXPECT_EQ(records[0].typeChange, 1);
  EXPECT_EQ(records[0].newSchema, 4);
  EXPECT_EQ(records[1].typeChange, 0);
  EXPECT_EQ(records[1].newSchema, 0x20101);
  EXPECT_EQ(records[1].newName, CString(u"Remarks"));
}

}  // namespace
