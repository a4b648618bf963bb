// The built program on the sample: what its start refuses, the parts it drives in page order,
// failures and cancels as exit codes, the password on standard input, and the temporary project
// removed when it ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "FtpTestServers.h"
#include "PublisherFixture.h"
#include "VLZtxx/files/Ascii85.h"

using namespace publishertest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

namespace {

// The lines in which the publisher told of its calls.
std::vector<std::string> Calls(const std::vector<std::string>& lines) {
  std::vector<std::string> calls;
  const std::set<std::string> words = {"cover", "index", "contents", "subchart", "option", "release"};
  for (const std::string& line : lines)
    if (const std::string word = line.substr(0, line.find(' ')); words.count(word)) calls.push_back(word);
  return calls;
}

// Waits until the file exists; false after a minute.
bool AwaitFile(const fs::path& path) {
  for (int i = 0; i < 6000; ++i) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(PublisherFixture, AStartWithoutItsPartsOrWithAnUntrustedLibraryIsRefused) {
  const fs::path copy = work / "group-writable.so";
  fs::copy_file(Plugin("libZtTestPublisher.so"), copy);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
  const fs::path trace = work / "loaded";
  setenv("ZT_LOAD_TRACE", trace.c_str(), 1);
  const std::string output = (work / "out.pdf").string();
  const struct {
    std::vector<std::string> arguments;
    const char* reason;
  } cases[] = {
      {{project.string(), Plugin("libZtTestPublisher.so")}, "usage"},
      {{project.string(), Plugin("libZtMiscasedPublisher.so"), output, "-q"}, "is not marked"},
      {{project.string(), Plugin("libZtUnmarkedTestModule.so"), output, "-q"}, "is not marked"},
      {{project.string(), copy.string(), output, "-q"}, "others may write to it"},
      {{project.string(), "libZtTestPublisher.so", output, "-q"}, "is not absolute"},
  };
  for (const auto& c : cases) {
    WriteJob();
    EXPECT_EQ(Run(c.arguments), 2) << c.reason;
    // The temporary project was handed over with the start: it goes, refused or not.
    EXPECT_FALSE(fs::exists(project)) << c.reason;
    const auto lines = Errors();
    ASSERT_EQ(lines.size(), 1u) << c.reason;
    EXPECT_THAT(lines[0], HasSubstr(c.reason));
  }
  EXPECT_FALSE(fs::exists(trace));
}

TEST_F(PublisherFixture, ASilentRunDrivesThePartsInPageOrderAndRemovesTheTemporaryProject) {
  WriteJob();
  ASSERT_EQ(Run({project.string(), Plugin("libZtTestPublisher.so"), (work / "out.pdf").string(), "-q"}), 0)
      << ReadText(errors);
  const auto lines = Errors();
  EXPECT_THAT(Calls(lines), ElementsAre("cover", "index", "contents", "subchart", "subchart", "option", "release"));
  EXPECT_THAT(lines, Contains("option 0"));
  EXPECT_THAT(lines, Contains("release"));
  EXPECT_THAT(lines, Contains("Initialize publisher"));
  EXPECT_THAT(lines, Contains("Publish complete"));
  EXPECT_FALSE(fs::exists(project));
  EXPECT_FALSE(fs::exists(folder));
}

// A project that is not the caller's temporary copy is the user's own: it stays.
TEST_F(PublisherFixture, AProjectThatIsNoTemporaryCopyStays) {
  const struct {
    std::function<void(PublisherFixture&)> change;
    const char* name;
  } cases[] = {
      {[](PublisherFixture& f) { fs::permissions(f.folder, fs::perms::group_read, fs::perm_options::add); },
       "a folder others may read"},
      {[](PublisherFixture& f) { fs::permissions(f.project, fs::perms::others_read, fs::perm_options::add); },
       "a file others may read"},
      {[](PublisherFixture& f) { std::ofstream(f.folder / "notes.txt") << "mine\n"; }, "a folder holding more"},
      {[](PublisherFixture& f) {
         fs::create_directory(f.work / "nested");
         fs::permissions(f.work / "nested", fs::perms::owner_all);
         fs::rename(f.project, f.work / "nested" / "project.ztx");
         f.project = f.work / "nested" / "project.ztx";
       },
       "a folder outside the temporary root"},
  };
  for (const auto& c : cases) {
    WriteJob();
    c.change(*this);
    EXPECT_EQ(Run({project.string(), Plugin("libZtTestPublisher.so"), (work / "out.pdf").string(), "-q"}), 0) << c.name;
    EXPECT_TRUE(fs::exists(project)) << c.name;
    fs::remove_all(folder);
    project = folder / "project.ztx";
  }
}

TEST_F(PublisherFixture, FailuresEndWithOne) {
  WriteJob();
  const std::string publisher = Plugin("libZtScriptedPublisher.so"), output = (work / "out.pdf").string();
  setenv("ZT_SCRIPTED_PUBLISHER", "fail", 1);
  EXPECT_EQ(Run({project.string(), publisher, output, "-q"}), 1);
  EXPECT_THAT(Errors(), Contains("x"));
  // The finishing block still ran, and the project was removed.
  EXPECT_THAT(Errors(), Contains("Releasing interface"));
  EXPECT_FALSE(fs::exists(project));
  // A failed run is no whole one for the publisher either.
  setenv("ZT_SCRIPTED_PUBLISHER", "fail-told", 1);
  WriteJob();
  EXPECT_EQ(Run({project.string(), publisher, output, "-q"}), 1);
  EXPECT_THAT(Errors(), Contains("release cancelled"));

  unsetenv("ZT_SCRIPTED_PUBLISHER");
  WriteJob();
  EXPECT_EQ(Run({(work / "missing.ztx").string(), publisher, output, "-q"}), 1);
  EXPECT_THAT(Errors(), Contains("The project could not be opened"));
  EXPECT_EQ(Run({project.string(), Plugin("libZtExportlessPublisher.so"), output, "-q"}), 1);
  EXPECT_THAT(Errors(), Contains("The publisher library lacks PublisherInfo or CreateInterface"));
  EXPECT_EQ(Run({project.string(), Plugin("libZtMarkedModule.so"), output, "-q"}), 2);
}

// Without a display no one could close the progress window: a run without -q is silent there,
// and a failure ends it with its reason on stderr.
TEST_F(PublisherFixture, WithoutADisplayARunWithoutQuietEndsAndSaysWhy) {
  WriteJob();
  setenv("ZT_SCRIPTED_PUBLISHER", "fail", 1);
  const pid_t program = Start({project.string(), Plugin("libZtScriptedPublisher.so"), (work / "out.pdf").string()});
  ASSERT_GT(program, 0);
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 1200 && (ended = waitpid(program, &status, WNOHANG)) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (ended == 0) {
    kill(program, SIGKILL);
    waitpid(program, &status, 0);
    FAIL() << "the Publisher waited for a window no one sees";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_THAT(Errors(), Contains("x"));
  EXPECT_FALSE(fs::exists(project));
}

// The job's web site goes to the server after the publisher has finished; a failed upload fails
// the run.
TEST_F(PublisherFixture, AnUploadThatFailsFailsTheRun) {
  ftptest::CTempFolder root;
  fs::create_directories(root.Path() / "www");
  ftptest::CPyFtpServer server(root.Path(), nullptr);
  ASSERT_TRUE(server.IsRunning());
  setenv("ZT_SCRIPTED_PUBLISHER", "upload", 1);
  const struct {
    const char* user;
    int code;
    std::vector<std::string> lines;
  } cases[] = {
      {"reader", 1, {"Failed to create FTP folder site", "Failed to change current FTP folder to site", "Upload failed"}},
      {"user", 0, {}},
  };
  for (const auto& c : cases) {
    WriteJob(nullptr, [&](XProject* job) {
      XSetProjectLong(job, pubparam::WebSaveMode, -1, 1);
      XVariant address;
      const CString url = FromUtf8("ftp://" + std::string(c.user) + ":secret@127.0.0.1:" + std::to_string(server.Port()) + "/www");
      address.SetString(url.GetString());
      job->SetParameterValue(pubparam::FtpSite, -1, address);
    });
    EXPECT_EQ(Run({project.string(), Plugin("libZtScriptedPublisher.so"), "site", "-q"}), c.code) << c.user;
    for (const std::string& line : c.lines) EXPECT_THAT(Errors(), Contains(line)) << c.user;
  }
  EXPECT_EQ(ReadText(root.Path() / "www" / "site" / "index.htm"), "<p>site</p>\n");
}

TEST_F(PublisherFixture, AProtectedProjectOpensWithThePasswordOnStandardInputAlone) {
  WriteJob(u"Geheim");
  std::string encoded;
  nsPID::Ascii85Encode("Geheim", 6, encoded);
  const fs::path steps = work / "steps";
  fs::create_directory(steps);
  setenv("ZT_SCRIPTED_PUBLISHER", ("wait:" + steps.string()).c_str(), 1);
  const pid_t program =
      Start({project.string(), Plugin("libZtScriptedPublisher.so"), (work / "out.pdf").string(), "-q"}, encoded + "\n");
  ASSERT_GT(program, 0);
  ASSERT_TRUE(AwaitFile(steps / "1"));
  const std::string commandLine = ReadText("/proc/" + std::to_string(program) + "/cmdline");
  EXPECT_THAT(commandLine, HasSubstr("zentara7-publisher"));
  EXPECT_THAT(commandLine, Not(HasSubstr("Geheim")));
  EXPECT_THAT(commandLine, Not(HasSubstr(encoded)));
  for (int part = 1; part <= 5; ++part) std::ofstream(steps / ("go" + std::to_string(part))) << "go\n";
  EXPECT_EQ(WaitForProgram(program), 0) << ReadText(errors);

  // Without the password the project stays closed.
  WriteJob(u"Geheim");
  unsetenv("ZT_SCRIPTED_PUBLISHER");
  EXPECT_EQ(Run({project.string(), Plugin("libZtScriptedPublisher.so"), (work / "out.pdf").string(), "-q"}), 1);
  EXPECT_THAT(Errors(), Contains("The project could not be opened"));
}

}  // namespace
