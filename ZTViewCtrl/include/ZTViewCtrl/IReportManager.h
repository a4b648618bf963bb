#pragma once
// The host's side of the Reports panel: it creates, edits, deletes and manages reports, and runs
// the panel's own report commands as named undo steps.
#include "platform/Types.h"
#include "vlx/XCommand.h"
#include "vlx/XObj.h"

class XChReport;
class XChartApp;
class XProject;

// What the report grid asks of the panel that holds it.
class IXProject {
public:
  virtual ~IXProject() = default;
  // Runs the command as one undo step with that name.
  virtual void DoCommand(XCommand& command, const WCHAR* undoText) = 0;
  virtual XChartApp* getXChartApp() = 0;
};

class IReportManager : public virtual vlx::XObj {
public:
  enum ERepAction : int { kNewReport = 0, kEditReport = 1, kDeleteReport = 2, kManageReports = 3 };
  // The report to show afterwards; null for none.
  virtual XChReport* DoReportAction(ERepAction action, XChReport* report, XProject* project) = 0;
  virtual void ExecuteReportCommand(XCommand& command, XProject* project, const WCHAR* undoText) = 0;
};
