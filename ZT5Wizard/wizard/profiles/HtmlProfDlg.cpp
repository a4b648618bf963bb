#include "wizard/profiles/HtmlProfDlg.h"

#include <algorithm>
#include <iterator>

#include "Widgetry/XProfile.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/HtmlProfileText.h"
#include "ZTViewCtrl/SaveEncodingMgr.h"
#include "ZTViewCtrl/StdioFileEx.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT kHtmlFilter = 5432, kSaveTitle = 5461, kCannotCreate = 5067;
constexpr DWORD kOpenFlags = 0x1004, kSaveFlags = 0x6, kSaveTypesKind = 0x80;
constexpr int kPathLength = 260;
constexpr SIZE kHtmlPageMinSize{600, 350};
const CString kFileScheme = u"file://";

constexpr DLGITEMTEMPLATE kHtmlPageItems[] = {
    {EDlgItemKind::Button, CHtmlProfDlg::IDC_GROUP, u"Edit HTML profile:", 0, 0, 400, 60, BS_GROUPBOX},
    {EDlgItemKind::Text, CHtmlProfDlg::IDC_LOCATION_LABEL, u"HTML &Template:", 8, 16, 70, 8, 0},
    {EDlgItemKind::Edit, CHtmlProfDlg::IDC_LOCATION, u"", 80, 14, 250, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CHtmlProfDlg::IDC_BROWSE, u"&Browse...", 336, 14, 56, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CHtmlProfDlg::IDC_SAVE_AS, u"Sa&ve HTML profile as...", 80, 36, 110, 14,
     BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kHtmlPageTemplate = {CHtmlProfDlg::IDD, u"", WS_CHILD | DS_CONTROL, 400, 200, u"MS Shell Dlg", 8,
                                           kHtmlPageItems, std::size(kHtmlPageItems)};

CString PageText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHtmlProfDlg, CProfilePage)
ON_EN_CHANGE(IDC_LOCATION, OnLocationChange)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_SAVE_AS, OnSaveAs)
END_MESSAGE_MAP()

CHtmlProfDlg::CHtmlProfDlg(XProfile* profile, XProject* project, CWnd* parent, CProfileDlg* dialog)
    : CProfilePage(kHtmlPageTemplate, parent, kHtmlPageMinSize), m_profile(profile), m_project(project), m_dialog(dialog) {}

BOOL CHtmlProfDlg::OnInitDialog() {
  CProfilePage::OnInitDialog();
  if (!m_profile) return TRUE;
  Grow({{IDC_GROUP, 0, 0, 1, 1}, {IDC_LOCATION, 0, 0, 1, 0}, {IDC_BROWSE, 1, 0, 1, 0}});
  m_location = m_profile->htmlText;
  UpdateData(FALSE);
  UpdateOK();
  return TRUE;
}

void CHtmlProfDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_LOCATION, m_location); }

void CHtmlProfDlg::UpdateOK() {
  if (!GetSafeHwnd() || !m_profile) return;
  UpdateData(TRUE);
  if (m_dialog) m_dialog->EnableOK(!m_profile->lines.empty() && !m_location.IsEmpty(), XProfile::kHtml);
}

bool CHtmlProfDlg::Apply() {
  if (!m_profile) return false;
  if (GetSafeHwnd()) UpdateData(TRUE);
  if (m_location != m_profile->htmlText) {
    m_profile->htmlText = m_location;
    m_profile->SetModified();
  }
  return true;
}

bool CHtmlProfDlg::Refresh() {
  UpdateOK();
  return true;
}


void CHtmlProfDlg::TakeLocation(const CString& path) {
  m_location = kFileScheme + path;
  if (m_profile) m_profile->SetModified();
  UpdateData(FALSE);
  UpdateOK();
}

void CHtmlProfDlg::OnBrowse() {
  UpdateData(TRUE);
  CString start = m_location;
  if (const int scheme = start.Find(u"://"); scheme >= 0) start = start.Mid(scheme + 3);
  WCHAR file[kPathLength + 1] = {};
  std::copy_n(start.GetString(), std::min(start.GetLength(), kPathLength), file);
  const CString filter = PageText(kHtmlFilter);
  XOFN request{};
  request.hwndOwner = this;
  request.Flags = kOpenFlags;
  request.lpstrFilter = filter.GetString();
  request.lpstrDefExt = u".html";
  request.lpstrFile = file;
  request.nMaxFile = kPathLength;
  request.nHelpID = 115;
  if (!CommonGetOpenFileName(&request) || !file[0]) return;
  if (m_profile) {
    m_profile->htmlText = kFileScheme + CString(file);
    m_profile->SetModified();
  }
  TakeLocation(CString(file));
}

bool CHtmlProfDlg::WritePage(const CString& path, bool unicode) {
  CString text;
  g_fnGenerateHtmlProfileText(m_project.get(), text);
  CStdioFileEx file;
  const UINT flags = CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText;
  bool written = file.Open(path.GetString(), unicode ? flags | CStdioFileEx::modeWriteUnicode : flags) != FALSE;
  if (written) {
    file.WriteString(text.GetString());
    written = file.Close();
  }
  if (!written) {
    CString message = PageText(kCannotCreate);
    message.Replace(u"%s", path.GetString());
    AfxMessageBox(message.GetString(), MB_OK);
  }
  return written;
}

void CHtmlProfDlg::OnSaveAs() {
  TSaveEncodingMgr encoding;
  encoding.allTypes = true;
  const CString title = PageText(kSaveTitle), filter = PageText(kHtmlFilter);
  WCHAR file[kPathLength] = {};
  XOFN request{};
  request.hwndOwner = this;
  request.Flags = kSaveFlags;
  request.nKind = kSaveTypesKind;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrDefExt = u".html";
  request.lpstrFile = file;
  request.nMaxFile = kPathLength;
  request.nHelpID = 115;
  request.pSaveTypeMgr = &encoding;
  if (!CommonGetSaveFileName(&request) || !file[0]) return;
  if (!WritePage(CString(file), request.nSaveType == TSaveEncodingMgr::Unicode)) return;
  if (CWnd* edit = GetDlgItem(IDC_LOCATION)) edit->SetFocus();
  TakeLocation(CString(file));
}
