// The FTP managers against real servers on the loopback interface (pyftpdlib, vsftpd) and a
// scripted server for the replies real servers seldom give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "FtpTestServers.h"
#include "ZtUpload/CSslFtp.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/CFtpSslDataManager.h"
#include "platform/Socket.h"
#include "ZtUpload/ProgressDlg.h"

namespace fs = std::filesystem;
using namespace ftptest;
using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

// Short time-outs, so that a server that fails a test fails it quickly.
class FtpTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_timeouts = GetSocketTimeouts();
    SetSocketTimeouts({2000, 2000});
  }
  void TearDown() override { SetSocketTimeouts(m_timeouts); }

  fs::path WriteFile(const std::string& name, std::size_t size) {
    const fs::path path = m_local.Path() / name;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>('a' + i % 26));
    return path;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static CString Wide(const fs::path& path) { return FromUtf8(path.string()); }

  CTempFolder m_local;

private:
  SocketTimeouts m_timeouts;
};

// Records what an upload reports; aborts after abortAfter steps when that is set. The upload
// asks it from two threads.
class CProgressRecorder : public DProgress::IProgressDlg {
public:
  explicit CProgressRecorder(int abortAfter = -1) : m_abortAfter(abortAfter) {}
  void SetCaption(const CString&) override {}
  bool SetDescriptionText(const CString& text) override {
    texts.push_back(ToUtf8(text.str()));
    return true;
  }
  void SetTaskName(const CString&) override {}
  void SetLimit(int limit) override { this->limit = limit; }
  void ResetProgress(int limit) override { this->limit = limit; }
  bool StepIt(int count) override {
    steps += count;
    return true;
  }
  bool StepIt() override { return StepIt(1); }
  bool IsAbort() override { return steps == m_abortAfter; }
  int Abort() override { return 0; }
  int Finish() override { return 0; }
  int Init() override { return 0; }
  int Destroy() override { return 0; }

  int limit = -1;
  std::atomic<int> steps = 0;
  std::vector<std::string> texts;

private:
  int m_abortAfter;
};

// A dialog that takes its time over each block, as a slow line would.
class CSlowProgress : public CProgressRecorder {
public:
  bool StepIt(int count) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return CProgressRecorder::StepIt(count);
  }
};

// A user who has pressed Cancel before the upload began, on a machine so busy that its data
// connection stands a while before the first block.
class CCancelledBeforeSlowStart : public CProgressRecorder {
public:
  CCancelledBeforeSlowStart() : CProgressRecorder(0) {}
  void ResetProgress(int limit) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CProgressRecorder::ResetProgress(limit);
  }
};

// A user who presses Cancel once the upload has stopped moving.
class CCancelWhenStalled : public CProgressRecorder {
public:
  CCancelWhenStalled()
      : m_watcher([this] {
          for (int last = -1, still = 0; still < 3 && !m_done;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const int now = steps;
            still = now > 0 && now == last ? still + 1 : 0;
            last = now;
          }
          m_cancel = true;
        }) {}
  ~CCancelWhenStalled() {
    m_done = true;
    m_watcher.join();
  }
  // Seen once, as the dialog's abort is.
  bool IsAbort() override { return m_cancel.exchange(false); }

private:
  std::atomic<bool> m_cancel = false, m_done = false;
  std::thread m_watcher;
};

// Ends the test program when what it guards has not ended in time, so that a wait for a
// far-off time-out fails the test instead of stalling the run.
class CHangGuard {
public:
  explicit CHangGuard(std::chrono::seconds limit)
      : m_thread([this, limit] {
          std::unique_lock lock(m_lock);
          if (m_ended.wait_for(lock, limit, [this] { return m_done; })) return;
          std::fprintf(stderr, "still waiting after %llds\n", static_cast<long long>(limit.count()));
          std::_Exit(1);
        }) {}
  ~CHangGuard() {
    {
      std::lock_guard lock(m_lock);
      m_done = true;
    }
    m_ended.notify_one();
    m_thread.join();
  }

private:
  std::mutex m_lock;
  std::condition_variable m_ended;
  bool m_done = false;
  std::thread m_thread;
};

class CLocalRecorder : public ILocalProgress {
public:
  void SetRange(int32_t lower, int32_t upper, int32_t step) override { range = {lower, upper, step}; }
  void Step() override { ++steps; }
  void SetText(const WCHAR*) override {}
  std::vector<int> range;
  int steps = 0;
};

class PyFtpTest : public FtpTest {
protected:
  void SetUp() override {
    FtpTest::SetUp();
    fs::create_directories(m_root.Path() / "site");
    ASSERT_TRUE(m_server.IsRunning());
  }
  // Connected through the address, whose port is not the manager's own.
  bool ConnectTo(IFtpManager& manager, const std::string& folder) {
    const CString url = FromUtf8("ftp://user:secret@127.0.0.1:" + std::to_string(m_server.Port()) + folder);
    return manager.SetFtpUrl(&url) && manager.Connect();
  }
  fs::path Site() const { return m_root.Path() / "site"; }

