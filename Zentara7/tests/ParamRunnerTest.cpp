// The command-line runner against an application whose engines the tests play: what each job
// answers, the result record it leaves in the store, and the line a failing batch run writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/ByteIO.h"
#include "platform/OleDate.h"
#include "runner/ParamRunner.h"
#include "vlx/XProject.h"

namespace {

namespace fs = std::filesystem;

constexpr double kNow = 46000.5;

// A settings database that holds one stored shortcut.
class CShortcutDatabase : public XZTDbMgr {
public:
  bool GetShortcutRecord(ShortcutsRecord& record, int id) override {
    if (id != shortcut.m_ID) return false;
    record = shortcut;
    return true;
  }
  void GetShortcutList(ShortcutsList& list, EIPTarget) override { list.AddTail(shortcut); }
  ShortcutsRecord shortcut;

  LONG BeginTrans() override { return -1; }
  LONG CommitTrans() override { return -1; }
  LONG RollbackTrans() override { return -1; }
  bool Open() override { return false; }
  bool AddRecord(CZTRecord&, LONG*, short) override { return false; }
  bool DeleteRecord(CZTRecord&) override { return false; }
  bool GetFirstRecord(CZTRecord&, const CDbCondition&, const CDbOrder&, bool, bool) override { return false; }
  bool ReadTemplate(LONG) override { return false; }
  bool WriteTemplate() override { return false; }
  bool WriteParamValue(const CString&, LONG, int, LONG) override { return false; }
  void GetAllImportList(ImportDataList&) override {}
  void GetShortcutList(ShortcutsList&, const CString&, EIPTarget) override {}
  CString GetParamValueW(LONG, int, LONG) override { return CString(); }
  bool GetParamValueW(const WCHAR*, int, CString&, LONG, LONG) override { return false; }
  bool PutParamValueW(const WCHAR*, int, const CString&, LONG, LONG) override { return false; }
  bool DeleteParamValue(const WCHAR*, int, LONG, LONG, int) override { return false; }
  bool RemoveUnusedData() override { return false; }
  void GetRefreshableProjects(std::vector<CString>&) override {}
  void AddRefreshableProject(const CString&) override {}
  void DeleteRefreshableProject(const CString&) override {}
  bool DeleteTemplate(LONG) override { return false; }

protected:
  CString GetUnionString(CZTRecord&, const CDbCondition&, const CDbOrder&) override { return CString(); }
};

// Import, publish and refresh engines that answer what the test tells them and keep what they got.
class CFakeEngines : public IRunnerImport, public IRunnerPublish, public IRunnerRefresh {
public:
  std::vector<CRunnerAdapter> LoadAdaptersInfo() override { return {{u"Text files", u"txt-id", {u"csv", u"txt"}}}; }
  int Import(XZTDbMgr&, XProject*, const CRunDescription& description, bool, CString& outputFile) override {
    given = description;
    outputFile = importOutput;
    return answer;
  }
  bool HasPublishers(XZTDbMgr&) override { return hasPublishers; }
  int Publish(XZTDbMgr&, XProject* project, const CRunDescription& description, bool) override {
    given = description;
    published = project != nullptr;
    return answer;
  }
  int PushData(XZTDbMgr&, XProject*, const CRunDescription&, int, bool, bool) override { return 0; }
  bool GetLastRefreshTime(XProject*, double& time) override {
    time = lastRefresh;
    return true;
  }
  bool Refresh(XProject* project, XPtr<XProject>& refreshed, const CString&, bool) override {
    ++refreshes;
    refreshed = project;
    return true;
  }

  int answer = 0;
  bool hasPublishers = true;
  CString importOutput;
  double lastRefresh = 0;
  CRunDescription given;
  bool published = false;
  int refreshes = 0;
};

class CRunnerTestApp : public CZentaraBaseApp, public IParamRunnerHost {
public:
  BOOL ProcessShellCommand(CCommandLineInfo&) override { return TRUE; }
  void getCmdLinePswd(std::string& given) const override { given.clear(); }

