#include "dialogs/ftp/FtpProfile.h"

#include <filesystem>
#include <memory>
#include <string>

#include "ZTViewCtrl/CommonFunctions.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/CFtpSslDataManager.h"
#include "ZtUpload/FtpUrl.h"
#include "dialogs/ftp/FtpList.h"
#include "platform/ModuleLibrary.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr const WCHAR* kSessionProfile = u"Session Profile";
constexpr const WCHAR* kFileName = u"FtpConnect.txt";

constexpr DWORD kFtpProfilePopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kFtpProfileItems[] = {
    {EDlgItemKind::Text, -1, u"Profile Na&me:", 7, 8, 56, 8, 0},
    {EDlgItemKind::ComboBox, CFtpProfile::IDC_PROFILE_NAME, u"", 66, 6, 130, 80, CBS_DROPDOWN | CBS_SORT | kTab},
    {EDlgItemKind::Text, -1, u"H&ost Name:", 7, 26, 56, 8, 0},
    {EDlgItemKind::Edit, CFtpProfile::IDC_HOST, u"", 66, 24, 130, 14, ES_AUTOHSCROLL | kTab},
    {EDlgItemKind::Text, -1, u"&User ID:", 7, 44, 56, 8, 0},
    {EDlgItemKind::Edit, CFtpProfile::IDC_USER, u"", 66, 42, 130, 14, ES_AUTOHSCROLL | kTab},
    {EDlgItemKind::Text, -1, u"Pass&word:", 7, 62, 56, 8, 0},
    {EDlgItemKind::Edit, CFtpProfile::IDC_PASSWORD, u"", 66, 60, 130, 14, ES_PASSWORD | ES_AUTOHSCROLL | kTab},
    {EDlgItemKind::Text, CFtpProfile::IDC_CONNECTION_LABEL, u"&Connection:", 7, 80, 56, 8, 0},
    {EDlgItemKind::ComboBox, CFtpProfile::IDC_CONNECTION, u"", 66, 78, 80, 60, CBS_DROPDOWNLIST | kTab},
    {EDlgItemKind::Button, CFtpProfile::IDC_USE_PORT, u"&Port:", 152, 79, 34, 10, kCheck},
    {EDlgItemKind::Edit, CFtpProfile::IDC_PORT, u"", 188, 78, 30, 14, ES_AUTOHSCROLL | kTab},
    {EDlgItemKind::Button, CFtpProfile::IDC_NEW, u"&New", 203, 6, 50, 14, BS_PUSHBUTTON | kTab},
    {EDlgItemKind::Button, CFtpProfile::IDC_DELETE, u"&Delete", 203, 24, 50, 14, BS_PUSHBUTTON | kTab},
    {EDlgItemKind::Button, CFtpProfile::IDC_BROWSE, u"&Browse...", 203, 42, 50, 14, BS_PUSHBUTTON | kTab},
    {EDlgItemKind::Button, CFtpProfile::IDC_ANONYMOUS, u"Anonymous &Login", 7, 100, 76, 10, kCheck},
    {EDlgItemKind::Button, CFtpProfile::IDC_SAVE_PASSWORD, u"Sa&ve Password", 88, 100, 70, 10, kCheck},
    {EDlgItemKind::Button, CFtpProfile::IDC_AUTO_SAVE, u"Auto Save &Config", 163, 100, 80, 10, kCheck},
    {EDlgItemKind::Button, IDOK, u"OK", 93, 120, 50, 14, BS_DEFPUSHBUTTON | kTab},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 148, 120, 50, 14, BS_PUSHBUTTON | kTab},
    {EDlgItemKind::Button, CFtpProfile::IDC_APPLY, u"&Apply", 203, 120, 50, 14, BS_PUSHBUTTON | WS_DISABLED | kTab},
};
constexpr DLGTEMPLATE kFtpProfileTemplate = {CFtpProfile::IDD, u"FTP Properties", kFtpProfilePopup, 260, 141, u"MS Shell Dlg", 8,
                                   kFtpProfileItems, std::size(kFtpProfileItems)};

