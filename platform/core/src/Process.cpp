#include "platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <thread>

#include "platform/ModuleLibrary.h"

extern char** environ;

namespace {

// Writes all of the bytes; a reader that went away ends the writing without a SIGPIPE.
void WriteAll(int pipe, const std::string& bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool broken = false;
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = write(pipe, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      broken = errno == EPIPE;
      break;
    }
    done += static_cast<size_t>(written);
  }
  if (broken) {
    const timespec none{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

pid_t StartModuleProgram(const std::string& fileName, const std::vector<std::string>& arguments,
                         const std::optional<std::string>& input) {
  const std::string folder = GetProgramFolder();
  if (fileName.empty() || fileName.find('/') != std::string::npos || folder.empty()) return -1;
  return StartProgramAt(folder + "/" + fileName, arguments, input);
}

pid_t StartProgramAt(const std::string& path, const std::vector<std::string>& arguments,
                     const std::optional<std::string>& input) {
  if (path.empty() || path[0] != '/') return -1;
  int in[2] = {-1, -1};
  if (input) {
    if (pipe2(in, O_CLOEXEC) != 0) return -1;
  } else if ((in[0] = open("/dev/null", O_RDONLY | O_CLOEXEC)) < 0) {
    return -1;
  }
  // Everything the child needs is made before it exists: after fork only exec-safe calls.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (dup2(in[0], STDIN_FILENO) < 0) _exit(127);
    close_range(3, UINT_MAX, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  if (child > 0) {
    setpgid(child, child);
    if (input) WriteAll(in[1], *input);
  }
  if (in[1] >= 0) close(in[1]);
  return child > 0 ? child : -1;
}

int WaitForProgram(pid_t process) {
  int status = 0;
  pid_t ended;
  while ((ended = waitpid(process, &status, 0)) < 0 && errno == EINTR) {
  }
  if (ended != process) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

bool HasProgramEnded(pid_t process, int* status) {
  int raw = 0;
  pid_t ended;
  while ((ended = waitpid(process, &raw, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (ended == 0) return false;
  if (status) *status = ended != process ? -1 : WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
  return true;
}

void EndProgramGroup(pid_t process) {
  if (process <= 0) return;
  kill(-process, SIGKILL);
  WaitForProgram(process);
}

void ReleaseProgram(pid_t process) {
  if (process > 0) std::thread([process] { WaitForProgram(process); }).detach();
}

int RunSystemProgram(std::vector<std::string> arguments, std::string* output, size_t limit) {
  int pipe[2];
  if (arguments.empty() || pipe2(pipe, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipe[1]);
  std::string text;
  char buffer[512];
  for (ssize_t count; started && text.size() < limit && (count = read(pipe[0], buffer, sizeof buffer)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    text.append(buffer, size_t(count));
  }
  close(pipe[0]);
  if (!started) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (output) *output = std::move(text);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string OutputOfSystemProgram(std::vector<std::string> arguments, size_t limit) {
  std::string output;
  return RunSystemProgram(std::move(arguments), &output, limit) == 0 ? output : std::string();
}
