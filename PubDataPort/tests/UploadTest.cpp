// The upload of a job's published files against real FTP servers on the loopback interface:
// pyftpdlib (plain, TLS after AUTH) and vsftpd (TLS after AUTH, implicit TLS).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FtpTestServers.h"
#include "ProjectFixture.h"
#include "PubKit/PubParams.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/Secret.h"
#include "vlx/IPublishProgress.h"

namespace fs = std::filesystem;
using namespace ftptest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CUploadProgress final : public IGlobalProgress, public ILocalProgress {
public:
  void Step() override {}
  void SetStepCount(int32_t) override {}
  void SetText(const WCHAR* text) override { texts.push_back(Narrow(CString(text))); }
  bool IsCancelled() override { return false; }
  [[noreturn]] void Fail() override { throw std::runtime_error("failed"); }
  void AddMessage(const WCHAR* text) override { messages.push_back(Narrow(CString(text))); }
  void SetRange(int32_t, int32_t, int32_t) override {}

  std::vector<std::string> texts, messages;
};

// Every file and folder below the root, by its path relative to it; folders read as "/".
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      tree[name] = "/";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A job that publishes into the data interface's folder and uploads what the test lists.
struct UploadFixture : ProjectFixture {
  CUploadProgress progress;
  std::optional<CDataInterfaceHolder> holder;

  void Job(LONG mode, const std::string& address) {
    SetLong(pubparam::WebSaveMode, mode);
    SetText(pubparam::FtpSite, -1, FromUtf8(address).GetString());
    holder.emplace(project.get(), u"site", &progress, &progress, true);
    ASSERT_FALSE(holder->IsEmpty());
  }
  // The output folder the publisher writes into: below the data interface's own.
  fs::path Output() {
    CString path;
    (*holder)->GetOutputPath(path);
    return fs::path(Narrow(path));
  }
  // A site of nested folders, one of them empty, and a file beside it.
  void WriteSite() {
    WriteFile(Output() / "index.htm", "<html>index</html>");
    WriteFile(Output() / "pages" / "p1.htm", std::string(5000, 'p'));
    WriteFile(Output() / "pages" / "deep" / "p2.htm", "two");
    fs::create_directories(Output() / "empty");
    WriteFile(Output().parent_path() / "beside.css", "css");
  }
  bool Upload(const std::vector<fs::path>& paths) {
    std::vector<CString> list;
    for (const fs::path& path : paths) list.push_back(FromUtf8(path.string()));
    (*holder)->AddUploadFiles(list);
    return (*holder)->UploadFiles();
  }
};

TEST_F(UploadFixture, AJobThatIsNoUploadTargetUploadsNothing) {
  Job(0, "ftp://user:secret@127.0.0.1:1/");
  EXPECT_FALSE((*holder)->IsUploadTarget());
  EXPECT_EQ(Output(), fs::path("site"));
  EXPECT_TRUE(Upload({"/nowhere"}));
  EXPECT_THAT(progress.texts, IsEmpty());
  EXPECT_THAT(progress.messages, IsEmpty());
}

// The message names the address, but never its password.
TEST_F(UploadFixture, AnAddressThatDoesNotParseIsReportedWithoutItsPassword) {
  const struct {
    const char* address;
    const char* message;
  } cases[] = {
      {"http://user:secret@127.0.0.1/", "Failed to parse URL: http://user:***@127.0.0.1/"},
      {"ftp://user:se@cr:et@host:99999/site", "Failed to parse URL: ftp://user:***@host:99999/site"},
      {"ftp://user@:21/a:b@c", "Failed to parse URL: ftp://user@:21/a:b@c"},
      {"", "Failed to parse URL: "},
  };
  for (const auto& c : cases) {
    progress.messages.clear();
    Job(1, c.address);
    EXPECT_TRUE((*holder)->IsUploadTarget());
    WriteSite();
    EXPECT_FALSE(Upload({Output()})) << c.address;
    EXPECT_THAT(progress.messages, ElementsAre(c.message));
  }
}

