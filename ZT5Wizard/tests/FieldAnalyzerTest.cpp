#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "VLZtxx/CIcuLocaleInfo.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "ZT5Wizard/CImportManager.h"
#include "import/fields/ValueColumn.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace {

CColumnStats StatsOf(const std::vector<const char16_t*>& values) {
  static CIcuLocaleInfo english("en-US");
  CTypeRecognizer recognizer(english, english);
  CColumnStats stats;
  for (const char16_t* value : values) stats.AddSample(value, recognizer);
  return stats;
}

// Enough values to grow the table several times, each value repeated by its own rule, with
// empty ones between: every record reads back as it came and each distinct value counts its repeats.
TEST(ValueColumnTest, KeepsEveryValueAndCountsTheRepeatsOfEachDistinctOne) {
  CValueColumn column;
  std::vector<std::u16string> values;
  std::vector<uint32_t> indices;
  std::map<std::u16string, int32_t> occurrences;
  for (int i = 0; i < 3000; ++i) {
    // The parts repeat every 1920 records.
    std::u16string value{u'v', char16_t(u'a' + i % 5), char16_t(u'0' + i % 10), char16_t(0x4E00 + i % 640)};
    value.append(size_t(i % 3), u'x');
    if (i % 7 == 3) value.clear();
    values.push_back(value);
    const auto [distinct, added] = column.Add(value);
    indices.push_back(distinct);
    if (value.empty()) {
      EXPECT_EQ(distinct, CValueColumn::kNone);
      continue;
    }
    EXPECT_EQ(added, occurrences.count(value) == 0) << i;
    ++occurrences[value];
  }
  ASSERT_EQ(column.Records(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(column.Value(i), values[i]) << i;
    EXPECT_EQ(column.DistinctOf(i), indices[i]) << i;
  }
  EXPECT_EQ(column.Distinct(), occurrences.size());
  for (const auto& [value, count] : occurrences) {
    const uint32_t distinct = column.Find(value);
    ASSERT_NE(distinct, CValueColumn::kNone);
    EXPECT_EQ(column.Repeats(distinct), count - 1);
  }
  for (const char16_t* absent : {u"", u"va", u"vb0", u"w"}) EXPECT_EQ(column.Find(absent), CValueColumn::kNone);
}

TEST(ColumnStatsTest, TheCountsSuggestTheSchema) {
  struct Column {
    std::vector<const char16_t*> values;
    int32_t schema;
  };
  const Column columns[] = {
      {{u"0012", u"0045", u"0078"}, kSchemaText},
      {{u"123", u"4567"}, kSchemaNumber},
      {{u"", u""}, kSchemaNumber},
      {{u"12345", u"54321", u"11111"}, kSchemaZip},
      {{u"12345-6789", u"54321-0000"}, kSchemaZip4},
      {{u"(555) 123-4567", u"555-1234", u"n/a", u"none"}, kSchemaText},
      {{u"(555) 123-4567", u"555-1234", u"n/a"}, kSchemaPhone},
      {{u"(555) 123-4567", u"555-1234", u"555-9876"}, kSchemaPhone},
      {{u"12%", u"7.5%"}, kSchemaPercent},
      {{u"03/15/2004", u"12/01/1999", u""}, kSchemaDate},
      {{u"2009-02-14", u"1999-12-01"}, kSchemaDate},
      {{u"03/15/2004", u"12/01/1999", u"01/01/2000", u"02/30/2004"}, kSchemaText},
      {{u"ada@example.org", u"bob@example.org"}, kSchemaMail},
      {{u"$1,200.00", u"$99.50"}, kSchemaMoney},
      {{u"photo.jpg", u"scan.png"}, kSchemaPicture},
      {{u"Ada", u"Bob"}, kSchemaText},
  };
  for (const Column& column : columns) EXPECT_EQ(StatsOf(column.values).GuessSchema(), column.schema) << ToUtf8(column.values[0]);
  // Day-first dates of days the months lack are neither dates nor numbers with "." grouping.
  static CIcuLocaleInfo german("de-DE");
  CTypeRecognizer inGerman(german, german);
  CColumnStats impossible;
  for (const char16_t* value : {u"31.02.2004", u"30.02.2005", u"15.03.2004"}) impossible.AddSample(value, inGerman);
  EXPECT_EQ(impossible.GuessSchema(), kSchemaText);
  EXPECT_EQ(impossible.m_impossibleDates, 2);
  EXPECT_EQ(impossible.m_firstImpossibleDate, CString(u"31.02.2004"));

  CColumnStats counted;
  counted.m_samples = 100;
  counted.m_phones = 80;
  counted.m_zips = 75;
  EXPECT_EQ(counted.GuessSchema(), kSchemaZip) << "the later candidate wins";
}

TEST(ColumnStatsTest, DecimalsSymbolsAndConfirmation) {
  EXPECT_EQ(StatsOf({u"1,234.50", u"12.25"}).m_decimals, 2);
  EXPECT_EQ(StatsOf({u"1,234.50"}).m_decimals, 1) << "trailing zeros do not count";
  EXPECT_EQ(StatsOf({u"1.1234567890123"}).m_decimals, 9);
  const CColumnStats money = StatsOf({u"$1,200", u"$5", u""});
  EXPECT_EQ(money.m_symbol, CString(u"$"));
  EXPECT_EQ(money.m_money, 2);
  EXPECT_EQ(money.m_grouped, 1);
  EXPECT_FALSE(money.IsTypeConfirmed(3)) << "two of three samples are 67 per cent";
  EXPECT_TRUE(StatsOf({u"$1", u"$2", u"$3"}).IsTypeConfirmed(3));
  EXPECT_TRUE(money.IsTypeConfirmed(2));
  EXPECT_FALSE(money.IsAllEmpty());
  EXPECT_TRUE(StatsOf({u"", u""}).IsAllEmpty());
  const CColumnStats links = StatsOf({u"http://example.org", u"<link>: intranet", u"ada@example.org", u"plain"});
  EXPECT_EQ(links.m_links, 3);
  EXPECT_EQ(links.m_mails, 1);
}

// Records over the engine's commands: one office (and its person) per row.
struct FieldAnalyzerTest : ImportFixture {
  std::vector<LONG> fields;
  CIcuLocaleInfo english{"en-US"};

  void Columns(int count) {
    for (int i = 0; i < count; ++i) {
      XPtr<XChFieldDef> field;
      project->CreateFieldDef(&field, -1);
      fields.push_back(field->GetId());
    }
  }
  void Row(const std::vector<std::u16string>& values) {
    project->BeginUpdate(0, 0, false);
    XPtr<XChOffice> office;
    scenario->CreateOffice(&office);
    XPtr<XChPerson> person;
    office->GetPerson(&person);
    for (size_t i = 0; i < values.size(); ++i) {
      XPtr<XChFieldVal> value;
      person->GetFieldVal(fields[i], &value);
      if (!values[i].empty()) project->ExecuteCommand(XCommand(values[i].c_str(), value.get()));
    }
    project->EndUpdate(0, false);
  }
  static std::u16string Number(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  }
};

TEST_F(FieldAnalyzerTest, ACleanHierarchyScoresItsKeyPairBest) {
  Columns(3);  // id, managerid, name
  for (int i = 1; i <= 50; ++i) Row({Number(i), i == 1 ? u"" : Number((i - 2) / 5 + 1), u"Person " + Number(i)});
  CImportManager manager(db.get());
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, false, false));
  CFieldAnalyzer analyzer(english, english);
  ASSERT_TRUE(analyzer.ScoreKeyPairs(&manager));
  EXPECT_EQ(analyzer.GetPairPenalty(fields[0], fields[1]), 0);
  EXPECT_EQ(analyzer.GetPairPenalty(fields[1], fields[0]), CFieldAnalyzer::kImpossible);
  EXPECT_EQ(analyzer.GetPairPenalty(fields[0], fields[0]), CFieldAnalyzer::kImpossible);
  EXPECT_EQ(analyzer.GetPairPenalty(fields[2], fields[1]), CFieldAnalyzer::kImpossible) << "no name is anyone's id";
  const CFieldAnalyzer::ValueProfile* managers = analyzer.FindValueProfile(fields[1]);
  ASSERT_NE(managers, nullptr);
  EXPECT_EQ(managers->records, 50);
  EXPECT_EQ(managers->empties, 1);
  EXPECT_EQ(managers->distinct, 10);
  EXPECT_EQ(managers->average, 5);
  manager.ClearXChart();
}

