#include "ZTViewCtrl/ZTFileDialog.h"

#include <QFontMetrics>
#include <QWidget>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/IPreview.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const WCHAR* kSection = u"FileDialog";
constexpr UINT IDS_OPEN = 12047, IDS_SAVE = 12048;
constexpr UINT kOpenHelp = 291, kSaveHelp = 179;

// The view modes 1 to 6 with their menu commands and list commands.
struct ViewMode {
  UINT menu;
  UINT list;
};
constexpr ViewMode kModes[] = {
    {CZTFileDialog::ID_VIEW_LARGE_ICONS, FD_VIEW_LARGE_ICONS},
    {CZTFileDialog::ID_VIEW_SMALL_ICONS, FD_VIEW_SMALL_ICONS},
    {CZTFileDialog::ID_VIEW_LIST, FD_VIEW_LIST},
    {CZTFileDialog::ID_VIEW_DETAILS, FD_VIEW_DETAILS},
    {CZTFileDialog::ID_VIEW_THUMBNAILS, FD_VIEW_THUMBNAILS},
    {CZTFileDialog::ID_VIEW_TILES, FD_VIEW_TILES},
};

const WCHAR* RecentEntry(DWORD kind) {
  switch (kind) {
    case ZTFD_CHARTS:
      return u"ChartPath";
    case ZTFD_PICTURES:
      return u"PicPath";
    case ZTFD_DELTA_REPORTS:
      return u"DeltaRep";
    case ZTFD_EXPORT:
      return u"ExportFiles";
    case ZTFD_PROFILE_ICONS:
      return u"ProfilesIcons";
    default:
      return nullptr;
  }
}

int ProfileInt(const WCHAR* entry, int fallback) {
  CWinApp* app = AfxGetApp();
  return app ? int(app->GetProfileInt(kSection, entry, fallback)) : fallback;
}

void WriteProfileInt(const WCHAR* entry, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSection, entry, value);
}

std::string Utf8(const CString& text) {
  return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
}

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

RECT ChildRect(CWnd* dialog, int id) {
  RECT rect{};
  CWnd* child = dialog->GetDlgItem(id);
  if (!child) return rect;
  child->GetWindowRect(&rect);
  POINT topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
  dialog->ScreenToClient(&topLeft);
  dialog->ScreenToClient(&bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

namespace FileDialog {

bool GetRecentPath(DWORD kind, CString& path) {
  const WCHAR* entry = RecentEntry(kind);
  if (!entry) return false;
  CWinApp* app = AfxGetApp();
  const CString remembered = app ? app->GetProfileString(kSection, entry) : CString();
  if (!remembered.IsEmpty()) {
    path = remembered;
    return true;
  }
  if (kind == ZTFD_PICTURES) return GetMyPicturesFolder(path);
  CString charts;
  if (!GetMyChartsFolder(charts)) return false;
  if (kind == ZTFD_PROFILE_ICONS) charts += u"symbols/";
  path = charts;
  return true;
}

void SaveRecentPath(DWORD kind, const WCHAR* folder) {
  const WCHAR* entry = RecentEntry(kind);
  CWinApp* app = AfxGetApp();
  if (entry && app) app->WriteProfileString(kSection, entry, folder ? folder : u"");
}

int GetInitialFolderViewMode() { return ProfileInt(u"ViewMode", 3); }

}  // namespace FileDialog

// Save dialogs take new names: only an open dialog wants the file to exist.
CZTFileDialog::CZTFileDialog(BOOL open, LPCWSTR defExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter, CWnd* parent,
                             DWORD kindFlags)
    : CFileDialog(open, defExt, fileName,
                  flags | OFN_ENABLESIZING | OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
                      (open ? OFN_FILEMUSTEXIST : 0),
                  filter, parent),
      m_kindFlags(kindFlags) {
  m_previewOffered = open && (kindFlags & ZTFD_PREVIEW);
  m_previewVisible = m_previewOffered && ProfileInt(u"Preview", 0) != 0;
  m_viewMode = FileDialog::GetInitialFolderViewMode();
}

CZTFileDialog::~CZTFileDialog() = default;

INT_PTR CZTFileDialog::DoModal() {
  const INT_PTR result = CFileDialog::DoModal();
  if (CommDlgExtendedError() == 0) SaveState();
  return result;
}

UINT CZTFileDialog::GetHelpTopic() const { return m_helpId != 2 ? m_helpId : IsOpenDialog() ? kOpenHelp : kSaveHelp; }

void CZTFileDialog::ShowHelp() { DoCallHelp(int(GetHelpTopic()), eTopic); }

BOOL CZTFileDialog::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_F1) {
    ShowHelp();
    return TRUE;
  }
  return CFileDialog::PreTranslateMessage(message);
}

