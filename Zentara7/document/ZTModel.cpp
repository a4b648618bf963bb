// The model's project: attaching it, reading and writing it, and the notices of the hub.
#include "document/ZTModel.h"

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/XChartApp.h"
#include "vlx/XUpdator.h"

namespace {

constexpr LONG kProtectedNotOpened = 200;
constexpr DWORD kProtectionInfo = 64;
constexpr DWORD kProtectionBits = 0xF0;
constexpr LONG kCurrentProject = 13, kCurrentViewer = 15;
constexpr int kServerItemOption = 1, kSaveModeOption = 2;

bool IsViewerType(LONG type) { return type == 7 || type == 11 || type == 15; }

}  // namespace

CZTModel::CZTModel(IZTModelOwner* owner) : m_owner(owner) {}

CZTModel::~CZTModel() {
  m_editCharts.DeleteAll();
  SetProject(nullptr);
}

void CZTModel::SetProject(XProject* project) {
  if (!project && m_project) m_project->SetDownloadListener(nullptr);
  m_project.Attach(project);
  if (m_project) m_project->SetDownloadListener(this);
}

bool CZTModel::SetSaveMode(bool saveMode) {
  const bool previous = m_saveMode;
  m_saveMode = saveMode;
  return previous;
}

LONG CZTModel::GetViewerProtection(CString& password, XVariant& protection) const {
  password = m_protectPassword;
  protection = m_protectValue;
  return m_protectType;
}

void CZTModel::Load(XReadBytes* reader, const WCHAR* extension) {
  SetProject(nullptr);
  m_protectType = 0;
  m_protectPassword.Empty();
  m_protectValue.Reset();
  XIFHolder* hub = AfxGetChartApp();
  XPtr<XProject> loaded;
  m_lastLoadResult = XOpenProject(&loaded, hub, reader, eflAny, extension ? extension : u"");
  if (m_lastLoadResult == kProtectedNotOpened) {
    if (m_owner) m_owner->SetModifiedFlag(false);
    throw CProtectedException();
  }
  m_modified = 0;
  if (m_lastLoadResult != 0 || !loaded) return;
  XVersion* version = loaded->GetVersion();
  m_templateKind = version ? version->GetTemplateKind() : -1;
  if (m_templateKind != -1) {
    // The file's project is the template of a new, untitled one; none when that fails.
    XPtr<XProject> fresh;
    XCreateProject(&fresh, hub, true, loaded.get());
    loaded = fresh;
    if (!loaded) return;
  } else if (version && IsViewerType(version->GetFileType())) {
    CProjectFileInfo info;
    loaded->GetInfo(info, kProtectionInfo);
    m_protectType = static_cast<LONG>(info.flags & kProtectionBits);
    if (m_protectType != 0) {
      m_protectPassword = info.password;
      if (!loaded->GetParameterValue(XChProject::kPasswordParameter, -1, m_protectValue) ||
          m_protectValue.Tag() != XVariant::kBytes)
        m_protectValue.SetBytes(0, nullptr);
      vlxutils::SetProjectProtectType(loaded.get(), efpNone, nullptr);
    }
  }
  loaded->AddRef();
  SetProject(loaded.get());
}

void CZTModel::Store(XSaveBytes* writer) {
  if (m_project && m_owner) {
    const bool server = m_owner->IsServerSerializeProcess();
    const LONG type = server ? kCurrentViewer : kCurrentProject;
    const int option = server ? kServerItemOption : (m_saveMode ? kSaveModeOption : 0);
    // Failures of the writer are resolved through the save choice.
    XSaveProject(m_owner->GetSaveChoice(), writer, true, static_cast<EFileType>(type), option, u"");
  }
  m_modified = 0;
}

void CZTModel::OnItemsChanged(XUpdator* updator) {
  if (!updator || !m_project || updator->GetProject() != m_project.get()) return;
  for (CZTEditChart* chart : m_editCharts.Charts()) chart->OnItemsChanged(updator);
}

void CZTModel::OnSelectionChanged(ISelectionChange* change, CZTView* view) {
  for (CZTEditChart* chart : m_editCharts.Charts()) chart->OnSelectionChanged(change, view);
}

void CZTModel::OnDocumentOpened(XProject* project) {
  for (CZTEditChart* chart : m_editCharts.Charts()) chart->OnDocumentOpened(project);
}

void CZTModel::OnDocumentClosed(XProject* project) {
  for (CZTEditChart* chart : m_editCharts.Charts()) chart->OnDocumentClosed(project);
}