  XZTDbMgr* GetDbMgr() override { return database; }
  void SetNewDocumentKind(int kind) override { newKind = kind; }
  bool SaveOpenDocumentAs(const CString&) override { return false; }
  bool OpenProjectAsDocument(XProject*, const CString&) override { return false; }
  int RunCommandLineNested(CParamRunner& runner) override { return runner.Run(*this); }
  double GetRefreshObsolescencePeriod() override { return 1.0; }
  bool ApplyTemplateFile(XProject*, const CString&, LONG) override { return false; }
  IRunnerImport* GetImportEngine() override { return engines; }
  IRunnerPublish* GetPublisher() override { return engines; }
  IRunnerRefresh* GetRefreshTools() override { return engines; }

  XZTDbMgr* database = nullptr;
  CFakeEngines* engines = nullptr;
  int newKind = 0;
};

struct Outcome {
  int result;
  std::string stderrText;
  CString mainFile;
};

struct Record {
  double date = 0;
  int success = -1;
  CString text;
  size_t size = 0;
};

class ParamRunnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/zt-runner-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    m_folder = name;
    SetOleDateClock([] { return kNow; });
  }
  void TearDown() override {
    SetOleDateClock(nullptr);
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }

  std::string File(const std::string& name) const { return (m_folder / name).string(); }
  std::string Chart(const std::string& name) {
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    EXPECT_EQ(XSaveProjectFile(project.get(), FromUtf8(File(name)), eflProject7, true), 0);
    return File(name);
  }

  Outcome Run(const std::string& line, bool fromCommandLine = true) {
    CParamRunner runner(fromCommandLine);
    EXPECT_EQ(runner.ParseLine(FromUtf8(line), false), CParamParser::ErrNone) << line;
    ::testing::internal::CaptureStderr();
    const int result = runner.Run(app);
    return {result, ::testing::internal::GetCapturedStderr(), runner.m_strFirstFile};
  }

  // The stored record; success -1 when there is none.
  Record StoredRecord(const char* name) {
    BYTE* data = nullptr;
    UINT size = 0;
    Record record;
    if (!app.GetProfileBinary(u"ShortcutsLog", FromUtf8(name), &data, &size)) return record;
    std::vector<uint8_t> bytes(data, data + size);
    delete[] data;
    CByteReader reader(bytes);
    record.size = size;
    uint8_t success = 0;
    uint32_t length = 0;
    if (!reader.F64(record.date) || !reader.U8(success) || !reader.U32(length)) return record;
    record.success = success;
    uint16_t unit = 0;
    for (uint32_t i = 0; i < length && reader.U16(unit); ++i) record.text += WCHAR(unit);
    return record;
  }

  static bool OneLineSaying(const std::string& text, const std::string& reason) {
    return std::count(text.begin(), text.end(), '\n') == 1 && text.find(reason) != std::string::npos;
  }

  CTempRegistry registry;
  CRunnerTestApp app;
  fs::path m_folder;
};

TEST_F(ParamRunnerTest, JobsWithoutSettingsDatabaseFailAndLeaveTheirRecord) {
  const std::string chart = Chart("chart.ztx");
  const std::string missing = File("x.ztx");
  struct Case {
    std::string line;
    int result;
    const char* record;  // null: none is written
    const char* recordText;  // null: the main file
    const char* reason;
  } cases[] = {
      {"-r \"" + missing + "\" -CloseOnError -TaskId 3", 6, "data03", nullptr, "x.ztx was not found."},
      {"-r \"" + chart + "\" -CloseOnError -TaskId 3", 6, "data03", nullptr, "no data source"},
      {"-ppdf \"" + missing + "\" -q -TaskId 10", 2, "data0A", "-1", "settings database"},
      {"-ppdf \"" + missing + "\" -q -CloseOnError -TaskId 10", 6, "data0A", "-1", "settings database"},
      {"-r \"" + missing + "\" -CloseOnError -TaskId 0", 6, nullptr, nullptr, "x.ztx was not found."},
      {"staff.csv -q -NoLaunch", 2, nullptr, nullptr, "settings database"},
      {"-s 5 -TaskId 255", 2, "dataFF", "5", "settings database"},
  };
  for (const Case& test : cases) {
    CTempRegistry fresh;
    const Outcome outcome = Run(test.line);
    EXPECT_EQ(outcome.result, test.result) << test.line;
    EXPECT_FALSE(CParamRunner::CountsAsSuccess(outcome.result)) << test.line;
    EXPECT_TRUE(OneLineSaying(outcome.stderrText, test.reason)) << test.line << ": " << outcome.stderrText;
    if (!test.record) {
      EXPECT_FALSE(fs::exists(fresh.Folder() / "user.reg")) << test.line;
      continue;
    }
    const Record record = StoredRecord(test.record);
    const CString text = test.recordText ? FromUtf8(test.recordText) : outcome.mainFile;
    EXPECT_EQ(record.size, 13 + 2 * size_t(text.GetLength())) << test.line;
    EXPECT_EQ(record.success, 0) << test.line;
    EXPECT_EQ(record.date, kNow) << test.line;
    EXPECT_EQ(ToUtf8(record.text.str()), ToUtf8(text.str())) << test.line;
  }
}

