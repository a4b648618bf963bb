#pragma once
// What the program's benches need to run documents and views without the program: an application
// host, a main frame that drops status texts, a settings folder of their own, and a stopwatch.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ZtCommon/ZentaraBaseApp.h"
#include "document/DocumentHost.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Frame.h"
#include "view/StatusPanes.h"

// The application as far as a document and its views need one.
class CBenchApp : public CZentaraBaseApp, public IZentaraDocHost {
public:
  CBenchApp() { m_pDocManager = new CDocManager; }
  BOOL ProcessShellCommand(CCommandLineInfo&) override { return TRUE; }
  void getCmdLinePswd(std::string& given) const override { given.clear(); }
  XProject* TakePendingProject() override { return nullptr; }
  void NewDocumentFromProject(XProject*) override {}
  int GetNewDocumentMode() override { return kBlankChart; }
  CString GetPendingTemplatePath() override { return CString(); }
  const CDocumentOptions& GetOptions() override { return m_options; }
  CString GetTemplatesFolder() override { return CString(); }
  bool IsOpeningFromRecentList() override { return false; }
  void ShowPalette(EPalette) override {}
  void DismissSplashScreen() override {}
  XZTDbMgr* GetDbMgr() override { return nullptr; }

private:
  CDocumentOptions m_options;
};

class CBenchMainFrame : public CMDIFrameWnd, public IStatusPanes {
public:
  void SetPaneText(UINT, const CString&) override {}
};

// A folder of its own for the settings and the project file, removed at the end.
class CScratchFolder {
public:
  explicit CScratchFolder(const char* bench) {
    std::string name = std::string("/tmp/zt-") + bench + "-XXXXXX";
    if (mkdtemp(name.data())) m_path = name;
    setenv("ZT_REGISTRY_ROOT", m_path.c_str(), 1);
  }
  ~CScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

inline double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
