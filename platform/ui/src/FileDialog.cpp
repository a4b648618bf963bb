#include "platform/ui/FileDialog.h"

#include <sys/stat.h>

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>

#include "platform/ui/MessageBox.h"

namespace {

DWORD g_lastError = 0;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Edit, IDC_FD_FOLDER, u"", 0, 0, 10, 10, ES_READONLY},
    {EDlgItemKind::Button, IDC_FD_VIEW, u"&View", 0, 0, 10, 10, 0},
    {EDlgItemKind::Text, IDC_FD_FOLDER_TREE, u"", 0, 0, 10, 10, 0},
    {EDlgItemKind::Text, IDC_FD_FILE_LIST, u"", 0, 0, 10, 10, 0},
    {EDlgItemKind::Text, IDC_FD_PREVIEW, u"", 0, 0, 10, 10, 0},
    {EDlgItemKind::Text, IDC_FD_NAME_LABEL, u"File &name:", 0, 0, 10, 10, 0},
    {EDlgItemKind::Edit, IDC_FD_NAME, u"", 0, 0, 10, 10, WS_TABSTOP},
    {EDlgItemKind::Text, IDC_FD_TYPE_LABEL, u"Files of &type:", 0, 0, 10, 10, 0},
    {EDlgItemKind::ComboBox, IDC_FD_TYPE, nullptr, 0, 0, 10, 10, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, IDC_FD_EXTRA_LABEL, u"", 0, 0, 10, 10, 0},
    {EDlgItemKind::ComboBox, IDC_FD_EXTRA, nullptr, 0, 0, 10, 10, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"&Open", 0, 0, 10, 10, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDC_FD_EXTRA_BUTTON, u"S&ettings...", 0, 0, 10, 10, WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 0, 0, 10, 10, WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{0,   u"Open", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                420, 250,     u"MS Shell Dlg",
                                8,   kItems,  std::size(kItems)};

QString Q(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
CString C(const QString& text) { return CString(text.toStdU16String().c_str()); }
std::string Utf8(const CString& text) {
  return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
}

bool IsFolder(const CString& path) {
  struct stat info {};
  return !path.IsEmpty() && ::stat(Utf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
bool Exists(const CString& path) {
  struct stat info {};
  return !path.IsEmpty() && ::stat(Utf8(path).c_str(), &info) == 0;
}

CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind(u'/');
  return slash <= 0 ? CString(slash == 0 ? u"/" : u"") : path.Left(slash);
}

CString Join(const CString& folder, const CString& name) {
  if (!name.IsEmpty() && name[0] == u'/') return name;
  CString path = folder;
  if (path.IsEmpty() || path[path.GetLength() - 1] != u'/') path += u"/";
  path += name;
  return path;
}

// A name no file can have: a control character, a part longer than the file system allows, or a
// folder that does not exist.
bool IsValidInitialName(const CString& name) {
  if (name.IsEmpty()) return true;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] < 0x20) return false;
  const std::string path = Utf8(name);
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    if (slash - start > 255) return false;
  if (path.size() - start > 255) return false;
  const CString folder = FolderOf(name);
  return folder.IsEmpty() || IsFolder(folder);
}

}  // namespace

DWORD CommDlgExtendedError() { return g_lastError; }

// The two models: folders for the tree, the filtered folder for the list (in its looks).
struct CFileDialog::CViews {
  QFileSystemModel folders;
  QFileSystemModel files;
  QTreeView* tree = nullptr;
  QStackedWidget* stack = nullptr;
  QListView* list = nullptr;
  QTreeView* details = nullptr;
};

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent)
    : CDialog(kTemplate, parent),
      m_open(openFileDialog),
      m_defExt(defExt ? defExt : u""),
      m_initialName(fileName ? fileName : u""),
      m_views(std::make_unique<CViews>()) {
  m_ofn.hwndOwner = parent;
  m_ofn.Flags = flags;
  const CString text(filter ? filter : u"");
  std::vector<CString> parts;
  for (int start = 0, bar; (bar = text.Find(u'|', start)) >= 0; start = bar + 1)
    parts.push_back(text.Mid(start, bar - start));
  for (size_t i = 0; i + 1 < parts.size() && !parts[i].IsEmpty(); i += 2) {
    std::vector<CString> patterns;
    const CString& list = parts[i + 1];
    for (int start = 0;;) {
      const int semicolon = list.Find(u';', start);
      CString pattern = (semicolon < 0 ? list.Mid(start) : list.Mid(start, semicolon - start)).Trim();
      if (!pattern.IsEmpty()) patterns.push_back(pattern);
      if (semicolon < 0) break;
      start = semicolon + 1;
    }
    m_filters.emplace_back(parts[i], patterns);
  }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  g_lastError = 0;
  if (!IsValidInitialName(m_initialName)) {
    g_lastError = FNERR_INVALIDFILENAME;
    return IDCANCEL;
  }
  m_result.Empty();
  const INT_PTR result = CDialog::DoModal();
  return result == IDOK ? IDOK : IDCANCEL;
}