TEST_F(ParamRunnerTest, StoredImportThatFailedIsRecordedAsFailure) {
  std::ofstream(File("staff.csv")) << "Name,Manager\n";
  CShortcutDatabase database;
  database.shortcut.m_ID = 7;
  database.shortcut.m_Target = 0;
  database.shortcut.m_Adapter = u"txt-id";
  database.shortcut.m_TemplateID = 12;
  database.shortcut.m_InputSourceName = FromUtf8(File("staff.csv"));
  CFakeEngines engines;
  engines.importOutput = FromUtf8(File("staff.ztx"));
  app.database = &database;
  app.engines = &engines;
  struct Case {
    int answer;
    int result;
    int success;
  } cases[] = {{2, 3, 0}, {-1, 3, 0}, {0, 1, 1}};
  for (const Case& test : cases) {
    engines.answer = test.answer;
    const Outcome outcome = Run("-s 7 -TaskId 1");
    EXPECT_EQ(outcome.result, test.result) << test.answer;
    EXPECT_EQ(StoredRecord("data01").success, test.success) << test.answer;
    EXPECT_EQ(ToUtf8(engines.given.adapter.str()), "Text files");
    EXPECT_EQ(engines.given.mode, 1);
    EXPECT_EQ(engines.given.shortcutId, 7);
    EXPECT_EQ(engines.given.templateId, 12);
    EXPECT_EQ(engines.given.inputSource, database.shortcut.m_InputSourceName);
  }
  EXPECT_TRUE(fs::exists(File("staff.ztx")));
}

// The adapter is the one of the input file; the chart named after it is the output.
TEST_F(ParamRunnerTest, AnImportOfAnInputFindsItsAdapterByTheInput) {
  std::ofstream(File("staff.csv")) << "Name,Manager\n";
  CShortcutDatabase database;
  CFakeEngines engines;
  engines.importOutput = FromUtf8(File("out.ztx"));
  app.database = &database;
  app.engines = &engines;
  for (const std::string& line : {"-q -i \"" + File("staff.csv") + "\" \"" + File("out.ztx") + "\"", "-q \"" + File("staff.csv") + "\""}) {
    engines.given = {};
    Run(line);
    EXPECT_EQ(ToUtf8(engines.given.adapter.str()), "Text files") << line;
    EXPECT_EQ(ToUtf8(engines.given.inputSource.str()), File("staff.csv")) << line;
  }
}

TEST_F(ParamRunnerTest, PublishAnswersByPublisherAndStart) {
  const std::string chart = Chart("chart.ztx");
  CShortcutDatabase database;
  CFakeEngines engines;
  app.database = &database;
  app.engines = &engines;
  struct Case {
    const char* switches;
    bool fromCommandLine;
    bool hasPublishers;
    int answer;
    int result;
    const char* reason;  // null: nothing is written to stderr
  } cases[] = {
      {"-q -TaskId 4", true, false, 0, 2, "publishers failed"},
      {"-q -TaskId 4", true, true, 0, 5, nullptr},
      {"-q -TaskId 4", true, true, 2, 2, "publish of"},
      {"-q -CloseOnError -TaskId 4", true, true, -1, 6, "publish of"},
      {"-q -TaskId 4", false, true, 0, 1, nullptr},
  };
  for (const Case& test : cases) {
    engines.hasPublishers = test.hasPublishers;
    engines.answer = test.answer;
    const std::string line = "-ppdf \"" + chart + "\" " + test.switches;
    const Outcome outcome = Run(line, test.fromCommandLine);
    EXPECT_EQ(outcome.result, test.result) << line;
    EXPECT_EQ(StoredRecord("data04").success, CParamRunner::CountsAsSuccess(test.result) ? 1 : 0) << line;
    if (test.reason) EXPECT_TRUE(OneLineSaying(outcome.stderrText, test.reason)) << line << outcome.stderrText;
    else EXPECT_EQ(outcome.stderrText, "") << line;
  }
  EXPECT_EQ(engines.given.targetKind, 8);
  EXPECT_EQ(engines.given.mode, 4);
  EXPECT_EQ(ToUtf8(engines.given.inputSource.str()), chart);
}

