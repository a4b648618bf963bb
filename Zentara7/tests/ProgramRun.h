#pragma once
// The zentara7 program as a child process with folders of its own: registry root, data, settings
// and runtime folder under one temporary folder. A run ends with its exit status and what it wrote
// to stderr and stdout; a run that outlives its time is killed and fails.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace program {

namespace fs = std::filesystem;

// xvfb-run's arguments for a run of `command` on a virtual display of its own. Suites running side
// by side start their search for a free display at different numbers: two runs that pick one
// number at the same moment leave the second without a display.
inline std::vector<std::string> VirtualDisplay(std::vector<std::string> command) {
  std::vector<std::string> arguments{"-a", "-n", std::to_string(100 + getpid() % 4000), "-s",
                                     "-screen 0 1280x1024x24 -dpi 96"};
  arguments.insert(arguments.end(), command.begin(), command.end());
  return arguments;
}

struct Outcome {
  int status = -1;
  std::string errors;
  std::string output;
};

// A program instance a test started; it is killed when the test is done with it.
class CRunningProgram {
public:
  explicit CRunningProgram(pid_t child) : m_child(child) {}
  CRunningProgram(CRunningProgram&& other) noexcept : m_child(std::exchange(other.m_child, -1)) {}
  CRunningProgram& operator=(CRunningProgram&&) = delete;
  ~CRunningProgram() {
    if (m_child <= 0) return;
    ::kill(-m_child, SIGKILL);
    int status = 0;
    ::waitpid(m_child, &status, 0);
  }

private:
  pid_t m_child;
};

class CProgramFolders {
public:
  CProgramFolders() {
    char folder[] = "/tmp/zt-program-XXXXXX";
    EXPECT_NE(::mkdtemp(folder), nullptr);
    m_root = folder;
    for (const char* name : {"registry", "data", "config", "runtime"}) fs::create_directories(m_root / name);
    fs::permissions(m_root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }
  ~CProgramFolders() { fs::remove_all(m_root); }
  CProgramFolders(const CProgramFolders&) = delete;
  CProgramFolders& operator=(const CProgramFolders&) = delete;

  const fs::path& Root() const { return m_root; }
  fs::path Registry() const { return m_root / "registry"; }
  fs::path Data() const { return m_root / "data"; }

  // The environment of a run: the folders, and a display only when asked (offscreen).
  std::map<std::string, std::string> Environment(bool display) const {
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry; ++entry) {
      const std::string text(*entry);
      const size_t equals = text.find('=');
      if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZT_BATCH"}) env.erase(name);
    if (display) env["QT_QPA_PLATFORM"] = "offscreen";
    env["ZT_REGISTRY_ROOT"] = Registry().string();
    env["XDG_DATA_HOME"] = Data().string();
    env["XDG_CONFIG_HOME"] = (m_root / "config").string();
    env["XDG_RUNTIME_DIR"] = (m_root / "runtime").string();
    env["HOME"] = m_root.string();
    // The leak checker of a sanitized program can read a bogus range for the thread-local data of
    // a plug-in it loaded and crash at exit; without following those ranges it checks the rest.
    std::string& sanitizer = env["ASAN_OPTIONS"];
    sanitizer += (sanitizer.empty() ? "" : ":") + std::string("intercept_tls_get_addr=0");
    return env;
  }

  // That of a run on the X virtual display that xvfb-run starts, for a test program that drives
  // the program's windows; with ZT_VIEW_PICTURES naming a folder, its pictures go to a folder
  // `pictures` there.
  std::map<std::string, std::string> VirtualDisplayEnvironment(const std::string& pictures) const {
    std::map<std::string, std::string> env = Environment(true);
    env["QT_QPA_PLATFORM"] = "xcb";
    if (const char* folder = std::getenv("ZT_VIEW_PICTURES"); folder && *folder) {
      const fs::path own = fs::path(folder) / pictures;
      fs::create_directories(own);
      env["ZT_VIEW_PICTURES"] = own.string();
    }
    // The X libraries' own leaks are not ours.
    env["LSAN_OPTIONS"] = "suppressions=" + fs::absolute("scripts/ui-demo.lsan").string();
    return env;
  }

  // Runs the program with the arguments, waiting at most `seconds`.
  Outcome Run(const std::vector<std::string>& arguments, bool display = false, int seconds = 120) const {
    return RunWith(ZT_PROGRAM, arguments, Environment(display), seconds);
  }

  Outcome RunWith(const char* program, const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& env, int seconds) const {
    int errors[2], output[2];
    EXPECT_EQ(::pipe2(errors, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const pid_t child = Spawn(program, arguments, env, output[1], errors[1]);
    ::close(errors[1]);
    ::close(output[1]);
    Outcome outcome;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd wait[2] = {{errors[0], POLLIN, 0}, {output[0], POLLIN, 0}};
    std::string* texts[2] = {&outcome.errors, &outcome.output};
    char buffer[4096];
    // The run is over when its stderr closes; stdout is read on the way and drained after.
    for (bool running = true; running;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        // The whole group: a virtual display and the run under it go with the wrapper.
        ::kill(-child, SIGKILL);
        ADD_FAILURE() << "the program ran past " << seconds << " s";
        break;
      }
      if (::poll(wait, wait[1].fd < 0 ? 1 : 2, int(left.count())) <= 0) continue;
      for (int i = 0; i < 2 && running; ++i) {
        if (wait[i].fd < 0 || !(wait[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t count = ::read(wait[i].fd, buffer, sizeof buffer);
        if (count > 0) texts[i]->append(buffer, size_t(count));
        else if (i == 0) running = false;
        else wait[1].fd = -1;
      }
    }
    ::close(errors[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::fcntl(output[0], F_SETFL, O_NONBLOCK);
    for (ssize_t count; (count = ::read(output[0], buffer, sizeof buffer)) > 0;) outcome.output.append(buffer, size_t(count));
    ::close(output[0]);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  // Starts the program and leaves it running until the returned instance goes.
  CRunningProgram Start(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& env) const {
    // Nothing of the test's own output is held open by an instance that outlives a failed check.
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = Spawn(ZT_PROGRAM, arguments, env, quiet, quiet);
    ::close(quiet);
    return CRunningProgram(child);
  }

private:
  // Runs the program in the root folder with its output and errors on those descriptors, in a
  // process group of its own that holds whatever it starts.
  pid_t Spawn(const char* program, const std::vector<std::string>& arguments, const std::map<std::string, std::string>& env,
              int output, int errors) const {
    std::vector<std::string> texts;
    for (const auto& [name, value] : env) texts.push_back(name + "=" + value);
    std::vector<char*> envp, argv{const_cast<char*>(program)};
    for (std::string& text : texts) envp.push_back(text.data());
    envp.push_back(nullptr);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::setpgid(0, 0);
      ::dup2(output, STDOUT_FILENO);
      ::dup2(errors, STDERR_FILENO);
      ::chdir(m_root.c_str());
      ::execve(program, argv.data(), envp.data());
      ::_exit(127);
    }
    ::setpgid(child, child);  // before any kill of the group, whichever side runs first
    return child;
  }

  fs::path m_root;
};

}  // namespace program
