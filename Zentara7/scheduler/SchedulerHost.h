#pragma once
// What the scheduler reaches of the application: the settings database and the command-line
// runner of its runner host, and its file watcher; null when the application has none.
#include "platform/CString.h"

class CFileWatch;
class IParamRunnerHost;
class XZTDbMgr;

IParamRunnerHost* SchedulerRunnerHost();
XZTDbMgr* SchedulerDatabase();
CFileWatch* SchedulerFileWatch();
// The running program's full path (its executable, links resolved).
CString SchedulerProgramPath();
