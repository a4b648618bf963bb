#include "ZT5Wizard/NewChartWizard.h"

#include "VLZtxx/files/ProjectFiles.h"
#include <memory>

#include "ZT5Wizard/CApplyTemplateFile.h"
#include "ZT5Wizard/CollaborationUtil.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "vlx/XObj.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"
#include "vlx/XBacking.h"
#include "wizard/CDMChartTemplate.h"
#include "wizard/ChartCopy.h"

namespace {

constexpr UINT IDS_TEMPLATE_UNREADABLE = 4375;
constexpr int kNotFinished = 2;
// XCreateProject's results above this are failures.
constexpr int kCreatedAtMost = 9;

bool IsTemplateType(LONG type) { return type == 2 || type == 6 || type == 10 || type == 14; }

void Report(UINT id, const CString& path) {
  CString text;
  AfxLoadString(id, text);
  text.Replace(u"%s", path);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

XPtr<XProject> NewProject(XChartApp* app) {
  XPtr<XProject> project;
  if (XCreateProject(&project, app, true, nullptr) > kCreatedAtMost) project.Release();
  return project;
}

// The template's design, box levels and named items on a new project, without its people.
XPtr<XProject> FromTemplate(XChartApp* app, const CString& path) {
  XPtr<XProject> project = NewProject(app);
  if (!project) return project;
  CApplyTemplateFile apply(project.get());
  if (!apply.LoadTemplate(path, true) || !apply.ApplyToBlank()) project.Release();
  return project;
}

// A new chart made by an import run in new-chart mode.
XPtr<XProject> ByImport(XZTDbMgr* db, XChartApp* app, CWnd* parent) {
  XPtr<XProject> project = NewProject(app);
  if (!project) return project;
  CImportManager manager(db);
  CImportManager::LoadAdaptersInfo(false);
  CIPInfo info;
  if (SelectImportSource(&manager, parent)) {
    manager.GetIPInfo(info);
    info.m_nRunMode = kRunNewChart;
    manager.SetIPInfo(info);
    if (manager.Create(project.get(), nullptr, false, true, true) &&
        DoXImportWizard(db, project.get(), &manager, parent, 0, 0, false) != kNotFinished)
      return project;
  }
  project.Release();
  return project;
}

// A copy of the chart without its people's data; the host's wish for a person per box keeps the
// persons who hold one.
XPtr<XProject> FromChart(XChartApp* app, const CString& path) {
  XPtr<XProject> opened;
  if (XOpenProjectFile(&opened, app, path, eflAny, ettNone) != 0 || !opened) return XPtr<XProject>();
  XBacking* backing = app ? app->getBacking() : nullptr;
  return CopyWithoutPeople(opened.get(), !backing || backing->IsAutoCreatePerson());
}

}  // namespace

XProject* DoNewChartWizard(bool fromTemplate, XZTDbMgr* db, XChartApp* app, CWnd* parent) {
  if (!fromTemplate) {
    XPtr<XProject> project = ByImport(db, app, parent);
    if (project) project->AddRef();
    return project.get();
  }
  CDMChartTemplate dialog(app, parent);
  if (dialog.DoModal() != IDOK) return nullptr;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  const CString path = dialog.GetChosenPath();
  XPtr<XProject> project;
  if (path.IsEmpty()) {
    project = NewProject(app);
  } else {
    // A chosen file that gives no chart is reported, never answered with a blank one.
    CProjectFileInfo info;
    const bool readable = XGetProjectFileInfo(&info, path, 0) == 0 && IsPreviewVersionSupported(info);
    if (readable && IsTemplateType(info.fileType)) {
      project = FromTemplate(app, path);
    } else if (readable) {
      project = FromChart(app, path);
    }
    if (!project) {
      Report(IDS_TEMPLATE_UNREADABLE, path);
      return nullptr;
    }
  }
  // The caller's reference.
  if (project) project->AddRef();
  return project.get();
}

XProject* DoNewChartCollaboration(XChartApp* app, CWnd* parent) {
  const std::unique_ptr<CollaborationUtil> util = CreateCollaborationUtil(app);
  XPtr<XProject> project = util->ShowDialog(parent);
  // The caller's reference.
  if (project) project->AddRef();
  return project.get();
}
