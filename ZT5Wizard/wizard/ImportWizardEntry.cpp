#include "ZT5Wizard/ImportWizardEntry.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "VLZtxx/ProjectCreation.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CSapConnPropSheet.h"
#include "ZTViewCtrl/XChartApp.h"
#include "import/steps/CChartOutputWA.h"
#include "platform/ResModule.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XObj.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "wizard/CDMOpenSource.h"
#include "wizard/CXImportWizard.h"
#include "wizard/connection/CConnectionWizardSheet.h"

namespace {

constexpr int kNoSource = -1;
constexpr int kReplayed = 1;
constexpr int kNotFinished = 2;
constexpr UINT kNoWizardInBatch = 4857;
// XCreateProject's results above this are failures.
constexpr int kCreatedAtMost = 9;

CString ExtensionOf(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  const int separator = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  return dot > separator ? path.Mid(dot) : CString();
}

}  // namespace

int SelectImportSource(CImportManager* manager, CWnd* parent) {
  CWnd* main = AfxGetMainWnd();
  if (main) main->UpdateWindow();
  CImportManager::LoadAdaptersInfo(false);
  if (!manager || CImportManager::m_adapterInfoList.empty() || AfxGetUiMode() == EUiMode::Batch) return 0;
  CDMOpenSource dialog(manager, parent);
  if (dialog.DoModal() != IDOK || !dialog.IsSourceChosen()) return 0;
  if (main) main->UpdateWindow();
  manager->SetLastAdapater(dialog.GetChosenAdapter()->m_strName);
  const CString& source = manager->GetInputSource();
  const int separator = std::max(source.ReverseFind(u'/'), source.ReverseFind(u'\\'));
  if (separator > 0) manager->SetLastPath(source.Left(separator));
  return 1;
}

int DoXImportWizard(XZTDbMgr* db, XProject* project, CImportManager* manager, CWnd* parent, UINT selectPage, UINT,
                    bool quiet) {
  std::unique_ptr<CImportManager> owned;
  if (!manager) {
    owned = std::make_unique<CImportManager>(db);
    if (!SelectImportSource(owned.get(), parent) || !owned->Create(project, nullptr, false, true, true))
      return kNoSource;
    manager = owned.get();
  }
  bool ranWithoutPages = false;
  if (!manager->IsUIPresent()) {
    CWizardAction* stopped = manager->DoFinish(true, nullptr);
    if (!stopped) return kReplayed;
    if (quiet) return kNotFinished;
    selectPage = UINT(manager->GetPageNumber(stopped));
    ranWithoutPages = true;
  }
  // A batch run shows its pages to nobody; a run that needed them says so, one without pages has
  // told why it stopped.
  if (AfxGetUiMode() == EUiMode::Batch) {
    if (ranWithoutPages) return kNotFinished;
    CString text;
    AfxLoadString(kNoWizardInBatch, text);
    manager->PutMessage(kMessageError, text.GetString(), 0);
    return kNotFinished;
  }
  // The pages end on the output page, whose step saves the chart when Finish is pressed on it; a
  // run without pages makes that step only when its last step has run.
  EndWithChartOutput(manager);
  CXImportWizard wizard(manager, u"Import", u"_ImportWizard", parent, selectPage);
  return wizard.IsValidActions() ? int(wizard.DoModal()) : kNotFinished;
}

CAdapterInfoEx* FindAdapterForFile(const WCHAR* path) {
  const CString file(path ? path : u"");
  const CString extension = ExtensionOf(file);
  std::error_code error;
  // A folder named like a source is no source.
  if (extension.IsEmpty() || std::filesystem::is_directory(ToUtf8(file.str()), error)) return nullptr;
  CImportManager::LoadAdaptersInfo(false);
  // The list holds the adapter found last first.
  for (const auto& adapter : CImportManager::m_adapterInfoList) {
    CString listed;
    for (LONG i = 0; i < adapter->GetDescCount(); ++i) {
      if (adapter->GetExt(i, listed) && listed.CompareNoCase(extension) == 0) return adapter.get();
    }
  }
  return nullptr;
}

XProject* TryToImport(XChartApp* app, const WCHAR* path, XZTDbMgr* db, CWnd* parent, const WCHAR* sourceName) {
  CAdapterInfoEx* adapter = FindAdapterForFile(path);
  if (!adapter) return nullptr;
  XPtr<XProject> project;
  if (XCreateProject(&project, app, false, nullptr) > kCreatedAtMost || !project) return nullptr;
  project->SetNotifyFlag(false);
  // The adapters read into the project's first scenario.
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
  CImportManager manager(db);
  CIPInfo info;
  info.m_strInputSource = path;
  info.m_strSecondSource = sourceName ? sourceName : path;
  info.m_strAdapterDLL = adapter->m_strPath;
  info.m_nRunMode = kRunWizard;
  manager.SetIPInfo(info);
  if (!manager.Create(project.get(), nullptr, false, true, true)) return nullptr;
  const int result = DoXImportWizard(db, project.get(), &manager, parent, 0, 0, false);
  if (result == kNoSource || result == kNotFinished) return nullptr;
  project->AddRef();
  return project.get();
}

int DoXConnectionWizard(CWizardManager* manager, EAdapterSource source, const WCHAR* name, CString& result) {
  result.Empty();
  if (source == kSourceSapHr) {
    CSapConnPropSheet sheet(manager, CSapConnPropSheet::kCaption, false, name ? name : u"", AfxGetMainWnd());
    const INT_PTR answer = sheet.DoModal();
    result = sheet.GetOutputFolder();
    return int(answer);
  }
  CConnectionWizardSheet sheet(name ? name : u"", source, source == kSourceOdbc ? u"ODBC Wizard" : u"Oracle Wizard",
                               AfxGetMainWnd(), manager);
  // A kind without a wizard here has said so and left the sheet without pages.
  if (sheet.GetPageCount() == 0) return kNoSource;
  const INT_PTR answer = sheet.DoModal();
  if (answer != ID_WIZFINISH) return kNoSource;
  result = sheet.GetResult();
  return int(answer);
}
