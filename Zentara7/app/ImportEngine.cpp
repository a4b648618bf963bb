#include "app/ImportEngine.h"

#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "platform/ui/UiMode.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr int kNoAdapter = -1;
constexpr int kNotFinished = 2;

// ".tab;.txt" as "tab", "txt".
std::vector<CString> Extensions(const CAdapterInfoEx& record) {
  std::vector<CString> extensions;
  for (LONG index = 0; index < record.GetExtCount(); ++index) {
    CString extension;
    if (!record.GetExt(index, extension)) continue;
    if (extension.Left(1) == u".") extension = extension.Mid(1);
    if (!extension.IsEmpty()) extensions.push_back(extension);
  }
  return extensions;
}

// The records go into the project's first scenario; a new project gets one.
void EnsureScenario(XProject* project) {
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  if (scenarios && scenarios->GetNext(&first)) return;
  XPtr<XChScenario> scenario;
  project->CreateNamedScenario(&scenario, u"", false);
}

}  // namespace

std::vector<CRunnerAdapter> CImportEngine::LoadAdaptersInfo() {
  CImportManager::LoadAdaptersInfo(false);
  std::vector<CRunnerAdapter> adapters;
  for (const auto& record : CImportManager::m_adapterInfoList)
    adapters.push_back({record->m_strName, record->m_strName, Extensions(*record)});
  return adapters;
}

int CImportEngine::Import(XZTDbMgr& database, XProject* project, const CRunDescription& description, bool,
                          CString& outputFile) {
  CImportManager::LoadAdaptersInfo(false);
  const CAdapterInfoEx* adapter = CImportManager::FindAdapterInfo(description.adapter.GetString());
  if (!adapter || !project) return kNoAdapter;
  EnsureScenario(project);
  CImportManager manager(&database);
  CIPInfo info;
  info.m_strInputSource = description.inputSource;
  info.m_strSecondSource = description.furtherSource;
  info.m_strAdapterDLL = adapter->m_strPath;
  info.m_strOutputFile = description.output;
  info.m_nRunMode = static_cast<ERunMode>(description.mode);
  if (description.targetKind >= 0) info.m_nTarget = static_cast<EIPTarget>(description.targetKind);
  info.m_nValue = description.shortcutId;
  info.m_nTemplateId = description.templateId;
  // The runner treats and saves the chart itself.
  info.m_bSavedByCaller = true;
  manager.SetIPInfo(info);
  // A quiet run, or one nobody sees, reads its source without a progress window.
  manager.SetNeedProgress(!description.quiet && AfxGetUiMode() != EUiMode::Batch);
  if (!manager.Create(project, nullptr, false, true, true)) return kNotFinished;
  const int answer = DoXImportWizard(&database, project, &manager, nullptr, 0, 0, true);
  outputFile = manager.GetOutputFile();
  return answer;
}
