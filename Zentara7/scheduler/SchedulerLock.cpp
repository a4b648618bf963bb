#include "scheduler/SchedulerLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "scheduler/AutoTask.h"

CSchedulerLock::CSchedulerLock(const std::string& folder) {
  const std::string path = folder + "/zentara7-twicescheduler-guard.lock";
  m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

CSchedulerLock::~CSchedulerLock() {
  if (m_fd >= 0) ::close(m_fd);
}

std::string CSchedulerLock::DefaultFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  CAutoTaskFolder folder;
  folder.Open();
  return folder.Path();
}
