#include "dialogs/ftp/FtpList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>

#include "Widgetry/FtpConnect.h"
#include "ZtUpload/CFtpClientManager.h"
#include "dialogs/ftp/FtpProfile.h"
#include "platform/gdi/CIcon.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr DWORD kFtpListPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DLGITEMTEMPLATE kFtpListItems[] = {
    {EDlgItemKind::ComboBox, CFtpList::IDC_LOCATION, u"", 7, 7, 184, 80, CBS_DROPDOWN | WS_TABSTOP},
    {EDlgItemKind::Button, CFtpList::IDC_UP, u"", 196, 6, 17, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::ListView, CFtpList::IDC_FOLDERS, u"", 7, 25, 206, 110,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP},
    {EDlgItemKind::Button, CFtpList::IDC_SELECT, u"&Select", 109, 141, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 163, 141, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kFtpListTemplate = {CFtpList::IDD, u"FTP List", kFtpListPopup, 220, 162, u"MS Shell Dlg", 8, kFtpListItems,
                                   std::size(kFtpListItems)};

enum { kFolderPicture = 0, kFilePicture = 1 };

bool IsSeparator(WCHAR c) { return c == u'/' || c == u'\\'; }

QIcon StandardIcon(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

int CompareKeys(LPARAM first, LPARAM second, LPARAM) {
  const auto& a = *reinterpret_cast<const CString*>(first);
  const auto& b = *reinterpret_cast<const CString*>(second);
  // The kind digit first, the higher first; then the names as they are.
  if (a.GetAt(0) != b.GetAt(0)) return a.GetAt(0) > b.GetAt(0) ? -1 : 1;
  return a.Compare(b) < 0 ? -1 : a.Compare(b) > 0 ? 1 : 0;
}

}  // namespace

void CMyBtn::ShowPicture(bool greyed) {
  auto* button = qobject_cast<QAbstractButton*>(GetSafeHwnd());
  if (!button) return;
  const QIcon arrow = StandardIcon(QStyle::SP_FileDialogToParent);
  button->setIcon(greyed ? QIcon(arrow.pixmap(16, 16, QIcon::Disabled)) : arrow);
  button->setCursor(greyed ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
}

void SplitFtpHostText(const CString& text, CString& host, CString& folder) {
  const int slash = text.Find(u'/');
  host = slash < 0 ? text : text.Left(slash);
  folder = slash < 0 ? CString() : text.Mid(slash);
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == u'\\') folder = folder.Left(folder.GetLength() - 1) + u"/";
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'/') folder += u"/";
  if (folder == u"/") folder.Empty();
}

CString ParentFtpFolder(const CString& folder) {
  int end = folder.GetLength();
  while (end > 0 && IsSeparator(folder[end - 1])) --end;
  while (end > 0 && !IsSeparator(folder[end - 1])) --end;
  return end > 0 ? folder.Left(end) : CString(u"/");
}

BEGIN_MESSAGE_MAP(CFtpList, CHelpDlg)
ON_BN_CLICKED(IDC_UP, OnUp)
ON_BN_CLICKED(IDC_SELECT, OnSelect)
ON_CBN_SELCHANGE(IDC_LOCATION, OnHistoryPicked)
ON_NOTIFY(NM_DBLCLK, IDC_FOLDERS, OnDblClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_FOLDERS, OnItemChanged)
END_MESSAGE_MAP()

CFtpList::CFtpList(CFtpClientManager* client, const CString& host, const CString& folder, bool remoteFileMode,
                   CFtpProfile* owner, const CString& password, const CString& userId, bool login)
    : CHelpDlg(kFtpListTemplate, owner),
      m_client(client),
      m_host(host),
      m_folder(folder),
      m_password(password),
      m_userId(userId),
      m_login(login),
      m_remoteFileMode(remoteFileMode),
      m_owner(owner) {}

int CFtpList::GetHelpID() { return m_owner ? m_owner->GetHelpID() : -1; }

BOOL CFtpList::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_list.SubclassDlgItem(IDC_FOLDERS, this);
  m_list.InsertColumn(0, u"Name");
  if (m_remoteFileMode) {
    m_list.InsertColumn(1, u"Date");
    m_list.InsertColumn(2, u"Size");
  }
  m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
  for (QStyle::StandardPixmap which : {QStyle::SP_DirIcon, QStyle::SP_FileIcon}) {
    HICON icon = CreateIconFromPicture(StandardIcon(which).pixmap(16, 16).toImage());
    m_images.Add(icon);
    DestroyIcon(icon);
  }
  m_list.SetImageList(&m_images, LVSIL_SMALL);
  m_up.Take(GetDlgItem(IDC_UP));
  Initialise();
  return TRUE;
}

void CFtpList::Initialise() {
  AddToHistory(m_host + m_folder);
  FillList();
  if (m_remoteFileMode) GetDlgItem(IDC_SELECT)->EnableWindow(FALSE);
  UpdateUpButton();
  ShowLocation();
  RECT client{};
  m_list.GetClientRect(&client);
  for (int column = 0; column < 3; ++column) m_list.SetColumnWidth(column, (client.right - client.left) / 3);
  m_list.SortItems(CompareKeys, 0);
}

