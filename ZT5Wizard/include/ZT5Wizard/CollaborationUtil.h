#pragma once
// Consolidation: one chart built from many chart files. An OrgTree file (a chart whose boxes stand
// for organisational units) names, box by box, the chart file of each unit; the run opens every
// unit file once, copies its hierarchy under its unit's box in a new project, merges the field
// definitions, can give the result the first file's look, and stores its settings in the result so
// that a refresh can build it again.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZT5Wizard/CollaborationSettings.h"
#include "ZT5Wizard/Reimport.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CWnd;
class XChPosition;
class XChartApp;
class XIFHolder;

class ZT5WIZARD_API CollaborationUtil {
public:
  // The host opens the files and makes the new project; it may be null.
  explicit CollaborationUtil(XIFHolder* host);
  virtual ~CollaborationUtil();
  CollaborationUtil(const CollaborationUtil&) = delete;
  CollaborationUtil& operator=(const CollaborationUtil&) = delete;

  // The new project, or null. A silent run shows nothing: what it meets goes to the callback.
  virtual XPtr<XProject> Run(bool silent, ICollabRefreshHandler* callback) = 0;
  // The consolidation dialog until a run makes a project (returned) or the user cancels (null).
  virtual XPtr<XProject> ShowDialog(CWnd* parent) = 0;

  // The match field is kept only with its flag set.
  void SetSettings(const CollaborationSettings& settings);
  // The flags follow the options; the match flag is set exactly when a match field is set.
  CollaborationSettings GetSettings() const;
  // What gives an interactive run's chart the first file's look (ApplyConsolidationTemplate); a
  // silent run hands the file to its callback instead.
  using TTemplateApplier = void (*)(XProject* target, XProject* look, CWnd* parent);
  void SetTemplateApplier(TTemplateApplier applier) { m_templateApplier = applier; }
  const CString& GetErrorLog() const { return m_errorLog; }
  const CString& GetCurrentError() const { return m_error; }

protected:
  CString m_orgTreeFile;
  CString m_chartDirectory;
  CString m_matchField;  // empty when matching is off
  bool m_ignoreFields = true;
  bool m_subChartBreaks = false;
  bool m_useOrgTree = false;
  bool m_firstAsTemplate = false;

  CString m_errorLog;
  CString m_error;
  ICollabRefreshHandler* m_callback = nullptr;
  bool m_silent = false;
  bool m_errorOccurred = false;
  bool m_stopRequested = false;
  bool m_cacheActive = false;
  bool m_firstMerged = false;

  XPtr<XProject> m_newProject;
  XIFHolder* m_host = nullptr;
  TTemplateApplier m_templateApplier = nullptr;
  std::map<std::u16string, XPtr<XProject>> m_files;  // each file opened once per run, by path
};

// A consolidation for the host; the caller owns it.
ZT5WIZARD_API std::unique_ptr<CollaborationUtil> CreateCollaborationUtil(XIFHolder* host);
// A silent consolidation from the settings the project stores; null without them or when the run
// makes no project.
ZT5WIZARD_API XPtr<XProject> RunStoredCollaboration(XProject* project, ICollabRefreshHandler* callback);
// The refresh properties of a consolidated chart; true when OK wrote the edited settings back.
ZT5WIZARD_API bool RunCollaborationPropsDlg(XProject* project);