  CTempFolder m_root;
  CPyFtpServer m_server{m_root.Path(), nullptr};
};

TEST_F(PyFtpTest, UploadsABufferAndFilesIntoTheFolderOfTheAddress) {
  CFtpDataManager manager;
  ASSERT_TRUE(ConnectTo(manager, "/site"));
  std::string page(2500, 'x');
  page[2499] = 'y';
  const CString pageName = u"page.htm";
  EXPECT_TRUE(manager.PutBufToFtpFile(reinterpret_cast<const BYTE*>(page.data()), 2500, &pageName));
  EXPECT_EQ(Read(Site() / "page.htm"), page);

  const CString local = Wide(WriteFile("local.htm", 3000));
  const CString nested = u"site/pages/index.htm";
  CProgressRecorder progress;
  EXPECT_TRUE(manager.LocFileToFtpFile(&local, &nested, &progress));
  EXPECT_EQ(Read(Site() / "index.htm"), Read(m_local.Path() / "local.htm"));
  EXPECT_EQ(progress.limit, 3);
  EXPECT_EQ(progress.steps, 3);
  EXPECT_THAT(progress.texts, ElementsAre("Transferring files...", "Push data complete."));

  // Without a remote name the local file's name is used; an empty file is one step long.
  const CString empty = Wide(WriteFile("empty.htm", 0));
  CLocalRecorder publisher;
  EXPECT_TRUE(manager.LocFileToFtpFile(&empty, nullptr, &publisher));
  EXPECT_TRUE(fs::exists(Site() / "empty.htm"));
  EXPECT_EQ(fs::file_size(Site() / "empty.htm"), 0u);
  EXPECT_THAT(publisher.range, ElementsAre(0, 1, 1));
  EXPECT_EQ(publisher.steps, 0);
}

// Records the statuses the client reports, with the value of the transfer's size.
class CStatusRecorder : public IFtpStatus {
public:
  int OnStatus(EStatus status, ECode code, int reserved, DWORD value) override {
    EXPECT_EQ(reserved, -1);
    std::lock_guard lock(m_lock);
    if (status == eTransferSize) size = value;
    if (status == eBlockSent) {
      ++blocks;
    } else {
      statuses.emplace_back(status, code);
    }
    return 1;
  }
  std::vector<std::pair<EStatus, ECode>> statuses;
  DWORD size = 0;
  int blocks = 0;

private:
  std::mutex m_lock;
};

TEST_F(PyFtpTest, AnUploadReportsEachStepAndEachBlock) {
  CStatusRecorder recorder;
  CSslFtp ftp(EFtpSecurity::None, &recorder);
  ASSERT_TRUE(ftp.Connect(u"127.0.0.1", u"user", u"secret", m_server.Port()));
  const std::string page(2500, 'p');
  EXPECT_TRUE(ftp.PutBuffer(reinterpret_cast<const BYTE*>(page.data()), 2500, u"site/page.htm", 2));
  EXPECT_EQ(Read(Site() / "page.htm"), page);
  EXPECT_EQ(recorder.size, 3u);
  EXPECT_EQ(recorder.blocks, 3);
  using S = IFtpStatus;
  EXPECT_THAT(recorder.statuses,
              ElementsAre(std::pair(S::eConnecting, S::eBegins), std::pair(S::eConnecting, S::eDone),
                          std::pair(S::eLoggingIn, S::eBegins), std::pair(S::eLoggingIn, S::eDone),
                          std::pair(S::eUploading, S::eBegins), std::pair(S::eOpeningData, S::eBegins),
                          std::pair(S::eOpeningData, S::eDone), std::pair(S::eTransferring, S::eBegins),
                          std::pair(S::eTransferSize, S::eBegins), std::pair(S::eTransferring, S::eDone),
                          std::pair(S::eUploading, S::eDone)));
}

TEST_F(PyFtpTest, NamesGoAsUtf8AndIsFileExistAsksTheServer) {
  CFtpDataManager manager;
  ASSERT_TRUE(ConnectTo(manager, "/site"));
  const CString name = u"b\u00fccher.htm";
  const BYTE byte = 'z';
  EXPECT_TRUE(manager.PutBufToFtpFile(&byte, 1, &name));
  EXPECT_TRUE(fs::exists(Site() / "b\xc3\xbc" "cher.htm"));
  // Names the ANSI code page cannot hold go too, each as itself.
  const CString japan = u"\u65e5\u672c.htm", china = u"\u4e2d\u56fd.htm";
  EXPECT_TRUE(manager.PutBufToFtpFile(&byte, 1, &japan));
  EXPECT_TRUE(manager.PutBufToFtpFile(&byte, 1, &china));
  EXPECT_TRUE(fs::exists(Site() / "\xe6\x97\xa5\xe6\x9c\xac.htm"));
  EXPECT_TRUE(fs::exists(Site() / "\xe4\xb8\xad\xe5\x9b\xbd.htm"));
  EXPECT_TRUE(manager.IsFileExist(&name));
  const CString missing = u"missing.htm";
  EXPECT_FALSE(manager.IsFileExist(&missing));
}

