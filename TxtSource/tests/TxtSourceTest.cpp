// The delimited-text source: decoding, line ends, qualifiers, delimiter recognition and the
// records it writes into the run's project.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CSetupDelimitersWA.h"
#include "TxtSource/CTxtSource.h"
#include "ImportRunFixture.h"
#include "ProgressWindowWatch.h"

namespace {

using namespace std::string_literals;

std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

struct TxtSourceTest : ImportRunFixture {
  bool Has(const std::string& message) {
    const std::vector<std::string> all = Messages();
    return std::find(all.begin(), all.end(), message) != all.end();
  }
  void FixDelimiter(const char16_t* delimiter) {
    manager->PutParamValueW(1005, u"1", -1);
    manager->PutParamValueW(1006, delimiter, -1);
  }
};

TEST_F(TxtSourceTest, DecodesSplitsAndQualifiesAsTheFileIsWritten) {
  struct Case {
    const char* name;
    std::string bytes;
    const char16_t* fixedDelimiter;
    std::vector<std::string> records;  // all of them, or the first two
    size_t count;
    const char* encoding;
    const char* message;
  };
  const std::u16string utf16 = u"id,name\r\n1,M\u00fcller\r\n";
  const Case cases[] = {
      {"UTF-8 without mark", "id,name\n1,M\xC3\xBCller\n", nullptr, {"id|name", "1|M\xC3\xBCller"}, 2, "UNICODE",
       "Delimiter is \",\"."},
      {"UTF-8 with mark", "\xEF\xBB\xBFid,name\n1,Ann\n", nullptr, {"id|name", "1|Ann"}, 2, "UNICODE",
       "Source text is UNICODE."},
      {"UTF-16 LE", Utf16(utf16, false), nullptr, {"id|name", "1|M\xC3\xBCller"}, 2, "UNICODE", "Source text is UNICODE."},
      {"UTF-16 BE", Utf16(utf16, true), nullptr, {"id|name", "1|M\xC3\xBCller"}, 2, "UNICODE", "Source text is UNICODE."},
      {"1252 of odd size", "id,nam\n1,M\xFCller\n", nullptr, {"id|nam", "1|M\xC3\xBCller"}, 2, "ASCII",
       "Source has 2 lines."},
      {"quoted delimiter and line break", "id;address;note\n1;\"Main St\nSuite 4\";\"a;b\"\n2;x;y\n", nullptr,
       {"id|address|note", "1|Main St\nSuite 4|a;b"}, 3, "ASCII", "Delimiter is \";\"."},
      {"a quote that qualifies nothing ends no line", "\"a\nb\"c,d\n1,2\n", nullptr, {"\"a|", "b\"c|d"}, 3, "ASCII",
       "Records have a different number of fields (from 1 to 2)."},
      {"doubled quotes", "x,\"say \"\"hi\"\"\"\n1,2\n", nullptr, {"x|say \"hi\"", "1|2"}, 2, "ASCII",
       "Each record has 2 field(s)."},
      {"tabs", "a\tb\n1\t2\n", nullptr, {"a|b", "1|2"}, 2, "ASCII", "Delimiter is \"tab\"."},
      {"commas everywhere, semicolons on some", "a,b;c\nd,e\nf,g\n", nullptr, {"a|b;c", "d|e"}, 3, "ASCII",
       "Delimiter is \",\"."},
      {"only spaces between words", "ab cd\nef gh\n", nullptr, {"ab|cd", "ef|gh"}, 2, "ASCII",
       "Delimiter is \"space\"."},
      {"trailing fixed delimiter", "a,b,\nc,d,\n", u",", {"a|b|", "c|d|"}, 2, "ASCII", "Each record has 3 field(s)."},
      {"spaces around a quoted field", "  \"x, y\"  ,z\n1,2\n", u",", {"x, y|z", "1|2"}, 2, "ASCII",
       "Each record has 2 field(s)."},
      {"mixed line ends, empty lines, Ctrl-Z", "a,b\r\n\r\nc,d\r\re,f\n\x1Ag,h\n", nullptr, {"a|b", "c|d"}, 3,
       "ASCII", "Source has 3 lines."},
      {"different field counts", "a,b,c\nd,e\n", nullptr, {"a|b|c", "d|e|"}, 2, "ASCII",
       "Records have a different number of fields (from 2 to 3)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.fixedDelimiter) FixDelimiter(c.fixedDelimiter);
    CTxtSource source(manager.get());
    ASSERT_TRUE(source.Open(FromUtf8(Write("source.csv", c.bytes).string())));
    ASSERT_EQ(source.Import(false), 1);
    std::vector<std::string> records = Records();
    EXPECT_EQ(records.size(), c.count);
    records.resize(std::min(records.size(), c.records.size()));
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(Narrow(manager->GetParamValueW(1002, -1)), c.encoding);
    EXPECT_TRUE(Has(c.message)) << c.message;
    EXPECT_TRUE(manager->GetParamBool(1167, -1));
  }
}

TEST_F(TxtSourceTest, AnEscapedClosingQualifierStaysInTheValue) {
  manager->PutParamValueW(1008, u"1", -1);
  manager->PutParamValueW(1009, u"\"", -1);
  manager->PutParamValueW(1010, u"\\", -1);
  FixDelimiter(u",");
  CTxtSource source(manager.get());
  ASSERT_TRUE(source.Open(FromUtf8(Write("escaped.csv", "\"a\\\",b\",c\n1,2\n").string())));
  ASSERT_EQ(source.Import(false), 1);
  EXPECT_EQ(Records(), (std::vector<std::string>{"a\\\",b|c", "1|2"}));
}

TEST_F(TxtSourceTest, AFileThatCannotBeReadIsRejectedWhole) {
  struct Case {
    const char* name;
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {"control character", Write("nul.csv", "a,b\n\0c,d\n"s).string(), "Invalid source file."},
      {"missing", (folder / "missing.csv").string(), "No such file or directory"},
      {"unnamed", "", "Cannot open unnamed source."},
      {"only white space", Write("blank.csv", " \t\n\n").string(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    CTxtSource source(manager.get());
    EXPECT_FALSE(source.Open(FromUtf8(c.path)));
    EXPECT_FALSE(source.IsReady());
    if (c.message) EXPECT_TRUE(Has(c.message)) << c.message;
  }
}

TEST_F(TxtSourceTest, MoreThanTwentyFiveOneFieldRecordsEndTheImport) {
  for (const int lines : {25, 26}) {
    SCOPED_TRACE(lines);
    Fresh();
    std::string text = "a,b\n";
    for (int i = 0; i < lines; ++i) text += "x" + std::to_string(i) + "\n";
    CTxtSource source(manager.get());
    ASSERT_TRUE(source.Open(FromUtf8(Write("one.csv", text).string())));
    const bool ends = lines > 25;
    EXPECT_EQ(source.Import(false), ends ? -1 : 1);
    EXPECT_EQ(Has("Records with only one field were detected. Import terminated."), ends);
    EXPECT_EQ(FieldCount(), ends ? 0 : 2);
    EXPECT_EQ(Records().size(), ends ? 0u : 26u);
    // Unchanged settings do not turn the failure into "nothing to do".
    if (ends) EXPECT_EQ(source.Import(false), -1);
  }
}

TEST_F(TxtSourceTest, WithoutADelimiterTheImportFailsAndClearsTheProject) {
  CTxtSource source(manager.get());
  ASSERT_TRUE(source.Open(FromUtf8(Write("words.csv", "alpha\nbeta\n").string())));
  EXPECT_EQ(source.Import(false), -1);
  EXPECT_TRUE(Has("The selected delimiter could not be found in the data source.  Please select another delimiter."));
  EXPECT_TRUE(Has("Records with only one field were detected. Import terminated."));
  EXPECT_EQ(FieldCount(), 0);
}

TEST_F(TxtSourceTest, TheLimitCountsRecordsAndUnchangedSettingsImportNothing) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + ",n" + std::to_string(i) + "\n";
  manager->SetImportLimit(10);
  CTxtSource source(manager.get());
  ASSERT_TRUE(source.Open(FromUtf8(Write("forty.csv", text).string())));
  ASSERT_EQ(source.Import(false), 1);
  EXPECT_EQ(Records().size(), 10u);
  EXPECT_EQ(source.Import(false), 0);
  EXPECT_EQ(Records().size(), 10u);
  FixDelimiter(u",");
  EXPECT_EQ(source.Import(false), 1) << "changed settings import again";
}

TEST_F(TxtSourceTest, RecordsAreCountedUnderAProgressWindowThatCancelStops) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + ",n" + std::to_string(i) + "\n";
  struct Case {
    ERunMode mode;
    bool cancel;
    int result;
    bool canceled;
    size_t records;
  };
  for (const Case& c : {Case{kRunWizard, false, 1, false, 40}, Case{kRunWizard, true, -1, false, 0},
                        Case{kRunSilent, true, -1, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.cancel);
    Fresh();
    CIPInfo run;
    run.m_nRunMode = c.mode;
    manager->SetIPInfo(run);
    CTxtSource source(manager.get());
    ASSERT_TRUE(source.Open(FromUtf8(Write("forty.csv", text).string())));
    const CProgressWindowWatch watch(c.cancel);
    EXPECT_EQ(source.Import(true), c.result);
    EXPECT_TRUE(watch.seen);
    EXPECT_FALSE(watch.barShown) << "the records are counted, not measured";
    EXPECT_EQ(manager->IsCanceled(), c.canceled);
    EXPECT_EQ(Records().size(), c.records);
    EXPECT_EQ(ShownProgressWindow(), nullptr) << "the window closes with the run";
    if (c.cancel) EXPECT_EQ(source.Import(false), 1) << "a cancelled import is not taken for an unchanged one";
  }
}

TEST_F(TxtSourceTest, TheHeaderRowNamesColumnsAndLeavesBlankCellsUnnamed) {
  CIPInfo run;
  run.m_strInputSource = FromUtf8(Write("staff.csv", "id, ,name\n1,x,Ann\n2,y,Bob\n").string());
  manager->SetIPInfo(run);
  manager->PutParamLong(1014, 0, -1);
  CSetupDelimitersWA action(manager.get());
  ASSERT_TRUE(action.CheckSource());
  ASSERT_TRUE(action.Load());
  ASSERT_TRUE(action.Execute());
  EXPECT_EQ(FieldName(1), "id");
  EXPECT_EQ(FieldName(2), "");
  EXPECT_EQ(FieldName(3), "name");
  EXPECT_EQ(Records(), (std::vector<std::string>{"1|x|Ann", "2|y|Bob"}));
  EXPECT_TRUE(Has("Field Headers detected in first row."));
}

TEST_F(TxtSourceTest, AMissingSourceFailsTheCheckWithItsPath) {
  CIPInfo run;
  run.m_strInputSource = FromUtf8((folder / "missing.csv").string());
  manager->SetIPInfo(run);
  CSetupDelimitersWA action(manager.get());
  EXPECT_FALSE(action.CheckSource());
  EXPECT_TRUE(Has("Can't open file: " + (folder / "missing.csv").string()));
}

}  // namespace
