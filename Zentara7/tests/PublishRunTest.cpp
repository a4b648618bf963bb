// A publish from the command line, the program run as a child in a program folder of its own:
// what it hands the Publisher program, and how the Publisher's result ends the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FtpTestServers.h"
#include "PrintQueue.h"
#include "ProgramRun.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/Ascii85.h"
#include "ZTDatabase/PidHolder.h"
#include "platform/Secret.h"
#include "ZTDatabase/SettingsDatabase.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "document/PushDataShortcut.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "mail/SmtpTestServer.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;
using program::CProgramFolders;

std::string FileText(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsPublisherLibrary(const std::string& name) {
  for (const char* publisher : {"libPdfOut.so", "libHtmlOut.so", "libSlidesOut.so", "libDocOut.so"})
    if (name == publisher) return true;
  return name.starts_with("libZt") && name.ends_with("Publisher.so");
}

// Stands in for the Publisher: writes its arguments, the rights of the project it was handed and
// its standard input beside the run.
constexpr const char* kRecordingPublisher = R"sh(#!/bin/sh
for argument in "$@"; do printf '%s\n' "$argument"; done > "$ZT_RECORD.args"
stat -c '%a' "$(dirname "$1")" "$1" > "$ZT_RECORD.modes"
cat > "$ZT_RECORD.stdin"
)sh";

// The settings database of the runs and the key that seals their secrets, opened by the test as
// the program opens them.
class CRunsDatabase {
public:
  explicit CRunsDatabase(const CProgramFolders& folders) {
    Set("XDG_DATA_HOME", folders.Data());
    Set("XDG_CONFIG_HOME", folders.Root() / "config");
    m_database.reset(OpenSettingsDatabase());
  }
  ~CRunsDatabase() {
    m_database.reset();
    for (const auto& [name, old] : m_old) {
      if (old) ::setenv(name.c_str(), old->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  XZTDbMgr* operator->() const { return m_database.get(); }
  XZTDbMgr* get() const { return m_database.get(); }
  explicit operator bool() const { return m_database != nullptr; }

private:
  void Set(const std::string& name, const fs::path& value) {
    const char* old = std::getenv(name.c_str());
    m_old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> m_old;
  std::unique_ptr<XZTDbMgr> m_database;
};

struct PublishRunTest : ::testing::Test {
  CProgramFolders folders;
  fs::path program = folders.Root() / "program";
  fs::path chart = folders.Root() / "sample.ztx";
  fs::path record = folders.Root() / "record";

  void SetUp() override { fs::copy_file(ZT_TESTDATA "/sample/sample.ztx", chart); }

  // The program and its libraries linked into a folder of their own with one publisher, and the
  // real Publisher program or the recording one.
  void MakeProgram(const std::string& publisher, bool recording) {
    fs::create_directories(program);
    const fs::path built = fs::path(ZT_PROGRAM).parent_path();
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      const bool library = name.starts_with("lib") && name.ends_with(".so") && !IsPublisherLibrary(name);
      const bool helper = name == "zentara7-mailsender" || (name == "zentara7-publisher" && !recording);
      if (library || name == publisher || name == "zentara7" || helper)
        fs::create_hard_link(entry.path(), program / name);
    }
    if (!recording) return;
    std::ofstream(program / "zentara7-publisher") << kRecordingPublisher;
    fs::permissions(program / "zentara7-publisher", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                         fs::perms::others_read | fs::perms::others_exec);
  }
  // The fixed files of every site, where the program's HTML publisher looks for them.
  void ShareSiteFiles() {
    fs::create_directories(folders.Root() / "share" / "zentara7");
    fs::create_directory_symlink(fs::path(ZT_PROGRAM).parent_path().parent_path() / "share" / "zentara7" / "HtmlData",
                                 folders.Root() / "share" / "zentara7" / "HtmlData");
    // A published site opens in the browser: here a desktop opener that only notes the page.
    fs::create_directories(folders.Root() / "opener");
    std::ofstream(folders.Root() / "opener" / "xdg-open") << "#!/bin/sh\necho \"$1\" >> \"$ZT_RECORD.opened\"\nexit 0\n";
    fs::permissions(folders.Root() / "opener" / "xdg-open", fs::perms::owner_all);
  }
  program::Outcome Run(const std::vector<std::string>& arguments, const char* script = nullptr,
                       const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> env = folders.Environment(false);
    for (const auto& [name, value] : extra) env[name] = value;
    env["ZT_RECORD"] = record.string();
    // The PDF pages left for the recording Publisher stay in the run's own folders.
    env["TMPDIR"] = (folders.Root() / "runtime").string();
    if (script) env["ZT_SCRIPTED_PUBLISHER"] = script;
    env["PATH"] = (folders.Root() / "opener").string() + ":" + env["PATH"];
    return folders.RunWith((program / "zentara7").c_str(), arguments, env, 120);
  }  // The viewer-file job a first run stored, protected in the mode with the mode's text; its
  // shortcut's id.
  LONG ProtectedViewerJob(int32_t mode, const std::string& text) {
    const program::Outcome first = Run({"-po", "sample.ztx", "out.glx", "-q"});
    EXPECT_EQ(first.status, 0) << first.errors;
    CRunsDatabase database(folders);
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(5));
    EXPECT_GE(shortcuts.GetCount(), 1u);
    if (shortcuts.GetCount() == 0) return -1;
    const ShortcutsRecord& shortcut = shortcuts.GetAt(0);
    CDbPidMgrExt job(database.get());
    job.SetTemplateId(shortcut.m_TemplateID);
    job.PutParamBool(1235, true, -1);
    job.PutParamBinary(1238, sizeof mode, &mode, -1);
    std::string sealed;
    EXPECT_TRUE(secret::Seal(text, sealed));
    job.PutParamBinary(1239, LONG(sealed.size()), sealed.data(), -1);
    EXPECT_EQ(job.WriteTemplate(shortcut.m_TemplateID, shortcut.m_Title), shortcut.m_TemplateID);
    return shortcut.m_ID;
  }
};

TEST_F(PublishRunTest, TheProjectGoesPrivatelyToThePublisherWithTheOutputAndTheQuietSwitch) {
  MakeProgram("libZtTestPublisher.so", true);
  const std::string before = FileText(chart);
  const program::Outcome outcome = Run({"-ppdf", "sample.ztx", "out.pdf", "-q"});
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  const std::vector<std::string> arguments = Lines(record.string() + ".args");
  ASSERT_EQ(arguments.size(), 4u);
  EXPECT_TRUE(arguments[0].starts_with((folders.Root() / "runtime").string() + "/")) << arguments[0];
  EXPECT_EQ(arguments[1], (program / "libZtTestPublisher.so").string());
  EXPECT_EQ(arguments[2], (folders.Root() / "out.pdf").string());
  EXPECT_EQ(arguments[3], "-q");
  EXPECT_EQ(Lines(record.string() + ".modes"), (std::vector<std::string>{"700", "600"}));
  EXPECT_TRUE(FileText(record.string() + ".stdin").empty()) << "no protection text for a PDF";
  EXPECT_EQ(FileText(chart), before) << "the chart being published keeps its bytes";
}

TEST_F(PublishRunTest, WithoutAnOutputTheChartsFolderAndTitleNameIt) {
  MakeProgram("libZtTestPublisher.so", true);
  const program::Outcome outcome = Run({"-ppdf", "sample.ztx", "-q"});
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  const std::vector<std::string> arguments = Lines(record.string() + ".args");
  ASSERT_GE(arguments.size(), 3u);
  EXPECT_EQ(arguments[2], (folders.Root() / "sample.pdf").string());
}

TEST_F(PublishRunTest, AnOutputOverTheChartIsRefused) {
  MakeProgram("libZtTestPublisher.so", true);
  const std::string before = FileText(chart);
  const program::Outcome outcome = Run({"-ppdf", "sample.ztx", "sample.ztx", "-q"});
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.errors.find("is the chart being published"), std::string::npos) << outcome.errors;
  EXPECT_FALSE(fs::exists(record.string() + ".args")) << "the Publisher never started";
  EXPECT_EQ(FileText(chart), before);
}

TEST_F(PublishRunTest, TheRealPublisherDrivesTheTestPublisherThroughThePagesInOrder) {
  MakeProgram("libZtTestPublisher.so", false);
  const program::Outcome outcome = Run({"-ppdf", "sample.ztx", "out.pdf", "-q"});
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  // The silent Publisher tells the test publisher's calls on its standard error.
  const std::string& calls = outcome.errors;
  const size_t cover = calls.find("cover"), contents = calls.find("contents"), subChart = calls.find("subchart"),
               index = calls.find("index"), release = calls.find("release");
  ASSERT_NE(release, std::string::npos) << calls;
  EXPECT_LT(cover, contents) << calls;
  EXPECT_LT(contents, subChart) << calls;
  EXPECT_LT(subChart, index) << calls;
  EXPECT_LT(index, release) << calls;
}

TEST_F(PublishRunTest, APublisherThatFailsFailsTheRunAndSaysWhy) {
  MakeProgram("libZtScriptedPublisher.so", false);
  const program::Outcome outcome = Run({"-ppdf", "sample.ztx", "out.pdf", "-q"}, "fail");
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.errors.find("The Publisher ended with code"), std::string::npos) << outcome.errors;
  EXPECT_NE(outcome.errors.find("failed"), std::string::npos) << outcome.errors;
}

