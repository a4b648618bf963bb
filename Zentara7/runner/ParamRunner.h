#pragma once
// The command line as a job without a user: a data file imported into a chart, a chart refreshed
// from its data source, a stored shortcut replayed, or a chart published to a target kind. A run
// that carries a task number leaves its result record, "ShortcutsLog\dataNN" (NN the task number
// in hexadecimal), in the application's profile for the scheduler.
//
// A run started from the command line is a batch run: nobody answers a box there, so its messages
// and the reason of every failure go to stderr. Run inside the program (RunNow), the messages are
// message boxes.
#include <vector>

#include "ZtCommon/ParamParser.h"
#include "runner/RunnerHost.h"

class ShortcutsRecord;
class XProject;

class CParamRunner : public CParamParser {
public:
  enum EResult {
    ResNotAJob = 0,
    ResDone = 1,
    ResFailed = 2,
    ResStoredImportFailed = 3,
    ResUpToDate = 4,
    ResDoneEnd = 5,
    ResFailedEnd = 6,
  };

  explicit CParamRunner(bool fromCommandLine = false) : m_bFromCommandLine(fromCommandLine) {}
  virtual ~CParamRunner() = default;

  // Runs the job of the parsed command; ResNotAJob leaves the command to the framework.
  int Run(IParamRunnerHost& host);
  // Runs the prepared runner inside the running program.
  int RunNow(IParamRunnerHost& host);
  // Prepares the runner for a stored shortcut; an empty override keeps the record's file.
  void SetFromShortcut(const ShortcutsRecord& record, const CString& inputOverride, const CString& outputOverride);
  // A job that ends the program or carries on without the user: printing, publishing, a
  // shortcut, a refresh, or a file imported silently.
  bool CarriesJob() const;
  // Whether a line that does not parse asks for a job anywhere in it, a quiet switch included:
  // the parse goes on after each token it stops at.
  static bool AsksForJob(const CString& line);
  // The switches that reach a project the job publishes: -NoLaunch keeps the Publisher from
  // opening the document afterwards.
  void UpdateProjectParams(XProject* project) const;

  // Done, up to date, done and ending. A stored import that failed (3) is a failure.
  static bool CountsAsSuccess(int result);
  // "Wrong command line %s" for a line that did not parse, its password masked.
  static CString WrongCommandLineMessage(const CString& line);

  bool m_bFromCommandLine;

private:
  int RunOpen(IParamRunnerHost& host);
  int RunShortcut(IParamRunnerHost& host);
  int RunRefresh(IParamRunnerHost& host);
  bool RunImport(IParamRunnerHost& host, const CString& adapter, LONG firstValue, LONG secondValue);
  bool SaveImported(IParamRunnerHost& host, XProject* project, const CString& output);
  int RefreshFile(IParamRunnerHost& host, const CString& chartPath, XPtr<XProject>& refreshed, bool checkAge);
  int RunPublish(IParamRunnerHost& host, int targetKind, LONG shortcutId, LONG templateId);
  int RunPushData(IParamRunnerHost& host, const ShortcutsRecord& shortcut, LONG shortcutId, LONG templateId);
  // The chart to publish or push: refreshed first when asked, else read from the input file.
  XPtr<XProject> ProjectToPublish(IParamRunnerHost& host);
  // The stored shortcut of the files when the find switch asks for one and none was given.
  void FindShortcut(XZTDbMgr& database, int targetKind, LONG& shortcutId, LONG& templateId);
  CRunDescription Description(LONG firstValue, LONG secondValue) const;
  int EndingCode(bool succeeded) const;
  void WriteResultRecord(int result) const;

  // A message of the job: a box inside the program, a line on stderr in a batch run.
  void Tell(const CString& text, UINT icon) const;
  // Why a batch run failed where the job itself says nothing.
  void Explain(const CString& text) const;
};

// The name of the first adapter that reads the path's extension; empty when none does.
CString AdapterNameForFile(const std::vector<CRunnerAdapter>& adapters, const CString& path);
// The name of the adapter of that identifier; empty when none has it.
CString AdapterName(const std::vector<CRunnerAdapter>& adapters, const CString& id);
// An existing file's canonical path (links resolved); any other path as it is.
CString NormalizePath(const CString& path);
// Both paths name one file: their canonical forms agree exactly, letter case included.
bool PathsEqual(const CString& a, const CString& b);