TEST_F(ParamRunnerTest, RefreshWritesTheSecondFileAndPublishSkipsAFreshRefresh) {
  const std::string chart = Chart("chart.ztx");
  const auto chartTime = fs::last_write_time(chart);
  CShortcutDatabase database;
  CFakeEngines engines;
  app.database = &database;
  app.engines = &engines;

  const Outcome refreshed = Run("-r \"" + chart + "\" \"" + File("copy.ztx") + "\" -RefreshToTemp");
  EXPECT_EQ(refreshed.result, 5);
  EXPECT_EQ(engines.refreshes, 1);
  EXPECT_TRUE(fs::exists(File("copy.ztx")));
  EXPECT_EQ(fs::last_write_time(chart), chartTime);

  // Refreshed half a day ago, within the one-day period: published as it is.
  engines.lastRefresh = kNow - 0.5;
  const Outcome published = Run("-r -ppdf \"" + chart + "\" -q");
  EXPECT_EQ(published.result, 5);
  EXPECT_EQ(engines.refreshes, 1);
  EXPECT_TRUE(engines.published);
  EXPECT_EQ(fs::last_write_time(chart), chartTime);
}

TEST_F(ParamRunnerTest, FrameworkCommandsAreLeftToTheFramework) {
  struct Case {
    const char* line;
    int kind;
  } cases[] = {{"-new", 1}, {"-newTempl", 2}, {"-startImport", 3}, {"chart.ztx", 0}, {"-p chart.ztx", 0}};
  for (const Case& test : cases) {
    app.newKind = 0;
    EXPECT_EQ(Run(test.line).result, CParamRunner::ResNotAJob) << test.line;
    EXPECT_EQ(app.newKind, test.kind) << test.line;
  }
}

TEST_F(ParamRunnerTest, PathsAreEqualOnlyWhenTheyNameOneFile) {
  std::ofstream(File("Chart.ztx")) << "x";
  std::ofstream(File("chart.ztx")) << "y";
  fs::create_symlink(File("Chart.ztx"), File("link.ztx"));
  const CString folder = FromUtf8(m_folder.string());
  struct Case {
    CString a, b;
    bool equal;
  } cases[] = {
      {folder + u"/Chart.ztx", folder + u"/chart.ztx", false},
      {folder + u"/link.ztx", folder + u"/Chart.ztx", true},
      {folder + u"/./sub/../Chart.ztx", folder + u"/Chart.ztx", true},
      {folder + u"/none.ztx", folder + u"/none.ztx", true},
      {folder + u"/none.ztx", folder + u"/NONE.ztx", false},
      {CString(), CString(), true},
  };
  fs::create_directory(m_folder / "sub");
  for (const Case& test : cases)
    EXPECT_EQ(PathsEqual(test.a, test.b), test.equal) << ToUtf8(test.a.str()) << " " << ToUtf8(test.b.str());
}

// Only a no-launch switch reaches the project a job publishes; without one the project keeps
// what the job stored.
TEST_F(ParamRunnerTest, TheNoLaunchSwitchReachesThePublishedProject) {
  constexpr int kLaunchAfterPublish = 1101;
  struct Case {
    int32_t noLaunch;
    bool launch;
  } cases[] = {{0, true}, {1, false}, {2, true}};
  for (const Case& test : cases) {
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    XVariant stored;
    stored.SetTag4(test.noLaunch == 2 ? 0 : 1);
    project->SetParameterValue(kLaunchAfterPublish, -1, stored);
    CParamRunner runner;
    runner.m_nNoLaunch = test.noLaunch;
    runner.UpdateProjectParams(project.get());
    XVariant launch;
    ASSERT_TRUE(project->GetParameterValue(kLaunchAfterPublish, -1, launch)) << test.noLaunch;
    EXPECT_EQ(launch.GetLong() != 0, test.launch) << test.noLaunch;
  }
}

