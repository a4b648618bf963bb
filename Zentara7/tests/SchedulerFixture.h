#pragma once
// A user's unit folder and runtime folder of their own for one test, and a recording `systemctl`
// first on PATH: no user service manager runs here, so the calls are written to a log, and
// `show` answers with the state the test sets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class SchedulerFolders {
public:
  SchedulerFolders() {
    char folder[] = "/tmp/zt-scheduler-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    m_root = folder;
    for (const char* part : {"config/systemd/user", "run", "bin"}) std::filesystem::create_directories(m_root / part);
    std::filesystem::permissions(m_root / "run", std::filesystem::perms::owner_all);
    m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
    setenv("PATH", ((m_root / "bin").string() + ":" + m_oldPath).c_str(), 1);
    setenv("ZT_SYSTEMCTL_LOG", (m_root / "systemctl.log").c_str(), 1);
    setenv("ZT_SYSTEMCTL_SHOW", (m_root / "show.txt").c_str(), 1);
    const auto fake = m_root / "bin/systemctl";
    std::ofstream(fake) << "#!/bin/sh\n"
                           "printf '%s\\n' \"$*\" >> \"$ZT_SYSTEMCTL_LOG\"\n"
                           "case \"$*\" in *' show '*) [ -f \"$ZT_SYSTEMCTL_SHOW\" ] && cat \"$ZT_SYSTEMCTL_SHOW\";; esac\n"
                           "exit ${ZT_SYSTEMCTL_STATUS:-0}\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  }
  ~SchedulerFolders() {
    setenv("PATH", m_oldPath.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "ZT_SYSTEMCTL_LOG", "ZT_SYSTEMCTL_SHOW",
                             "ZT_SYSTEMCTL_STATUS"})
      unsetenv(name);
    std::filesystem::remove_all(m_root);
  }
  SchedulerFolders(const SchedulerFolders&) = delete;
  SchedulerFolders& operator=(const SchedulerFolders&) = delete;

  const std::filesystem::path& Root() const { return m_root; }
  std::filesystem::path Units() const { return m_root / "config/systemd/user"; }

  // The calls made so far, one line of arguments each; the log starts again.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    std::ifstream in(m_root / "systemctl.log");
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    std::filesystem::remove(m_root / "systemctl.log");
    return calls;
  }
  // What `systemctl show` answers next.
  void SetShownState(const std::string& text) { std::ofstream(m_root / "show.txt") << text; }
  // Every call fails, as when no service manager answers.
  static void SetManagerAnswers(bool answers) {
    if (answers) unsetenv("ZT_SYSTEMCTL_STATUS");
    else setenv("ZT_SYSTEMCTL_STATUS", "1", 1);
  }

  // What `systemd-analyze verify --user` says of the files (empty when they pass), with its exit
  // status when it failed.
  std::string Verify(const std::vector<std::filesystem::path>& files) const {
    std::string command = "cd '" + m_root.string() + "' && systemd-analyze verify --user";
    for (const auto& file : files) command += " " + Quoted(file.string());
    return Output(command + " 2>&1; status=$?; [ $status -eq 0 ] || echo \"exit $status\"");
  }
  // Whether systemd's own parser takes the calendar expression.
  static bool CalendarAccepted(const std::string& expression) {
    return std::system(("systemd-analyze calendar " + Quoted(expression) + " >/dev/null 2>&1").c_str()) == 0;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  static std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
  static std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, count);
      pclose(pipe);
    }
    return text;
  }

  std::filesystem::path m_root;
  std::string m_oldPath;
};
