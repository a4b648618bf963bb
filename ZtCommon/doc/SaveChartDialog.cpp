#include "ZtCommon/SaveChartDialog.h"

#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "app/ZtCommonStrings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WinApp.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT kFilters[] = {IDS_FILTER_ZT7,  IDS_FILTER_ZT7_TEMPLATE, IDS_FILTER_ZT6, IDS_FILTER_ZT6_TEMPLATE,
                             IDS_FILTER_ZT5,  IDS_FILTER_ZT5_TEMPLATE, IDS_FILTER_ZTML, IDS_FILTER_HTML,
                             IDS_FILTER_JPEG, IDS_FILTER_TIFF,         IDS_FILTER_GIF, IDS_FILTER_PNG,
                             IDS_FILTER_BMP,  IDS_FILTER_WMF,          IDS_FILTER_EMF};

// The request as the file dialog library's save dialog takes it.
bool ShowFileDialog(CSaveChartRequest& request) {
  std::vector<WCHAR> file(size_t(request.maxFile) + 1, 0);
  std::copy_n(request.file.GetString(), std::min<size_t>(size_t(request.file.GetLength()), size_t(request.maxFile) - 1),
              file.begin());
  tagXOFN xofn{};
  xofn.hwndOwner = request.owner;
  xofn.Flags = request.flags;
  xofn.nKind = DWORD(request.kind);
  xofn.lpstrTitle = request.title;
  xofn.lpstrFilter = request.filter;
  xofn.lpstrFile = file.data();
  xofn.lpstrDefExt = request.defaultExtension;
  xofn.nMaxFile = DWORD(request.maxFile);
  xofn.nHelpID = DWORD(request.helpId);
  xofn.pSaveTypeMgr = request.saveTypes;
  const bool chosen = CommonGetSaveFileName(&xofn) != FALSE;
  request.file = file.data();
  request.typeIndex = int(xofn.nFileType);
  request.saveWhat = int(xofn.nSaveType);
  return chosen;
}

// The settings dialog, whose remove-reference box follows the data source and the kind.
class CSaveSettingsDlg : public CSaveChartSettingsDlg {
public:
  CSaveSettingsDlg(int fileType, int flags, bool dataSource, CWnd* parent)
      : CSaveChartSettingsDlg(fileType, flags, parent), m_bDataSource(dataSource) {}

protected:
  BOOL OnInitDialog() override {
    const BOOL result = CSaveChartSettingsDlg::OnInitDialog();
    CButton box(GetDlgItem(kRemoveSourceBox)->GetSafeHwnd());
    const CRemoveReferenceBox state = RemoveReferenceBoxFor(m_bDataSource, CZentaraDocBase::GetFileType(GetFileType()),
                                                            box.GetCheck() == BST_CHECKED);
    box.SetCheck(state.checked ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(kRemoveSourceBox)->EnableWindow(state.enabled);
    return result;
  }

private:
  static constexpr int kRemoveSourceBox = 12163;
  bool m_bDataSource;
};

FnShowSaveChartDialog g_showDialog = &ShowFileDialog;
// One request for the library, cleared at each call; its address stays valid after the call.
CSaveChartRequest g_request;

bool IsProjectKind(EFileType kind) { return kind == eflProject5 || kind == eflProject6 || kind == eflProject7; }

bool HasDataSource(XProject* project) {
  if (!project) return false;
  CProjectFileInfo info;
  project->GetInfo(info, CProjectFileInfo::kMaskKeys);
  return info.key1 != -1 || info.key2 != -1;
}

}  // namespace

DWORD TSaveTypeMgr::GetSaveTypes(int fileType) {
  const EFileType kind = CZentaraDocBase::GetFileType(fileType);
  int mask = 0;
  if (IsProjectKind(kind)) mask = kChooseProject | kChooseChart | kChooseSubChart | kChooseSelection;
  else if (kind == eflTemplate5 || kind == eflTemplate6 || kind == eflTemplate7) mask = kChooseSubChart;
  else if (kind == eflMarkup) mask = kChooseChart | kChooseSubChart | kChooseSelection;
  return DWORD(m_bSelection ? mask : mask & ~kChooseSelection);
}