struct SConnection {
  const WCHAR* label;
  int code;
};
constexpr SConnection kConnections[] = {{u"Simple FTP", 0}, {u"Explicit SSL", 1}, {u"Implicit SSL", 2}};

bool FileExists(const CString& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(ToUtf8(path.str()), error);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFtpProfile, CHelpDlg)
ON_CBN_SELCHANGE(IDC_PROFILE_NAME, OnSelChangeProfile)
ON_CBN_SELCHANGE(IDC_CONNECTION, OnConnectionChange)
ON_BN_CLICKED(IDC_NEW, OnNewProfile)
ON_BN_CLICKED(IDC_DELETE, OnDeleteProfile)
ON_BN_CLICKED(IDC_APPLY, OnApply)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_USE_PORT, OnUsePort)
ON_BN_CLICKED(IDC_ANONYMOUS, OnChange)
ON_BN_CLICKED(IDC_SAVE_PASSWORD, OnChange)
ON_BN_CLICKED(IDC_AUTO_SAVE, OnChange)
ON_EN_CHANGE(IDC_HOST, OnChange)
ON_EN_CHANGE(IDC_USER, OnChange)
ON_EN_CHANGE(IDC_PASSWORD, OnChange)
ON_EN_CHANGE(IDC_PORT, OnChange)
END_MESSAGE_MAP()

IFtpConnect* g_fnCreateFtpConnection(bool remoteFileMode, bool showConnectionOptions, CWnd* parent, int helpId) {
  return new CFtpProfile(remoteFileMode, showConnectionOptions, parent, helpId);
}

bool BuildFtpUrl(CString* out, bool withLogin, bool notAnonymous, const CString* host, const CString* password,
                 const CString* userId) {
  if (!out || !host || !password || !userId) return false;
  CString url = u"ftp://";
  if (withLogin && notAnonymous) {
    url += EncodeFtpUserInfo(*userId);
    if (!password->IsEmpty()) url += u":" + EncodeFtpUserInfo(*password);
    // A password without a user still needs the "@", or it would be read as the host.
    if (!userId->IsEmpty() || !password->IsEmpty()) url += u"@";
  }
  *out = url + *host;
  return true;
}

CFtpProfile::CFtpProfile(bool remoteFileMode, bool showConnectionOptions, CWnd* parent, int helpId)
    : CHelpDlg(kFtpProfileTemplate, parent),
      m_remoteFileMode(remoteFileMode),
      m_showConnectionOptions(showConnectionOptions),
      m_helpId(helpId) {}

CString CFtpProfile::ProfileFile() {
  CString folder;
  if (!GetApplicationDataPath(folder, 7, true)) return CString();
  return folder + u"/" + kFileName;
}

CString CFtpProfile::LegacyProfileFile() { return FromUtf8(GetDataFolder()) + u"/" + kFileName; }

int CFtpProfile::DoModalForUrl(const CString& url) {
  ParseUrl(url);
  return int(DoModal());
}

void CFtpProfile::ParseUrl(const CString& url) {
  CFtpUrl parts;
  if (!ParseFtpUrl(url, parts)) return;
  m_fromUrl = true;
  m_host = parts.server;
  if (parts.path.str().find_first_not_of(u"/\\") != std::u16string::npos) m_host += parts.path;
  m_userId = parts.user;
  m_urlPassword = parts.password;
}

