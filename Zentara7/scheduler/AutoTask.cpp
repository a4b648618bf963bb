#include "scheduler/AutoTask.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>

#include "platform/AtomicFile.h"
#include "platform/CommandLine.h"
#include "scheduler/SchedulerStrings.h"
#include "scheduler/ServiceManager.h"
#include "scheduler/UnitFile.h"

namespace {

constexpr const char* kWeekDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char16_t* kWeekDayWords[] = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                             u"Friday", u"Saturday", u"Sunday"};
constexpr size_t kUnitLimit = 1 << 20;
// A run at log-on waits this long after the user's service manager started.
constexpr const char* kLogOnDelay = "1min";

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

bool EndsWithNoCase(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && strcasecmp(text.c_str() + text.size() - ending.size(), ending.c_str()) == 0;
}

bool ReadUnit(const std::string& path, std::string& text) {
  std::vector<uint8_t> bytes;
  if (!CAtomicFile::Read(path, bytes, kUnitLimit)) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteUnit(const std::string& path, const std::string& text) {
  return CAtomicFile::Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Removes the file; a missing one counts as removed.
bool RemoveFile(const std::string& path, CString& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = FromUtf8(std::strerror(errno));
  return false;
}

}  // namespace

std::string CTaskTrigger::ClockText() const { return TwoDigits(hour) + ":" + TwoDigits(minute); }

std::string CTaskTrigger::DateText() const { return std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day); }

std::string CTaskTrigger::CalendarValue() const {
  const std::string time = " " + ClockText() + ":00";
  switch (kind) {
    case Once: return DateText() + time;
    case Daily: return "*-*-*" + time;
    case Weekly: {
      std::string days;
      for (int i = 0; i < 7; ++i)
        if (weekDays & (1u << i)) days += (days.empty() ? "" : ",") + std::string(kWeekDayNames[i]);
      return days + " *-*-*" + time;
    }
    case Monthly: return "*-*-" + TwoDigits(monthDay) + time;
    case AtLogOn: return {};
    case Calendar: return expression;
  }
  return {};
}

CTaskTrigger CTaskTrigger::FromCalendar(const std::string& value) {
  static const std::regex once(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):00)");
  static const std::regex daily(R"(\*-\*-\* (\d{2}):(\d{2}):00)");
  static const std::regex weekly(R"(((?:Mon|Tue|Wed|Thu|Fri|Sat|Sun)(?:,(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun))*) \*-\*-\* (\d{2}):(\d{2}):00)");
  static const std::regex monthly(R"(\*-\*-(\d{2}) (\d{2}):(\d{2}):00)");
  CTaskTrigger trigger;
  std::smatch match;
  const auto number = [&match](size_t i) { return std::atoi(match[i].str().c_str()); };
  if (std::regex_match(value, match, once)) {
    trigger.kind = Once;
    trigger.year = number(1), trigger.month = number(2), trigger.day = number(3);
    trigger.hour = number(4), trigger.minute = number(5);
  } else if (std::regex_match(value, match, daily)) {
    trigger.kind = Daily;
    trigger.hour = number(1), trigger.minute = number(2);
  } else if (std::regex_match(value, match, weekly)) {
    trigger.kind = Weekly;
    trigger.weekDays = 0;
    for (int i = 0; i < 7; ++i)
      if (match[1].str().find(kWeekDayNames[i]) != std::string::npos) trigger.weekDays |= 1u << i;
    trigger.hour = number(2), trigger.minute = number(3);
  } else if (std::regex_match(value, match, monthly)) {
    trigger.kind = Monthly;
    trigger.monthDay = number(1);
    trigger.hour = number(2), trigger.minute = number(3);
  } else {
    trigger.kind = Calendar;
    trigger.expression = value;
  }
  // Only the plain forms this program writes read back as such.
  if (trigger.kind != Calendar && trigger.CalendarValue() != value) {
    trigger = CTaskTrigger();
    trigger.kind = Calendar;
    trigger.expression = value;
  }
  return trigger;
}