void TSaveTypeMgr::GetName(int index, CString& name) {
  switch (index) {
    case 0: name = CFDStrings::GetSaveProjectString(); break;
    case 1: name = CFDStrings::GetSaveChartString(); break;
    case 2: name = CFDStrings::GetSaveSubchartString(); break;
    case 3: name = CFDStrings::GetSaveSelectionString(); break;
    default: break;
  }
}

void TSaveTypeMgr::ShowSettings(int fileType, int) {
  CWinApp* app = AfxGetApp();
  CSaveSettingsDlg dialog(fileType, m_nFlags, m_bDataSource, app ? app->m_pMainWnd : nullptr);
  if (dialog.DoModal() == IDOK) m_nFlags = dialog.GetFlags();
}

bool TSaveTypeMgr::IsSettingsEnabled(int fileType) {
  const EFileType kind = CZentaraDocBase::GetFileType(fileType);
  return IsProjectKind(kind) || kind == eflMarkup;
}

bool TSaveTypeMgr::GetTemplateFileTypes(std::vector<int>& types) {
  types.insert(types.end(), {1, 3, 5});
  return true;
}

CRemoveReferenceBox RemoveReferenceBoxFor(bool dataSource, EFileType kind, bool checkedByFlags) {
  if (!dataSource) return {false, false};
  if (kind == eflMarkup || kind == eflProject5 || kind == eflProject6) return {true, false};
  return {checkedByFlags, true};
}

CString ProposedSaveName(const CString& pathName, const CString& title, bool replace) {
  if (replace && pathName.IsEmpty()) {
    int cut = title.GetLength();
    for (WCHAR stop : {u':', u'/', u'\\'})
      if (const int at = title.Find(stop); at >= 0 && at < cut) cut = at;
    return title.Left(cut);
  }
  const int dot = pathName.ReverseFind(u'.');
  return dot > pathName.ReverseFind(u'/') ? pathName.Left(dot) : pathName;
}

CString SaveChartFilter() {
  CString filter;
  for (UINT id : kFilters) {
    CString entry;
    AfxLoadString(id, entry);
    filter += entry;
  }
  return filter;
}

void SetSaveChartDialog(FnShowSaveChartDialog show) { g_showDialog = show ? show : &ShowFileDialog; }

bool CZentaraDocBase::ShowSaveChartDialog(bool replace, bool selection, CString& name, CSaveChartRequest*& request) {
  name = ProposedSaveName(GetPathName(), GetTitle(), replace);
  XProject* project = GetXProject();
  const bool dataSource = HasDataSource(project);
  TSaveTypeMgr saveTypes(selection, dataSource);
  g_request = CSaveChartRequest();
  CWinApp* app = AfxGetApp();
  g_request.owner = app ? app->m_pMainWnd : nullptr;
  g_request.flags = CSaveChartRequest::kFlags;
  g_request.kind = CSaveChartRequest::kKind;
  AfxLoadString(replace ? IDS_SAVE_AS_TITLE : IDS_SAVE_COPY_AS_TITLE, g_request.title);
  g_request.filter = SaveChartFilter();
  g_request.file = name;
  g_request.defaultExtension = u"ztx";
  g_request.maxFile = CSaveChartRequest::kMaxFile;
  g_request.helpId = CSaveChartRequest::kHelpId;
  g_request.saveTypes = &saveTypes;
  const bool chosen = g_showDialog(g_request);
  g_request.saveTypes = nullptr;
  if (chosen) {
    int flags = saveTypes.m_nFlags;
    if (dataSource && GetFileType(g_request.typeIndex) == eflMarkup) flags |= kRemoveDataSource;
    SetSaveChoiceFlags(flags);
  }
  name = g_request.file.Left(CSaveChartRequest::kMaxFile - 1);
  request = &g_request;
  return chosen;
}
