#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DeltaReportFixture.h"
#include "ZtUpload/IProgressDlg.h"
#include "tools/deltareports/DeltaReportRun.h"

namespace {

namespace fs = std::filesystem;
using namespace DeltaReports;
using deltafixture::FileBytes;
using deltafixture::CSide;
using deltafixture::DeltaFixture;
using deltafixture::Text;

// A progress dialog whose user has pressed Cancel.
class CCancelled : public DProgress::IProgressDlg {
public:
  void SetCaption(const CString&) override {}
  bool SetDescriptionText(const CString&) override { return true; }
  void SetTaskName(const CString&) override {}
  void SetLimit(int) override {}
  void ResetProgress(int) override {}
  bool StepIt(int) override { return true; }
  bool StepIt() override { return true; }
  bool IsAbort() override { return true; }
  int Abort() override { return 0; }
  int Finish() override { return 0; }
  int Init() override { return 0; }
  int Destroy() override { return 0; }
};

// To (older): A over B, C and D, F under B. Compare (newer): A over B, C and E, F under C, and C's
// note changed: F moved, C updated, D deleted, E added.
struct DeltaPassesTest : DeltaFixture {
  LONG compareKey = 0, toKey = 0, compareNote = 0, toNote = 0;
  fs::path folder;

  XPtr<XChPosition> Box(CSide& side, LONG key, LONG note, XChPosition* parent, const char16_t* id,
                        const char16_t* text) {
    XPtr<XChPosition> box = parent ? side.Box(parent) : side.top;
    side.Set(box.get(), key, Text(id));
    side.Set(box.get(), note, Text(text));
    return box;
  }