// Which Reports To values dangle: one no position has, or a record's own position when that
// occurs at most twice. The penalty counts each dangling value once, the 30 % limit each record.
TEST_F(FieldAnalyzerTest, DanglingReportsToValuesScoreByValueAndByRecord) {
  const std::vector<std::u16string> ids = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"};
  const auto with = [&ids](std::vector<std::u16string> tail) {
    std::vector<std::u16string> column(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(tail.size()));
    column.insert(column.end(), tail.begin(), tail.end());
    return column;
  };
  const struct {
    const char* name;
    std::vector<std::u16string> position, reportsTo;
    int32_t penalty;
  } cases[] = {
      {"clean", ids, {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"4", u"4", u"5"}, 0},
      {"reports to its own unique id", ids, {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"4", u"4", u"10"}, 2},
      {"reports to its own id held twice", with({u"9"}), {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"4", u"4", u"9"}, 2},
      {"reports to its own id held three times", with({u"8", u"8"}),
       {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"4", u"4", u"8"}, 0},
      {"another record reports there first", ids, {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"10", u"4", u"10"}, 2},
      {"another record reports there later", ids, {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"8", u"4", u"8"}, 2},
      {"missing managers, one repeated", ids, {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"77", u"77", u"88"}, 4},
      {"four records dangle", ids, {u"", u"1", u"1", u"2", u"2", u"3", u"77", u"77", u"88", u"88"},
       CFieldAnalyzer::kImpossible},
      {"a position is empty", with({u""}), {u"", u"1", u"1", u"2", u"2", u"3", u"3", u"4", u"4", u"5"}, 1},
  };
  // Each case has a pair of columns of its own; a pair's penalty depends on its two columns only.
  Columns(2 * static_cast<int>(std::size(cases)));
  for (size_t row = 0; row < ids.size(); ++row) {
    std::vector<std::u16string> values;
    for (const auto& c : cases) values.insert(values.end(), {c.position[row], c.reportsTo[row]});
    Row(values);
  }
  CImportManager manager(db.get());
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, false, false));
  CFieldAnalyzer analyzer(english, english);
  ASSERT_TRUE(analyzer.ScoreKeyPairs(&manager));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(analyzer.GetPairPenalty(fields[2 * i], fields[2 * i + 1]), cases[i].penalty) << cases[i].name;
  manager.ClearXChart();
}

