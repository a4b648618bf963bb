#include "tools/refresh/RefreshDocument.h"

#include "document/DocumentHost.h"
#include "document/ViewZoomKeeper.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "tools/refresh/RefreshLog.h"
#include "tools/refresh/RefreshRun.h"
#include "view/ZentaraView.h"

namespace {

// What a re-import may leave in the project for its viewer of the source's own logs.
constexpr LONG kSourceLogParameters[] = {1225, 1226, 1227};

void ClearSourceLogs(XProject* project) {
  for (const LONG id : kSourceLogParameters) project->RemoveParameter(id, -1);
}

// The whole refresh is one step of the document's history: a refresh that fails or is stopped
// is taken back, and one that succeeds is undone as one.
bool RefreshAsOneStep(CZentaraDoc& document, XZTDbMgr* database, Refresh::CRefreshLog& log, bool interactive) {
  XProject* const project = document.GetXProject();
  const CViewZoomKeeper zooms(document);
  CZTTransaction step(&document.GetModel(), u"Refresh Data");
  const bool refreshed = Refresh::RefreshWithProgress(database, project, &log, interactive, true);
  if (!refreshed) {
    step.Rollback();
    return false;
  }
  ClearSourceLogs(project);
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
  if (!RefreshAsOneStep(document, database, log, interactive)) return false;
  document.SetModifiedFlag(TRUE);
  if (interactive && log.IsWritten() &&
      AfxMessageBox(u"Your chart has been refreshed.  Do you wish to view a log of your changes?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES)
    AfxOpenWithDesktop(log.GetLogPath());
  return true;
}
