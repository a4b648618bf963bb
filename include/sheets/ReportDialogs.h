#pragma once
// The report dialogs of the dialog library that the main program opens: the report wizard and
// the Manage dialog of reports. The library registers its entries when it loads; until then (and
// in tests, which register fakes) the program says the feature is not available.
#include "platform/Types.h"

class CReportWrap;
class CWnd;
class IApplyer;
class IConstantEdit;
class XChReport;
class XChart;
class XProject;

class IReportDialogs {
public:
  // The wizard over the report's working copy of the project's report (the project comes from
  // the chart when there is one); true when it was closed with OK (the copy holds what was
  // entered, its name not yet checked).
  virtual bool RunReportWizard(CReportWrap& report, XProject* project, XChart* chart, IConstantEdit* constants,
                               CWnd* parent) = 0;
  // The Manage dialog of the project's reports, the one of that id current (-1: none), its wizard
  // over the chart. Each change is written back between the `changes` applier's BeginChange and
  // EndChange; what the dialog left unwritten when it closed, between the `closing` applier's. The
  // answer is the report current when it closed, null when none.
  virtual XChReport* ManageReports(XProject* project, LONG currentId, XChart* chart, IApplyer* changes,
                                   IApplyer* closing, IConstantEdit* constants, CWnd* parent) = 0;

  // Null until the libraries registered their entries.
  static IReportDialogs* Get() { return Slot(); }
  static void Set(IReportDialogs* dialogs) { Slot() = dialogs; }

protected:
  ~IReportDialogs() = default;

private:
  static IReportDialogs*& Slot() {
    static IReportDialogs* dialogs = nullptr;
    return dialogs;
  }
};
