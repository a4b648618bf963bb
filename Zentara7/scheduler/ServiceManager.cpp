#include "scheduler/ServiceManager.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

#include "platform/Process.h"

namespace {

constexpr size_t kStateLimit = 64 * 1024;
// The exit codes the manager itself gives a program it could not start.
constexpr int kFirstManagerCode = 200, kLastManagerCode = 243;

int64_t ReadUnixTime(std::string_view value) {
  if (value.empty() || value[0] != '@') return 0;
  int64_t seconds = 0;
  const auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), seconds);
  return error == std::errc() && end == value.data() + value.size() ? seconds : 0;
}

int ReadNumber(std::string_view value) {
  int number = 0;
  std::from_chars(value.data(), value.data() + value.size(), number);
  return number;
}

}  // namespace

bool CServiceState::FailedToStart() const {
  if (!answered) return true;
  if (result == "resources" || result == "start-limit-hit" || result == "exec-condition") return true;
  return result != "success" && exitStatus >= kFirstManagerCode && exitStatus <= kLastManagerCode;
}

int CUserServiceManager::Run(std::vector<std::string> arguments, std::string* output) {
  arguments.insert(arguments.begin(), {"systemctl", "--user"});
  return RunSystemProgram(std::move(arguments), output, kStateLimit);
}

bool CUserServiceManager::DaemonReload() { return Run({"daemon-reload"}, nullptr) == 0; }

bool CUserServiceManager::Start(const std::string& unit) { return Run({"start", "--no-block", unit}, nullptr) == 0; }

bool CUserServiceManager::Stop(const std::string& unit) { return Run({"stop", "--no-block", unit}, nullptr) == 0; }

CServiceState CUserServiceManager::GetState(const std::string& service) {
  CServiceState state;
  std::string output;
  if (Run({"show", "--timestamp=unix", "--property=ActiveState,Result,ExecMainStartTimestamp,ExecMainStatus", service},
          &output) != 0)
    return state;
  state.answered = true;
  std::string_view rest = output;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "ActiveState") state.activeState = value;
    else if (key == "Result") state.result = value;
    else if (key == "ExecMainStartTimestamp") state.startTime = ReadUnixTime(value);
    else if (key == "ExecMainStatus") state.exitStatus = ReadNumber(value);
  }
  return state;
}

bool CUserServiceManager::IsLingering() {
  const passwd* user = getpwuid(getuid());
  if (!user || !user->pw_name) return false;
  struct stat info {};
  return ::stat((std::string("/var/lib/systemd/linger/") + user->pw_name).c_str(), &info) == 0;
}
