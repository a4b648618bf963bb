#pragma once
// What the command-line runner reaches of the application: the settings database, the documents,
// the options it reads, and the engines that import, publish and refresh. The application object
// implements IParamRunnerHost; an engine that the program does not carry yet answers null, and the
// runner then takes the path of a missing one. The result record goes to the application's
// profile (AfxGetApp), the new projects to its hub (AfxGetChartApp).
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class CParamRunner;
class XProject;
class XZTDbMgr;

// The import or publish description that the runner hands to an engine's manager.
struct CRunDescription {
  CString adapter;
  // 1 a stored shortcut, 4 silent, 0 otherwise.
  int mode = 0;
  // The quiet switch, which a stored shortcut's mode does not show: no program of the run opens
  // a window.
  bool quiet = false;
  // Full paths of the file read and of the file written.
  CString inputSource;
  CString output;
  CString furtherSource;
  int targetKind = -1;
  LONG shortcutId = -1;
  LONG templateId = -1;
};

// A data-source adapter the import engine found: its name, its identifier and the file
// extensions it reads (without the dot).
struct CRunnerAdapter {
  CString name;
  CString id;
  std::vector<CString> extensions;
};

// The import engine: its adapters and one import without pages.
class IRunnerImport {
public:
  virtual std::vector<CRunnerAdapter> LoadAdaptersInfo() = 0;
  // Prepares an import manager on the database with the description for the project and runs the
  // import without pages: what the import wizard answers (-1 or 2 failed), and the output file
  // that the import decided.
  virtual int Import(XZTDbMgr& database, XProject* project, const CRunDescription& description, bool closeOnError,
                     CString& outputFile) = 0;

protected:
  ~IRunnerImport() = default;
};

// The publish manager and the data push of a chart's table.
class IRunnerPublish {
public:
  // False when the publish manager found no publisher.
  virtual bool HasPublishers(XZTDbMgr& database) = 0;
  // The publish without pages: what the publish wizard answers (-1 or 2 failed).
  virtual int Publish(XZTDbMgr& database, XProject* project, const CRunDescription& description, bool closeOnError) = 0;
  // Pushes the table stored with the description's template to its output in the format code
  // given; positive when the data were pushed.
  virtual int PushData(XZTDbMgr& database, XProject* project, const CRunDescription& description, int format,
                       bool flagY, bool launch) = 0;

protected:
  ~IRunnerPublish() = default;
};

// The refresh of a project from the data source it was imported from.
class IRunnerRefresh {
public:
  // The time of the last refresh as an OLE date; false when the project has no refresh settings.
  virtual bool GetLastRefreshTime(XProject* project, double& time) = 0;
  // True when the project was refreshed into `refreshed`.
  virtual bool Refresh(XProject* project, XPtr<XProject>& refreshed, const CString& path, bool showMessages) = 0;

protected:
  ~IRunnerRefresh() = default;
};

class IParamRunnerHost {
public:
  // The settings database; null when there is none.
  virtual XZTDbMgr* GetDbMgr() = 0;
  // The kind of the document that the framework's new-file processing creates next.
  virtual void SetNewDocumentKind(int kind) = 0;
  // Saves the open chart document of that path to it; false when none has that path.
  virtual bool SaveOpenDocumentAs(const CString& path) = 0;
  // Opens the project, made in this run and not yet saved, as the chart document of that path, as
  // opening the file would (the document's treatment of an imported chart included); false when
  // no document opened it.
  virtual bool OpenProjectAsDocument(XProject* project, const CString& path) = 0;
  // Runs the runner as the current command line and puts the previous one back.
  virtual int RunCommandLineNested(CParamRunner& runner) = 0;
  // The option "RefreshObsolescensePeriod", in days.
  virtual double GetRefreshObsolescencePeriod() = 0;
  // Applies the parts of the template file to every chart of the project; false when it did not.
  virtual bool ApplyTemplateFile(XProject* project, const CString& templateFile, LONG parts) = 0;
  virtual IRunnerImport* GetImportEngine() = 0;
  virtual IRunnerPublish* GetPublisher() = 0;
  virtual IRunnerRefresh* GetRefreshTools() = 0;

protected:
  ~IParamRunnerHost() = default;
};
