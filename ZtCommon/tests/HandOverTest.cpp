// The hand-over between two real processes: a running instance A (a test frame answers for the
// main frame) and a second start B, over the instance bus of a private runtime folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "InstallFolder.h"
#include "TempRegistry.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/Registry.h"
#include "platform/ui/InstanceBus.h"

namespace {

namespace fs = std::filesystem;

// A child process of the peer program with its own environment, working folder and pipes.
class CPeer {
public:
  CPeer(const std::map<std::string, std::string>& env, const std::vector<std::string>& args, const fs::path& folder) {
    int in[2], out[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      if (::chdir(folder.c_str()) != 0) ::_exit(2);
      std::vector<char*> argv{const_cast<char*>(ZT_HANDOVER_PEER)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(ZT_HANDOVER_PEER, argv.data());
      ::_exit(2);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_input = in[1];
    m_output = out[0];
  }
  ~CPeer() {
    if (m_pid > 0) Finish();
  }

  // The next line it prints, waiting at most 20 s.
  std::string ReadLine() {
    std::string line;
    char c;
    pollfd wait{m_output, POLLIN, 0};
    while (::poll(&wait, 1, 20000) > 0 && ::read(m_output, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // Closes its input, waits for it to end and gives everything it printed after what was read.
  std::string Finish(int* status = nullptr) {
    ::close(m_input);
    std::string rest;
    char buffer[256];
    for (ssize_t n; (n = ::read(m_output, buffer, sizeof buffer)) > 0;) rest.append(buffer, size_t(n));
    ::close(m_output);
    int code = 0;
    ::waitpid(m_pid, &code, 0);
    m_pid = -1;
    if (status) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return rest;
  }

private:
  pid_t m_pid = -1;
  int m_input = -1, m_output = -1;
};

class HandOverTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_runtime = m_registry.Folder() / "runtime";
    fs::create_directories(m_runtime);
    fs::permissions(m_runtime, fs::perms::owner_all);
    m_work = m_registry.Folder() / "work";
    fs::create_directories(m_work);
    std::ofstream(m_work / "b.ztx") << "chart";
    m_env = {{"XDG_RUNTIME_DIR", m_runtime.string()}, {"QT_QPA_PLATFORM", "offscreen"},
             {"ZT_REGISTRY_ROOT", m_registry.Folder().string()}};
    setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

  std::unique_ptr<CPeer> StartReceiver(const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> env = m_env;
    env["ZT_PEER_MODE"] = "receive";
    env.insert(extra.begin(), extra.end());
    auto peer = std::make_unique<CPeer>(env, std::vector<std::string>{}, m_work);
    EXPECT_EQ(peer->ReadLine(), "ready");
    return peer;
  }
  int RunSender(const std::vector<std::string>& args) {
    std::map<std::string, std::string> env = m_env;
    env["ZT_PEER_MODE"] = "send";
    int status = -1;
    CPeer(env, args, m_work).Finish(&status);
    return status;
  }
  // The installation's application data says how long the hand-over waits.
  void SetTimeout(const char* milliseconds) {
    const fs::path base = m_registry.Folder() / "install";
    fs::create_directories(base);
    std::ofstream(base / "AppData.ini") << "[Application Data]\r\nNewInstanceTimeout=" << milliseconds << "\r\n";
    SetInstallDataFolder(base);
  }

  CTempRegistry m_registry;
  fs::path m_runtime, m_work;
  std::map<std::string, std::string> m_env;
};

TEST_F(HandOverTest, ASecondStartHandsItsFileOverAndEnds) {
  auto a = StartReceiver();
  EXPECT_EQ(RunSender({"-or", "b.ztx", "-pass", "secret"}), 0);
  EXPECT_EQ(a->ReadLine(), "request");
  EXPECT_EQ(a->ReadLine(), "open " + (m_work / "b.ztx").string());
  EXPECT_EQ(RunSender({"-or", "-p", "b.ztx"}), 0);
  EXPECT_EQ(a->Finish(), "request\nprint " + (m_work / "b.ztx").string() + "\n");
  EXPECT_EQ(fs::status(m_runtime / "zentara7").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(HandOverTest, WithoutTheSwitchOrInPrintPreviewTheStartGoesOnByItself) {
  auto preview = StartReceiver({{"ZT_PEER_PREVIEW", "1"}});
  EXPECT_EQ(RunSender({"-or", "b.ztx"}), 3);
  EXPECT_EQ(preview->Finish(), "request\n");
  auto a = StartReceiver();
  EXPECT_EQ(RunSender({"b.ztx"}), 3);
  EXPECT_EQ(RunSender({"-or", "-new"}), 3);
  EXPECT_EQ(a->Finish(), "");
}

// A time-out of 0 is the default one, so that a hung instance cannot keep a start waiting for ever.
TEST_F(HandOverTest, ASlowInstanceIsSkippedAfterTheTimeOutAndATimeOutOfZeroIsTheDefault) {
  auto a = StartReceiver({{"ZT_PEER_SLOW", "1500"}});
  SetTimeout("200");
  EXPECT_EQ(RunSender({"-or", "b.ztx"}), 3);
  SetTimeout("0");
  EXPECT_EQ(RunSender({"-or", "b.ztx"}), 3);
  SetTimeout("10000");
  EXPECT_EQ(RunSender({"-or", "b.ztx"}), 0);
  EXPECT_EQ(a->Finish(), "request\nrequest\nrequest\nopen " + (m_work / "b.ztx").string() + "\n");
}

TEST_F(HandOverTest, ARecordWithAnotherDataWordIsRefused) {
  auto a = StartReceiver();
  const std::vector<CBusWindow> windows = CInstanceBus::FindWindows(u"Zentara7");
  ASSERT_EQ(windows.size(), 1u);
  const std::u16string line = u"\"prog\" \"/tmp/x.ztx\"";
  for (const UINT_PTR word : {UINT_PTR(2), UINT_PTR(0)}) {
    const COPYDATASTRUCT data{word, DWORD(line.size() * 2), line.data()};
    LRESULT result = -1;
    EXPECT_TRUE(CInstanceBus::SendCopyData(windows[0], data, 5000, &result));
    EXPECT_EQ(result, FALSE);
  }
  EXPECT_EQ(a->Finish(), "");
}

TEST_F(HandOverTest, OnlyTheUsersOwnPrivateFolderAndProcessesTakePart) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  auto a = StartReceiver();
  const std::vector<CBusWindow> windows = CInstanceBus::FindWindows(u"Zentara7");
  ASSERT_EQ(windows.size(), 1u);
  // Another user who can reach the socket is still refused by the instance.
  const fs::path folder = m_runtime / "zentara7";
  for (const fs::path& above : {m_registry.Folder(), m_runtime, folder})
    fs::permissions(above, fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(windows[0].endpoint, fs::perms::all);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    windows[0].endpoint.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(11);
    CBusRequest request;
    request.messageName = u"ZT_OPENFILEREQUEST";
    const std::vector<BYTE> bytes = request.Encode();
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);  // the instance may have closed already
    ::shutdown(fd, SHUT_WR);
    char reply[16];
    ::_exit(::read(fd, reply, sizeof reply) <= 0 ? 0 : 13);  // closed or reset, never answered
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // A folder that others may enter, or that another user owns, is not used.
  EXPECT_TRUE(CInstanceBus::FindWindows(u"Zentara7").empty());
  fs::permissions(folder, fs::perms::owner_all);
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  EXPECT_TRUE(CInstanceBus::FindWindows(u"Zentara7").empty());
  EXPECT_EQ(RunSender({"-or", "b.ztx"}), 3);
  ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
  EXPECT_EQ(a->Finish(), "");
}

}  // namespace