void CFtpList::AddToHistory(const CString& text) {
  CComboBox history(GetDlgItem(IDC_LOCATION)->GetSafeHwnd());
  m_filling = true;
  for (int i = 0; i < history.GetCount(); ++i) {
    CString entry;
    history.GetLBText(i, entry);
    if (entry == text) {
      history.DeleteString(i);
      break;
    }
  }
  history.InsertString(0, text);
  history.SetCurSel(0);
  m_filling = false;
}

void CFtpList::FillList() {
  m_list.DeleteAllItems();
  m_keys.clear();
  std::vector<CString> names;
  const CString folder = m_folder.IsEmpty() ? CString(u"/") : m_folder;
  if (!m_client->GetFolderDir(&folder, &names, true)) return;
  for (const CString& name : names) {
    const int item = m_list.InsertItem(m_list.GetItemCount(), name, kFolderPicture);
    m_keys.push_back(std::make_unique<CString>(u"1" + name));
    m_list.SetItemData(item, DWORD_PTR(m_keys.back().get()));
  }
  m_list.SortItems(CompareKeys, 0);
}

void CFtpList::ShowLocation() {
  m_filling = true;
  GetDlgItem(IDC_LOCATION)->SetWindowText(m_host + m_folder);
  m_filling = false;
}

bool CFtpList::IsRoot() const { return m_folder.IsEmpty() || m_folder == u"/" || m_folder == u"\\"; }

void CFtpList::UpdateUpButton() { m_up.ShowPicture(IsRoot()); }

void CFtpList::GoUp() {
  m_folder = ParentFtpFolder(m_folder);
  FillList();
  ShowLocation();
  UpdateUpButton();
}

void CFtpList::OnUp() {
  if (IsRoot()) return;
  GoUp();
  AddToHistory(m_host + m_folder);
}

void CFtpList::OnDblClick(NMHDR*, LRESULT*) {
  const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (item < 0) return;
  const CString name = m_list.GetItemText(item, 0);
  if (name == u"..") {
    GoUp();
  } else if (name != u".") {
    m_folder += (m_folder.IsEmpty() ? CString(u"/") : CString()) + name + u"/";
    AddToHistory(m_host + m_folder);
    FillList();
  }
  ShowLocation();
  UpdateUpButton();
}

void CFtpList::OnItemChanged(NMHDR*, LRESULT*) {
  const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (item >= 0) GetDlgItem(IDC_SELECT)->EnableWindow(m_list.GetItemText(item, 0) != u".");
}

void CFtpList::OnHistoryPicked() {
  if (m_filling) return;
  CComboBox history(GetDlgItem(IDC_LOCATION)->GetSafeHwnd());
  const int picked = history.GetCurSel();
  if (picked < 0) return;
  CString text;
  history.GetLBText(picked, text);
  GoToLocation(text);
}

BOOL CFtpList::PreTranslateMessage(MSG* message) {
  // Enter in the location's edit goes there, not to the default button.
  if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    QWidget* box = GetDlgItem(IDC_LOCATION)->GetSafeHwnd();
    QWidget* focus = QApplication::focusWidget();
    if (box && focus && (focus == box || box->isAncestorOf(focus))) {
      GoToLocation(GetDlgItem(IDC_LOCATION)->GetWindowText());
      return TRUE;
    }
  }
  return CHelpDlg::PreTranslateMessage(message);
}

void CFtpList::GoToLocation(const CString& text) {
  if (text == m_host + m_folder) return;
  CString host, folder;
  SplitFtpHostText(text, host, folder);
  m_filling = true;
  GetDlgItem(IDC_LOCATION)->SetWindowText(CString());
  m_filling = false;
  if (host != m_host) {
    CWaitCursor wait;
    CString url;
    BuildFtpUrl(&url, true, m_login, &host, &m_password, &m_userId);
    m_client->SetFtpUrl(&url);
    if (!m_client->Connect()) {
      Fail();
      return;
    }
    m_host = host;
  }
  m_folder = folder;
  Initialise();
  if (auto* box = qobject_cast<QComboBox*>(GetDlgItem(IDC_LOCATION)->GetSafeHwnd()); box && box->lineEdit())
    box->lineEdit()->end(false);
}

void CFtpList::Fail() {
  CString reason = m_client->GetLastReply();
  if (reason.IsEmpty()) reason = u"Exception";
  AfxShowMessageBox(this, reason, u"FTP List", MB_OK | MB_ICONEXCLAMATION);
  EndDialog(IDCANCEL);
}

void CFtpList::OnSelect() {
  const CString text = GetDlgItem(IDC_LOCATION)->GetWindowText();
  m_selection.chosen = true;
  if (!text.IsEmpty()) {
    m_selection.hostText = m_host + m_folder;
    if (m_remoteFileMode && text.Left(m_selection.hostText.GetLength()) == m_selection.hostText)
      m_selection.remoteFile = text.Mid(m_selection.hostText.GetLength());
  }
  EndDialog(IDOK);
}