std::string PopplerOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  ::pclose(pipe);
  return output;
}

// One edge of the box of the first word that starts so in `pdftotext -bbox` output (xMin, yMax,
// ...); -1 without one.
double WordEdge(const std::string& words, const std::string& word, const char* attribute) {
  const size_t at = words.find(">" + word);
  const size_t start = at == std::string::npos ? at : words.rfind("<word", at);
  const size_t value = start == std::string::npos ? start : words.find(std::string(attribute) + "=\"", start);
  return value == std::string::npos ? -1.0 : std::atof(words.c_str() + value + std::strlen(attribute) + 2);
}

// The pages recorded in the program's process lie on the job's paper: the cover with the chart's
// title, the contents, the two sub-charts with the sample's photo and the index, in its fonts.
TEST_F(PublishRunTest, ThePdfOfTheSampleHasItsPagesOnTheJobsPaperWithTitlesAndThePhoto) {
  MakeProgram("libPdfOut.so", false);
  const fs::path pdf = folders.Root() / "out.pdf";
  const program::Outcome outcome = Run({"-ppdf", "sample.ztx", pdf.string(), "-q"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  const std::string info = PopplerOutput("pdfinfo '" + pdf.string() + "' 2>&1");
  // Letter paper, turned as the chart's own page set-up is.
  EXPECT_NE(info.find("Page size:       792 x 612 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           5\n"), std::string::npos) << info;
  const auto page = [&](int number) {
    const std::string n = std::to_string(number);
    return PopplerOutput("pdftotext -f " + n + " -l " + n + " '" + pdf.string() + "' - 2>&1");
  };
  EXPECT_TRUE(page(1).starts_with("sample")) << page(1);
  EXPECT_NE(page(2).find("Sub-chart2....."), std::string::npos) << page(2);
  EXPECT_NE(page(5).find("Helen Carter....."), std::string::npos) << page(5);
  const std::string images = PopplerOutput("pdfimages -list '" + pdf.string() + "' 2>&1");
  EXPECT_NE(images.find(" image      96   120 "), std::string::npos) << images;
  // The pages' metafiles go once the document is written.
  for (const auto& entry : fs::directory_iterator(folders.Root() / "runtime"))
    EXPECT_FALSE(entry.path().filename().string().starts_with("PDF")) << entry.path();
}

// The sub-chart page's title stands centred on the page, as the printed chart and the slides show
// it: the title's own centring holds under the job's title font.
TEST_F(PublishRunTest, ThePdfCentresTheSubChartsTitleOnItsPage) {
  MakeProgram("libPdfOut.so", false);
  const fs::path pdf = folders.Root() / "out.pdf";
  const program::Outcome outcome = Run({"-ppdf", "sample.ztx", pdf.string(), "-q"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  const std::string words = PopplerOutput("pdftotext -f 3 -l 3 -bbox '" + pdf.string() + "' - 2>&1");
  const double left = WordEdge(words, "Example", "xMin"), right = WordEdge(words, "Corporation", "xMax");
  ASSERT_GE(left, 0) << words;
  EXPECT_NEAR((left + right) / 2, 792.0 / 2, 8) << words;
}

// The PDF publish on a virtual display (tests/programs/PublishRun.cpp): the font of the cover, the
// contents or the index chosen in the wizard with the display's pointer and keys, Bold at 24
// points, is that page's in the PDF, and Cancel on the font sheet keeps the stored one.
TEST_F(PublishRunTest, OnAVirtualDisplayTheFontsChosenInTheWizardAreThePdfPagesFonts) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  MakeProgram("libPdfOut.so", false);
  fs::create_hard_link(ZT_PUBLISH_RUN, program / "publish_run");
  ShareSiteFiles();
  // The stored fonts: the cover's italic at 72 points, the contents' at 18, the index's at 12.
  const struct {
    const char* tab;
    int page;
    const char* word;
    bool cancel, bold;
    double size;
  } runs[] = {{"Cover", 1, "sample", false, true, 24},   {"Cover", 1, "sample", true, false, 72},
              {"Contents", 2, "sample.", false, true, 24}, {"Contents", 2, "sample.", true, false, 18},
              {"Index", 5, "Chloe", false, true, 24},    {"Index", 5, "Chloe", true, false, 12}};
  for (const auto& row : runs) {
    const std::string name = std::string(row.tab) + (row.cancel ? "-cancel" : "");
    SCOPED_TRACE(name);
    const fs::path pdf = folders.Root() / (name + ".pdf");
    std::map<std::string, std::string> env = folders.VirtualDisplayEnvironment("publish-" + name);
    env["TMPDIR"] = (folders.Root() / "runtime").string();
    env["PATH"] = (folders.Root() / "opener").string() + ":" + env["PATH"];
    env["ZT_PUBLISH_FONT_TAB"] = row.tab;
    if (row.cancel) env["ZT_PUBLISH_FONT_CANCEL"] = "1";
    const program::Outcome run = folders.RunWith(
        "/usr/bin/xvfb-run", program::VirtualDisplay({(program / "publish_run").string(), chart.string(), pdf.string()}), env, 240);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string page = std::to_string(row.page), file = "'" + pdf.string() + "'";
    const std::string fonts = PopplerOutput("pdffonts -f " + page + " -l " + page + " " + file + " 2>&1");
    const std::string words = PopplerOutput("pdftotext -f " + page + " -l " + page + " -bbox " + file + " - 2>&1");
    EXPECT_EQ(fonts.find("-Bold ") != std::string::npos, row.bold) << fonts;
    // A line of Liberation Sans stands 1.12 times its size high (ascent and descent).
    const double height = WordEdge(words, row.word, "yMax") - WordEdge(words, row.word, "yMin");
    EXPECT_NEAR(height / 1.12, row.size, 1.5) << words;
  }
}

// The same for a site: the count font chosen on the chart contents tab is the written index
// page's, and Cancel keeps the stored regular one of 10 points.
TEST_F(PublishRunTest, OnAVirtualDisplayTheCountFontChosenInTheWizardIsTheSitesIndexPageFont) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xvfb-run or xdotool";
  MakeProgram("libHtmlOut.so", false);
  fs::create_hard_link(ZT_PUBLISH_RUN, program / "publish_run");
  ShareSiteFiles();
  const struct {
    bool cancel;
    const char* css;
  } runs[] = {{false, "font-weight:700; font-size:24pt;"}, {true, "font-weight:400; font-size:10pt;"}};
  for (const auto& row : runs) {
    const std::string name = row.cancel ? "cancelled" : "bold";
    SCOPED_TRACE(name);
    const fs::path mainPage = folders.Root() / name / "org.html";
    fs::create_directories(mainPage.parent_path());
    std::map<std::string, std::string> env = folders.VirtualDisplayEnvironment("publish-site-" + name);
    env["TMPDIR"] = (folders.Root() / "runtime").string();
    env["PATH"] = (folders.Root() / "opener").string() + ":" + env["PATH"];
    env["ZT_RECORD"] = record.string();
    env["ZT_PUBLISH_HTML"] = "1";
    env["ZT_PUBLISH_FONT_TAB"] = "Chart Contents";
    if (row.cancel) env["ZT_PUBLISH_FONT_CANCEL"] = "1";
    const program::Outcome run = folders.RunWith(
        "/usr/bin/xvfb-run", program::VirtualDisplay({(program / "publish_run").string(), chart.string(), mainPage.string()}), env,
        240);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string index = FileText(mainPage.parent_path() / "org" / "indexPage.html");
    EXPECT_NE(index.find(row.css), std::string::npos) << index.substr(0, 2000);
  }
}

// A site published from the command line is written with its default banner and stored as a
// shortcut to its main page.
TEST_F(PublishRunTest, ASitePublishWritesTheSiteWithItsBannerAndStoresItsShortcut) {
  MakeProgram("libHtmlOut.so", false);
  ShareSiteFiles();
  const fs::path mainPage = folders.Root() / "Local" / "org.html";
  fs::create_directories(mainPage.parent_path());
  const program::Outcome outcome = Run({"-phtml", "sample.ztx", mainPage.string(), "-q"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_TRUE(fs::exists(mainPage.parent_path() / "org" / "Persons.html"));
  EXPECT_TRUE(fs::exists(mainPage.parent_path() / "org" / "ZentaraHTMLBanner.html"));
  // A quiet run launches nothing.
  EXPECT_FALSE(fs::exists(record.string() + ".opened"));
  EXPECT_EQ(outcome.errors.find("Running "), std::string::npos) << outcome.errors;

  CRunsDatabase database(folders);
  ASSERT_TRUE(database);
  ShortcutsList shortcuts;
  database->GetShortcutList(shortcuts, EIPTarget(7));
  ASSERT_EQ(shortcuts.GetCount(), 1u);
  EXPECT_EQ(shortcuts.GetAt(0).m_OutputSourceName, FromUtf8(mainPage.string()));
}

// A stored shortcut of a site that goes up to an FTP server, replayed by its id: the remote
// folder gets the main page and the site as they are published locally, and the chart's folder,
// whose name has capitals, is found again.
TEST_F(PublishRunTest, AStoredUploadShortcutReplaysByItsIdAndTheSiteGoesUp) {
  MakeProgram("libHtmlOut.so", false);
  ShareSiteFiles();
  fs::create_directories(folders.Root() / "Org Charts");
  fs::rename(chart, folders.Root() / "Org Charts" / "Sample.ztx");
  const fs::path local = folders.Root() / "Local" / "org.html";
  fs::create_directories(local.parent_path());
  ASSERT_EQ(Run({"-phtml", "Org Charts/Sample.ztx", local.string(), "-q"}).status, 0);

  ftptest::CTempFolder certificateFolder;
  ftptest::CTestCertificates certificates(certificateFolder.Path());
  fs::create_directories(folders.Root() / "ftp" / "www");
  ftptest::CPyFtpServer server(folders.Root() / "ftp", &certificates);
  ASSERT_TRUE(server.IsRunning());
  LONG shortcutId = 0;
  {
    CRunsDatabase database(folders);
    ASSERT_TRUE(database);
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(7));
    ASSERT_EQ(shortcuts.GetCount(), 1u);
    const ShortcutsRecord& shortcut = shortcuts.GetAt(0);
    shortcutId = shortcut.m_ID;
    // The database seals the address with its password as it stores it.
    const std::string address = "ftp://user:secret@localhost:" + std::to_string(server.Port()) + "/www";
    CDbPidMgrExt job(database.get());
    job.SetTemplateId(shortcut.m_TemplateID);
    job.PutParamLong(pubparam::WebSaveMode, 4, -1);
    job.PutParamStringW(pubparam::FtpSite, FromUtf8(address), -1);
    job.PutParamLong(pubparam::FtpServerPort, -1, -1);
    ASSERT_EQ(job.WriteTemplate(shortcut.m_TemplateID, shortcut.m_Title), shortcut.m_TemplateID);
  }
  const program::Outcome outcome = [&] {
    ::setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
    program::Outcome run = Run({"-s", std::to_string(shortcutId), "-q"});
    ::unsetenv("SSL_CERT_FILE");
    return run;
  }();
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  const fs::path remote = folders.Root() / "ftp" / "www";
  EXPECT_EQ(FileText(remote / "org.html"), FileText(local));
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(local.parent_path() / "org")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path name = fs::relative(entry.path(), local.parent_path());
    EXPECT_EQ(FileText(remote / name), FileText(entry.path())) << name;
  }
  EXPECT_GT(files, 40u);
  // The temporary project and the site made for the upload are gone; the instance bus's folder stays.
  for (const auto& entry : fs::directory_iterator(folders.Root() / "runtime"))
    if (entry.path().filename() != "zentara7") ADD_FAILURE() << "left behind: " << entry.path();
}

// The mail settings of the options in the runs' registry: the SMTP server, and a logon name
// whose password the job keeps.
void StoreRunsSmtpData(const fs::path& registry, unsigned port) {
  CSMTPSettingsStrings settings;
  settings.m_senderName = u"Chart Desk";
  settings.m_senderAddress = u"charts@example.org";
  settings.m_server = u"localhost";  // the name the test certificate carries
  settings.m_port = int32_t(port);
  settings.m_userName = u"user";
  settings.m_rememberPassword = true;
  const CString text = nsPID::EncodeSmtpSettings(settings);
  const char* old = std::getenv("ZT_REGISTRY_ROOT");
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("ZT_REGISTRY_ROOT", registry.c_str(), 1);
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Zentara 7\\Options", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (key) {
    RegSetValueExW(key, u"SmtpData", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                   DWORD((text.GetLength() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
  }
  if (kept) ::setenv("ZT_REGISTRY_ROOT", kept->c_str(), 1);
  else ::unsetenv("ZT_REGISTRY_ROOT");
}

// Send as E-mail through the SMTP server of the options, with the password asked for the job.
void StoreJobMail(CDbPidMgrExt& job) {
  job.PutParamBool(pubparam::SendByMail, true, -1);
  job.PutParamStringW(pubparam::SendTo, u"Ann Example <ann@example.org>; ", -1);
  job.PutParamStringW(pubparam::SendSubject, u"Organisation chart", -1);
  job.PutParamStringW(pubparam::SendBody, u"This week's chart.", -1);
  job.PutParamLong(pubparam::SendType, 1, -1);
  job.PutParamBool(pubparam::SendToSilent, false, -1);
  job.PutParamStringW(pubparam::MailPassword, u"secret", -1);
}

// The mail the server received: its lines as the test's mail reader tells them.
std::string ReadMail(const fs::path& message) {
  return PopplerOutput("/usr/bin/python3 testsupport/mail/read_mail.py '" + message.string() + "' 2>&1");
}

// A PDF job stored with the choices of the wizard's output page (an FTP location, and Send as
// E-mail through the SMTP server with the password asked for the job), run from the command line
// by its shortcut: the document goes up to the FTP server and out to the recipient, and neither
// password stands in clear in the settings database or in any message.
TEST_F(PublishRunTest, AStoredJobUploadsAndMailsItsDocumentWhenRunByItsShortcut) {
  MakeProgram("libPdfOut.so", false);
  ASSERT_EQ(Run({"-ppdf", "sample.ztx", "org.pdf", "-q"}).status, 0);
  ftptest::CTempFolder certificateFolder;
  ftptest::CTestCertificates certificates(certificateFolder.Path());
  fs::create_directories(folders.Root() / "ftp" / "www");
  ftptest::CPyFtpServer ftp(folders.Root() / "ftp", nullptr);
  ASSERT_TRUE(ftp.IsRunning());
  CSmtpTestServer smtp("starttls", certificates);
  ASSERT_TRUE(smtp.IsRunning());
  StoreRunsSmtpData(folders.Registry(), smtp.Port());
  LONG shortcutId = 0;
  {
    CRunsDatabase database(folders);
    ASSERT_TRUE(database);
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(8));
    ASSERT_EQ(shortcuts.GetCount(), 1u);
    const ShortcutsRecord& shortcut = shortcuts.GetAt(0);
    shortcutId = shortcut.m_ID;
    CDbPidMgrExt job(database.get());
    job.SetTemplateId(shortcut.m_TemplateID);
    job.PutParamLong(pubparam::WebSaveMode, 1, -1);
    job.PutParamStringW(pubparam::FtpSite,
                        FromUtf8("ftp://user:secret@127.0.0.1:" + std::to_string(ftp.Port()) + "/www"), -1);
    job.PutParamLong(pubparam::FtpServerPort, -1, -1);
    StoreJobMail(job);
    ASSERT_EQ(job.WriteTemplate(shortcut.m_TemplateID, shortcut.m_Title), shortcut.m_TemplateID);
  }
  // Sealed texts begin with the seal's own mark; the password is nowhere else.
  for (const auto& entry : fs::recursive_directory_iterator(folders.Data())) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = FileText(entry.path());
    for (size_t at = bytes.find("secret"); at != std::string::npos; at = bytes.find("secret", at + 1))
      EXPECT_TRUE(at >= 2 && bytes.compare(at - 2, 10, "ztsecret1:") == 0) << entry.path() << " at " << at;
  }
  // The first run's document: the job's own goes up to the server only.
  fs::remove(folders.Root() / "org.pdf");
  ::setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  const program::Outcome outcome = Run({"-s", std::to_string(shortcutId), "-q"});
  ::unsetenv("SSL_CERT_FILE");
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(outcome.errors.find("secret"), std::string::npos) << outcome.errors;
  const fs::path uploaded = folders.Root() / "ftp" / "www" / "org.pdf";
  ASSERT_TRUE(fs::is_regular_file(uploaded));
  EXPECT_TRUE(FileText(uploaded).starts_with("%PDF-"));
  EXPECT_FALSE(fs::exists(folders.Root() / "org.pdf"));
  // The Publisher does not wait for the mail sender.
  for (int i = 0; i < 300 && smtp.Messages().empty(); ++i) ::usleep(100000);
  ASSERT_EQ(smtp.Messages().size(), 1u);
  EXPECT_TRUE(smtp.Received("AUTH"));
  const std::string seen = ReadMail(smtp.Messages()[0]);
  for (const std::string& line : {std::string("From: Chart Desk <charts@example.org>"),
                                  std::string("To: Ann Example <ann@example.org>"),
                                  std::string("Subject: Organisation chart"), std::string("text: This week's chart."),
                                  "attachment: application/pdf org.pdf " + std::to_string(fs::file_size(uploaded)) + " " +
                                      PopplerOutput("sha256sum '" + uploaded.string() + "'").substr(0, 64)})
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
}

// A stored site job run on a display opens the site in the browser afterwards, unless -NoLaunch
// says no; the job keeps its own choice.
TEST_F(PublishRunTest, NoLaunchKeepsAStoredSiteJobFromOpeningTheBrowser) {
  MakeProgram("libHtmlOut.so", false);
  ShareSiteFiles();
  const fs::path mainPage = folders.Root() / "Local" / "org.html";
  fs::create_directories(mainPage.parent_path());
  ASSERT_EQ(Run({"-phtml", "sample.ztx", mainPage.string(), "-q"}).status, 0);
  LONG shortcutId = 0;
  {
    CRunsDatabase database(folders);
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(7));
    ASSERT_EQ(shortcuts.GetCount(), 1u);
    shortcutId = shortcuts.GetAt(0).m_ID;
  }
  const std::map<std::string, std::string> display = {{"QT_QPA_PLATFORM", "offscreen"}};
  const fs::path opened = record.string() + ".opened";
  const program::Outcome quiet = Run({"-s", std::to_string(shortcutId), "-y", "-NoLaunch"}, nullptr, display);
  EXPECT_EQ(quiet.status, 0) << quiet.errors;
  EXPECT_FALSE(fs::exists(opened));
  const program::Outcome launching = Run({"-s", std::to_string(shortcutId), "-y"}, nullptr, display);
  EXPECT_EQ(launching.status, 0) << launching.errors;
  EXPECT_EQ(Lines(opened), std::vector<std::string>{mainPage.string()});
}

// The document goes where the command line names it, its folder made, or nowhere: the run then
// fails before the Publisher starts and says why.
TEST_F(PublishRunTest, TheDocumentGoesWhereTheCommandLineNamesItOrNowhere) {
  MakeProgram("libZtTestPublisher.so", true);
  const program::Outcome made = Run({"-ppdf", "sample.ztx", "new/dir/out.pdf", "-q"});
  ASSERT_EQ(made.status, 0) << made.errors;
  EXPECT_TRUE(fs::is_directory(folders.Root() / "new" / "dir"));
  const std::vector<std::string> arguments = Lines(record.string() + ".args");
  ASSERT_GE(arguments.size(), 3u);
  EXPECT_EQ(arguments[2], (folders.Root() / "new" / "dir" / "out.pdf").string());

  std::ofstream(folders.Root() / "plain") << "a file where a folder should be";
  const struct {
    std::vector<std::string> arguments;
    const char* told;
  } refused[] = {
      {{"-ppdf", "sample.ztx", "plain/out.pdf", "-q"}, "Cannot create folder"},
      {{"-pw", "sample.ztx", "ftp://ann:s3cret@localhost/www/out.docx", "-q"}, "Only a web site or a PDF file"},
      {{"-phtml", "sample.ztx", "ftp://ann:s3cret@localhost", "-q"}, "names no file in a folder"},
  };
  for (const auto& c : refused) {
    fs::remove(record.string() + ".args");
    const program::Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.arguments[2];
    EXPECT_NE(outcome.errors.find(c.told), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("s3cret"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("wizard"), std::string::npos) << "a quiet run needs no wizard: " << outcome.errors;
    EXPECT_FALSE(fs::exists(record.string() + ".args")) << "the Publisher never started";
  }
  for (const auto& entry : fs::directory_iterator(folders.Root()))
    EXPECT_EQ(entry.path().filename().string().find("ftp"), std::string::npos) << entry.path();
}

// An ftp:// output uploads the site to the server's folder and nothing stays beside the chart; a
// server that is not there fails the run, and no message shows the password.
TEST_F(PublishRunTest, AnFtpOutputUploadsTheSite) {
  MakeProgram("libHtmlOut.so", false);
  ShareSiteFiles();
  fs::create_directories(folders.Root() / "ftp" / "www");
  int port = 0;
  {
    ftptest::CPyFtpServer server(folders.Root() / "ftp", nullptr);
    ASSERT_TRUE(server.IsRunning());
    port = server.Port();
    const std::string address = "ftp://user:secret@localhost:" + std::to_string(port) + "/www/org.html";
    const program::Outcome outcome = Run({"-phtml", "sample.ztx", address, "-q"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors.find("secret"), std::string::npos) << outcome.errors;
    EXPECT_TRUE(fs::exists(folders.Root() / "ftp" / "www" / "org.html"));
    EXPECT_TRUE(fs::exists(folders.Root() / "ftp" / "www" / "org" / "Persons.html"));
    EXPECT_FALSE(fs::exists(record.string() + ".opened"));
  }
  const std::string gone = "ftp://user:secret@localhost:" + std::to_string(port) + "/www/again.html";
  const program::Outcome failed = Run({"-phtml", "sample.ztx", gone, "-q"});
  EXPECT_EQ(failed.status, 1) << failed.errors;
  EXPECT_EQ(failed.errors.find("secret"), std::string::npos) << failed.errors;
  for (const auto& entry : fs::directory_iterator(folders.Root()))
    EXPECT_NE(entry.path().filename(), "org") << "nothing is left beside the chart";
}

// The result record a task leaves in the registry of the runs: its success byte, -1 when there
// is none.
int TaskSuccess(const fs::path& registry, const std::string& name) {
  const std::string key = "\"" + name + "\"=hex:";
  for (const std::string& line : Lines(registry / "user.reg")) {
    if (!line.starts_with(key)) continue;
    // An 8-byte date, then the byte.
    const size_t at = key.size() + 8 * 3;
    return at + 2 <= line.size() ? std::stoi(line.substr(at, 2), nullptr, 16) : -1;
  }
  return -1;
}

// The run's switches: -NoSave stores no shortcut but a recent file, -y answers the overwrite
// question before it is asked, and -TaskId leaves the task's result.
TEST_F(PublishRunTest, TheRunsSwitchesDecideTheShortcutTheOverwriteQuestionAndTheResultRecord) {
  MakeProgram("libZtTestPublisher.so", true);
  ASSERT_EQ(Run({"-ppdf", "sample.ztx", "unsaved.pdf", "-q", "-NoSave"}).status, 0);
  LONG shortcutId = 0;
  {
    CRunsDatabase database(folders);
    ASSERT_TRUE(database);
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(8));
    EXPECT_EQ(shortcuts.GetCount(), 0u);
    ImportDataList recent;
    database->GetAllImportList(recent);
    ASSERT_EQ(recent.GetCount(), 1u);
    EXPECT_EQ(recent.GetAt(0).m_OutputSourceName, FromUtf8((folders.Root() / "unsaved.pdf").string()));
  }
  ASSERT_EQ(Run({"-ppdf", "sample.ztx", "out.pdf", "-q"}).status, 0);
  {
    CRunsDatabase database(folders);
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(8));
    ASSERT_EQ(shortcuts.GetCount(), 1u);
    shortcutId = shortcuts.GetAt(0).m_ID;
  }
  std::ofstream(folders.Root() / "out.pdf") << "an older output";
  const std::string id = std::to_string(shortcutId);
  EXPECT_NE(Run({"-s", id}).errors.find("already exists"), std::string::npos) << "asked without -y";
  const program::Outcome overwriting = Run({"-s", id, "-y"});
  EXPECT_EQ(overwriting.status, 0) << overwriting.errors;
  EXPECT_EQ(overwriting.errors.find("already exists"), std::string::npos) << overwriting.errors;

  fs::remove_all(program);
  MakeProgram("libZtScriptedPublisher.so", false);
  EXPECT_EQ(TaskSuccess(folders.Registry(), "data0A"), -1);
  EXPECT_NE(Run({"-ppdf", "sample.ztx", "out.pdf", "-q", "-TaskId", "10"}, "fail").status, 0);
  EXPECT_EQ(TaskSuccess(folders.Registry(), "data0A"), 0);
}

// A protected viewer file: the text that opens it reaches the Publisher on its standard input,
// never among its arguments.
TEST_F(PublishRunTest, AProtectedViewerFileSendsItsProtectionOnStandardInputOnly) {
  ::setenv("ZT_TEST_PUBLISHER_KIND", "5", 1);
  MakeProgram("libZtTestPublisher.so", true);
  const LONG shortcutId = ProtectedViewerJob(1, "s3cret");
  const program::Outcome outcome = Run({"-s", std::to_string(shortcutId), "-q"});
  ::unsetenv("ZT_TEST_PUBLISHER_KIND");
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  std::string expected;
  nsPID::Ascii85Encode("s3cret", 6, expected);
  EXPECT_EQ(FileText(record.string() + ".stdin"), expected);
  for (const std::string& argument : Lines(record.string() + ".args"))
    EXPECT_EQ(argument.find("s3cret"), std::string::npos) << argument;
  EXPECT_EQ(FileText(record.string() + ".args").find(expected), std::string::npos);
}

// A user name with its password opens the file with both; a flat file of accounts with its first
// account; an accounts file that is not there, or a workbook, fails the job and says so.
TEST_F(PublishRunTest, EachProtectionModeSendsTheTextThatOpensTheFile) {
  ::setenv("ZT_TEST_PUBLISHER_KIND", "5", 1);
  MakeProgram("libZtTestPublisher.so", true);
  const fs::path accounts = folders.Root() / "accounts.txt", workbook = folders.Root() / "accounts.xls";
  std::ofstream(accounts, std::ios::binary) << "ann\rpw1\rbob\rpw2\r";
  std::ofstream(workbook, std::ios::binary) << "ann\rpw1\r";
  struct Case {
    int32_t mode;
    std::string text;
    const char* sent;   // null: the job fails
    const char* error;  // what it says then
  };
  const Case cases[] = {
      {2, "ann\rs3cret\r", "ann\rs3cret\r", nullptr},
      {3, accounts.string(), "ann\rpw1\r", nullptr},
      {3, (folders.Root() / "missing.txt").string(), nullptr, "Cannot find file"},
      {3, workbook.string(), nullptr, "Can't open Excel application"},
  };
  for (const Case& c : cases) {
    const LONG shortcutId = ProtectedViewerJob(c.mode, c.text);
    fs::remove(record.string() + ".stdin");  // the first run's
    const program::Outcome outcome = Run({"-s", std::to_string(shortcutId), "-q"});
    if (!c.sent) {
      EXPECT_NE(outcome.status, 0) << c.text;
      EXPECT_NE(outcome.errors.find(c.error), std::string::npos) << outcome.errors;
      EXPECT_FALSE(fs::exists(record.string() + ".stdin")) << "the Publisher never started";
      continue;
    }
    EXPECT_EQ(outcome.status, 0) << c.mode << outcome.errors;
    std::string expected;
    nsPID::Ascii85Encode(c.sent, std::strlen(c.sent), expected);
    EXPECT_EQ(FileText(record.string() + ".stdin"), expected) << c.mode;
    EXPECT_EQ(FileText(record.string() + ".args").find("pw1"), std::string::npos);
    EXPECT_EQ(FileText(record.string() + ".args").find("s3cret"), std::string::npos);
  }
  // The real Publisher opens the protected file it is handed with that text, in every mode.
  fs::remove_all(program);
  MakeProgram("libZtTestPublisher.so", false);
  for (const Case& c : {Case{1, "s3cret", "s3cret", nullptr}, cases[0], cases[1]}) {
    const program::Outcome outcome = Run({"-s", std::to_string(ProtectedViewerJob(c.mode, c.text)), "-q"});
    EXPECT_EQ(outcome.status, 0) << c.mode << outcome.errors;
    EXPECT_NE(outcome.errors.find("release"), std::string::npos) << c.mode << outcome.errors;
  }
  ::unsetenv("ZT_TEST_PUBLISHER_KIND");
}

// A printer publish prints in the program itself, without the Publisher: here on the default
// printer, a CUPS-PDF queue of a private scheduler (testsupport/private-cups.sh).
TEST_F(PublishRunTest, APrinterPublishPrintsTheBookOnTheDefaultPrinter) {
  const char* out = std::getenv("ZT_CUPS_OUT");
  if (!out || !std::getenv("CUPS_SERVER")) GTEST_SKIP() << "runs under testsupport/private-cups.sh";
  MakeProgram("libZtTestPublisher.so", true);
  const auto before = program::PdfFiles(out);
  const program::Outcome outcome = Run({"-ppr", "sample.ztx", "-q"});
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_FALSE(fs::exists(record.string() + ".args")) << "the Publisher never started";
  const fs::path printed = program::AwaitPrintedFile(out, before, 120);
  ASSERT_FALSE(printed.empty()) << "no PDF in " << out;
  const std::string info = PopplerOutput("pdfinfo '" + printed.string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           5\n"), std::string::npos) << info;
}

// With no printer to print on, the run fails and says so.
TEST_F(PublishRunTest, APrinterPublishWithoutAPrinterFailsAndSaysSo) {
  MakeProgram("libZtTestPublisher.so", true);
  const std::map<std::string, std::string> noScheduler = {{"CUPS_SERVER", (folders.Root() / "no-cups.sock").string()}};
  const program::Outcome outcome = Run({"-ppr", "sample.ztx", "-q"}, nullptr, noScheduler);
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.errors.find("The chart could not be printed"), std::string::npos) << outcome.errors;
  EXPECT_FALSE(fs::exists(record.string() + ".args"));
}

// The program of a fresh install, which the installed-program check hands over: its programs,
// libraries, plug-ins and data all come from the install's prefix.
struct InstalledProgramTest : PublishRunTest {
  void SetUp() override {
    const char* prefix = std::getenv("ZT_INSTALLED_PREFIX");
    if (!prefix || !*prefix) GTEST_SKIP() << "runs under Zentara7/tests/installed-program.sh";
    PublishRunTest::SetUp();
    program = fs::path(prefix) / "bin";
  }
};

// From the install, a site goes up to an FTP server, and a stored PDF job run by its shortcut
// mails its document through an SMTP server.
TEST_F(InstalledProgramTest, ASiteUploadsAndAStoredJobMailsItsDocument) {
  fs::create_directories(folders.Root() / "ftp" / "www");
  ftptest::CPyFtpServer ftp(folders.Root() / "ftp", nullptr);
  ASSERT_TRUE(ftp.IsRunning());
  const std::string site = "ftp://user:secret@localhost:" + std::to_string(ftp.Port()) + "/www/org.html";
  const program::Outcome uploaded = Run({"-phtml", "sample.ztx", site, "-q"});
  ASSERT_EQ(uploaded.status, 0) << uploaded.errors;
  EXPECT_TRUE(fs::is_regular_file(folders.Root() / "ftp" / "www" / "org.html"));
  EXPECT_TRUE(fs::is_regular_file(folders.Root() / "ftp" / "www" / "org" / "Persons.html"));

  const fs::path document = folders.Root() / "org.pdf";
  ASSERT_EQ(Run({"-ppdf", "sample.ztx", document.string(), "-q"}).status, 0);
  ftptest::CTempFolder certificateFolder;
  ftptest::CTestCertificates certificates(certificateFolder.Path());
  CSmtpTestServer smtp("starttls", certificates);
  ASSERT_TRUE(smtp.IsRunning());
  StoreRunsSmtpData(folders.Registry(), smtp.Port());
  LONG shortcutId = 0;
  {
    CRunsDatabase database(folders);
    ASSERT_TRUE(database);
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(8));
    ASSERT_EQ(shortcuts.GetCount(), 1u);
    const ShortcutsRecord& shortcut = shortcuts.GetAt(0);
    shortcutId = shortcut.m_ID;
    CDbPidMgrExt job(database.get());
    job.SetTemplateId(shortcut.m_TemplateID);
    StoreJobMail(job);
    ASSERT_EQ(job.WriteTemplate(shortcut.m_TemplateID, shortcut.m_Title), shortcut.m_TemplateID);
  }
  fs::remove(document);
  const program::Outcome mailed =
      Run({"-s", std::to_string(shortcutId), "-q"}, nullptr, {{"SSL_CERT_FILE", certificates.authority.string()}});
  ASSERT_EQ(mailed.status, 0) << mailed.errors;
  ASSERT_TRUE(fs::is_regular_file(document));
  for (int i = 0; i < 300 && smtp.Messages().empty(); ++i) ::usleep(100000);
  ASSERT_EQ(smtp.Messages().size(), 1u);
  const std::string seen = ReadMail(smtp.Messages()[0]);
  const std::string attachment = "attachment: application/pdf org.pdf " + std::to_string(fs::file_size(document)) + " " +
                                 PopplerOutput("sha256sum '" + document.string() + "'").substr(0, 64);
  for (const std::string& line : {std::string("To: Ann Example <ann@example.org>"), attachment})
    EXPECT_NE(seen.find(line), std::string::npos) << line << "\n" << seen;
}

