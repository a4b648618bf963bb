// The sample published as a site by the publisher program with this plug-in, as a publish job
// runs it: the files of the site, the main page's settings, the menu and the data page, and the
// site as headless Chromium shows it from a local web server.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FtpTestServers.h"
#include "NullHost.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/ModuleLibrary.h"
#include "platform/Process.h"
#include "platform/Secret.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProjectEntries.h"
#include "vlx/XVariant.h"

namespace fs = std::filesystem;
using ftptest::CPyFtpServer;
using ftptest::CVsftpServer;
using ftptest::ETls;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

enum : int {
  kToolbarEnabled = 1113,
  kSaveEnabled = 1056,
  kPrintEnabled = 1055,
  kHideSubchartPanel = 1212,
  kIncludeBanner = 1253,
  kBannerPath = 1255
};

// A job written into the sample, in a private folder as the publish manager makes one.
struct CSitePublish : ::testing::Test {
  fs::path work, jobFolder, project;
  CNullHost host;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ztsiteXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
    std::string jobPattern = (fs::temp_directory_path() / "ztsitejobXXXXXX").string();
    ASSERT_NE(mkdtemp(jobPattern.data()), nullptr);
    jobFolder = jobPattern;
    project = jobFolder / "project.ztx";
  }
  void TearDown() override {
    fs::remove_all(work);
    fs::remove_all(jobFolder);
  }

  void WriteJob(const std::function<void(XProject*)>& edit) {
    fs::create_directory(jobFolder);
    fs::permissions(jobFolder, fs::perms::owner_all);
    XPtr<XProject> sample;
    ASSERT_EQ(XOpenProjectFile(&sample, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    XSetProjectLong(sample.get(), pubparam::PublishTarget, -1, 7);
    XSetProjectLong(sample.get(), pubparam::BookOrWall, -1, 1);
    XSetProjectLong(sample.get(), pubparam::IncludeIndexPage, -1, 1);
    if (edit) edit(sample.get());
    ASSERT_EQ(XSaveProjectFile(static_cast<XSaveChoice*>(sample.get()), project.u16string().c_str(), eflByExtension, true), 0);
    fs::permissions(project, fs::perms::owner_read | fs::perms::owner_write);
  }

  // The program's exit code; its standard error is kept in the work folder.
  int Publish(const fs::path& mainPage) {
    const std::vector<std::string> shell = {
        "-c", "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; exec \"$0\" \"$@\" 2>" + (work / "stderr.txt").string(),
        GetModuleFolder() + "/zentara7-publisher", project.string(), GetModuleFolder() + "/libHtmlOut.so",
        mainPage.string(), "-q"};
    return WaitForProgram(StartProgramAt("/bin/sh", shell, std::nullopt));
  }
  std::string Errors() const { return ReadFile(work / "stderr.txt"); }

  std::set<std::string> FilesOf(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
};

// A profile of the first field, so that the site gets its profile page.
void AddProfile(XProject* job) {
  XPtr<XIterator> fields;
  job->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> first;
  auto* field = fields && fields->GetNext(&first) ? dynamic_cast<XChFieldDef*>(first.get()) : nullptr;
  XPtr<XChProfile> profile;
  XPtr<XChProfileItem> item;
  ASSERT_TRUE(field);
  job->CreateProfile(&profile);
  ASSERT_TRUE(profile);
  ASSERT_TRUE(profile->CreateProfileItem(&item, field->GetId(), nullptr) && item);
}

// A web server of the folder on a free port, its request log kept in a file.
class CLoggingServer {
public:
  CLoggingServer(const fs::path& folder, const fs::path& log) {
    const std::string command =
        "python3 -c \"import http.server, os, sys; os.chdir(sys.argv[1]); "
        "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), http.server.SimpleHTTPRequestHandler); "
        "print(os.getpid(), s.server_address[1], flush=True); s.serve_forever()\" '" +
        folder.string() + "' 2>'" + log.string() + "'";
    m_pipe = ::popen(command.c_str(), "r");
    if (m_pipe && std::fscanf(m_pipe, "%d %d", &m_pid, &m_port) != 2) m_pid = m_port = 0;
  }
  ~CLoggingServer() {
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
    if (m_pipe) ::pclose(m_pipe);
  }
  int Port() const { return m_port; }

private:
  FILE* m_pipe = nullptr;
  int m_pid = 0;
  int m_port = 0;
};

std::string Chromium(const std::string& arguments) {
  const std::string command = "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                              "--virtual-time-budget=8000 " + arguments + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace

TEST_F(CSitePublish, TheSampleBecomesASiteOfItsSubChartsWithMenuDataAndListPages) {
  WriteJob([](XProject* job) {
    XSetProjectLong(job, kToolbarEnabled, -1, 1);
    XSetProjectLong(job, kPrintEnabled, -1, 1);
    AddProfile(job);
  });
  const fs::path mainPage = work / "org.html";
  ASSERT_EQ(Publish(mainPage), 0) << Errors();
  const std::set<std::string> files = FilesOf(work / "org");
  for (const char* name : {"chartFunc.js", "toolbar.html", "cooltree.js", "css.css", "zoom-in-on.jpg", "b.gif",
                           "overviewWnd.html", "navigateToolbar.html", "indexPage.js", "Persons.html",
                           "subChartsPage.html", "indexPage.html", "profilePage.html", "profilePage.js", "listCtrl.js"})
    EXPECT_TRUE(files.count(name)) << name;
  EXPECT_FALSE(files.count("countPage.js"));
  EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& n) { return n.rfind("Chart", 0) == 0 && n.ends_with(".html"); }), 2);

  const std::string page = ReadFile(mainPage);
  EXPECT_NE(page.find("var bIndexPage     = 1;"), std::string::npos);
  EXPECT_NE(page.find("var bProfilePage   = 1;"), std::string::npos);
  EXPECT_NE(page.find("var bSubchartsPage = 1;"), std::string::npos);
  EXPECT_NE(page.find("var bEnablePrint   = 1;"), std::string::npos);
  EXPECT_NE(page.find("var bEnableSave    = 0;"), std::string::npos);
  EXPECT_NE(page.find("src='org/Persons.html'"), std::string::npos) << page;

  const std::string menu = ReadFile(work / "org" / "subChartsPage.html");
  EXPECT_EQ(CountOf(menu, "', 'vlMain'"), 2u);
  // The second sub-chart is a child row inside the top one's.
  EXPECT_NE(menu.find("'vlMain',\r\n   [\""), std::string::npos) << menu;
}