TEST_F(FieldAnalyzerTest, OneRecordScoresEveryOtherPairZeroAndNoRecordCannotBeBuilt) {
  Columns(2);
  CImportManager manager(db.get());
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, false, false));
  CFieldAnalyzer analyzer(english, english);
  EXPECT_FALSE(analyzer.ScoreKeyPairs(&manager));
  ASSERT_EQ(manager.GetStatisticInfo().GetSize(), 1);
  EXPECT_EQ(Narrow(manager.GetStatisticInfo().GetAt(0).text), "Hierarchy cannot be built.");
  EXPECT_EQ(manager.GetStatisticInfo().GetAt(0).type, kMessageWarning);

  Row({u"1", u"7"});
  ASSERT_TRUE(analyzer.ScoreKeyPairs(&manager));
  EXPECT_EQ(analyzer.GetPairPenalty(fields[0], fields[1]), 0);
  EXPECT_EQ(analyzer.GetPairPenalty(fields[1], fields[0]), 0);
  EXPECT_EQ(analyzer.GetPairPenalty(fields[1], fields[1]), CFieldAnalyzer::kImpossible);
  manager.ClearXChart();
}

TEST_F(FieldAnalyzerTest, TwentyStaffRecordsFindTheirKeysAndTypes) {
  Columns(5);  // id, name, managerid, hire date, salary
  for (int i = 1; i <= 20; ++i)
    Row({Number(100 + i), u"Person " + Number(i), i == 1 ? u"" : Number(100 + (i - 2) / 4 + 1),
         Number(i % 12 + 1) + u"/" + Number(i % 28 + 1) + u"/2019", u"$" + Number(40000 + 1000 * i) + u".00"});
  CImportManager manager(db.get());
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, false, false));
  CFieldAnalyzer analyzer(english, english);
  ASSERT_TRUE(analyzer.ScoreKeyPairs(&manager));
  int32_t best = CFieldAnalyzer::kImpossible;
  std::pair<LONG, LONG> keys{-1, -1};
  for (LONG position : fields)
    for (LONG reportsTo : fields)
      if (analyzer.GetPairPenalty(position, reportsTo) < best) {
        best = analyzer.GetPairPenalty(position, reportsTo);
        keys = {position, reportsTo};
      }
  EXPECT_EQ(keys, std::make_pair(fields[0], fields[2]));

  CColumnStats hired, salary;
  ASSERT_TRUE(analyzer.GetColumnStats(project.get(), fields[3], hired));
  ASSERT_TRUE(analyzer.GetColumnStats(project.get(), fields[4], salary));
  EXPECT_EQ(hired.GuessSchema(), kSchemaDate);
  EXPECT_EQ(salary.GuessSchema(), kSchemaMoney);
  EXPECT_EQ(salary.m_decimals, 0) << "whole amounts with zero cents";
  manager.ClearXChart();
}

