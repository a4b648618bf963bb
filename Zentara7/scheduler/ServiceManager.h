#pragma once
// The user's service manager as the scheduler uses it, through `systemctl --user` (found along
// PATH, run without a shell): reloading the unit files, starting and stopping units and reading
// a service's state.
#include <cstdint>
#include <string>
#include <vector>

struct CServiceState {
  // False when no service manager answered.
  bool answered = false;
  std::string activeState;
  std::string result;
  // The start of the service's last run as Unix seconds; 0 when it never started.
  int64_t startTime = 0;
  int exitStatus = 0;

  bool IsActive() const { return activeState == "active" || activeState == "activating" || activeState == "reloading"; }
  // The manager could not start the program (its own exit codes, or a unit it refused to start).
  bool FailedToStart() const;
};

class CUserServiceManager {
public:
  static bool DaemonReload();
  // Starts the unit without waiting for it to finish.
  static bool Start(const std::string& unit);
  static bool Stop(const std::string& unit);
  static CServiceState GetState(const std::string& service);
  // Whether the user's timers also fire while the user is not logged in.
  static bool IsLingering();

private:
  static int Run(std::vector<std::string> arguments, std::string* output);
};
