#pragma once
// An automation task as the user's service manager keeps it: a timer and a service unit named
// "zentara7-autotask-NNN" in the user's unit folder. The service starts the program with the
// task's command line and the registry root of the profile that reads its run log; the timer
// holds the schedule; the timer's link in "timers.target.wants/" is the enabled state. Changes
// are made on the object and reach the files when the task is saved.
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// One time a task runs at.
struct CTaskTrigger {
  enum EKind { Once, Daily, Weekly, Monthly, AtLogOn, Calendar };

  EKind kind = Weekly;
  int hour = 9, minute = 0;
  // Once: the date.
  int year = 2000, month = 1, day = 1;
  // Weekly: bit 0 Monday to bit 6 Sunday.
  unsigned weekDays = 1;
  // Monthly: the day of the month.
  int monthDay = 1;
  // Calendar: the service manager's own expression.
  std::string expression;

  // The OnCalendar= value; empty for a run at log-on.
  std::string CalendarValue() const;
  // The trigger of an OnCalendar= value: one of the plain kinds when it reads as one, else an
  // expression.
  static CTaskTrigger FromCalendar(const std::string& value);
  // "Every Monday at 09:00".
  CString Text() const;
  // "09:00" and "2027-01-31", as the schedule shows and the service manager reads them.
  std::string ClockText() const;
  std::string DateText() const;
  bool operator==(const CTaskTrigger&) const = default;
};

class CAutoTask {
public:
  static constexpr DWORD kDisabled = 4;
  static constexpr const char* kUnitPrefix = "zentara7-autotask-";

  CAutoTask(std::string folder, std::string stem);

  // "zentara7-autotask-007" of task 7.
  static std::string StemOf(int number);
  const std::string& Stem() const { return m_stem; }
  std::string ServiceName() const { return m_stem + ".service"; }
  std::string TimerName() const { return m_stem + ".timer"; }
  std::string ServicePath() const { return m_folder + "/" + ServiceName(); }
  std::string TimerPath() const { return m_folder + "/" + TimerName(); }
  std::string LinkPath() const { return m_folder + "/timers.target.wants/" + TimerName(); }

  // Reads both unit files and the link; false when a file is missing, damaged or not one this
  // program writes.
  bool Load();
  // Writes both files through temporary files beside them, sets or removes the link, and has
  // the service manager read them again (and start or stop the timer).
  bool Save();
  // Stops the timer and removes both files and the link; false with the system's reason.
  bool Delete(CString& error);
  // Starts the service at once.
  bool Run();

  const CString& GetApplicationName() const { return m_application; }
  void SetApplicationName(const CString& path) { m_application = path; }
  // The program's switches as the command-line parser writes them.
  const CString& GetParameters() const { return m_parameters; }
  void SetParameters(const CString& parameters) { m_parameters = parameters; }
  const CString& GetComment() const { return m_comment; }
  void SetComment(const CString& comment) { m_comment = comment; }
  DWORD GetFlags() const { return m_flags; }
  void SetFlags(DWORD flags) { m_flags = flags; }
  std::vector<CTaskTrigger>& Triggers() { return m_triggers; }
  const std::vector<CTaskTrigger>& Triggers() const { return m_triggers; }
  // The registry root the run writes its log to (ZT_REGISTRY_ROOT of the service).
  const std::string& GetRegistryRoot() const { return m_registryRoot; }
  void SetRegistryRoot(const std::string& root) { m_registryRoot = root; }

  // The service's unit text and the timer's, as Save writes them.
  std::string ServiceText() const;
  std::string TimerText() const;

private:
  bool ReadService(const std::string& text);
  bool ReadTimer(const std::string& text);
  bool WriteLink() const;

  std::string m_folder, m_stem;
  CString m_application, m_parameters, m_comment;
  DWORD m_flags = 0;
  std::vector<CTaskTrigger> m_triggers;
  std::string m_registryRoot;
};

// The user's unit folder, in place of the system's task scheduler: the tasks it holds by name,
// new ones and existing ones.
class CAutoTaskFolder {
public:
  // $XDG_CONFIG_HOME/systemd/user, by default ~/.config/systemd/user.
  static std::string DefaultPath();
  explicit CAutoTaskFolder(std::string path = DefaultPath());

  // Makes the folder when it is missing; false when it cannot be had.
  bool Open();
  const std::string& Path() const { return m_path; }
  // The stems of the program's task files (prefix and extension in any letter case), sorted.
  std::vector<std::string> Enum() const;
  // A new task of the stem, not saved yet; null when files of that stem exist already.
  std::shared_ptr<CAutoTask> NewWorkItem(const std::string& stem) const;
  // The task of the stem read from its files; null when they are missing or foreign.
  std::shared_ptr<CAutoTask> Activate(const std::string& stem) const;

private:
  std::string m_path;
};

// The program's arguments of a parameter line: blank-separated words, a double-quoted text one
// word without its quotes.
std::vector<std::string> SplitParameters(const CString& parameters);