// A column's repeated values are recognised once and still counted at every record.
TEST_F(FieldAnalyzerTest, RepeatedValuesCountAtEveryRecord) {
  const std::vector<std::vector<std::u16string>> columns = {
      {u"1", u"2", u"3", u"4", u"5", u"6"},
      {u"$5", u"$5", u"", u"$1,200", u"$5", u""},
      {u"<link>: intranet", u"<link>: intranet", u"plain", u"plain", u"ada@example.org", u"ada@example.org"},
      {u"0012", u"0012", u"0045", u"7", u"7", u"0012"},
      {u"03/15/2004", u"02/30/2004", u"02/30/2004", u"12.5", u"12.5", u"1.25"},
  };
  Columns(static_cast<int>(columns.size()));
  // Imported columns come in as text, the kind whose values the scoring recognises.
  for (const LONG id : fields) {
    XPtr<XChFieldDef> field;
    ASSERT_TRUE(project->GetFieldDef(id, &field));
    ASSERT_TRUE(CColumnStats().ApplyFieldType(project.get(), field.get(), english, kSchemaText, true, false));
  }
  for (size_t row = 0; row < columns[0].size(); ++row) {
    std::vector<std::u16string> values;
    for (const auto& column : columns) values.push_back(column[row]);
    Row(values);
  }
  CImportManager manager(db.get());
  ASSERT_TRUE(manager.Create(project.get(), nullptr, true, false, false));
  CFieldAnalyzer analyzer(english, english);
  ASSERT_TRUE(analyzer.ScoreKeyPairs(&manager));
  const auto counts = [](const CColumnStats& s) {
    return std::vector<int32_t>{s.m_money,    s.m_numbers,   s.m_pictures,     s.m_dates,    s.m_phones,
                                s.m_zips,     s.m_socials,   s.m_percents,     s.m_zip4s,    s.m_samples,
                                s.m_empties,  s.m_links,     s.m_mails,        s.m_shortest, s.m_longest,
                                s.m_leadingZeros, s.m_integral, s.m_grouped,  s.m_signBalance, s.m_decimals,
                                s.m_characters, s.m_impossibleDates};
  };
  for (size_t i = 0; i < columns.size(); ++i) {
    const CColumnStats* scored = analyzer.FindStats(fields[i]);
    ASSERT_NE(scored, nullptr) << "column " << i;
    std::vector<const char16_t*> values;
    for (const std::u16string& value : columns[i]) values.push_back(value.c_str());
    const CColumnStats one = StatsOf(values);
    EXPECT_EQ(counts(*scored), counts(one)) << "column " << i;
    EXPECT_EQ(scored->m_symbol, one.m_symbol) << "column " << i;
    EXPECT_EQ(scored->m_firstImpossibleDate, one.m_firstImpossibleDate) << "column " << i;
  }
  EXPECT_EQ(analyzer.FindStats(fields[1])->m_money, 4);
  EXPECT_EQ(analyzer.FindStats(fields[2])->m_links, 4);
  EXPECT_EQ(analyzer.FindStats(fields[3])->m_leadingZeros, 4);
  EXPECT_EQ(analyzer.FindStats(fields[4])->m_impossibleDates, 2);
  manager.ClearXChart();
}

}  // namespace