QWidget* CFileDialog::CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent) {
  CViews& v = *m_views;
  if (item.id == IDC_FD_FOLDER_TREE) {
    v.folders.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    v.folders.setRootPath("/");
    v.tree = new QTreeView(parent);
    v.tree->setModel(&v.folders);
    v.tree->setHeaderHidden(true);
    for (int column = 1; column < v.folders.columnCount(); ++column) v.tree->hideColumn(column);
    QObject::connect(v.tree, &QTreeView::clicked, parent,
                     [this](const QModelIndex& index) { BrowseTo(C(m_views->folders.filePath(index))); });
    return v.tree;
  }
  if (item.id == IDC_FD_FILE_LIST) {
    v.files.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    v.files.setNameFilterDisables(false);
    v.stack = new QStackedWidget(parent);
    v.list = new QListView(v.stack);
    v.details = new QTreeView(v.stack);
    v.details->setRootIsDecorated(false);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(v.list), static_cast<QAbstractItemView*>(v.details)}) {
      view->setModel(&v.files);
      view->setSelectionMode(QAbstractItemView::SingleSelection);
      QObject::connect(view, &QAbstractItemView::activated, parent, [this](const QModelIndex& index) {
        OnListActivated(C(m_views->files.filePath(index)), m_views->files.isDir(index));
      });
    }
    v.details->setSelectionModel(v.list->selectionModel());
    QObject::connect(v.list->selectionModel(), &QItemSelectionModel::currentChanged, parent,
                     [this](const QModelIndex& index) {
                       if (index.isValid())
                         OnListSelected(C(m_views->files.filePath(index)), m_views->files.isDir(index));
                     });
    v.stack->addWidget(v.list);
    v.stack->addWidget(v.details);
    return v.stack;
  }
  if (item.id == IDC_FD_VIEW || item.id == IDOK) {
    // Tool buttons: the view button tells the owner to show its menu; the submit button can carry
    // a drop-down that the owner fills.
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf16(item.text));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (item.id == IDOK)
      QObject::connect(button, &QToolButton::clicked, parent, [this] { SendMessage(WM_COMMAND, IDOK, 0); });
    else
      QObject::connect(button, &QToolButton::clicked, parent, [this] { Notify(TBN_DROPDOWN, IDC_FD_VIEW); });
    return button;
  }
  return CDialog::CreateControl(item, parent);
}

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle)
                                                      : CString(m_open ? u"Open" : u"Save As"));
  GetDlgItem(IDOK)->SetWindowText(m_open ? u"&Open" : u"&Save");
  for (int id : {IDC_FD_PREVIEW, IDC_FD_EXTRA_LABEL, IDC_FD_EXTRA, IDC_FD_EXTRA_BUTTON})
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  CComboBox types(GetDlgItem(IDC_FD_TYPE)->GetSafeHwnd());
  for (const auto& filter : m_filters) types.AddString(filter.first.GetString());
  const int index = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= m_filters.size() ? int(m_ofn.nFilterIndex) - 1 : 0;
  m_ofn.nFilterIndex = DWORD(index + 1);
  types.SetCurSel(m_filters.empty() ? -1 : index);
  ApplyFilter(index);
  CString folder = m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
  CString name = m_initialName;
  if (name.Find(u'/') >= 0) {
    if (folder.IsEmpty() || name[0] == u'/')
      folder = FolderOf(Join(folder.IsEmpty() ? C(QDir::currentPath()) : folder, name));
    name = name.Mid(name.ReverseFind(u'/') + 1);
  }
  if (!IsFolder(folder)) folder = C(QDir::currentPath());
  GetDlgItem(IDC_FD_NAME)->SetWindowText(name);
  // The owner learns of the first folder after the dialog is ready.
  m_folder = C(QDir::cleanPath(Q(folder)));
  BrowseTo(m_folder);
  RECT client{};
  GetClientRect(&client);
  LayoutControls(client.right, client.bottom);
  Notify(CDN_INITDONE);
  Notify(CDN_FOLDERCHANGE);
  return TRUE;
}

void CFileDialog::OnSize(UINT, int cx, int cy) {
  if (m_views->stack) LayoutControls(cx, cy);
}

