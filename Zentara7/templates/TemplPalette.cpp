#include "templates/TemplPalette.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "VLZtxx/files/ProjectFiles.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "ZTViewCtrl/FileWatch.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "ZTViewCtrl/XChartApp.h"
#include "app/OfficeAddins.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WinApp.h"
#include "res/MainResources.h"
#include "vlx/XBacking.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT IDS_TEMPLATES_CAPTION = 118, IDS_TEMPLATE_FILTER = 326, IDS_BROWSE_TITLE = 535,
               IDS_INVALID_TEMPLATE = 706;
constexpr int kHelpTopic = 208;
constexpr DWORD kPathChars = 260;

std::string PathText(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

bool IsTemplateFile(const fs::directory_entry& entry) {
  std::error_code error;
  const std::string name = entry.path().filename().string();
  if (!entry.is_regular_file(error) || name.empty() || name[0] == '.') return false;
  const CString extension = FromUtf8(entry.path().extension().string());
  return extension.CompareNoCase(u".ztxt") == 0;
}

// Copies the folder's files into the target (with its sub-folders when asked); a file that is
// there already is kept.
void CopyFolder(const fs::path& from, const fs::path& to, bool templatesOnly, bool recursive) {
  std::error_code error;
  fs::create_directories(to, error);
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      if (recursive) CopyFolder(it->path(), to / it->path().filename(), templatesOnly, true);
      continue;
    }
    if (templatesOnly ? !IsTemplateFile(*it) : !it->is_regular_file(kindError)) continue;
    std::error_code copyError;
    fs::copy_file(it->path(), to / it->path().filename(), fs::copy_options::skip_existing, copyError);
  }
}

// A toolbar of the palette's own, flat, whose commands go to the palette.
class CTemplToolBar : public CZTToolBarBase {
public:
  bool CreateIn(CWnd* palette, UINT id) {
    m_dwStyle = CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
    m_dwExStyle = kFlatLook;
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 26), palette, id)) return false;
    SetOwner(palette);
    m_bHorzDirty = m_bVertDirty = m_bFloatDirty = TRUE;
    return true;
  }
};

}  // namespace

BEGIN_MESSAGE_MAP(CTemplPalette, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_COMMAND(CTemplPalette::ID_APPLY_SELECTION, OnApplySelection)
ON_COMMAND(CTemplPalette::ID_APPLY_SELECTION_MENU, OnApplySelectionMenu)
ON_COMMAND(CTemplPalette::ID_APPLY_SUBCHART, OnApplySubchart)
ON_COMMAND(CTemplPalette::ID_APPLY_CHART, OnApplyChart)
ON_COMMAND(CTemplPalette::ID_APPLY_SELECTED_SUBCHARTS, OnApplySelectedSubcharts)
ON_COMMAND(CTemplPalette::ID_BROWSE, OnBrowse)
ON_COMMAND(CTemplPalette::ID_DELETE, OnDelete)
ON_COMMAND(CTemplPalette::ID_HELP_TEMPLATES, OnHelpTemplates)
ON_UPDATE_COMMAND_UI(CTemplPalette::ID_APPLY_SELECTION, OnUpdateApply)
ON_UPDATE_COMMAND_UI(CTemplPalette::ID_APPLY_SUBCHART, OnUpdateApply)
ON_UPDATE_COMMAND_UI(CTemplPalette::ID_APPLY_CHART, OnUpdateApply)
ON_UPDATE_COMMAND_UI(CTemplPalette::ID_APPLY_SELECTION_MENU, OnUpdateApplySelectionMenu)
ON_UPDATE_COMMAND_UI(CTemplPalette::ID_APPLY_SELECTED_SUBCHARTS, OnUpdateApplySelectedSubcharts)
ON_UPDATE_COMMAND_UI(CTemplPalette::ID_BROWSE, OnUpdateBrowse)
ON_UPDATE_COMMAND_UI(CTemplPalette::ID_DELETE, OnUpdateDelete)
END_MESSAGE_MAP()

CTemplPalette::CTemplPalette(IPaletteManager* manager, ITemplateHost* host) : CZTPalette(manager), m_host(host) {
  m_bAutoDelete = TRUE;
  GetMainResources();
}

CTemplPalette::~CTemplPalette() = default;

CString CTemplPalette::GetCaption() { return LoadText(IDS_TEMPLATES_CAPTION); }

BOOL CTemplPalette::doCreate(XChartApp* app, CWnd* parent) {
  m_app = app;
  if (!Create(nullptr, u"Templates", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), parent, kWindowId)) return FALSE;
  auto toolbar = std::make_unique<CTemplToolBar>();
  if (!toolbar->LoadToolBar(kToolbarResource, kToolbarBitmap) || !toolbar->CreateIn(this, kToolbarId)) return FALSE;
  // Applying and deleting are reached through the lists' menus; the bar shows Browse only.
  for (UINT id : {UINT(ID_APPLY_SELECTION), UINT(ID_DELETE)})
    if (const int index = toolbar->CommandToIndex(id); index >= 0)
      toolbar->SetButtonStyle(index, toolbar->GetButtonStyle(index) | TBBS_HIDDEN);
  m_toolbar = std::move(toolbar);
  m_bar = std::make_unique<CTmplShortcutBar>(app, m_host, this);
  if (!m_bar->CreateBar(kThumbWidth, kThumbHeight)) {
    m_bar.reset();
    return FALSE;
  }
  m_bar->onScanChanged = [this] { UpdateToolBar(); };
  CRect client;
  GetClientRect(&client);
  OnSize(0, client.Width(), client.Height());
  m_dropTarget.Register(this);
  RegisterIn(app);
  return TRUE;
}