CString CTaskTrigger::Text() const {
  const CString time = FromUtf8(ClockText());
  switch (kind) {
    case Once: {
      const CString date = FromUtf8(DateText());
      return SchedulerString(IDS_ONCE_AT, {time, date});
    }
    case Daily: return SchedulerString(IDS_EVERY_DAY, {time});
    case Weekly: {
      CString days;
      for (int i = 0; i < 7; ++i)
        if (weekDays & (1u << i)) days += (days.IsEmpty() ? u"" : u", ") + CString(kWeekDayWords[i]);
      return SchedulerString(IDS_EVERY_WEEKDAYS, {days, time});
    }
    case Monthly: return SchedulerString(IDS_DAY_OF_MONTH, {FromUtf8(std::to_string(monthDay)), time});
    case AtLogOn: return SchedulerString(IDS_AT_LOG_ON);
    case Calendar: return SchedulerString(IDS_ON_CALENDAR, {FromUtf8(expression)});
  }
  return {};
}

CAutoTask::CAutoTask(std::string folder, std::string stem) : m_folder(std::move(folder)), m_stem(std::move(stem)) {}

std::string CAutoTask::StemOf(int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%03d", kUnitPrefix, number);
  return text;
}

std::string CAutoTask::ServiceText() const {
  CUnitFile unit;
  unit.Add("Unit", "Description", FormatSettingText(ToUtf8(m_comment.str())));
  unit.Add("Service", "Type", "oneshot");
  if (!m_registryRoot.empty()) unit.Add("Service", "Environment", FormatEnvironment("ZT_REGISTRY_ROOT", m_registryRoot));
  std::vector<std::string> arguments = SplitParameters(m_parameters);
  arguments.insert(arguments.begin(), ToUtf8(m_application.str()));
  unit.Add("Service", "ExecStart", FormatCommandLine(arguments));
  return unit.Write();
}

std::string CAutoTask::TimerText() const {
  CUnitFile unit;
  unit.Add("Unit", "Description", FormatSettingText(ToUtf8(m_comment.str())));
  bool calendar = false;
  for (const CTaskTrigger& trigger : m_triggers) {
    if (trigger.kind == CTaskTrigger::AtLogOn) {
      unit.Add("Timer", "OnStartupSec", kLogOnDelay);
    } else {
      unit.Add("Timer", "OnCalendar", trigger.CalendarValue());
      calendar = true;
    }
  }
  // A run missed while the manager was down follows at its next start.
  if (calendar) unit.Add("Timer", "Persistent", "true");
  unit.Add("Timer", "Unit", ServiceName());
  unit.Add("Install", "WantedBy", "timers.target");
  return unit.Write();
}

bool CAutoTask::ReadService(const std::string& text) {
  CUnitFile unit;
  std::vector<std::string> arguments;
  std::string comment;
  if (!unit.Parse(text) || !ParseCommandLine(unit.Value("Service", "ExecStart"), arguments) ||
      !ParseSettingText(unit.Value("Unit", "Description"), comment))
    return false;
  m_registryRoot.clear();
  for (const std::string& setting : unit.Values("Service", "Environment")) {
    std::string name, value;
    if (!ParseEnvironment(setting, name, value)) return false;
    if (name == "ZT_REGISTRY_ROOT") m_registryRoot = value;
  }
  m_application = FromUtf8(arguments.front());
  arguments.erase(arguments.begin());
  m_parameters = JoinCommandLine(arguments);
  m_comment = FromUtf8(comment);
  return true;
}

bool CAutoTask::ReadTimer(const std::string& text) {
  CUnitFile unit;
  if (!unit.Parse(text) || strcasecmp(unit.Value("Timer", "Unit").c_str(), ServiceName().c_str()) != 0) return false;
  m_triggers.clear();
  for (const CUnitFile::CEntry& entry : unit.Entries()) {
    if (entry.section != "Timer") continue;
    if (entry.key == "OnCalendar") {
      m_triggers.push_back(CTaskTrigger::FromCalendar(entry.value));
    } else if (entry.key == "OnStartupSec") {
      CTaskTrigger trigger;
      trigger.kind = CTaskTrigger::AtLogOn;
      m_triggers.push_back(trigger);
    }
  }
  return true;
}