TEST(ParamRunnerNames, AdapterForAFileByItsExtension) {
  const std::vector<CRunnerAdapter> adapters = {{u"Spreadsheets", u"1", {u"xlsx", u"xls"}},
                                                {u"Text files", u"2", {u"csv", u"txt"}}};
  struct Case {
    const WCHAR* path;
    const char* adapter;
  } cases[] = {{u"/data/staff.CSV", "Text files"}, {u"staff.xls", "Spreadsheets"}, {u"/data.csv/staff", ""},
               {u"C:\\data.txt\\staff", ""}, {u"staff.pdf", ""}, {u"staff", ""}};
  for (const Case& test : cases)
    EXPECT_EQ(ToUtf8(AdapterNameForFile(adapters, test.path).str()), test.adapter) << ToUtf8(test.path);
  EXPECT_EQ(ToUtf8(AdapterName(adapters, u"2").str()), "Text files");
  EXPECT_EQ(ToUtf8(AdapterName(adapters, u"3").str()), "");
}

TEST(ParamRunnerNames, WrongCommandLineMasksThePassword) {
  struct Case {
    const WCHAR* line;
    const char* message;
  } cases[] = {
      {u"zentara7 -pass secret x.ztx -zz", "Wrong command line zentara7 -pass *** x.ztx -zz"},
      {u"zentara7 /PASS \"my secret\" -zz", "Wrong command line zentara7 /PASS \"***\" -zz"},
      {u"zentara7 -pass -secret-q", "Wrong command line zentara7 -pass ***-q"},
      {u"zentara7 \"-pass\" x.ztx -zz", "Wrong command line zentara7 \"-pass\" x.ztx -zz"},
      {u"zentara7 -pass", "Wrong command line zentara7 -pass"},
      // An upload address's password.
      {u"zentara7 -phtml x.ztx \"ftp://ann:s3cret@host:2121/www/org.html\" -zz",
       "Wrong command line zentara7 -phtml x.ztx \"ftp://ann:***@host:2121/www/org.html\" -zz"},
      {u"zentara7 -phtml x.ztx \"ftps://ann@host/www/org.html\" -zz",
       "Wrong command line zentara7 -phtml x.ztx \"ftps://ann@host/www/org.html\" -zz"},
  };
  for (const Case& test : cases)
    EXPECT_EQ(ToUtf8(CParamRunner::WrongCommandLineMessage(test.line).str()), test.message) << ToUtf8(test.line);
}

TEST(ParamRunnerNames, ShortcutPreparesTheRunner) {
  ShortcutsRecord record;
  record.m_ID = 7;
  record.m_Target = 8;
  record.m_InputSourceName = u"/a/in.csv";
  record.m_OutputSourceName = u"/a/out.pdf";
  struct Case {
    const WCHAR* input;
    const WCHAR* output;
    short target;
    const char* file;
    const char* second;
    int targetKind;
  } cases[] = {
      {u"", u"", 8, "kept", "", 8},
      {u"/a/in.csv", u"/a/out.pdf", 5, "kept", "", 5},
      {u"/a/other.csv", u"", 11, "/a/other.csv", "", 11},
      {u"/a/IN.csv", u"", 8, "/a/IN.csv", "", 8},
      {u"", u"/a/other.pdf", 25, "/a/in.csv", "/a/other.pdf", 20},
      {u"", u"", 15, "kept", "", -1},
  };
  for (const Case& test : cases) {
    CParamRunner runner;
    runner.m_strFile = u"kept";
    record.m_Target = test.target;
    runner.SetFromShortcut(record, test.input, test.output);
    EXPECT_EQ(runner.m_nCommand, CParamParser::CmdShortcut);
    EXPECT_EQ(runner.m_nShortcutId, 7);
    EXPECT_EQ(ToUtf8(runner.m_strFile.str()), test.file) << ToUtf8(test.input) << ToUtf8(test.output);
    EXPECT_EQ(ToUtf8(runner.m_strSecondFile.str()), test.second) << ToUtf8(test.output);
    EXPECT_EQ(runner.m_nTargetKind, test.targetKind) << test.target;
  }
}

}  // namespace
