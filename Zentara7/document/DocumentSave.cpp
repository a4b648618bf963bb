// Saving a document in the kind the user chooses, the question before a modified document
// closes, and going back to the saved file.
#include "VLZtxx/ChartUtils.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZtCommon/SaveChartDialog.h"
#include "document/DataRefresh.h"
#include "document/DocumentHost.h"
#include "document/ModelStrings.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "vlx/XCommand.h"

namespace {

constexpr LONG kPrepareSave = 16;
// Save flags of a target in another format: the engine leaves out the host's own entries, and
// writes an older version from a copy, so that the project in memory keeps what the file cannot.
constexpr int kNotCurrentFormat = 0x1, kOlderVersion = 0x10;

bool IsProjectFamily(LONG type) {
  return type == eflProject4 || type == eflProject5 || type == eflProject6 || type == eflProject7;
}
bool IsTemplateFamily(LONG type) {
  return type == eflTemplate4 || type == eflTemplate5 || type == eflTemplate6 || type == eflTemplate7;
}
bool IsViewerType(LONG type) { return type == eflViewer5 || type == eflViewer6 || type == eflViewer7; }
bool IsMarkupFamily(LONG type) {
  return type == eflMarkup || type == eflZt5 || type == eflFourth6 || type == eflFourth7;
}
bool IsPicture(LONG type) { return type >= eflJpeg && type <= eflEmf; }

// A family member as its family's current version.
EFileType CurrentOfFamily(EFileType type) {
  if (IsProjectFamily(type)) return eflProject7;
  if (IsTemplateFamily(type)) return eflTemplate7;
  if (IsViewerType(type)) return eflViewer7;
  if (IsMarkupFamily(type)) return eflFourth7;
  return type;
}

CString Formatted(UINT id, const WCHAR* placeholder, const CString& value) {
  CString text = ModelString(id);
  text.Replace(placeholder, value);
  return text;
}

// The active chart view when it shows the document.
CZTView* ActiveViewOf(CDocument* document) {
  XChartApp* hub = AfxGetChartApp();
  CZTView* view = hub ? hub->getActiveView() : nullptr;
  return view && view->GetDocument() == document ? view : nullptr;
}

}  // namespace

BOOL CZentaraDoc::DoSave(LPCWSTR path, BOOL replace) {
  const BOOL modifiedAtEntry = IsModified();
  XProject* project = m_model.GetProject();
  if (!project) return FALSE;
  if (CZTView* view = ActiveViewOf(this); view && view->GetXSubChart()) {
    XCommand prepare(kPrepareSave, nullptr, view->GetXSubChart());
    prepare.value.SetTag5(modifiedAtEntry);
    project->ExecuteCommand(prepare);
  }
  CZTTransaction step(&m_model, u" ");
  const BOOL saved = path && *path ? SaveUnderOwnName(path, replace) : SaveUnderNewName(replace);
  m_ePresetFileType = eflByExtension;
  m_eSaveType = estProject;
  m_nSaveChoiceFlags = 0;
  return saved;
}

bool CZentaraDoc::SaveCopy(const CString& path, int saveChoiceFlags) {
  XProject* project = m_model.GetProject();
  XVersion* version = project ? project->GetVersion() : nullptr;
  if (!version) return false;
  CString ownPath;
  const bool hadPath = version->GetFilePath(ownPath);
  const BOOL modified = IsModified();
  m_nSaveChoiceFlags = saveChoiceFlags;
  const BOOL saved = OnSaveDocument(path.GetString());
  m_nSaveChoiceFlags = 0;
  if (hadPath) version->SetFilePath(ownPath.GetString());
  SetModifiedFlag(modified);
  return saved != FALSE;
}

