#pragma once
// A refresh from the data source a chart was imported from: the re-import, the refresh of the
// project, and the failures reported as "Chart cannot be refreshed:" with their reason.
#include <memory>

#include "ZT5Wizard/Reimport.h"
#include "platform/CString.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XZTDbMgr;

namespace Refresh {

class CRefreshImpl;
class CRefreshLog;

std::unique_ptr<CRefreshImpl> CreateRefreshImpl(XProject* project, IRfImportResult* result);
// False when the refresh failed (reported when interactive, else on stderr); an abort passes on.
bool RunRefreshImpl(CRefreshLog* log, XProject* project, IRfImportResult* result, bool interactive);
// The project itself refreshed, handed out in `out`; false when the re-import or the refresh
// failed or was stopped (the refresh's changes are then still in the project: a caller that
// must keep it as it was runs this inside an update it takes back).
bool RefreshProjectInPlace(XZTDbMgr* database, XProject* project, XPtr<XProject>& out, CRefreshLog* log,
                           bool interactive);
// The refresh of the project in place under the progress dialog when shown, else on this thread.
bool RefreshWithProgress(XZTDbMgr* database, XProject* project, CRefreshLog* log, bool interactive, bool shown);

}  // namespace Refresh

// The command line's refresh of a loaded project in place, with its log beside `path`; on success
// `out` holds the project.
bool DoRefreshProject(XZTDbMgr* database, XProject* project, XPtr<XProject>& out, const CString& path,
                      bool interactive);
// The time of the project's last import or refresh as an OLE date; false without refresh
// information.
bool GetLastRefreshTime(XProject* project, double& time);