// A stored Push Data shortcut run from the command line: the chart's table goes to the
// shortcut's comma-separated file, without a window.
TEST_F(PublishRunTest, AStoredPushDataShortcutWritesTheTableAgain) {
  MakeProgram("libHtmlOut.so", false);
  const fs::path output = folders.Root() / "staff.csv";
  LONG shortcutId = 0;
  {
    CRunsDatabase database(folders);
    ASSERT_TRUE(database);
    CCopyTableInfo table(nullptr);
    table.GetColumns() = {u"Name", u"Title"};
    ASSERT_TRUE(CPushDataShortcut::Write(*database.get(), u"Zentara txt-Adapter", u"sample", FromUtf8(chart.string()),
                                         FromUtf8(output.string()), table, CPushDataTarget{}));
    ShortcutsList shortcuts;
    database->GetShortcutList(shortcuts, EIPTarget(CPushDataShortcut::kShortcutKind));
    ASSERT_EQ(shortcuts.GetCount(), 1u);
    shortcutId = shortcuts.GetAt(0).m_ID;
  }
  const program::Outcome outcome = Run({"-s", std::to_string(shortcutId), "-q"});
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  const std::string text = FileText(output);
  EXPECT_NE(text.find("Olivia Grant"), std::string::npos) << text;
  EXPECT_NE(text.find("Name, Title"), std::string::npos) << "comma-separated, as the name says: " << text.substr(0, 80);
}

}  // namespace
