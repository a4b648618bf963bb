#include "ZtCommon/SaveChartDialog.h"

#include "VLZtxx/files/CProjectFileInfo.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "ZtCommon/ZtCommonStrings.h"
#include "platform/ui/WinApp.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT kFilters[] = {IDS_FILTER_ZT7,  IDS_FILTER_ZT7_TEMPLATE, IDS_FILTER_ZT6, IDS_FILTER_ZT6_TEMPLATE,
                             IDS_FILTER_ZT5,  IDS_FILTER_ZT5_TEMPLATE, IDS_FILTER_ZTML, IDS_FILTER_HTML,
                             IDS_FILTER_JPEG, IDS_FILTER_TIFF,         IDS_FILTER_GIF, IDS_FILTER_PNG,
                             IDS_FILTER_BMP,  IDS_FILTER_WMF,          IDS_FILTER_EMF};

FnShowSaveChartDialog g_showDialog = nullptr;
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

int TSaveTypeMgr::GetSaveTypes(int fileType) const {
  const EFileType kind = CZentaraDocBase::GetFileType(fileType);
  int mask = 0;
  if (IsProjectKind(kind)) mask = kChooseProject | kChooseChart | kChooseSubChart | kChooseSelection;
  else if (kind == eflTemplate5 || kind == eflTemplate6 || kind == eflTemplate7) mask = kChooseSubChart;
  else if (kind == eflMarkup) mask = kChooseChart | kChooseSubChart | kChooseSelection;
  return m_bSelection ? mask : mask & ~kChooseSelection;
}

bool TSaveTypeMgr::IsSettingsEnabled(int fileType) const {
  const EFileType kind = CZentaraDocBase::GetFileType(fileType);
  return IsProjectKind(kind) || kind == eflMarkup;
}

bool TSaveTypeMgr::GetTemplateFileTypes(std::vector<int>& types) const {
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

void SetSaveChartDialog(FnShowSaveChartDialog show) { g_showDialog = show; }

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
  const bool chosen = g_showDialog && g_showDialog(g_request);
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