void CTemplPalette::Initialize() {
  SetupUserFolders();
  StartWatching();
}

void CTemplPalette::ShowList(int kind) {
  if (m_bar) m_bar->ActivateList(kind);
}

void CTemplPalette::SetupUserFolders() {
  const CString user = OfficeAddins::CurrentUserName();
  CWinApp* profile = AfxGetApp();
  if (user.IsEmpty() || !profile) return;
  const CString stamp = profile->GetProfileString(OfficeAddins::kUserProfiles, user, u"");
  const int version = std::atoi(PathText(stamp).c_str());
  const CString charts = GetMyChartsPath();
  std::error_code error;
  const bool chartsThere = !charts.IsEmpty() && fs::is_directory(PathText(charts), error);
  if (!stamp.IsEmpty() && version >= kProfileVersion && chartsThere) return;
  CString installedTemplates, installedCharts;
  if (!m_host || !m_host->GetTemplateAndChartFolders(installedTemplates, installedCharts)) return;
  if (!chartsThere) {
    fs::create_directories(PathText(charts), error);
    if (!fs::is_directory(PathText(charts), error)) {
      AfxMessageBox(u"Can not create '" + charts + u"' directory.", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  CString root, box, branch;
  if (!backing || !backing->GetTemplatesPath(ettDesign, root, true) || !backing->GetTemplatesPath(ettBox, box, true) ||
      !backing->GetTemplatesPath(ettBranch, branch, true))
    return;
  const fs::path from(PathText(installedTemplates));
  CopyFolder(from, PathText(root), true, false);
  CopyFolder(from / "Box", PathText(box), true, false);
  CopyFolder(from / "Branch", PathText(branch), true, false);
  CopyFolder(PathText(installedCharts), PathText(charts), false, true);
  profile->WriteProfileString(OfficeAddins::kUserProfiles, user, FromUtf8(std::to_string(kProfileVersion)).GetString());
}

void CTemplPalette::StartWatching() {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  CFileWatch* watch = m_host ? m_host->GetFileWatch() : nullptr;
  if (!backing || !watch || !GetSafeHwnd()) return;
  CString root;
  if (!backing->GetTemplatesPath(ettDesign, root, false) && !root.IsEmpty()) {
    CString made;
    backing->GetTemplatesPath(ettDesign, made, true);
    backing->GetTemplatesPath(ettBox, made, true);
    backing->GetTemplatesPath(ettBranch, made, true);
  }
  if (!backing->GetTemplatesPath(ettDesign, root, false)) return;
  m_watchId = watch->AddWatchItem(root.GetString(), GetSafeHwnd(), nullptr, TRUE, 1);
  // The sub-folders' changes count as the folder's.
  for (ETemplateType kind : {ettBox, ettBranch}) {
    CString folder;
    if (backing->GetTemplatesPath(kind, folder, false)) watch->AddWatchItem(folder.GetString(), GetSafeHwnd(), nullptr, TRUE, 1);
  }
  if (m_watchId) PostMessage(CFileWatch::GetNotifyMessage(), 1, 0);
}

void CTemplPalette::StopWatching() {
  if (CFileWatch* watch = m_host ? m_host->GetFileWatch() : nullptr; watch && GetSafeHwnd())
    watch->RemoveByHWND(GetSafeHwnd());
  m_watchId = 0;
}

LRESULT CTemplPalette::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CFileWatch::GetNotifyMessage()) {
    if (m_watchId && m_bar && m_bar->GetSafeHwnd()) m_bar->StartScan(kThumbWidth, kThumbHeight);
    return 0;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

CZTToolBarBase* CTemplPalette::GetToolBar() const { return m_toolbar.get(); }

void CTemplPalette::UpdateToolBar() {
  if (m_toolbar && m_toolbar->GetSafeHwnd()) m_toolbar->EnableButton(ID_BROWSE, m_bar && !m_bar->IsScanning());
}

void CTemplPalette::OnSize(UINT, int cx, int cy) {
  int top = 0;
  if (m_toolbar && m_toolbar->GetSafeHwnd()) {
    top = m_toolbar->CalcLayout(LM_STRETCH | LM_HORZ | LM_HORZDOCK | LM_COMMIT).cy;
    m_toolbar->MoveWindow(0, 0, cx, top);
  }
  if (m_bar && m_bar->GetSafeHwnd()) {
    m_bar->MoveWindow(0, top + 1, cx, std::max(cy - top - 1, 0));
    m_bar->ShowWindow(SW_SHOW);
  }
}

void CTemplPalette::OnDestroy() {
  StopWatching();
  if (m_bar) {
    m_bar->onScanChanged = nullptr;
    m_bar->Close();
  }
  m_dropTarget.Revoke();
  UnregisterFrom(m_app);
  DetachFromManager();
}

bool CTemplPalette::SelectionHoldsBox() const { return m_host && m_host->SelectionHoldsBox(); }

bool CTemplPalette::Apply(int mode) { return m_bar && m_bar->Apply(mode); }

void CTemplPalette::OnApplySelection() { Apply(SelectionHoldsBox() ? 0 : 6); }
void CTemplPalette::OnApplySelectionMenu() {
  if (SelectionHoldsBox()) Apply(0);
}
void CTemplPalette::OnApplySubchart() { Apply(6); }
void CTemplPalette::OnApplyChart() { Apply(8); }
void CTemplPalette::OnApplySelectedSubcharts() { Apply(7); }
void CTemplPalette::OnDelete() {
  if (m_bar) m_bar->Delete();
}
void CTemplPalette::OnHelpTemplates() { DoCallHelp(kHelpTopic, eTopic); }

void CTemplPalette::OnUpdateApply(CCmdUI* ui) { ui->Enable(m_bar && m_bar->CanApply()); }
void CTemplPalette::OnUpdateApplySelectionMenu(CCmdUI* ui) { ui->Enable(SelectionHoldsBox() && m_bar && m_bar->CanApply()); }
void CTemplPalette::OnUpdateApplySelectedSubcharts(CCmdUI* ui) {
  ui->Enable(m_host && m_host->HasSelectedSubcharts() && m_bar && m_bar->CanApply());
}
void CTemplPalette::OnUpdateBrowse(CCmdUI* ui) { ui->Enable(m_bar && !m_bar->IsScanning()); }
void CTemplPalette::OnUpdateDelete(CCmdUI* ui) {
  const CTmplListCtrl* list = m_bar ? m_bar->GetActiveList() : nullptr;
  ui->Enable(list && list->getSelectedCount() > 0);
}

void CTemplPalette::OnBrowse() { Browse(); }

void CTemplPalette::Browse(const CString& chosen) {
  if (!m_bar || m_bar->IsScanning()) return;
  CTmplListCtrl* list = m_bar->GetActiveList();
  if (!list) return;
  CString path = chosen;
  if (path.IsEmpty()) {
    CString root;
    if (XBacking* backing = m_app ? m_app->getBacking() : nullptr) backing->GetTemplatesPath(ettDesign, root, true);
    const CString filter = LoadText(IDS_TEMPLATE_FILTER), title = LoadText(IDS_BROWSE_TITLE);
    std::u16string buffer(kPathChars, u'\0');
    tagXOFN request{};
    request.hwndOwner = this;
    request.Flags = 0x1004;
    request.nKind = 0x11;
    request.lpstrInitialDir = root.GetString();
    request.lpstrFilter = filter.GetString();
    request.lpstrTitle = title.GetString();
    request.lpstrFile = buffer.data();
    request.nMaxFile = kPathChars;
    CChartPreview preview(m_app);
    request.pPreview = &preview;
    if (!CommonGetOpenFileName(&request)) return;
    path = CString(buffer.c_str());
  }
  CProjectFileInfo info;
  if (XGetProjectFileInfo(&info, path.GetString(), 7) != 0 || CTmplShortcutBar::TemplateKindOf(info) != list->GetKind()) {
    AfxMessageBox(IDS_INVALID_TEMPLATE, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const int row = list->AddFileInPlace(path);
  if (row < 0) {
    AfxMessageBox(IDS_INVALID_TEMPLATE, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  list->ClearSelection();
  list->SelectItem(row);
  list->EnsureVisible(row, FALSE);
  RECT cell{};
  list->GetItemRect(row, &cell, LVIR_ICON);
  CPoint at(cell.left, cell.top);
  list->ClientToScreen(&at);
  ShowContextMenu(at);
}

void CTemplPalette::OnContextMenu(CWnd*, CPoint point) { ShowContextMenu(point); }

void CTemplPalette::ShowContextMenu(CPoint screen) {
  const CTmplListCtrl* list = m_bar ? m_bar->GetActiveList() : nullptr;
  if (!list) return;
  CMenu menu;
  if (!LoadMainMenu(list->GetKind() == 1 ? kBoxContext : kDesignContext, menu)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  if (screen.x == -1 && screen.y == -1) {
    CRect window;
    GetWindowRect(&window);
    screen = window.TopLeft();
  }
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

bool CTemplPalette::CanDropTemplate(COleDataObject* data, bool& design) {
  design = false;
  const CTmplListCtrl* list = m_bar ? m_bar->GetActiveList() : nullptr;
  CXOleDragListCtrl::CDragInfo info;
  if (!list || !data || !CXOleDragListCtrl::ReadDragInfo(data, info) || !info.IsOwnProcess() || info.control != list)
    return false;
  design = list->GetKind() == 0;
  return true;
}

bool CTemplPalette::GetDroppedTemplatePath(COleDataObject* data, CString& path) {
  bool design = false;
  if (!CanDropTemplate(data, design)) return false;
  const CTmplListCtrl* list = m_bar->GetActiveList();
  if (const CXOleDragListCtrl::CDragInfo* dragged = list->GetDragInfo()) path = list->GetPathOf(dragged->nItem());
  else path = list->GetSelectedPath();
  return !path.IsEmpty();
}