BOOL CFtpProfile::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_newPending = false;
  CComboBox connections(GetDlgItem(IDC_CONNECTION)->GetSafeHwnd());
  if (m_showConnectionOptions) {
    m_selecting = true;
    for (const SConnection& connection : kConnections)
      connections.SetItemData(connections.AddString(connection.label), DWORD_PTR(connection.code));
    m_selecting = false;
    SelectConnection(m_connectionType);
    GetDlgItem(IDC_PORT)->SetWindowText(FromUtf8(std::to_string(m_port)));
    SetChecked(IDC_USE_PORT, m_usePort != 0);
    GetDlgItem(IDC_PORT)->EnableWindow(m_usePort != 0);
  } else {
    for (int id : {int(IDC_CONNECTION_LABEL), int(IDC_CONNECTION), int(IDC_USE_PORT), int(IDC_PORT)})
      GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  ReadProfiles();

  CComboBox names(GetDlgItem(IDC_PROFILE_NAME)->GetSafeHwnd());
  m_selecting = true;
  CString chosen;
  for (int i = 0; i < m_profiles.GetCount(); ++i) {
    const STProfile* profile = m_profiles.GetAt(i);
    names.AddString(profile->name);
    if (profile->lastUsed) chosen = profile->name;
  }
  m_selecting = false;
  if (chosen.IsEmpty() && names.GetCount() > 0) names.GetLBText(0, chosen);

  if (!m_fromUrl) {
    if (m_profiles.GetCount() > 0) SelectProfile(chosen);
    return TRUE;
  }
  const STProfile* match = nullptr;
  for (int i = 0; i < m_profiles.GetCount() && !match; ++i) {
    const STProfile* profile = m_profiles.GetAt(i);
    if (profile->host == m_host && profile->userId == m_userId) match = profile;
  }
  if (!match) {
    GetDlgItem(IDC_HOST)->SetWindowText(m_host);
    GetDlgItem(IDC_USER)->SetWindowText(m_userId);
    GetDlgItem(IDC_PASSWORD)->SetWindowText(m_urlPassword);
    SetChecked(IDC_SAVE_PASSWORD, true);
    return TRUE;
  }
  SelectProfile(match->name);
  if (!m_urlPassword.IsEmpty()) {
    GetDlgItem(IDC_PASSWORD)->SetWindowText(m_urlPassword);
    m_profiles.Find(match->name)->password = m_urlPassword;
  }
  return TRUE;
}

void CFtpProfile::ReadProfiles() {
  m_profiles = FTPInfo();
  const CString current = ProfileFile();
  const CString legacy = LegacyProfileFile();
  CString error;
  bool read = true;
  if (!current.IsEmpty() && FileExists(current)) read = m_profiles.ReadFile(current, FTPInfo::eVersioned, error);
  else if (FileExists(legacy)) read = m_profiles.ReadFile(legacy, FTPInfo::eLegacy, error);
  if (!read) AfxShowMessageBox(this, error, kSessionProfile, MB_OK | MB_ICONEXCLAMATION);
}

void CFtpProfile::WriteProfiles() {
  CString error;
  const CString path = ProfileFile();
  if (path.IsEmpty()) error = u"There is no folder for the FTP profiles.";
  else if (m_profiles.WriteFile(path, error)) return;
  AfxShowMessageBox(this, error, kSessionProfile, MB_OK | MB_ICONEXCLAMATION);
}

void CFtpProfile::SelectProfile(const CString& name) {
  SelectName(name);
  if (const STProfile* profile = m_profiles.Find(name)) FillFields(*profile);
}

void CFtpProfile::SelectName(const CString& name) {
  CComboBox names(GetDlgItem(IDC_PROFILE_NAME)->GetSafeHwnd());
  for (int i = 0; i < names.GetCount(); ++i) {
    CString text;
    names.GetLBText(i, text);
    if (text != name) continue;
    m_selecting = true;
    names.SetCurSel(i);
    m_selecting = false;
    break;
  }
}

void CFtpProfile::FillFields(const STProfile& profile) {
  GetDlgItem(IDC_HOST)->SetWindowText(profile.host);
  GetDlgItem(IDC_USER)->SetWindowText(profile.userId);
  GetDlgItem(IDC_PASSWORD)->SetWindowText(profile.savePassword ? profile.password : CString());
  SetChecked(IDC_SAVE_PASSWORD, profile.savePassword);
  SetChecked(IDC_ANONYMOUS, profile.anonymous);
  SetChecked(IDC_AUTO_SAVE, profile.autoSave);
  SelectConnection(profile.connectionType);
  m_port = profile.port;
  m_usePort = profile.usePort;
  GetDlgItem(IDC_PORT)->SetWindowText(FromUtf8(std::to_string(m_port)));
  SetChecked(IDC_USE_PORT, m_usePort != 0);
  GetDlgItem(IDC_PORT)->EnableWindow(m_usePort != 0);
  EnableApply(false);
}