BOOL CZentaraDoc::SaveUnderOwnName(LPCWSTR path, BOOL replace) {
  XVersion* version = m_model.GetProject()->GetVersion();
  if (version) version->SetFilePath(path);
  // A template file is never overwritten by Save, whatever the project made from it reports.
  if ((version && IsTemplateFamily(version->GetFileType())) || IsTemplateFamily(GetFileType(path))) {
    if (AfxMessageBox(Formatted(IDS_TEMPLATE_READ_ONLY, u"%s", path), MB_YESNO | MB_ICONSTOP) == IDYES)
      DoSave(nullptr, replace);
    return FALSE;
  }
  if (IsProjectFamily(m_loadedFormat) && m_loadedFormat != eflProject7) {
    if (AfxMessageBox(ModelString(IDS_OLDER_VERSION_SAVE), MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
    m_loadedFormat = eflProject7;
    m_ePresetFileType = IsTemplateFamily(GetFileType(path)) ? eflTemplate7 : eflProject7;
  }
  const BOOL saved = CZentaraDocBase::DoSave(path, replace);
  if (saved) {
    RegisterRefreshable(path);
    RefreshFrameTitles();
  }
  return saved;
}

BOOL CZentaraDoc::SaveUnderNewName(BOOL replace) {
  bool selection = false;
  if (CZTView* view = ActiveViewOf(this); view && view->GetSelection())
    selection = view->GetSelection()->IsPositions() || view->GetSelection()->IsDrawing();
  CString path;
  CSaveChartRequest* request = nullptr;
  if (!ShowSaveChartDialog(replace != FALSE, selection, path, request) || !request) return FALSE;
  return SaveAsKind(path, GetFileType(path, request->typeIndex), ESaveType(request->saveWhat), replace);
}

BOOL CZentaraDoc::SaveAsKind(const CString& chosen, EFileType kind, ESaveType option, BOOL replace) {
  CString path = chosen;
  CZTView* view = ActiveViewOf(this);
  if (kind == eflTemplate7) {
    m_ePresetFileType = kind;
    return CZentaraDocBase::DoSave(path, m_model.GetTemplateKind() != -1);
  }
  if (IsPicture(kind)) {
    if (SaveAsPicture(path, view, true, kind)) return TRUE;
    AfxMessageBox(ModelString(IDS_UNABLE_TO_SAVE), MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (kind == eflHtml) return SaveAsHTML(path, view, true);
  if (!IsProjectFamily(kind) && !IsTemplateFamily(kind) && !IsMarkupFamily(kind) && !IsViewerType(kind)) return FALSE;
  m_ePresetFileType = kind;
  m_eSaveType = option;
  // A part of the project, or an older version, is a copy: the document keeps its own name.
  const BOOL takeName = replace && option == estProject && kind != eflProject5 && kind != eflProject6;
  if (IsMarkupFamily(kind) && kind != eflFourth7) {
    const int answer = AfxMessageBox(Formatted(IDS_MARKUP_FEATURES, u"%s", GetTitle()), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDNO) {
      kind = eflProject7;
      m_ePresetFileType = eflByExtension;
      if (path.GetLength() > 4 && path.Right(5).CompareNoCase(u".ztml") == 0) path = path.Left(path.GetLength() - 5) + u".ztx";
    }
  }
  const bool protect = KeepViewerProtection(kind);
  if (protect) ApplyViewerProtection(m_model.GetProject());
  if (kind != eflProject7) m_nSaveChoiceFlags |= kNotCurrentFormat;
  if (IsProjectFamily(kind) && kind != eflProject7) m_nSaveChoiceFlags |= kOlderVersion;
  const BOOL saved = CZentaraDocBase::DoSave(path, takeName);
  m_nSaveChoiceFlags = 0;
  if (protect) vlxutils::SetProjectProtectType(m_model.GetProject(), efpNone, nullptr);
  if (saved && takeName) m_loadedFormat = CurrentOfFamily(kind);
  if (saved && kind == eflProject7) RegisterRefreshable(path);
  if (saved) RefreshFrameTitles();
  return saved;
}

void CZentaraDoc::RegisterRefreshable(const CString& path) {
  IZentaraDocHost* host = GetZentaraDocHost();
  XProject* project = m_model.GetProject();
  XZTDbMgr* database = host ? host->GetDbMgr() : nullptr;
  if (!database || !IsProjectRefreshable(project, database)) return;
  std::vector<CString> listed;
  database->GetRefreshableProjects(listed);
  for (const CString& name : listed)
    if (name.CompareNoCase(path) == 0) return;
  database->AddRefreshableProject(path);
}

bool CZentaraDoc::KeepViewerProtection(EFileType kind) {
  // The protection of the viewer file goes into a project file too, unless the user lets it go.
  if (m_nViewerProtect == efpNone || !IsProjectFamily(kind)) return false;
  return AfxMessageBox(Formatted(IDS_KEEP_PROTECTION, u"%s", GetTitle()), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES;
}

BOOL CZentaraDoc::SaveModified() {
  // A pending edit of an in-place editor counts.
  g_fnForceCloseActiveEditor();
  g_fnForceCloseActiveTableEditor();
  if (!IsModified()) return TRUE;
  CString name = GetPathName();
  if (const int slash = name.ReverseFind(u'/'); slash >= 0) name = name.Mid(slash + 1);
  if (name.IsEmpty()) name = GetTitle();
  if (name.IsEmpty()) name = u"Untitled";
  switch (AfxMessageBox(Formatted(IDS_SAVE_CHANGES, u"%1", name), MB_YESNOCANCEL)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

void CZentaraDoc::OnFileSaveCommand() {
  OnFileSave();
  for (CView* view : GetViews()) view->Invalidate(TRUE);
}

void CZentaraDoc::OnUpdateFileSave(CCmdUI* ui) {
  ui->SetText(ModelString(IDS_SAVE_MENU));
  XProject* project = m_model.GetProject();
  XVersion* version = project ? project->GetVersion() : nullptr;
  const LONG format = version ? version->GetFileType() : 0;
  // Documents from templates, viewer and markup files are saved with Save As.
  ui->Enable(IsModified() && (format == 0 || IsProjectFamily(format)));
}

void CZentaraDoc::OnFileSaveAsCommand() {
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  OnFileSaveAs();
}

void CZentaraDoc::OnDiscardChanges() {
  if (GetPathName().IsEmpty()) return;
  const CString path = GetPathName();
  const XPtr<XProject> kept(m_model.GetProject());
  UpdateAllViews(nullptr, kHintBeforeReload);
  if (XChartApp* hub = GetRegisteredApp(); hub && kept) hub->NotifyDocumentClosed(kept.get());
  OnOpenDocument(path);
  UpdateAllViews(nullptr, kHintAfterReload);
}

void CZentaraDoc::OnUpdateDiscardChanges(CCmdUI* ui) { ui->Enable(IsModified() && !GetPathName().IsEmpty()); }