TEST_F(CSitePublish, InABrowserEveryFrameLoadsAndTheMainPageShowsToolbarChartAndPanels) {
  WriteJob([](XProject* job) {
    XSetProjectLong(job, kToolbarEnabled, -1, 1);
    AddProfile(job);
  });
  ASSERT_EQ(Publish(work / "org.html"), 0) << Errors();
  const fs::path log = work / "server.log";
  // Kept in the build folder for a person to look at.
  const fs::path shot = fs::path(GetModuleFolder()).parent_path() / "html-site-main-page.png";
  {
    CLoggingServer server(work, log);
    ASSERT_GT(server.Port(), 0);
    const std::string site = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    fs::remove(shot);
    Chromium("--window-size=1280,800 --screenshot='" + shot.string() + "' " + site + "org.html");
    const std::string menu = Chromium("--dump-dom " + site + "org/subChartsPage.html");
    EXPECT_EQ(CountOf(menu, "target=\"vlMain\""), 2u) << menu;
  }
  const std::string requests = ReadFile(log);
  for (const char* asked : {"GET /org/toolbar.html", "GET /org/Persons.html", "GET /org/subChartsPage.html",
                            "GET /org/navigateToolbar.html", "GET /org/chartFunc.js", "GET /org/fit-window-off.jpg",
                            "GET /org/sub-charts-on.jpg", "GET /org/Chart"})
    EXPECT_NE(requests.find(asked), std::string::npos) << asked << "\n" << requests;
  // The browser's own question for the server's icon is no file of the site.
  std::istringstream lines(requests);
  for (std::string line; std::getline(lines, line);)
    if (line.find("/favicon.ico") == std::string::npos) EXPECT_EQ(line.find(" 404 "), std::string::npos) << line;

  QImage picture(QString::fromStdString(shot.string()));
  ASSERT_FALSE(picture.isNull());
  const auto near = [](QRgb pixel, int r, int g, int b) {
    return std::abs(qRed(pixel) - r) < 40 && std::abs(qGreen(pixel) - g) < 40 && std::abs(qBlue(pixel) - b) < 40;
  };
  EXPECT_TRUE(near(picture.pixel(picture.width() / 2, 15), 58, 84, 128)) << "toolbar";
  EXPECT_TRUE(near(picture.pixel(picture.width() - 20, picture.height() - 20), 0xEB, 0xEB, 0xEB)) << "panel";
  // The chart frame, left of the panels, shows more than its background.
  std::set<QRgb> colours;
  for (int y = 40; y < picture.height() - 10; y += 7)
    for (int x = 10; x < picture.width() - 270; x += 7) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 4u);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Each step's last value, then the exceptions that no page caught ("exception: ...").