void CZTFileDialog::SaveState() {
  if (m_previewOffered) WriteProfileInt(u"Preview", m_previewVisible ? 1 : 0);
  WriteProfileInt(u"ViewMode", m_viewMode);
}

void CZTFileDialog::OnInitDone() {
  CString title = m_submitTitle.IsEmpty() ? LoadText(IsOpenDialog() ? IDS_OPEN : IDS_SAVE) : m_submitTitle;
  m_submit.SubclassDlgItem(IDOK, this, title.GetString(), 1);
  if (m_preview) {
    m_preview->SubclassDlgItem(IDC_FD_PREVIEW, this);
    m_preview->LoadFile(u"");
  }
  SetViewMode(m_viewMode);
  if (m_previewVisible) ShowPreview();
  ResizePreviewBox();
}

BOOL CZTFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const OFNOTIFY*>(lParam);
  switch (notice->hdr.code) {
    case CDN_INITDONE:
      OnInitDone();
      m_fileType = int(m_ofn.nFilterIndex) - 1;
      return TRUE;
    case CDN_SELCHANGE:
      OnSelChange();
      return TRUE;
    case CDN_FOLDERCHANGE:
      OnFolderChange();
      OnSelChange();
      return TRUE;
    case CDN_TYPECHANGE:
      OnFileTypeChange(m_ofn.nFilterIndex);
      return TRUE;
    case CDN_FILEOK:
      if (!OnFileOK()) *result = 1;
      return TRUE;
    case TBN_DROPDOWN:
      ShowViewModeMenu();
      return TRUE;
    default:
      return CFileDialog::OnNotify(wParam, lParam, result);
  }
}

