#include "tools/refresh/RefreshDocument.h"

#include <cstdio>
#include <string>

#include "document/DocumentHost.h"
#include "document/ViewZoomKeeper.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/UserFolders.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshRun.h"
#include "tools/refresh/SapLogXmlDialog.h"
#include "view/ZentaraView.h"

namespace {

// What a re-import may leave in the project for its viewer of the source's own logs: a flag and
// the paths of two log files.
constexpr LONG kSourceLogFlag = 1225, kSourceLogFiles[] = {1226, 1227};

// What the source left: its warnings flag and its two log files, the three parameters cleared.
struct TSourceLogs {
  bool warnings = false;
  CString transactionLog, xmlResponse;
  bool Any() const { return !transactionLog.IsEmpty() || !xmlResponse.IsEmpty(); }
};

CString TakeText(XProject* project, LONG id) {
  XVariant value;
  const CString text = project->GetParameterValue(id, -1, value) && value.GetText() ? CString(value.GetText()) : CString();
  project->RemoveParameter(id, -1);
  return text;
}

TSourceLogs TakeSourceLogs(XProject* project) {
  TSourceLogs logs;
  XVariant flag;
  logs.warnings = project->GetParameterValue(kSourceLogFlag, -1, flag) &&
                  (flag.Tag() == XVariant::kLong ? flag.GetLong() != 0 : flag.Tag() == XVariant::kByte && flag.GetByte() != 0);
  project->RemoveParameter(kSourceLogFlag, -1);
  logs.transactionLog = TakeText(project, kSourceLogFiles[0]);
  logs.xmlResponse = TakeText(project, kSourceLogFiles[1]);
  return logs;
}

// Only a file in the program's own temporary folder, where an adapter of this run left it, is
// deleted: a chart file could name any path.
void DeleteSourceLogs(const TSourceLogs& logs) {
  for (const CString* file : {&logs.transactionLog, &logs.xmlResponse}) {
    const std::string path = ToUtf8(file->str());
    if (!path.empty() && IsInPrivateTempFolder(path)) std::remove(path.c_str());
  }
}

// The whole refresh is one step of the document's history: a refresh that fails or is stopped
// is taken back, and one that succeeds is undone as one.
bool RefreshAsOneStep(CZentaraDoc& document, XZTDbMgr* database, Refresh::CRefreshLog& log, bool interactive,
                      TSourceLogs& sourceLogs) {
  XProject* const project = document.GetXProject();
  const CViewZoomKeeper zooms(document);
  CZTTransaction step(&document.GetModel(), u"Refresh Data");
  const bool refreshed = Refresh::RefreshWithProgress(database, project, &log, interactive, true);
  if (!refreshed) {
    step.Rollback();
    return false;
  }
  sourceLogs = TakeSourceLogs(project);
  // A command the refresh saw refused is no failure of the refresh: its step is kept.
  project->SetResult(0, true);
  step.End();
  return true;
}

}  // namespace

bool DoRefreshDocument(CZentaraDoc& document, bool interactive) {
  const CString path = document.GetPathName();
  if (path.IsEmpty()) {
    if (interactive) AfxMessageBox(u"Your chart must be saved before the data can be refreshed.", MB_ICONEXCLAMATION);
    return false;
  }
  IZentaraDocHost* host = GetZentaraDocHost();
  XZTDbMgr* database = host ? host->GetDbMgr() : nullptr;
  if (!database || !document.GetXProject()) return false;
  for (CView* view : document.GetViews())
    if (auto* chartView = dynamic_cast<CZentaraView*>(view)) chartView->CloseEditors();

  Refresh::CRefreshLog log(path);
  TSourceLogs sourceLogs;
  if (!RefreshAsOneStep(document, database, log, interactive, sourceLogs)) return false;
  document.SetModifiedFlag(TRUE);
  if (interactive && sourceLogs.Any()) {
    CSapLogXmlDialog viewer(log.GetLogPath(), sourceLogs.transactionLog, sourceLogs.xmlResponse, sourceLogs.warnings,
                            log.IsWritten(), AfxGetMainWnd());
    viewer.DoModal();
  } else if (interactive && log.IsWritten() &&
             AfxMessageBox(u"Your chart has been refreshed.  Do you wish to view a log of your changes?",
                           MB_YESNO | MB_ICONQUESTION) == IDYES) {
    AfxOpenWithDesktop(log.GetLogPath());
  }
  DeleteSourceLogs(sourceLogs);
  return true;
}
