#include "tools/refresh/RefreshDocument.h"

#include "document/DocumentHost.h"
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

}  // namespace

bool DoRefreshDocument(CZentaraDoc& document, bool interactive) {
  const CString path = document.GetPathName();
  if (path.IsEmpty()) {
    if (interactive) AfxMessageBox(u"Your chart must be saved before the data can be refreshed.", MB_ICONEXCLAMATION);
    return false;
  }
  IZentaraDocHost* host = GetZentaraDocHost();
  XZTDbMgr* database = host ? host->GetDbMgr() : nullptr;
  XProject* project = document.GetXProject();
  if (!database || !project) return false;
  for (CView* view : document.GetViews())
    if (auto* chartView = dynamic_cast<CZentaraView*>(view)) chartView->CloseEditors();

  Refresh::CRefreshLog log(path);
  XPtr<XProject> refreshed;
  if (!Refresh::RefreshProjectCopy(database, project, refreshed, &log, interactive) || !refreshed) return false;
  ClearSourceLogs(refreshed.get());
  refreshed->AddRef();
  document.ReplaceProject(refreshed.get());
  if (interactive && log.IsWritten() &&
      AfxMessageBox(u"Your chart has been refreshed.  Do you wish to view a log of your changes?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES)
    AfxOpenWithDesktop(log.GetLogPath());
  return true;
}