void CFtpProfile::ClearFields() {
  for (int id : {int(IDC_PROFILE_NAME), int(IDC_HOST), int(IDC_PASSWORD), int(IDC_USER)})
    GetDlgItem(id)->SetWindowText(CString());
  for (int id : {int(IDC_SAVE_PASSWORD), int(IDC_AUTO_SAVE), int(IDC_ANONYMOUS)}) SetChecked(id, false);
  EnableApply();
  SetChecked(IDC_SAVE_PASSWORD, true);
}

void CFtpProfile::SelectConnection(int code) {
  CComboBox connections(GetDlgItem(IDC_CONNECTION)->GetSafeHwnd());
  m_selecting = true;
  for (int i = 0; i < connections.GetCount(); ++i)
    if (int(connections.GetItemData(i)) == code) connections.SetCurSel(i);
  m_selecting = false;
  m_connectionType = code;
}

int CFtpProfile::PortNumber() const {
  const CString text = ItemText(IDC_PORT);
  int port = 0;
  for (WCHAR c : text.str()) {
    if (c < u'0' || c > u'9' || port > 65535) return 0;
    port = port * 10 + (c - u'0');
  }
  return port <= 65535 ? port : 0;
}

CString CFtpProfile::ItemText(int id) const { return GetDlgItem(id)->GetWindowText(); }