TEST_F(PyFtpTest, AbortAfterTheFirstBlockRemovesTheRemoteFile) {
  CFtpDataManager manager;
  ASSERT_TRUE(ConnectTo(manager, "/site"));
  const CString local = Wide(WriteFile("big.htm", 5000));
  const CString remote = u"big.htm";
  CProgressRecorder progress(1);
  EXPECT_FALSE(manager.LocFileToFtpFile(&local, &remote, &progress));
  EXPECT_EQ(progress.steps, 1);
  EXPECT_FALSE(fs::exists(Site() / "big.htm"));
  EXPECT_TRUE(manager.IsConnected());
}

TEST_F(PyFtpTest, AnUploadLongerThanTheTimeOutGoesOnWhileItsDataMoves) {
  CFtpDataManager manager;
  ASSERT_TRUE(ConnectTo(manager, "/site"));
  // The control connection stays silent for the whole transfer, which takes longer than this.
  SetSocketTimeouts({2000, 1000});
  const CString local = Wide(WriteFile("slow.htm", 250 * 1024)), remote = u"slow.htm";
  CSlowProgress progress;
  EXPECT_TRUE(manager.LocFileToFtpFile(&local, &remote, &progress));
  EXPECT_EQ(Read(Site() / "slow.htm"), Read(m_local.Path() / "slow.htm"));
}

TEST_F(PyFtpTest, CancelOnTheUploadDialogStopsTheUploadAndRemovesItsFile) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "VLZtsmTests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  CFtpDataManager manager;
  ASSERT_TRUE(ConnectTo(manager, "/site"));
  struct Job {
    CFtpDataManager& manager;
    CString local, remote;
    bool uploaded = true;
  } job{manager, Wide(WriteFile("large.htm", 1 << 20)), u"large.htm"};
  // The user cancels at once; the upload stops at its next block.
  QTimer::singleShot(0, &app, [] { QApplication::activeModalWidget()->findChild<QPushButton*>()->click(); });
  const int result = DProgress::CFtpProgressDlg::DoProgressBar(
      [](DProgress::IProgressDlg* dialog, void* data) {
        auto& job = *static_cast<Job*>(data);
        job.uploaded = job.manager.LocFileToFtpFile(&job.local, &job.remote, dialog);
        if (job.uploaded) dialog->Finish();
        dialog->Destroy();
        return 0;
      },
      &job, nullptr);
  EXPECT_EQ(result, DProgress::eAborted);
  EXPECT_FALSE(job.uploaded);
  EXPECT_FALSE(fs::exists(Site() / "large.htm"));
}

TEST_F(PyFtpTest, FolderOperationsReportWhatTheServerAnswered) {
  CFtpDataManager manager;
  ASSERT_TRUE(ConnectTo(manager, "/"));
  const CString missing = u"nope", site = u"site", made = u"site/made";
  EXPECT_FALSE(manager.SetCurrentDirectoryW(&missing));
  EXPECT_TRUE(manager.CreateDirectoryW(&made));
  EXPECT_TRUE(fs::is_directory(Site() / "made"));
  EXPECT_FALSE(manager.CreateDirectoryW(&made));
  EXPECT_TRUE(manager.SetCurrentDirectoryW(&site));
  CString folder = u"unchanged";
  DWORD length = 0;
  EXPECT_TRUE(manager.GetCurrentDirectoryW(&folder, &length));
  EXPECT_EQ(folder, u"/site");
  EXPECT_EQ(length, 5u);
  // An address naming a folder that is not there fails the connection's last step.
  CFtpDataManager other;
  EXPECT_FALSE(ConnectTo(other, "/nowhere"));
}