class PyFtpUpload : public UploadFixture {
protected:
  void SetUp() override {
    UploadFixture::SetUp();
    fs::create_directories(m_root.Path() / "site");
  }
  std::string Address(const std::string& user = "user") const {
    return "ftp://" + user + ":secret@localhost:" + std::to_string(m_server->Port()) + "/site";
  }
  void Start(const CTestCertificates* tls) {
    m_server = std::make_unique<CPyFtpServer>(m_root.Path(), tls);
    ASSERT_TRUE(m_server->IsRunning());
  }
  fs::path Remote() const { return m_root.Path() / "site"; }

  CTempFolder m_root;
  std::unique_ptr<CPyFtpServer> m_server;
};

TEST_F(PyFtpUpload, AListedPathThatNoLongerExistsStopsTheUploadWithoutAMessage) {
  Start(nullptr);
  Job(1, Address());
  WriteSite();
  EXPECT_FALSE(Upload({Output() / "gone.htm", Output() / "index.htm"}));
  EXPECT_FALSE(fs::exists(Remote() / "index.htm"));
  EXPECT_THAT(progress.messages, IsEmpty());
}

TEST_F(PyFtpUpload, AnAccountThatMayNotCreateFoldersIsReportedAndStops) {
  Start(nullptr);
  Job(1, Address("reader"));
  WriteSite();
  EXPECT_FALSE(Upload({Output()}));
  EXPECT_THAT(progress.messages,
              ElementsAre("Failed to create FTP folder site", "Failed to change current FTP folder to site"));
  EXPECT_THAT(Tree(Remote()), IsEmpty());
}

// Paths that lead out of the published files, and names the server would take for another
// folder, are refused.
TEST_F(PyFtpUpload, PathsOutsideThePublishedFilesAreRefused) {
  Start(nullptr);
  CTempFolder outside;
  WriteFile(outside.Path() / "secret.txt", "keep");
  using Place = fs::path (*)(UploadFixture& job, const fs::path& outside);
  const struct {
    Place path;
    const char* name;
  } cases[] = {
      {[](UploadFixture&, const fs::path& out) { return out / "secret.txt"; }, "outside the folder"},
      {[](UploadFixture& job, const fs::path& out) {
         fs::create_symlink(out / "secret.txt", job.Output() / "link.txt");
         return job.Output() / "link.txt";
       },
       "a link to a file outside"},
      {[](UploadFixture& job, const fs::path& out) {
         fs::create_directory_symlink(out, job.Output() / "pages" / "deep" / "out");
         return job.Output() / "pages";
       },
       "a folder holding a link to a folder outside"},
      {[](UploadFixture& job, const fs::path&) {
         fs::create_directory_symlink(job.Output() / "pages", job.Output() / "pages" / "deep" / "loop");
         return job.Output() / "pages";
       },
       "a folder holding a link back to itself"},
      {[](UploadFixture& job, const fs::path&) { return job.Output() / ".."; }, "the parent"},
      {[](UploadFixture& job, const fs::path&) { return job.Output() / "pages" / "."; }, "a remote name \".\""},
  };
  for (const auto& c : cases) {
    progress.messages.clear();
    Job(1, Address());
    WriteSite();
    EXPECT_FALSE(Upload({c.path(*this, outside.Path())})) << c.name;
    EXPECT_THAT(progress.messages, Contains(::testing::StartsWith("Not uploaded, it lies outside"))) << c.name;
  }
  EXPECT_FALSE(fs::exists(Remote() / "secret.txt"));
  EXPECT_FALSE(fs::exists(Remote() / "link.txt"));
  EXPECT_FALSE(fs::exists(Remote() / "pages" / "deep" / "out"));
  EXPECT_FALSE(fs::exists(Remote() / "pages" / "deep" / "loop"));
}

TEST_F(PyFtpUpload, AnAddressStoredSealedIsOpenedForTheUpload) {
  Start(nullptr);
  std::string sealed;
  ASSERT_TRUE(secret::Seal(Address(), sealed));
  Job(1, sealed);
  WriteSite();
  EXPECT_TRUE(Upload({Output() / "index.htm"}));
  EXPECT_EQ(Tree(Remote()), (std::map<std::string, std::string>{{"index.htm", "<html>index</html>"}}));
}

