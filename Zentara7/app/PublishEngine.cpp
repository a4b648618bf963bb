#include "app/PublishEngine.h"

#include <filesystem>

#include "ZT5Wizard/CPublishManager.h"
#include "ZT5Wizard/PublishWizardEntry.h"
#include "document/PushDataShortcut.h"

namespace {

constexpr int kNotFinished = 2;

// A local output is taken from where the run started; an FTP address stays as it is.
CString Absolute(const CString& path) {
  if (path.IsEmpty() || path.Find(u"://") > 0) return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(ToUtf8(path.str()), error);
  return error ? path : FromUtf8(absolute.lexically_normal().string());
}

}  // namespace

bool CPublishEngine::HasPublishers(XZTDbMgr&) {
  CPublishManager::LoadPublishersInfo(false);
  return CPublishManager::m_publisherInfoList.GetCount() > 0;
}

int CPublishEngine::Publish(XZTDbMgr& database, XProject* project, const CRunDescription& description, bool closeOnError) {
  if (!project || description.targetKind < 0) return kNotFinished;
  CPublishManager manager(&database);
  CIPInfo info;
  info.m_strInputSource = description.inputSource;
  info.m_strOutputFile = Absolute(description.furtherSource);
  info.m_nRunMode = static_cast<ERunMode>(description.mode);
  info.m_nTarget = static_cast<EIPTarget>(description.targetKind);
  info.m_nValue = description.shortcutId;
  info.m_nTemplateId = description.templateId;
  manager.SetIPInfo(info);
  // A quiet shortcut run is silent too: its Publisher would otherwise wait for a user to close
  // its progress window.
  manager.SetSilentMode(description.mode == kRunSilent || description.quiet);
  manager.Create(project);
  return DoXPublishWizard(&database, project, &manager, nullptr, 0, 0, closeOnError);
}

int CPublishEngine::PushData(XZTDbMgr& database, XProject* project, const CRunDescription& description, int format,
                             bool, bool launch) {
  return CPushDataShortcut::Run(database, project, description, format, launch);
}