TEST_F(PyFtpTest, ListingAppendsTheFoldersAndReturnsToTheWorkingFolder) {
  fs::create_directories(Site() / "images");
  fs::create_directories(Site() / "pages");
  WriteFile("x", 1);
  fs::copy_file(m_local.Path() / "x", Site() / "index.htm");
  CFtpDataManager manager;
  ASSERT_TRUE(ConnectTo(manager, "/"));
  const CString site = u"site";
  std::vector<CString> folders = {u"kept"};
  ASSERT_TRUE(manager.GetFolderDir(&site, &folders, true));
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0], u"kept");
  EXPECT_THAT(std::vector<CString>(folders.begin() + 1, folders.end()),
              UnorderedElementsAre(CString(u"images"), CString(u"pages")));
  std::vector<CString> all;
  ASSERT_TRUE(manager.GetFolderDir(&site, &all, false));
  EXPECT_THAT(all, UnorderedElementsAre(CString(u"images"), CString(u"pages"), CString(u"index.htm")));
  CString folder;
  EXPECT_TRUE(manager.GetCurrentDirectoryW(&folder, nullptr));
  EXPECT_EQ(folder, u"/");
}

TEST_F(PyFtpTest, ExplicitTlsUploadsAndLists) {
  CTestCertificates certificates(m_local.Path());
  setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  CTempFolder root;
  fs::create_directories(root.Path() / "site" / "pages");
  CPyFtpServer server(root.Path(), &certificates);
  ASSERT_TRUE(server.IsRunning());
  CFtpSslDataManager manager(false, static_cast<int>(server.Port()));
  const CString host = u"localhost", user = u"user", password = u"secret";
  ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
  const CString local = Wide(WriteFile("tls.htm", 2100)), remote = u"site/tls.htm", site = u"site";
  EXPECT_TRUE(manager.LocFileToFtpFile(&local, &remote, static_cast<DProgress::IProgressDlg*>(nullptr)));
  EXPECT_EQ(Read(root.Path() / "site" / "tls.htm"), Read(m_local.Path() / "tls.htm"));
  // pyftpdlib closes the data connection as soon as it has sent its TLS close; the listing ends
  // at once, not when the time-out has passed.
  SetSocketTimeouts({2000, 3600 * 1000});
  CHangGuard guard(std::chrono::seconds(60));
  std::vector<CString> folders;
  EXPECT_TRUE(manager.GetFolderDir(&site, &folders, true));
  EXPECT_THAT(folders, ElementsAre(CString(u"pages")));
  unsetenv("SSL_CERT_FILE");
}

// The upload fails, and its dialog says so.
void ExpectUploadFails(IFtpManager& manager, const fs::path& local) {
  const CString localName = FromUtf8(local.string()), remote = u"lost.htm";
  CProgressRecorder progress;
  EXPECT_FALSE(manager.LocFileToFtpFile(&localName, &remote, &progress));
  EXPECT_THAT(progress.texts, ElementsAre("Transferring files...", "File transfer failed."));
}

TEST_F(PyFtpTest, AnUntrustedDataConnectionFailsTheUploadWhateverTheServerAnswers) {
  CTestCertificates certificates(m_local.Path());
  setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  CTempFolder root;
  CPyFtpServer server(root.Path(), &certificates, true);
  ASSERT_TRUE(server.IsRunning());
  CFtpSslDataManager manager(false, -1);
  const CString host = u"localhost", user = u"user", password = u"secret";
  ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
  ExpectUploadFails(manager, WriteFile("lost.htm", 5000));
  unsetenv("SSL_CERT_FILE");
}

class VsftpTest : public FtpTest {
protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "vsftpd starts only as root: it changes to its ftp user and locks sessions in";
    FtpTest::SetUp();
    setenv("SSL_CERT_FILE", m_certificates.authority.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SSL_CERT_FILE");
    FtpTest::TearDown();
  }
  // Uploads into "site" and lists it, resuming the control connection's TLS session each time.
  void UploadAndList(ETls mode) {
    CVsftpServer server(mode, m_certificates.certificate, m_certificates.key);
    ASSERT_TRUE(server.IsRunning());
    fs::create_directories(server.Root() / "site" / "pages");
    CFtpSslDataManager manager(mode == ETls::Implicit, -1);
    const CString host = u"localhost", user = u"anonymous", password = u"guest";
    ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
    const CString local = Wide(WriteFile("up.htm", 2500)), remote = u"site/up.htm", site = u"site";
    EXPECT_TRUE(manager.LocFileToFtpFile(&local, &remote, static_cast<DProgress::IProgressDlg*>(nullptr)));
    EXPECT_EQ(Read(server.Root() / "site" / "up.htm"), Read(m_local.Path() / "up.htm"));
    std::vector<CString> folders;
    EXPECT_TRUE(manager.GetFolderDir(&site, &folders, true));
    EXPECT_THAT(folders, ElementsAre(CString(u"pages")));
    EXPECT_TRUE(manager.Disconnect());
  }

  CTempFolder m_certificateFolder;
  CTestCertificates m_certificates{m_certificateFolder.Path()};
};

TEST_F(VsftpTest, ExplicitTlsUploadsAndListsWithSessionReuse) { UploadAndList(ETls::Explicit); }