// A site of nested folders, then a file listed after it: the remote tree is the local one, and
// the file lands in the address's folder, where the client started.
void ExpectSiteUploaded(UploadFixture& fixture, const fs::path& remote) {
  fixture.WriteSite();
  ASSERT_TRUE(fixture.Upload({fixture.Output(), fixture.Output().parent_path() / "beside.css"}))
      << ::testing::PrintToString(fixture.progress.messages);
  EXPECT_EQ(Tree(remote / "site"), Tree(fixture.Output()));
  EXPECT_EQ(Tree(remote).count("beside.css"), 1u);
  EXPECT_THAT(fixture.progress.texts, Contains("Creating folder deep"));
  EXPECT_THAT(fixture.progress.texts, Contains("Uploading file p2.htm"));
  EXPECT_THAT(fixture.progress.messages, IsEmpty());
}

TEST_F(PyFtpUpload, PlainFtpUploadsTheSiteTree) {
  Start(nullptr);
  Job(1, Address());
  ExpectSiteUploaded(*this, Remote());
  EXPECT_THAT(progress.texts, Contains("Connected to localhost"));
}

// An address without a port takes the job's, for plain FTP as for TLS.
TEST_F(PyFtpUpload, PlainFtpUsesTheJobsPort) {
  Start(nullptr);
  SetLong(pubparam::FtpServerPort, static_cast<LONG>(m_server->Port()));
  Job(1, "ftp://user:secret@localhost/site");
  ExpectSiteUploaded(*this, Remote());
}

TEST_F(PyFtpUpload, TlsAfterAuthUploadsTheSiteTree) {
  CTempFolder certificateFolder;
  CTestCertificates certificates(certificateFolder.Path());
  setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  Start(&certificates);
  Job(4, Address());
  ExpectSiteUploaded(*this, Remote());
  unsetenv("SSL_CERT_FILE");
}

class VsftpUpload : public UploadFixture {
protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "vsftpd starts only as root";
    UploadFixture::SetUp();
    setenv("SSL_CERT_FILE", m_certificates.authority.c_str(), 1);
  }
  void TearDown() override { unsetenv("SSL_CERT_FILE"); }
  void UploadOver(ETls mode, LONG saveMode) {
    CVsftpServer server(mode, m_certificates.certificate, m_certificates.key);
    ASSERT_TRUE(server.IsRunning());
    SetLong(pubparam::FtpServerPort, static_cast<LONG>(server.Port()));
    Job(saveMode, "ftp://anonymous:guest@localhost/site");
    ExpectSiteUploaded(*this, server.Root() / "site");
  }

  CTempFolder m_certificateFolder;
  CTestCertificates m_certificates{m_certificateFolder.Path()};
};

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The client leaves every folder it entered, the one where the upload failed too, so that no
// later file could land there.
TEST_F(VsftpUpload, AFailureInsideAFolderStillReturnsToEachParent) {
  CVsftpServer server(ETls::None, {}, {});
  ASSERT_TRUE(server.IsRunning());
  Job(1, "ftp://anonymous:guest@127.0.0.1:" + std::to_string(server.Port()) + "/site");
  WriteSite();
  CTempFolder outside;
  fs::create_directory_symlink(outside.Path(), Output() / "pages" / "deep" / "out");
  EXPECT_FALSE(Upload({Output()}));
  const std::string log = server.ProtocolLog();
  const size_t back = Count(log, "\"CWD ..\""), entered = Count(log, "\"CWD ") - Count(log, "\"CWD /") - back;
  EXPECT_GE(entered, 3u) << log;  // site, pages, deep
  EXPECT_EQ(back, entered) << log;
}

TEST_F(VsftpUpload, TlsAfterAuthUploadsTheSiteTreeOnTheJobsPort) { UploadOver(ETls::Explicit, 4); }

TEST_F(VsftpUpload, ImplicitTlsUploadsTheSiteTreeOnTheJobsPort) { UploadOver(ETls::Implicit, 5); }

}  // namespace