std::vector<std::string> SiteInBrowser(const std::string& url, const fs::path& profile, const std::vector<std::string>& steps) {
  std::string command = "python3 HtmlOut/tests/site_in_browser.py " + Quoted(url) + " " + Quoted(profile.string());
  for (const std::string& step : steps) command += " " + Quoted(step);
  std::vector<std::string> lines;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char line[8192];
    while (std::fgets(line, sizeof line, pipe)) lines.emplace_back(line, std::strcspn(line, "\n"));
    ::pclose(pipe);
  }
  return lines;
}

TEST_F(CSitePublish, AsAFileAndFromAServerTheSiteShowsBannerAndIndexAndItsFramesDriveEachOther) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "no chromium to open the site in";
  const std::string banner = (fs::path(GetModuleFolder()).parent_path() / "share/zentara7/HtmlData/ZentaraHTMLBanner.html").string();
  WriteJob([&](XProject* job) {
    XSetProjectLong(job, kToolbarEnabled, -1, 1);
    XSetProjectLong(job, kIncludeBanner, -1, 1);
    XVariant path;
    path.SetString(FromUtf8(banner).GetString());
    job->SetParameterValue(kBannerPath, -1, path);
    AddProfile(job);
  });
  ASSERT_EQ(Publish(work / "org.html"), 0) << Errors();
  const std::string main = ReadFile(work / "org.html");
  const size_t chartAt = main.find("name='vlMain' src='org/");
  ASSERT_NE(chartAt, std::string::npos);
  const std::string firstPage = main.substr(chartAt + 23, main.find('\'', chartAt + 23) - chartAt - 23);

  // The index row of a position on the other chart page is clicked ("page#group value"): the chart
  // frame opens that page with the position's box marked, and the profile panel follows the box
  // that the chart selects.
  const std::string clickOther =
      "vlNavigate:(function () { var doc = PersonsDocument(), rows = document.querySelectorAll('#indexList .treeRow');"
      " if (!doc || !rows.length) return null; var field = IndexField(doc);"
      " var other = AllPersons(doc).filter(function (p) { return p.values[field] && p.src.indexOf('" + firstPage + "#') != 0; })[0];"
      " for (var i = 0; other && i < rows.length; i++)"
      "   if (rows[i].textContent == other.values[field]) { rows[i].click(); return other.src + ' ' + other.values[field]; }"
      " return null; })()";
  const std::string selected =
      "vlMain:(function () { var box = document.querySelector('.selectedBox'), path = location.pathname;"
      " return box ? path.substring(path.lastIndexOf('/') + 1) + '#' + box.id : ''; })()";
  const std::string profileFollows =
      "vlNavigate:(function () { var s = ${5}, panel = document.getElementById('profilePanel');"
      " return g_profileGroup == s.substring(s.indexOf('#') + 1, s.indexOf(' '))"
      "   && panel.innerText.indexOf(s.substring(s.indexOf(' ') + 1)) >= 0; })()";
  const std::vector<std::string> steps = {
      "Baner:document.body ? document.body.innerText.trim() : ''",
      "top:parseInt(document.getElementById('frms').rows) || 0",
      "vlToolbar:document.getElementById('hide-panels').style.display == ''",
      "vlNavigateMenu:(ShowPanel('index'), document.getElementById('index').src.endsWith('index-on.jpg'))",
      "vlNavigate:document.querySelectorAll('#indexList .treeRow').length",
      clickOther,
      selected,
      "vlToolbar:(DoZoom(true), DoPanels(false), document.getElementById('show-panels').style.display == '')",
      "top:document.getElementById('vlPanelsDevider').getAttribute('cols')",
      "vlMain:g_fit === false && g_zoom > 0",
      "vlNavigateMenu:(ShowPanel('profile'), true)",
      "vlNavigate:location.pathname.endsWith('/profilePage.html') && document.readyState == 'complete'",
      "vlMain:(SelectGroup(document.querySelector('.selectedBox').id), true)",
      profileFollows,
      "vlToolbar:(DoWheelZoom(), true)",
      "vlToolbar:document.getElementById('zoom-wheel').pressed === true",
  };
  // Opened as a file, as "Launch Browser" opens it, each page is an origin of its own; from a web
  // server all are one.
  CLoggingServer server(work, work / "server.log");
  ASSERT_GT(server.Port(), 0);
  for (const std::string& url : {"file://" + (work / "org.html").string(),
                                 "http://127.0.0.1:" + std::to_string(server.Port()) + "/org.html"}) {
    SCOPED_TRACE(url);
    const std::vector<std::string> lines = SiteInBrowser(url, work / ("browser" + std::to_string(url[0] == 'h')), steps);
    ASSERT_GE(lines.size(), 16u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "\"Organization Chart\"");
    EXPECT_GE(std::atoi(lines[1].c_str()), 30) << "the banner's frame fits the banner";
    EXPECT_EQ(lines[2], "true") << "the toolbar has the main page's settings";
    EXPECT_EQ(lines[3], "true") << "the index tab";
    EXPECT_GE(std::atoi(lines[4].c_str()), 10) << "index rows";
    const std::string clicked = lines[5].size() > 2 ? lines[5].substr(1, lines[5].find(' ') - 1) : std::string();
    EXPECT_NE(clicked.find(".html#Group"), std::string::npos) << lines[5];
    EXPECT_EQ(lines[6], "\"" + clicked + "\"") << "the chart frame shows the position's page with its box marked";
    EXPECT_EQ(lines[7], "true") << "the toolbar hid the panels";
    EXPECT_EQ(lines[8], "\"100%,*\"");
    EXPECT_EQ(lines[9], "true") << "the chart zoomed";
    EXPECT_EQ(lines[13], "true") << "the profile panel shows the selected box";
    EXPECT_EQ(lines[15], "true") << "the wheel-zoom button shows the chart's answer";
    const std::vector<std::string> exceptions(lines.begin() + 16, lines.end());
    EXPECT_TRUE(exceptions.empty()) << ::testing::PrintToString(exceptions);
  }
}