TEST_F(VsftpTest, ImplicitTlsUploadsAndListsWithSessionReuse) { UploadAndList(ETls::Implicit); }

TEST_F(VsftpTest, AfterACancelledUploadTheSameConnectionUploadsAgain) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "ZtUploadTests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  for (ETls mode : {ETls::Explicit, ETls::Implicit}) {
    SCOPED_TRACE(mode == ETls::Implicit ? "implicit" : "explicit");
    CVsftpServer server(mode, m_certificates.certificate, m_certificates.key);
    ASSERT_TRUE(server.IsRunning());
    CFtpSslDataManager manager(mode == ETls::Implicit, -1);
    const CString host = u"localhost", user = u"anonymous", password = u"guest";
    ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
    struct Job {
      CFtpSslDataManager& manager;
      CString local, remote;
      bool uploaded = true;
    } job{manager, Wide(WriteFile("big.htm", 8 << 20)), u"site/big.htm"};
    // The user cancels once the upload is under way.
    QTimer::singleShot(0, &app, [] { QApplication::activeModalWidget()->findChild<QPushButton*>()->click(); });
    const int result = DProgress::CFtpProgressDlg::DoProgressBar(
        [](DProgress::IProgressDlg* dialog, void* data) {
          auto& job = *static_cast<Job*>(data);
          job.uploaded = job.manager.LocFileToFtpFile(&job.local, &job.remote, dialog);
          if (job.uploaded) dialog->Finish();
          dialog->Destroy();
          return 0;
        },
        &job, nullptr);
    EXPECT_EQ(result, DProgress::eAborted);
    EXPECT_FALSE(job.uploaded);
    const CString local = Wide(WriteFile("up.htm", 2500)), remote = u"site/up.htm";
    CProgressRecorder progress;
    EXPECT_TRUE(manager.LocFileToFtpFile(&local, &remote, &progress)) << server.ProtocolLog();
    EXPECT_TRUE(Read(server.Root() / "site" / "up.htm") == Read(m_local.Path() / "up.htm"));
  }
}

TEST_F(VsftpTest, AServerThatDoesNotVerifyFailsBeforeTheLogin) {
  for (ETls mode : {ETls::Explicit, ETls::Implicit}) {
    CVsftpServer server(mode, m_certificates.selfSigned, m_certificates.selfSignedKey);
    ASSERT_TRUE(server.IsRunning());
    CFtpSslDataManager manager(mode == ETls::Implicit, static_cast<int>(server.Port()));
    const CString host = u"localhost", user = u"anonymous", password = u"guest";
    EXPECT_FALSE(manager.Connect(&host, &user, &password, -1));
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_THAT(server.ProtocolLog(), Not(HasSubstr("USER")));
  }
}