bool CFtpProfile::IsChecked(int id) const {
  return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CFtpProfile::SetChecked(int id, bool checked) {
  CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CFtpProfile::EnableApply(bool enable) { GetDlgItem(IDC_APPLY)->EnableWindow(enable); }

void CFtpProfile::OnSelChangeProfile() {
  if (m_selecting) return;
  CComboBox names(GetDlgItem(IDC_PROFILE_NAME)->GetSafeHwnd());
  const int selected = names.GetCurSel();
  if (selected < 0) return;
  CString name;
  names.GetLBText(selected, name);
  if (const STProfile* profile = m_profiles.Find(name)) FillFields(*profile);
}

void CFtpProfile::OnNewProfile() {
  ClearFields();
  m_newPending = true;
}

void CFtpProfile::OnDeleteProfile() {
  const CString name = ItemText(IDC_PROFILE_NAME);
  if (name.IsEmpty()) return;
  if (AfxShowMessageBox(this, u"Are you sure, you want to delete this item", kSessionProfile, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  m_profiles.Remove(name);
  CComboBox names(GetDlgItem(IDC_PROFILE_NAME)->GetSafeHwnd());
  m_selecting = true;
  for (int i = 0; i < names.GetCount(); ++i) {
    CString text;
    names.GetLBText(i, text);
    if (text == name) {
      names.DeleteString(i);
      break;
    }
  }
  m_selecting = false;
  EnableApply();
  if (names.GetCount() > 0) {
    CString first;
    names.GetLBText(0, first);
    SelectProfile(first);
  } else {
    ClearFields();
  }
  m_profilesChanged = true;
}

bool CFtpProfile::SaveProfile() {
  const int port = PortNumber();
  const bool usePort = IsChecked(IDC_USE_PORT);
  const CString name = ItemText(IDC_PROFILE_NAME);
  if (name.IsEmpty()) {
    AfxShowMessageBox(this, u"Please enter a profile name.", kSessionProfile, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (m_newPending && m_profiles.Find(name) &&
      AfxShowMessageBox(this, u"Profile with this name already exist, overwrite it?", u"FTPProfile",
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  m_newPending = false;
  m_profilesChanged = true;
  const bool anonymous = IsChecked(IDC_ANONYMOUS);
  for (int id : {int(IDC_HOST), int(IDC_PASSWORD), int(IDC_USER)}) {
    if (!ItemText(id).IsEmpty() || (id != IDC_HOST && anonymous)) continue;
    AfxShowMessageBox(this, u"Please enter full information", kSessionProfile, MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(id)->SetFocus();
    return false;
  }
  STProfile* profile = m_profiles.Find(name);
  const bool added = !profile;
  if (added) {
    auto record = std::make_unique<STProfile>();
    record->name = name;
    profile = m_profiles.Add(std::move(record));
  }
  profile->host = ItemText(IDC_HOST);
  profile->password = anonymous ? CString() : ItemText(IDC_PASSWORD);
  profile->userId = anonymous ? CString() : ItemText(IDC_USER);
  profile->autoSave = IsChecked(IDC_AUTO_SAVE);
  profile->anonymous = anonymous;
  profile->savePassword = IsChecked(IDC_SAVE_PASSWORD);
  profile->connectionType = m_connectionType;
  profile->port = port;
  profile->usePort = usePort;
  EnableApply(false);
  if (added) {
    CComboBox(GetDlgItem(IDC_PROFILE_NAME)->GetSafeHwnd()).AddString(name);
    SelectName(name);
  }
  return true;
}

void CFtpProfile::OnConnectionChange() {
  if (m_selecting) return;
  CComboBox connections(GetDlgItem(IDC_CONNECTION)->GetSafeHwnd());
  const int selected = connections.GetCurSel();
  if (selected >= 0) m_connectionType = int(connections.GetItemData(selected));
  EnableApply();
}

void CFtpProfile::OnUsePort() {
  EnableApply();
  m_usePort = IsChecked(IDC_USE_PORT);
  GetDlgItem(IDC_PORT)->EnableWindow(m_usePort != 0);
}

void CFtpProfile::OnBrowse() {
  const bool anonymous = IsChecked(IDC_ANONYMOUS);
  const CString password = anonymous ? CString() : ItemText(IDC_PASSWORD);
  const CString userId = anonymous ? CString() : ItemText(IDC_USER);
  CString host, folder;
  SplitFtpHostText(ItemText(IDC_HOST), host, folder);
  const int port = IsChecked(IDC_USE_PORT) ? PortNumber() : -1;
  CFtpList::SSelection selection;
  {
    CWaitCursor wait;
    CString url;
    BuildFtpUrl(&url, true, !anonymous, &host, &password, &userId);
    std::unique_ptr<CFtpClientManager> client;
    if (m_connectionType == 2 || m_connectionType == 1) client = std::make_unique<CFtpSslDataManager>(m_connectionType == 2, port);
    else client = std::make_unique<CFtpDataManager>(&url, port);
    client->SetFtpUrl(&url);
    if (!client->Connect()) {
      // An empty list would look like an empty server: say why there is none.
      CString reason = client->GetLastReply();
      if (reason.IsEmpty()) reason = CString(u"Cannot connect to ") + host + u".";
      AfxShowMessageBox(this, reason, kSessionProfile, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    CFtpList list(client.get(), host, folder, m_remoteFileMode, this, password, userId, !anonymous);
    list.DoModal();
    selection = list.GetSelection();
  }
  if (!selection.chosen) return;
  if (!selection.hostText.IsEmpty()) GetDlgItem(IDC_HOST)->SetWindowText(selection.hostText);
  if (m_remoteFileMode) m_remoteFile = selection.remoteFile;
  OnOK();
}

void CFtpProfile::OnOK() {
  if (m_remoteFileMode && m_remoteFile.IsEmpty()) {
    AfxShowMessageBox(this, u"Please select a file. You can use \"Browse\" button", kSessionProfile,
                      MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (IsChecked(IDC_AUTO_SAVE) && !SaveProfile()) return;
  const bool anonymous = IsChecked(IDC_ANONYMOUS);
  m_port = PortNumber();
  m_host = ItemText(IDC_HOST);
  m_password = anonymous ? CString() : ItemText(IDC_PASSWORD);
  m_userId = anonymous ? CString() : ItemText(IDC_USER);
  m_usePort = IsChecked(IDC_USE_PORT);
  BuildFtpUrl(&m_locationWithLogin, true, !anonymous, &m_host, &m_password, &m_userId);
  BuildFtpUrl(&m_location, false, !anonymous, &m_host, &m_password, &m_userId);
  const CString name = ItemText(IDC_PROFILE_NAME);
  if (m_profiles.Find(name))
    for (int i = 0; i < m_profiles.GetCount(); ++i) m_profiles.GetAt(i)->lastUsed = m_profiles.GetAt(i)->name == name;
  WriteProfiles();
  CHelpDlg::OnOK();
}

void CFtpProfile::OnCancel() {
  if (m_profilesChanged) WriteProfiles();
  CHelpDlg::OnCancel();
}