TEST_F(CSitePublish, TheJobDecidesWhichPagesTheSiteGetsAndAPathThatIsNoPageStopsIt) {
  const struct {
    const char* what;
    const char* mainPage;
    std::function<void(XProject*)> edit;
    int exitCode;
    std::vector<const char*> present, absent;
    const char* message;
  } cases[] = {
      {"capital extension", "org.HTM", nullptr, 0, {"org.HTM", "org/subChartsPage.html", "org/indexPage.html"}, {}, nullptr},
      {"not a page", "org.xhtml", nullptr, 1, {}, {"org.xhtml", "org"}, "must be a file ending in \".html\" or \".htm\""},
      {"wall chart", "org.html", [](XProject* job) { XSetProjectLong(job, pubparam::BookOrWall, -1, 0); }, 0,
       {"org/Persons.html"}, {"org/subChartsPage.html", "org/navigateToolbar.html"}, nullptr},
      {"toolbar off, panels hidden", "org.html",
       [](XProject* job) {
         XSetProjectLong(job, kToolbarEnabled, -1, 0);
         XSetProjectLong(job, kHideSubchartPanel, -1, 1);
         AddProfile(job);
       },
       0, {"org/Persons.html", "org/toolbar.html"}, {"org/profilePage.html", "org/indexPage.html", "org/subChartsPage.html", "org/b.gif"},
       nullptr},
      {"saving offered", "org.html", [](XProject* job) { XSetProjectLong(job, kSaveEnabled, -1, 1); }, 0,
       {"org/org.ztx"}, {}, nullptr},
  };
  for (const auto& c : cases) {
    WriteJob(c.edit);
    fs::remove_all(work / "org");
    EXPECT_EQ(Publish(work / c.mainPage), c.exitCode) << c.what << "\n" << Errors();
    for (const char* name : c.present) EXPECT_TRUE(fs::exists(work / name)) << c.what << ": " << name;
    for (const char* name : c.absent) EXPECT_FALSE(fs::exists(work / name)) << c.what << ": " << name;
    if (c.message) EXPECT_NE(Errors().find(c.message), std::string::npos) << c.what << "\n" << Errors();
    fs::remove(work / c.mainPage);
  }
}

