#pragma once
// One SAP HR import, or one test of the connection, for the import manager: SapAssist, the
// outside program beside ours, gets a private copy of the source's definition file and the names
// of three result files, and once it has ended its table of records goes into the manager's
// working project through the record buffer. The log and the XML response stay for the main
// program after a good import; every other file goes when the object does.
#include <sys/types.h>

#include <string>
#include <vector>

#include "DBAdapters/RecordBuffer.h"
#include "SapSource/SapTable.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "platform/CString.h"

class CImportManager;

// The SapAssist program in `folder` when it is a regular executable file of the user's or
// root's that nobody else may write; empty otherwise.
std::string FindSapAssist(const std::string& folder);

class CSapImport {
public:
  static constexpr LONG kTestOnlyPid = 1224, kPositionPid = 1016, kReportsToPid = 1017, kWarningsPid = 1225,
                        kLogPid = 1226, kXmlPid = 1227, kKeepFilesPid = 1228;
  static constexpr int kRefreshTarget = 100;

  CSapImport(CImportManager* manager, bool testOnly);
  ~CSapImport();
  CSapImport(const CSapImport&) = delete;
  CSapImport& operator=(const CSapImport&) = delete;

  // Runs SapAssist from `folder` and takes its result; false when it could not run or reported
  // no data. An abort of a refresh's progress ends SapAssist and goes on to the caller.
  bool Run(const std::string& folder);

  // SapAssist's arguments for this run.
  std::vector<std::string> Arguments() const;
  // Reads the table file into the project: its status.
  ESapStatus ReadTable();

  const std::string& LogPath() const { return m_logPath; }
  const std::string& XmlPath() const { return m_xmlPath; }
  const std::string& TablePath() const { return m_tablePath; }
  const std::string& DefinitionCopyPath() const { return m_definitionCopy; }

private:
  // The definition with its password opened, for SapAssist alone; false when it cannot be made.
  bool WriteDefinitionCopy();
  // Waits for SapAssist the way the run asks for; false when it could not be started.
  bool Execute(const std::string& program);
  void WaitWithEvents(pid_t process, int stepMs);
  void WaitForAbortableEnd(pid_t process);
  bool Evaluate(ESapStatus status);
  void ReadHeader(const std::vector<CString>& names);
  void ShowFailure(ESapStatus status);
  bool IsRefreshing() const;

  CImportManager* m_manager;
  bool m_testOnly;
  bool m_deleteTempFiles = true;
  bool m_handedOver = false;
  CString m_definitionPath;
  std::string m_logPath, m_tablePath, m_xmlPath, m_definitionCopy;
  CRecordBuffer m_records;
  CProjectUpdateGuard m_guard;
  std::vector<ESapColumnType> m_types;
};
