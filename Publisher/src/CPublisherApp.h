#pragma once
// The program's application object and the engine's host: it checks the command line and the
// publisher library, runs the publishing dialog (or the silent run) and removes the temporary
// project the caller handed over. Exit codes: 0 a whole run, 1 a cancelled or failed one, 2 a
// start refused for its command line or its library.
#include <memory>
#include <mutex>
#include <string>

#include "CPublishRun.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "platform/ui/WinApp.h"

class CPublisherCmdLineInfo;
class CPublisherDlg;

class CPublisherApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder {
public:
  static constexpr int kExitDone = 0, kExitFailed = 1, kExitRefused = 2;
  static constexpr const char* kPublisherMarker = "Zentara 7 Publisher";

  CPublisherApp();
  ~CPublisherApp() override;

  // The whole run; its exit code.
  int Run(const CPublisherCmdLineInfo& commandLine);

  // The project's password: one line of ASCII85 text on standard input, read the first time the
  // engine asks and only when standard input is no terminal. Never taken from the command line.
  void getCmdLinePswd(std::string& password) const override;
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  int GetAppKind() override { return 1; }
  int64_t getProgramVersion() override { return -1; }

  // Started without any display: the run is silent whatever its switches say.
  bool m_bNoDisplay = false;

private:
  // Start-up: the paths and the checked library into the job; the exit code when refused.
  int Start(const CPublisherCmdLineInfo& commandLine, CPublishJob& job);
  int RunDialog(CPublishJob job);
  // The temporary project and its folder, when they are what a caller makes: a folder of the
  // temporary root that only this user may enter, holding nothing but the project, which only
  // this user may read. A project the user keeps anywhere else stays.
  void RemoveTemporaryProject(const CString& path) const;

  std::unique_ptr<CPublisherDlg> m_dialog;
  mutable std::once_flag m_passwordRead;
  mutable std::string m_password;
};