TEST_F(VsftpTest, NamesTheServerCannotTakeAreRefusedAndNoneOverwritesAnother) {
  struct Case {
    const char* name;
    bool serverUtf8;
    std::vector<std::pair<std::u16string, std::string>> names;  // name, and as stored ("" when refused)
  };
  const Case cases[] = {
      {"no UTF8: the code page's own characters only",
       false,
       {{u"\u65e5\u672c.txt", ""}, {u"\u4e2d\u56fd.txt", ""}, {u"b\u00fccher.txt", "b\xfc" "cher.txt"}}},
      {"UTF8", true,
       {{u"\u65e5\u672c.txt", "\xe6\x97\xa5\xe6\x9c\xac.txt"},
        {u"\u4e2d\u56fd.txt", "\xe4\xb8\xad\xe5\x9b\xbd.txt"},
        {u"b\u00fccher.txt", "b\xc3\xbc" "cher.txt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVsftpServer server(ETls::None, {}, {}, c.serverUtf8);
    ASSERT_TRUE(server.IsRunning());
    CFtpDataManager manager(nullptr, static_cast<int>(server.Port()));
    const CString host = u"127.0.0.1", user = u"anonymous", password = u"guest", site = u"site";
    ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
    ASSERT_TRUE(manager.SetCurrentDirectoryW(&site));
    std::vector<std::string> stored, expected;
    for (const auto& [name, asStored] : c.names) {
      const CString remote(name);
      const BYTE byte = 'x';
      EXPECT_EQ(manager.PutBufToFtpFile(&byte, 1, &remote), !asStored.empty()) << ToUtf8(name);
      if (!asStored.empty()) expected.push_back(asStored);
    }
    for (const auto& entry : fs::directory_iterator(server.Root() / "site")) stored.push_back(entry.path().filename());
    EXPECT_THAT(stored, ::testing::UnorderedElementsAreArray(expected));
  }
}

// The scripted server's login: a greeting, no features, a user that needs a password.
std::map<std::string, std::string> Login(std::map<std::string, std::string> more = {}) {
  more.merge(std::map<std::string, std::string>{{"USER", "331 Password.\r\n"}, {"PASS", "230 Welcome.\r\n"}});
  return more;
}

bool ConnectPlain(CSslFtp& ftp, const CScriptedServer& server, const CString& user = u"user") {
  return ftp.Connect(u"127.0.0.1", user, u"secret", server.Port());
}

TEST_F(FtpTest, PassiveAddressIsNotTrustedButItsPortIs) {
  // 19 * 256 + 137 = 5001 on the control peer, whatever host the reply names.
  int probe = Listen(5001);
  ASSERT_GE(probe, 0) << "port 5001 is taken";
  close(probe);
  CScriptedServer server("220 Ready.\r\n",
                         Login({{"TYPE", "200 Ok.\r\n"},
                                {"PASV", "227 Entering Passive Mode (192,168,1,10,19,137).\r\n"},
                                {"LIST", "150 Here it comes.\r\n"}}),
                         5001);
  server.listing = "drwxr-xr-x 2 user group 4096 Jan 10 12:34 reports\r\n-rw-r--r-- 1 u g 5 Mar 1 2024 a.txt\r\n";
  CSslFtp ftp(EFtpSecurity::None, nullptr);
  ASSERT_TRUE(ConnectPlain(ftp, server));
  std::vector<CFtpListEntry> entries;
  ASSERT_TRUE(ftp.GetDirList(entries));
  EXPECT_TRUE(server.DataConnected());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "reports");
  EXPECT_TRUE(entries[0].isFolder);
  EXPECT_EQ(entries[1].name, "a.txt");
}

TEST_F(FtpTest, LoginFollowsTheServersReplies) {
  struct Case {
    const char* name;
    std::string greeting;
    std::map<std::string, std::string> replies;
    bool connects;
  };
  const Case cases[] = {
      {"multi-line greeting", "220-Welcome\r\n220-to the test\r\n220 Ready.\r\n", Login(), true},
      {"password refused", "220 Ready.\r\n", Login({{"PASS", "530 Login incorrect.\r\n"}}), false},
      {"service not available", "421 Too many users.\r\n", Login(), false},
      {"user needs no password", "220 Ready.\r\n", Login({{"USER", "230 Welcome.\r\n"}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScriptedServer server(c.greeting, c.replies);
    CSslFtp ftp(EFtpSecurity::None, nullptr);
    EXPECT_EQ(ConnectPlain(ftp, server), c.connects);
    EXPECT_EQ(ftp.IsConnected(), c.connects);
  }
}

TEST_F(FtpTest, ASilentServerTimesOut) {
  SetSocketTimeouts({300, 300});
  CScriptedServer server("", {});
  CSslFtp ftp(EFtpSecurity::None, nullptr);
  EXPECT_FALSE(ConnectPlain(ftp, server));
}

TEST_F(FtpTest, TlsOnceAskedForIsRequiredBeforeTheLogin) {
  // The handshake with a server that speaks no TLS ends by time-out.
  SetSocketTimeouts({300, 300});
  CScriptedServer refused("220 Ready.\r\n", Login({{"AUTH", "500 No TLS here.\r\n"}}));
  CSslFtp ftp(false, nullptr);
  EXPECT_FALSE(ftp.Connect(u"127.0.0.1", u"user", u"secret", refused.Port()));
  // Accepted, but the server speaks no TLS.
  CScriptedServer plain("220 Ready.\r\n", Login({{"AUTH", "234 Go ahead.\r\n"}}));
  EXPECT_FALSE(ftp.Connect(u"127.0.0.1", u"user", u"secret", plain.Port()));
  for (CScriptedServer* server : {&refused, &plain})
    for (const std::string& command : server->Commands()) EXPECT_THAT(command, Not(HasSubstr("USER")));
}

TEST_F(FtpTest, NamesThatCannotBeSentAreRefusedBeforeAnythingIsSent) {
  CScriptedServer server("220 Ready.\r\n", Login({{"MKD", "257 Made.\r\n"}, {"DELE", "250 Deleted.\r\n"}}));
  CScriptedServer other("220 Ready.\r\n", Login());
  CSslFtp ftp(EFtpSecurity::None, nullptr);
  EXPECT_FALSE(ConnectPlain(ftp, other, u"user\r\nDELE x"));
  EXPECT_THAT(other.Commands(), ElementsAre("FEAT"));
  ASSERT_TRUE(ConnectPlain(ftp, server));
  EXPECT_FALSE(ftp.CreateDirectoryW(u"a\r\nDELE b"));
  EXPECT_FALSE(ftp.CreateDirectoryW(CString(u"a\0b", 3)));
  // Without UTF8 from the server, only what the code page holds.
  EXPECT_FALSE(ftp.CreateDirectoryW(u"\u65e5\u672c"));
  const BYTE byte = 'x';
  EXPECT_FALSE(ftp.PutBuffer(&byte, 1, u"\u4e2d\u56fd.txt", 2));
  EXPECT_TRUE(ftp.CreateDirectoryW(u"fine"));
  EXPECT_THAT(server.Commands(), ElementsAre("FEAT", "USER user", "PASS secret", "MKD fine"));
}

std::string PassiveReply(unsigned port) {
  return "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," + std::to_string(port % 256) +
         ").\r\n";
}

TEST_F(FtpTest, ARefusedStoreStopsItsWorker) {
  // The data port listens but never takes the connection, so the worker waits until stopped.
  const int data = Listen(0);
  CScriptedServer server("220 Ready.\r\n", Login({{"TYPE", "200 Ok.\r\n"},
                                                  {"PASV", PassiveReply(PortOf(data))},
                                                  {"STOR", "550 Permission denied.\r\n"}}));
  CSslFtp ftp(EFtpSecurity::None, nullptr);
  ASSERT_TRUE(ConnectPlain(ftp, server));
  const std::vector<BYTE> big(8 << 20, 'x');
  EXPECT_FALSE(ftp.PutBuffer(big.data(), static_cast<DWORD>(big.size()), u"denied.htm", 2));
  EXPECT_TRUE(ftp.IsConnected());
  close(data);
}

TEST_F(FtpTest, AnUploadTheServerDidNotWhollyGetFailsThoughItAnswers226) {
  struct Case {
    const char* name;
    bool listens;  // the data port takes connections
    std::string storReply;
    CServerFaults faults;
  };
  const Case cases[] = {
      {"reset after 100 KiB", true, "150 Go ahead.\r\n", {.resetDataAfter = 100 * 1024, .dataPauseMs = 1}},
      {"data connection refused", false, "150 Go ahead.\r\n226 Transfer complete.\r\n", {}},
  };
  // Failed at once, not when the time-out has passed; the server reads slowly, so that much of
  // the upload is still on its way when it resets.
  SetSocketTimeouts({2000, 3600 * 1000});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned dataPort = FreePort();
    CScriptedServer server("220 Ready.\r\n",
                           Login({{"TYPE", "200 Ok.\r\n"}, {"PASV", PassiveReply(dataPort)}, {"STOR", c.storReply}}),
                           c.listens ? dataPort : 0, c.faults);
    CFtpDataManager manager;
    const CString host = u"127.0.0.1", user = u"user", password = u"secret";
    ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
    CHangGuard guard(std::chrono::seconds(60));
    ExpectUploadFails(manager, WriteFile("lost.htm", 1 << 20));
  }
}

TEST_F(FtpTest, TheUploadDialogSaysAtOnceThatAResetUploadFailed) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "ZtUploadTests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  SetSocketTimeouts({2000, 3600 * 1000});
  const unsigned dataPort = FreePort();
  CScriptedServer server(
      "220 Ready.\r\n",
      Login({{"TYPE", "200 Ok.\r\n"}, {"PASV", PassiveReply(dataPort)}, {"STOR", "150 Go ahead.\r\n"}}), dataPort,
      {.resetDataAfter = 100 * 1024, .dataPauseMs = 1});
  CFtpDataManager manager;
  const CString host = u"127.0.0.1", user = u"user", password = u"secret";
  ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
  struct Job {
    CFtpDataManager& manager;
    CString local, remote = u"lost.htm";
    bool uploaded = true;
    CString shown;
  } job{manager, Wide(WriteFile("lost.htm", 1 << 20)), u"lost.htm", true, CString()};
  CHangGuard guard(std::chrono::seconds(60));
  const int result = DProgress::CFtpProgressDlg::DoProgressBar(
      [](DProgress::IProgressDlg* dialog, void* data) {
        auto& job = *static_cast<Job*>(data);
        job.uploaded = job.manager.LocFileToFtpFile(&job.local, &job.remote, dialog);
        auto* window = dynamic_cast<DProgress::CProgressDLG*>(dialog);
        job.shown = CWnd::SendToWindow([window] { return window->GetDlgItem(5417)->GetWindowText(); });
        if (job.uploaded) dialog->Finish();
        dialog->Destroy();
        return 0;
      },
      &job, nullptr);
  EXPECT_EQ(result, DProgress::eNone);
  EXPECT_FALSE(job.uploaded);
  EXPECT_EQ(job.shown, u"File transfer failed.");
}

TEST_F(FtpTest, AServerThatReadsSlowlyGetsTheWholeUpload) {
  // The last data is still on its way long after it was sent, and for longer than the time-out.
  SetSocketTimeouts({2000, 300});
  const unsigned dataPort = FreePort();
  CScriptedServer server(
      "220 Ready.\r\n",
      Login({{"TYPE", "200 Ok.\r\n"}, {"PASV", PassiveReply(dataPort)}, {"STOR", "150 Go ahead.\r\n"}}), dataPort,
      {.dataPauseMs = 10});
  CSslFtp ftp(EFtpSecurity::None, nullptr);
  ASSERT_TRUE(ConnectPlain(ftp, server));
  const std::vector<BYTE> page(512 * 1024, 'x');
  EXPECT_TRUE(ftp.PutBuffer(page.data(), static_cast<DWORD>(page.size()), u"page.htm", 2));
}

TEST_F(FtpTest, RepliesAreBoundedInLengthAndTimeAndTheClientHangsUp) {
  SetSocketTimeouts({2000, 300});
  struct Case {
    const char* name;
    std::string greeting;
    CServerFaults faults;
  };
  const Case cases[] = {
      {"endless greeting", "220-Hello\r\n", {.stream = "220-more of the same\r\n", .streamCount = 1 << 20}},
      {"trickled greeting", "220-Hello\r\n", {.stream = "2", .streamCount = 400, .streamPauseMs = 10}},
      {"trickled reply to CWD",
       "220 Ready.\r\n",
       {.streamOn = "CWD", .stream = "2", .streamCount = 400, .streamPauseMs = 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScriptedServer server(c.greeting, Login({{"CWD", "250-Changing\r\n"}}), 0, c.faults);
    CSslFtp ftp(EFtpSecurity::None, nullptr);
    if (c.faults.streamOn.empty()) {
      EXPECT_FALSE(ConnectPlain(ftp, server));
    } else {
      ASSERT_TRUE(ConnectPlain(ftp, server));
      EXPECT_FALSE(ftp.SetCurrentDirectoryW(u"site"));
    }
    // Later replies could no longer be matched to their commands: the connection is dropped.
    EXPECT_FALSE(ftp.IsConnected());
    EXPECT_TRUE(server.ClientHungUpFirst());
  }
}

TEST_F(FtpTest, AnUploadWhoseDataStopsEndsOnSilenceOrOnCancel) {
  struct Case {
    const char* name;
    int timeoutMs;
    bool cancel;  // the user cancels once the data has stopped; the time-out is then far off
  };
  const Case cases[] = {{"silence", 300, false}, {"cancel", 30000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned dataPort = FreePort();
    CScriptedServer server("220 Ready.\r\n",
                           Login({{"TYPE", "200 Ok.\r\n"},
                                  {"PASV", PassiveReply(dataPort)},
                                  {"STOR", "150 Go ahead.\r\n"},
                                  {"DELE", "250 Deleted.\r\n"}}),
                           dataPort, {.stallData = true});
    CFtpDataManager manager;
    const CString host = u"127.0.0.1", user = u"user", password = u"secret", remote = u"stalled.htm";
    ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
    SetSocketTimeouts({2000, c.timeoutMs});
    const CString local = Wide(WriteFile("stalled.htm", 8 << 20));
    bool uploaded = true;
    if (c.cancel) {
      CCancelWhenStalled progress;
      uploaded = manager.LocFileToFtpFile(&local, &remote, &progress);
    } else {
      CProgressRecorder progress;
      uploaded = manager.LocFileToFtpFile(&local, &remote, &progress);
    }
    EXPECT_FALSE(uploaded);
    // Only a cancelled upload removes its remote file.
    EXPECT_EQ(::testing::Matches(::testing::Contains("DELE stalled.htm"))(server.Commands()), c.cancel);
  }
}

// A cancel before the first block ends the data connection in order, so that even a server
// that drops a connection reset before it took it answers the transfer, and the file goes.
TEST_F(FtpTest, AnUploadCancelledBeforeItsFirstBlockEndsItsDataInOrderAndRemovesItsFile) {
  const unsigned dataPort = FreePort();
  CScriptedServer server("220 Ready.\r\n",
                         Login({{"TYPE", "200 Ok.\r\n"},
                                {"PASV", PassiveReply(dataPort)},
                                {"STOR", "150 Go ahead.\r\n"},
                                {"DELE", "250 Deleted.\r\n"}}),
                         dataPort, {.resetDataUnanswered = true});
  CFtpDataManager manager;
  const CString host = u"127.0.0.1", user = u"user", password = u"secret", remote = u"cancelled.htm";
  ASSERT_TRUE(manager.Connect(&host, &user, &password, static_cast<int>(server.Port())));
  const CString local = Wide(WriteFile("cancelled.htm", 1 << 20));
  CCancelledBeforeSlowStart progress;
  EXPECT_FALSE(manager.LocFileToFtpFile(&local, &remote, &progress));
  EXPECT_EQ(progress.steps, 0);
  EXPECT_THAT(server.Commands(), Contains("DELE cancelled.htm"));
}

}  // namespace