void CFileDialog::LayoutControls(int width, int height) {
  constexpr int margin = 6, row = 22, button = 90, tree = 160;
  const int rows = m_extraRow ? 3 : 2;
  // The labels' column is as wide as the widest of their texts, 90 at least.
  int label = 90;
  for (int id : {IDC_FD_NAME_LABEL, IDC_FD_TYPE_LABEL, IDC_FD_EXTRA_LABEL})
    if (auto* text = qobject_cast<QLabel*>(GetDlgItem(id)->GetSafeHwnd()))
      label = std::max(label, text->sizeHint().width());
  const int bottom = height - margin - rows * row - (rows - 1) * margin;
  GetDlgItem(IDC_FD_FOLDER)->MoveWindow(margin, margin, width - 3 * margin - 60, row);
  GetDlgItem(IDC_FD_VIEW)->MoveWindow(width - margin - 60, margin, 60, row);
  const int top = 2 * margin + row, listHeight = bottom - margin - top;
  GetDlgItem(IDC_FD_FOLDER_TREE)->MoveWindow(margin, top, tree, listHeight);
  GetDlgItem(IDC_FD_FILE_LIST)->MoveWindow(2 * margin + tree, top, width - 3 * margin - tree, listHeight);
  const int boxLeft = 2 * margin + label, boxWidth = width - boxLeft - 2 * margin - button;
  const int ids[][2] = {
      {IDC_FD_NAME_LABEL, IDC_FD_NAME}, {IDC_FD_TYPE_LABEL, IDC_FD_TYPE}, {IDC_FD_EXTRA_LABEL, IDC_FD_EXTRA}};
  for (int r = 0; r < rows; ++r) {
    const int y = bottom + r * (row + margin);
    GetDlgItem(ids[r][0])->MoveWindow(margin, y + 4, label, 15);
    GetDlgItem(ids[r][1])->MoveWindow(boxLeft, y, boxWidth, row);
  }
  const int buttonLeft = width - margin - button;
  GetDlgItem(IDOK)->MoveWindow(buttonLeft, bottom, button, row);
  GetDlgItem(IDCANCEL)->MoveWindow(buttonLeft, bottom + row + margin, button, row);
  GetDlgItem(IDC_FD_EXTRA_BUTTON)->MoveWindow(buttonLeft, bottom - row - margin, button, row);
}

void CFileDialog::ShowExtraRow(bool show) {
  m_extraRow = show;
  for (int id : {IDC_FD_EXTRA_LABEL, IDC_FD_EXTRA}) GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
  RECT client{};
  GetClientRect(&client);
  LayoutControls(client.right, client.bottom);
}

void CFileDialog::ShowExtraButton(bool show, bool enable) {
  m_extraButton = show;
  CWnd* button = GetDlgItem(IDC_FD_EXTRA_BUTTON);
  button->ShowWindow(show ? SW_SHOW : SW_HIDE);
  button->EnableWindow(enable);
}

bool CFileDialog::BrowseTo(const CString& folder) {
  if (!IsFolder(folder) || !m_views->stack) return false;
  CViews& v = *m_views;
  CString path = C(QDir::cleanPath(Q(folder)));
  const bool changed = path != m_folder;
  m_folder = path;
  const QModelIndex root = v.files.setRootPath(Q(path));
  v.list->setRootIndex(root);
  v.details->setRootIndex(root);
  const QModelIndex shown = v.folders.index(Q(path));
  v.tree->setCurrentIndex(shown);
  v.tree->scrollTo(shown);
  GetDlgItem(IDC_FD_FOLDER)->SetWindowText(path);
  m_selected.Empty();
  if (changed) Notify(CDN_FOLDERCHANGE);
  return true;
}

void CFileDialog::ApplyFilter(int index) {
  QStringList patterns;
  if (index >= 0 && size_t(index) < m_filters.size())
    for (const CString& pattern : m_filters[size_t(index)].second) patterns << Q(pattern);
  m_views->files.setNameFilters(patterns);
}

void CFileDialog::OnListSelected(const CString& path, bool folder) {
  m_selected = path;
  if (!folder) GetDlgItem(IDC_FD_NAME)->SetWindowText(path.Mid(path.ReverseFind(u'/') + 1));
  Notify(CDN_SELCHANGE);
}

void CFileDialog::OnListActivated(const CString& path, bool folder) {
  if (folder)
    BrowseTo(path);
  else
    SendMessage(WM_COMMAND, IDOK, 0);
}

CString CFileDialog::GetPathName() const {
  if (!GetSafeHwnd()) return m_result;
  if (!m_selected.IsEmpty()) return m_selected;
  const CString typed = GetDlgItem(IDC_FD_NAME)->GetWindowText();
  return typed.IsEmpty() ? CString() : Join(m_folder, typed);
}

