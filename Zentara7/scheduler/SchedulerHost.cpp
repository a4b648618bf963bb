#include "scheduler/SchedulerHost.h"

#include <unistd.h>

#include <climits>

#include "platform/CString.h"
#include "platform/ui/WinApp.h"
#include "runner/RunnerHost.h"
#include "templates/TemplPalette.h"

IParamRunnerHost* SchedulerRunnerHost() { return dynamic_cast<IParamRunnerHost*>(AfxGetApp()); }

XZTDbMgr* SchedulerDatabase() {
  IParamRunnerHost* host = SchedulerRunnerHost();
  return host ? host->GetDbMgr() : nullptr;
}

CFileWatch* SchedulerFileWatch() {
  auto* host = dynamic_cast<ITemplateHost*>(AfxGetApp());
  return host ? host->GetFileWatch() : nullptr;
}

CString SchedulerProgramPath() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? FromUtf8(std::string(path, size_t(length))) : CString();
}
