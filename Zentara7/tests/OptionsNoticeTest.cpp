// Saving the options in one instance makes another running instance reload them: a real second
// process over the instance bus of a private runtime folder. The saving instance's own window is
// never told.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "app/ZTOptions.h"
#include "platform/ui/InstanceBus.h"
#include "platform/ui/Wnd.h"

namespace {

namespace fs = std::filesystem;

// The peer program as a child process; its standard input closing ends it.
class CPeerProcess {
public:
  explicit CPeerProcess(const fs::path& registry) {
    int in[2], out[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("ZT_REGISTRY_ROOT", registry.c_str(), 1);
      ::execl(ZT_OPTIONS_PEER, ZT_OPTIONS_PEER, static_cast<char*>(nullptr));
      ::_exit(2);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_input = in[1];
    m_output = out[0];
  }
  ~CPeerProcess() {
    ::close(m_input);
    ::close(m_output);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
  }
  // The next line it prints, waiting at most 20 s.
  std::string ReadLine() {
    std::string line;
    char c;
    pollfd wait{m_output, POLLIN, 0};
    while (::poll(&wait, 1, 20000) > 0 && ::read(m_output, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

private:
  pid_t m_pid = -1;
  int m_input = -1, m_output = -1;
};

class CCountingFrame : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == g_nOptionsChangedMsg) ++notices;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int notices = 0;
};

class OptionsNoticeTest : public AppFixture {
protected:
  OptionsNoticeTest() {
    m_runtime = m_registry.Folder() / "runtime";
    fs::create_directories(m_runtime);
    fs::permissions(m_runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
  }
  ~OptionsNoticeTest() override { unsetenv("XDG_RUNTIME_DIR"); }

  static void RunEventsFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  fs::path m_runtime;
};

TEST_F(OptionsNoticeTest, ASaveMakesTheOtherInstanceReloadAndNeverTellsItsOwnWindow) {
  CPeerProcess peer(m_registry.Folder());
  ASSERT_EQ(peer.ReadLine(), "ready");
  CCountingFrame own;
  ASSERT_TRUE(own.Create(nullptr, u"Zentara7", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0));
  own.ShowWindow(SW_SHOW);
  ASSERT_TRUE(SetProp(own.GetSafeHwnd(), CZTOptions::kWindowProperty, reinterpret_cast<HANDLE>(1)));
  ASSERT_EQ(CInstanceBus::FindWindows(CZTOptions::kWindowProperty).size(), 2u);

  CZTOptions options;
  options.Load();
  options.SetRecentListCount(7);
  EXPECT_EQ(peer.ReadLine(), "reloaded 7");
  // A batch of changes tells nobody until its one save.
  options.m_bBatch = true;
  options.SetRecentListCount(3);
  options.SetLaunchAnotherProcess(true);
  options.m_bBatch = false;
  options.SetRecentListCount(5);
  EXPECT_EQ(peer.ReadLine(), "reloaded 5");
  RunEventsFor(300);
  EXPECT_EQ(own.notices, 0);
  own.DestroyWindow();
}

}  // namespace