TEST_F(CSitePublish, AFolderOfSomeoneElsesBesideTheMainPageKeepsItsFilesAndTheRunFails) {
  WriteJob(nullptr);
  fs::create_directories(work / "org");
  std::ofstream(work / "org" / "notes.txt") << "mine";
  EXPECT_EQ(Publish(work / "org.html"), 1);
  EXPECT_EQ(ReadFile(work / "org" / "notes.txt"), "mine");
  EXPECT_NE(Errors().find("not a published site"), std::string::npos) << Errors();
  EXPECT_FALSE(fs::exists(work / "org.html"));
}

// The site of the job published to a server as the job names it, with the site of the same job
// published locally beside it to compare with.
struct CSiteUpload : CSitePublish {
  ftptest::CTempFolder certificateFolder;
  ftptest::CTestCertificates certificates{certificateFolder.Path()};
  fs::path runtime;

  void SetUp() override {
    CSitePublish::SetUp();
    runtime = work / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    // The child's temporary folder, so that the test sees it emptied.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("SSL_CERT_FILE");
    CSitePublish::TearDown();
  }
  void WriteUploadJob(LONG mode, const std::string& address, bool sealed) {
    WriteJob([&](XProject* job) {
      XSetProjectLong(job, pubparam::WebSaveMode, -1, mode);
      XSetProjectLong(job, pubparam::FtpServerPort, -1, -1);
      std::string stored = address;
      if (sealed) ASSERT_TRUE(secret::Seal(address, stored));
      XVariant text;
      text.SetString(FromUtf8(stored).GetString());
      job->SetParameterValue(pubparam::FtpSite, -1, text);
    });
  }
  // Every file of the local site, as a path below the folder that holds the main page.
  std::vector<fs::path> LocalSite() {
    WriteJob(nullptr);
    const fs::path local = work / "local";
    fs::create_directories(local);
    EXPECT_EQ(Publish(local / "org.html"), 0) << Errors();
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(local))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), local));
    return files;
  }
};

TEST_F(CSiteUpload, TheSiteGoesUpByteForByteOverTlsAndTheTemporaryFilesGo) {
  const std::vector<fs::path> site = LocalSite();
  ASSERT_GT(site.size(), 40u);
  fs::create_directories(work / "pyroot" / "www");
  CPyFtpServer pyftp(work / "pyroot", &certificates);
  ASSERT_TRUE(pyftp.IsRunning());
  const bool vsftpd = geteuid() == 0;
  std::unique_ptr<CVsftpServer> vs;
  if (vsftpd) {
    vs = std::make_unique<CVsftpServer>(ETls::Implicit, certificates.certificate, certificates.key);
    ASSERT_TRUE(vs->IsRunning());
  }
  struct Target {
    const char* what;
    LONG mode;
    std::string address;
    fs::path remote;
  };
  std::vector<Target> targets = {{"explicit TLS, sealed address", 4,
                                  "ftp://user:secret@localhost:" + std::to_string(pyftp.Port()) + "/www",
                                  work / "pyroot" / "www"}};
  if (vs && vs->IsRunning())
    targets.push_back({"implicit TLS", 5, "ftp://anonymous:guest@localhost:" + std::to_string(vs->Port()) + "/site",
                       vs->Root() / "site"});
  for (const Target& target : targets) {
    WriteUploadJob(target.mode, target.address, target.mode == 4);
    EXPECT_EQ(Publish("org.html"), 0) << target.what << "\n" << Errors();
    for (const fs::path& file : site)
      EXPECT_EQ(ReadFile(target.remote / file), ReadFile(work / "local" / file)) << target.what << ": " << file;
    EXPECT_TRUE(fs::is_empty(runtime)) << target.what;
  }
}

TEST_F(CSiteUpload, AnAccountThatMayNotMakeTheSitesFolderGetsItsMessageAndFailsTheJob) {
  fs::create_directories(work / "pyroot" / "www");
  CPyFtpServer pyftp(work / "pyroot", &certificates);
  ASSERT_TRUE(pyftp.IsRunning());
  WriteUploadJob(4, "ftp://reader:secret@localhost:" + std::to_string(pyftp.Port()) + "/www", false);
  EXPECT_EQ(Publish("org.html"), 1) << Errors();
  EXPECT_NE(Errors().find("does not have permission to create directories"), std::string::npos) << Errors();
  EXPECT_FALSE(fs::exists(work / "pyroot" / "www" / "org.html"));
  EXPECT_TRUE(fs::is_empty(runtime));
}