CString CFileDialog::GetFileName() const {
  const CString path = GetPathName();
  return path.Mid(path.ReverseFind(u'/') + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(u'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFolderPath() const { return m_folder; }

CString CFileDialog::ResolveTypedName(const CString& typed) const {
  CString path = Join(m_folder, typed);
  const CString name = path.Mid(path.ReverseFind(u'/') + 1);
  if (!m_defExt.IsEmpty() && name.Find(u'.') < 0 && !Exists(path)) {
    path += u".";
    path += m_defExt;
  }
  return path;
}

bool CFileDialog::Confirm(const CString& path) {
  const bool exists = Exists(path);
  if (!IsFolder(FolderOf(path)) && (m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
    CString text = path;
    text += u"\nThe folder does not exist.";
    AfxShowMessageBox(this, text.GetString(), nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!exists && (m_ofn.Flags & OFN_FILEMUSTEXIST)) {
    CString text = path;
    text += u"\nFile not found.\nCheck the file name and try again.";
    AfxShowMessageBox(this, text.GetString(), nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!m_open && exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT)) {
    CString text = path;
    text += u" already exists.\nDo you want to replace it?";
    return AfxShowMessageBox(this, text.GetString(), nullptr, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
  }
  return true;
}

void CFileDialog::OnOK() {
  CString typed = GetDlgItem(IDC_FD_NAME)->GetWindowText().Trim();
  if (typed.IsEmpty()) {
    if (IsFolder(m_selected)) BrowseTo(m_selected);
    return;
  }
  const CString typedPath = Join(m_folder, typed);
  if (IsFolder(typedPath)) {
    GetDlgItem(IDC_FD_NAME)->SetWindowText(u"");
    BrowseTo(typedPath);
    return;
  }
  const CString path = ResolveTypedName(typed);
  if (!(m_ofn.Flags & OFN_NOVALIDATE) && !Confirm(path)) return;
  m_selected = path;
  if (Notify(CDN_FILEOK) || OnFileNameOK()) return;
  m_result = path;
  EndDialog(IDOK);
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= FD_VIEW_LARGE_ICONS && id <= FD_VIEW_TILES) {
    SetViewCommand(id);
    return TRUE;
  }
  if (id == IDC_FD_TYPE && HIWORD(wParam) == CBN_SELCHANGE) {
    const int index = CComboBox(GetDlgItem(IDC_FD_TYPE)->GetSafeHwnd()).GetCurSel();
    m_ofn.nFilterIndex = DWORD(index + 1);
    ApplyFilter(index);
    Notify(CDN_TYPECHANGE);
    return TRUE;
  }
  if (id == IDC_FD_NAME && HIWORD(wParam) == EN_CHANGE) {
    // A typed name replaces the list's selection.
    const CString typed = GetDlgItem(IDC_FD_NAME)->GetWindowText();
    if (!m_selected.IsEmpty() && m_selected.Mid(m_selected.ReverseFind(u'/') + 1) != typed) m_selected.Empty();
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CFileDialog::SetViewCommand(UINT command) {
  CViews& v = *m_views;
  const bool details = command == FD_VIEW_DETAILS;
  v.stack->setCurrentWidget(details ? static_cast<QWidget*>(v.details) : v.list);
  if (details) return;
  const bool icons = command != FD_VIEW_LIST && command != FD_VIEW_SMALL_ICONS;
  v.list->setViewMode(icons && command != FD_VIEW_TILES ? QListView::IconMode : QListView::ListMode);
  v.list->setFlow(command == FD_VIEW_LIST ? QListView::TopToBottom : QListView::LeftToRight);
  v.list->setWrapping(true);
  const int size = command == FD_VIEW_THUMBNAILS                                ? 96
                   : command == FD_VIEW_LARGE_ICONS || command == FD_VIEW_TILES ? 48
                                                                                : 16;
  v.list->setIconSize(QSize(size, size));
}

LRESULT CFileDialog::Notify(UINT code, int id) {
  OFNOTIFY notice{NMHDR{GetSafeHwnd(), UINT_PTR(id), code}, &m_ofn};
  LRESULT result = 0;
  OnNotify(0, LPARAM(&notice), &result);
  return result;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notice = reinterpret_cast<const OFNOTIFY*>(lParam);
  switch (notice->hdr.code) {
    case CDN_INITDONE:
      OnInitDone();
      return TRUE;
    case CDN_SELCHANGE:
      OnFileNameChange();
      return TRUE;
    case CDN_FOLDERCHANGE:
      OnFolderChange();
      return TRUE;
    case CDN_TYPECHANGE:
      OnTypeChange();
      return TRUE;
    case CDN_FILEOK:
      return TRUE;
    default:
      return CDialog::OnNotify(wParam, lParam, result);
  }
}