bool CAutoTask::Load() {
  std::string service, timer;
  if (!ReadUnit(ServicePath(), service) || !ReadUnit(TimerPath(), timer) || !ReadService(service) ||
      !ReadTimer(timer))
    return false;
  m_flags = IsFile(LinkPath()) ? m_flags & ~kDisabled : m_flags | kDisabled;
  return true;
}

bool CAutoTask::WriteLink() const {
  const std::string link = LinkPath();
  if (m_flags & kDisabled) {
    CString error;
    return RemoveFile(link, error);
  }
  if (IsFile(link)) return true;
  const std::string wants = m_folder + "/timers.target.wants";
  if (::mkdir(wants.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return ::symlink(("../" + TimerName()).c_str(), link.c_str()) == 0 || errno == EEXIST;
}

bool CAutoTask::Save() {
  if (!WriteUnit(ServicePath(), ServiceText()) || !WriteUnit(TimerPath(), TimerText()) || !WriteLink()) return false;
  // Without a service manager the files still hold the task; its next start reads them.
  CUserServiceManager::DaemonReload();
  if (m_flags & kDisabled) CUserServiceManager::Stop(TimerName());
  else if (!m_triggers.empty()) CUserServiceManager::Start(TimerName());
  return true;
}

bool CAutoTask::Delete(CString& error) {
  CUserServiceManager::Stop(TimerName());
  const bool removed = RemoveFile(LinkPath(), error) && RemoveFile(TimerPath(), error) && RemoveFile(ServicePath(), error);
  CUserServiceManager::DaemonReload();
  return removed;
}

bool CAutoTask::Run() { return CUserServiceManager::Start(ServiceName()); }

std::string CAutoTaskFolder::DefaultPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/systemd/user";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/systemd/user";
}

CAutoTaskFolder::CAutoTaskFolder(std::string path) : m_path(std::move(path)) {}

bool CAutoTaskFolder::Open() {
  for (size_t slash = m_path.find('/', 1);; slash = m_path.find('/', slash + 1)) {
    const std::string part = m_path.substr(0, slash);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(m_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(m_path.c_str(), W_OK) == 0;
}

std::vector<std::string> CAutoTaskFolder::Enum() const {
  std::set<std::string> stems;
  const size_t prefix = std::strlen(CAutoTask::kUnitPrefix);
  if (DIR* folder = ::opendir(m_path.c_str())) {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() <= prefix || strncasecmp(name.c_str(), CAutoTask::kUnitPrefix, prefix) != 0) continue;
      for (const char* extension : {".timer", ".service"})
        if (EndsWithNoCase(name, extension)) stems.insert(name.substr(0, name.size() - std::strlen(extension)));
    }
    ::closedir(folder);
  }
  return {stems.begin(), stems.end()};
}

std::shared_ptr<CAutoTask> CAutoTaskFolder::NewWorkItem(const std::string& stem) const {
  auto task = std::make_shared<CAutoTask>(m_path, stem);
  if (IsFile(task->ServicePath()) || IsFile(task->TimerPath())) return nullptr;
  return task;
}

std::shared_ptr<CAutoTask> CAutoTaskFolder::Activate(const std::string& stem) const {
  auto task = std::make_shared<CAutoTask>(m_path, stem);
  return task->Load() ? task : nullptr;
}

std::vector<std::string> SplitParameters(const CString& parameters) {
  std::vector<std::string> words;
  const std::string line = ToUtf8(parameters.str());
  for (size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    if (line[at] == '"') {
      const size_t close = line.find('"', at + 1);
      words.push_back(line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1));
      at = close == std::string::npos ? line.size() : close + 1;
      continue;
    }
    const size_t end = line.find(' ', at);
    words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? line.size() : end;
  }
  return words;
}
