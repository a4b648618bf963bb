// The settings database of the running program and the running job's command line.
#include "ZTDatabase/SettingsDatabase.h"
#include "app/ZentaraApp.h"
#include "platform/ui/MessageBox.h"
#include "runner/ParamRunner.h"

namespace {

// The database library's errors and questions as message boxes; a batch run answers them itself.
class CMessageBoxDbMessages : public IDbMessages {
public:
  void ShowError(const CString& text) override { AfxMessageBox(text, MB_OK | MB_ICONERROR); }
  bool AskYesNo(const CString& text) override { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }
};

CMessageBoxDbMessages g_dbMessages;

}  // namespace

XZTDbMgr* CZentaraApp::GetDbMgr() {
  if (!m_dbMgr) {
    XZTDbMgr::SetMessages(&g_dbMessages);
    m_dbMgr.reset(OpenSettingsDatabase());
  }
  return m_dbMgr.get();
}

bool CZentaraApp::GetRunningParams(const CmdLineParams** params) const {
  if (!m_pCurrentCommandLine) return false;
  if (params) *params = m_pCurrentCommandLine;
  return true;
}

bool CZentaraApp::UpdatePIDsByRunningParams(XProject* project) const {
  if (!m_pCurrentCommandLine) return false;
  m_pCurrentCommandLine->UpdateProjectParams(project);
  return true;
}