  void SetUp() override {
    char name[] = "/tmp/zt-deltaruns-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder = name;
    compareKey = compare.Field(u"Id", efsGeneral);
    compareNote = compare.Field(u"Note", efsGeneral);
    toKey = to.Field(u"Id", efsGeneral);
    toNote = to.Field(u"Note", efsGeneral);
    Keys(compareKey, toKey);
    settings.fields = {compareNote};
    settings.flags = TDeltaReportSettings::IncludeHeaders;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void Changed() {
    XPtr<XChPosition> a = Box(compare, compareKey, compareNote, nullptr, u"A", u"a");
    Box(compare, compareKey, compareNote, a.get(), u"B", u"b");
    XPtr<XChPosition> c = Box(compare, compareKey, compareNote, a.get(), u"C", u"c2");
    Box(compare, compareKey, compareNote, a.get(), u"E", u"e");
    Box(compare, compareKey, compareNote, c.get(), u"F", u"f");
    XPtr<XChPosition> ta = Box(to, toKey, toNote, nullptr, u"A", u"a");
    XPtr<XChPosition> tb = Box(to, toKey, toNote, ta.get(), u"B", u"b");
    Box(to, toKey, toNote, ta.get(), u"C", u"c");
    Box(to, toKey, toNote, ta.get(), u"D", u"d");
    Box(to, toKey, toNote, tb.get(), u"F", u"f");
  }
  std::string Run(int kind, const char* file) {
    settings.kind = kind;
    settings.reportPath = FromUtf8((folder / file).string());
    CDeltaReportRun run(settings);
    EXPECT_EQ(run.Execute(), 0);
    EXPECT_TRUE(run.Message().IsEmpty());
    return FileBytes(folder / file);
  }
};

TEST_F(DeltaPassesTest, ChangesBecomeRecordsInVisitOrder) {
  Changed();
  CDeltaReportRun run(settings);
  ASSERT_EQ(run.Execute(), 2) << "no path: the writer fails";
  std::vector<std::pair<EDeltaChange, std::u16string>> records;
  for (const TDeltaRecord& record : run.Records()) {
    CString key;
    run.GetKeyText(record.comparePos ? record.comparePos : record.toPos,
                   record.comparePos ? compareKey : toKey, key);
    records.emplace_back(record.change, key.str());
  }
  EXPECT_EQ(records, (std::vector<std::pair<EDeltaChange, std::u16string>>{
                         {dcMove, u"F"}, {dcUpdate, u"C"}, {dcDelete, u"D"}, {dcAdd, u"E"}}));
}

TEST_F(DeltaPassesTest, TheReportFormsOfOnePair) {
  Changed();
  EXPECT_EQ(Run(TDeltaReportSettings::Tabs, "r.txt"),
            "Change\tPosition\tReportsTo\tNote\r\n"
            "Move\tF\tC\tf\r\n"
            "Update\tC\tA\tc2\r\n"
            "Delete\tD\tA\td\r\n"
            "Add\tE\tA\te\r\n");
  settings.flags |= TDeltaReportSettings::PreviousValues;
  EXPECT_EQ(Run(TDeltaReportSettings::Semicolons, "r.csv"),
            "Change;Position;ReportsTo__;ReportsTo__;Note__;Note__\r\n"
            "Move;F;C;B;f;f\r\n"
            "Update;C;A;;c2;c\r\n"
            "Delete;D;;A;;d\r\n"
            "Add;E;A;;e;\r\n")
      << "unsaved projects and unnamed charts: empty names, equal, so each gets \"_\" and its chart name";
  EXPECT_EQ(Run(TDeltaReportSettings::Xml, "r.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DeltaReport>\r\n\t<Records>\r\n"
            "\t\t<Record type=\"Move\">\r\n"
            "\t\t\t<Position>\r\n\t\t\t\t<Value>F</Value>\r\n\t\t\t</Position>\r\n"
            "\t\t\t<ReportsTo>\r\n\t\t\t\t<Value>C</Value>\r\n\t\t\t\t<OldValue>B</OldValue>\r\n\t\t\t</ReportsTo>\r\n"
            "\t\t\t<Fields>\r\n\t\t\t\t<Field Name=\"Note\">\r\n\t\t\t\t\t<Value>f</Value>\r\n"
            "\t\t\t\t</Field>\r\n\t\t\t</Fields>\r\n"
            "\t\t</Record>\r\n"
            "\t\t<Record type=\"Update\">\r\n"
            "\t\t\t<Position>\r\n\t\t\t\t<Value>C</Value>\r\n\t\t\t</Position>\r\n"
            "\t\t\t<ReportsTo>\r\n\t\t\t\t<Value>A</Value>\r\n\t\t\t</ReportsTo>\r\n"
            "\t\t\t<Fields>\r\n\t\t\t\t<Field Name=\"Note\">\r\n\t\t\t\t\t<Value>c2</Value>\r\n\t\t\t\t\t<OldValue>c</OldValue>\r\n"
            "\t\t\t\t</Field>\r\n\t\t\t</Fields>\r\n"
            "\t\t</Record>\r\n"
            "\t\t<Record type=\"Delete\">\r\n"
            "\t\t\t<Position>\r\n\t\t\t\t<Value>D</Value>\r\n\t\t\t</Position>\r\n"
            "\t\t\t<ReportsTo>\r\n\t\t\t\t<Value>A</Value>\r\n\t\t\t</ReportsTo>\r\n"
            "\t\t\t<Fields>\r\n\t\t\t\t<Field Name=\"Note\">\r\n\t\t\t\t\t<Value>d</Value>\r\n\t\t\t\t</Field>\r\n\t\t\t</Fields>\r\n"
            "\t\t</Record>\r\n"
            "\t\t<Record type=\"Add\">\r\n"
            "\t\t\t<Position>\r\n\t\t\t\t<Value>E</Value>\r\n\t\t\t</Position>\r\n"
            "\t\t\t<ReportsTo>\r\n\t\t\t\t<Value>A</Value>\r\n\t\t\t</ReportsTo>\r\n"
            "\t\t\t<Fields>\r\n\t\t\t\t<Field Name=\"Note\">\r\n\t\t\t\t\t<Value>e</Value>\r\n\t\t\t\t</Field>\r\n\t\t\t</Fields>\r\n"
            "\t\t</Record>\r\n"
            "\t</Records>\r\n</DeltaReport>\r\n");
}

TEST_F(DeltaPassesTest, EqualChartsSaySoInEveryForm) {
  XPtr<XChPosition> a = Box(compare, compareKey, compareNote, nullptr, u"A", u"a");
  Box(to, toKey, toNote, nullptr, u"A", u"a");
  EXPECT_EQ(Run(TDeltaReportSettings::Tabs, "e.txt"), "Change\tPosition\tReportsTo\tNote\r\nCharts are equal\r\n");
  EXPECT_EQ(Run(TDeltaReportSettings::Xml, "e.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DeltaReport>\r\n<!--Charts are equal-->\r\n</DeltaReport>\r\n");
  EXPECT_NO_THROW(Run(TDeltaReportSettings::Excel, "e.xlsx"));
  EXPECT_TRUE(fs::exists(folder / "e.xlsx"));
  settings.kind = TDeltaReportSettings::Excel;
  settings.reportPath = FromUtf8((folder / "old.xls").string());
  CDeltaReportRun binary(settings);
  EXPECT_EQ(binary.Execute(), 0);
  EXPECT_TRUE(fs::exists(folder / "old.xlsx"));
  EXPECT_EQ(binary.Message().str(), u"Excel workbooks are written in the Open XML format: the report is saved as " +
                                        FromUtf8((folder / "old.xlsx").string()).str());
  settings.flags = TDeltaReportSettings::IncludeFileInfo;
  EXPECT_EQ(Run(TDeltaReportSettings::Tabs, "i.txt"), "Compare: ,\r\nTo: ,\r\nCharts are equal\r\n");
  EXPECT_EQ(Run(TDeltaReportSettings::Xml, "i.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DeltaReport>\r\n\t<FileInfo>\r\n"
            "\t\t<Compare>\r\n\t\t\t<FilePath></FilePath>\r\n\t\t\t<Chart></Chart>\r\n\t\t</Compare>\r\n"
            "\t\t<To>\r\n\t\t\t<FilePath></FilePath>\r\n\t\t\t<Chart></Chart>\r\n\t\t</To>\r\n"
            "\t</FileInfo>\r\n<!--Charts are equal-->\r\n</DeltaReport>\r\n");
}

TEST_F(DeltaPassesTest, ACancelledOrFailedRunLeavesNoReportAndTheEarlierOneAsItWas) {
  Changed();
  for (int kind : {TDeltaReportSettings::Tabs, TDeltaReportSettings::Excel, TDeltaReportSettings::Xml}) {
    const fs::path path = folder / ("earlier" + std::to_string(kind));
    std::ofstream(path) << "earlier";
    settings.kind = kind;
    settings.reportPath = FromUtf8(path.string());
    CDeltaReportRun run(settings);
    CCancelled cancelled;
    g_pDeltaProgress = &cancelled;
    EXPECT_EQ(run.Execute(), 3);
    g_pDeltaProgress = nullptr;
    EXPECT_TRUE(run.Message().IsEmpty()) << "a cancel needs no message";
    EXPECT_EQ(FileBytes(path), "earlier");
  }
  settings.reportPath = FromUtf8((folder / "missing" / "r.txt").string());
  CDeltaReportRun run(settings);
  EXPECT_EQ(run.Execute(), 2);
  EXPECT_EQ(run.Message().str(), u"Can't create report file " + settings.reportPath.str() + u".");
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(DeltaPassesTest, DuplicateAndMissingKeys) {
  XPtr<XChPosition> a = Box(compare, compareKey, compareNote, nullptr, u"A", u"a");
  Box(compare, compareKey, compareNote, a.get(), u"X", u"x");
  XPtr<XChPosition> keyless = compare.Box(a.get());  // no key: an addition
  XPtr<XChPosition> ta = Box(to, toKey, toNote, nullptr, u"A", u"a");
  Box(to, toKey, toNote, ta.get(), u"X", u"x");
  Box(to, toKey, toNote, ta.get(), u"X", u"x");  // the second X has no partner
  CDeltaReportRun run(settings);
  run.Execute();
  ASSERT_EQ(run.Records().size(), 2u);
  EXPECT_EQ(run.Records()[0].change, dcDelete);
  EXPECT_EQ(run.Records()[1].change, dcAdd);
  EXPECT_EQ(run.Records()[1].comparePos, keyless.get());
}

TEST_F(DeltaPassesTest, ARunLeavesTheUndoHistoryAlone) {
  Changed();
  compare.project->ClearUndoHistory(true, true);
  to.project->ClearUndoHistory(true, true);
  {
    CDeltaReportRun run(settings);
    run.Execute();
  }
  EXPECT_FALSE(compare.project->EnumUndoSteps(nullptr));
  EXPECT_FALSE(to.project->EnumUndoSteps(nullptr));
}

TEST_F(DeltaPassesTest, AProjectNeverSavedIsNamedByTheDocumentShowingIt) {
  // Neither side has a file; only the Compare side is the document's.
  settings.documentProject = compare.project.get();
  settings.documentTitle = u"Draft Org";
  CDeltaReportRun run(settings);
  EXPECT_EQ(run.CompareName().str(), u"Draft Org");
  EXPECT_EQ(run.CompareLabel().str(), u"Draft Org");
  EXPECT_EQ(run.ToName().str(), u"");
}

TEST_F(DeltaPassesTest, UnderTheProgressDialogTheReportIsWrittenOnTheWorker) {
  Changed();
  settings.reportPath = FromUtf8((folder / "progress.txt").string());
  CDeltaReportRun run(settings);
  EXPECT_TRUE(run.RunWithProgress());
  EXPECT_EQ(run.Records().size(), 4u);
  EXPECT_TRUE(fs::exists(folder / "progress.txt"));
  EXPECT_EQ(g_pDeltaProgress, nullptr);
}

}  // namespace