void CZTFileDialog::OnSelChange() {
  CString path = GetPathName();
  struct stat info {};
  if (!path.IsEmpty() && ::lstat(Utf8(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode) && !ResolveShortcut(path)) {
    GetDlgItem(IDC_FD_NAME)->SetWindowText(u"");
    return;
  }
  const bool file = !path.IsEmpty() && ::stat(Utf8(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  if (!file) {
    if (m_preview) m_preview->LoadFile(nullptr);
    m_lastPath.Empty();
    return;
  }
  if (path != m_lastPath) {
    m_lastPath = path;
    OnFileNameChange();
  }
}

void CZTFileDialog::OnFileNameChange() {
  if (m_preview && m_previewVisible) m_preview->LoadFile(m_lastPath.GetString());
}

void CZTFileDialog::OnFolderChange() {}

void CZTFileDialog::OnFileTypeChange(DWORD filterIndex) {
  const int index = int(filterIndex) - 1;
  CString display;
  CComboBox(GetDlgItem(IDC_FD_TYPE)->GetSafeHwnd()).GetLBText(index, display);
  display = display.Left(display.GetLength() - 1);
  const int star = display.Find(u"*.");
  if (star >= 0) {
    // The first pattern's extension; "*.*" names no extension to give.
    CString extension = display.Mid(star + 1);
    for (const WCHAR stop : {u';', u',', u' '})
      if (extension.Find(stop) >= 0) extension = extension.Left(extension.Find(stop));
    CWnd* nameBox = GetDlgItem(IDC_FD_NAME);
    CString name = nameBox->GetWindowText().Left(260);
    if (!name.IsEmpty() && extension != u".*" && extension.GetLength() > 1) {
      const int dot = name.ReverseFind(u'.');
      if (dot >= 0) name = name.Left(dot);
      name += extension;
      nameBox->SetWindowText(name);
    }
  }
  m_fileType = index;
}

void CZTFileDialog::LayoutControls(int width, int height) {
  CFileDialog::LayoutControls(width, height);
  ResizePreviewBox();
  CustomResize(m_initialLayout);
  m_initialLayout = false;
}

void CZTFileDialog::ResizePreviewBox() {
  CWnd* list = GetDlgItem(IDC_FD_FILE_LIST);
  CWnd* preview = GetDlgItem(IDC_FD_PREVIEW);
  if (!list || !preview) return;
  RECT client{};
  GetClientRect(&client);
  const RECT shell = ChildRect(this, IDC_FD_FILE_LIST);
  const int width = client.right, left = shell.left;
  if (m_previewVisible) {
    const int half = (width - left - 12) / 2;
    list->MoveWindow(left, shell.top, half, shell.bottom - shell.top);
    preview->MoveWindow(left + half + 6, shell.top, half, shell.bottom - shell.top);
    if (!preview->IsWindowVisible()) preview->ShowWindow(SW_SHOW);
    preview->Invalidate();
  } else {
    preview->ShowWindow(SW_HIDE);
    list->MoveWindow(left, shell.top, width - 6 - left, shell.bottom - shell.top);
  }
}

void CZTFileDialog::ShowPreview() {
  if (!m_previewOffered) return;
  m_previewVisible = true;
  if (m_preview) {
    m_preview->LoadFile(m_lastPath.GetString());
    m_preview->Enable(true);
  }
  ResizePreviewBox();
}

void CZTFileDialog::HidePreview() {
  m_previewVisible = false;
  if (m_preview) m_preview->Enable(false);
  ResizePreviewBox();
}

void CZTFileDialog::TogglePreview() {
  if (m_previewVisible)
    HidePreview();
  else
    ShowPreview();
}

BEGIN_MESSAGE_MAP(CZTFileDialog, CFileDialog)
ON_COMMAND_RANGE(CZTFileDialog::ID_VIEW_LARGE_ICONS, CZTFileDialog::ID_VIEW_TILES, OnViewCommand)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

void CZTFileDialog::OnSysCommand(UINT id, LPARAM lParam) {
  if ((id & 0xFFF0) == SC_CONTEXTHELP)
    ShowHelp();
  else
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

void CZTFileDialog::OnViewCommand(UINT id) {
  if (id == ID_VIEW_PREVIEW) {
    TogglePreview();
    return;
  }
  for (int mode = 1; mode <= 6; ++mode)
    if (kModes[mode - 1].menu == id) SetViewMode(mode);
}

void CZTFileDialog::SetViewMode(int mode) {
  if (mode < 1 || mode > 6) mode = 3;
  m_viewMode = mode;
  SendMessage(WM_COMMAND, kModes[mode - 1].list, 0);
}

void CZTFileDialog::ShowViewModeMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  const std::pair<UINT, const WCHAR*> items[] = {{ID_VIEW_LARGE_ICONS, u"&Icons"},
                                                 {ID_VIEW_TILES, u"Ti&les"},
                                                 {ID_VIEW_LIST, u"&List"},
                                                 {ID_VIEW_DETAILS, u"&Details"},
                                                 {ID_VIEW_THUMBNAILS, u"T&humbnails"}};
  for (const auto& [id, text] : items)
    menu.AppendMenu(MF_STRING | (kModes[m_viewMode - 1].menu == id ? MF_CHECKED : 0), id, text);
  if (m_previewOffered) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | (m_previewVisible ? MF_CHECKED : 0), ID_VIEW_PREVIEW, u"Pre&view");
  }
  const RECT button = ChildRect(this, IDC_FD_VIEW);
  POINT corner{button.left, button.bottom};
  ClientToScreen(&corner);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, corner.x, corner.y, this);
}

void CZTFileDialog::NavigatePath(const WCHAR* path) {
  if (path) BrowseTo(CString(path));
}

bool CZTFileDialog::ResolveShortcut(CString& path) {
  char target[PATH_MAX];
  if (!::realpath(Utf8(path).c_str(), target)) return false;
  path = FromUtf8(target);
  return true;
}

SIZE CZTFileDialog::GetControlTextSize(CWnd* control) {
  const QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
  if (!widget) return SIZE{0, 0};
  CString text = control->GetWindowText();
  text.Replace(u"&&", u"\x1");
  text.Replace(u"&", u"");
  text.Replace(u"\x1", u"&");
  const QSize size = QFontMetrics(widget->font()).size(Qt::TextSingleLine, QString::fromUtf16(text.GetString()));
  return SIZE{size.width(), size.height()};
}
