#include "ZTViewCtrl/SendToDlg.h"

#include <iterator>
#include <list>

#include "VLZtxx/CProjectFileInfo.h"
#include "ZTViewCtrl/SaveTypeDialog.h"
#include "dialogs/SelectEmail.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XProject.h"

using namespace MailAddress;

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// The rows both forms share; the last row differs.
#define ZT_SEND_TO_ROWS(heading)                                                                                  \
  {EDlgItemKind::Text, -1, heading, 7, 7, 280, 8, 0},                                                           \
      {EDlgItemKind::Button, -1, u"Send Using:", 7, 19, 280, 26, BS_GROUPBOX},                                  \
      {EDlgItemKind::Button, CSendToDlg::IDC_RD_EMAIL_CLIENT, u"&E-mail Client", 15, 30, 90, 10,                 \
       BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},                                                              \
      {EDlgItemKind::Button, CSendToDlg::IDC_RD_SMTP, u"&SMTP", 115, 30, 90, 10, BS_AUTORADIOBUTTON},           \
      {EDlgItemKind::Button, CSendToDlg::IDC_BUTTON_TO, u"&To:", 7, 51, 40, 14, WS_TABSTOP},                    \
      {EDlgItemKind::Edit, CSendToDlg::IDC_TO, u"", 51, 51, 236, 14, kEdit},                                    \
      {EDlgItemKind::Button, CSendToDlg::IDC_BUTTON_CC, u"&Cc:", 7, 69, 40, 14, WS_TABSTOP},                    \
      {EDlgItemKind::Edit, CSendToDlg::IDC_CC, u"", 51, 69, 236, 14, kEdit},                                    \
      {EDlgItemKind::Button, CSendToDlg::IDC_BUTTON_BCC, u"&Bcc:", 7, 87, 40, 14, WS_TABSTOP},                  \
      {EDlgItemKind::Edit, CSendToDlg::IDC_BCC, u"", 51, 87, 236, 14, kEdit},                                   \
      {EDlgItemKind::Text, -1, u"S&ubject:", 7, 108, 42, 8, 0},                                                 \
      {EDlgItemKind::Edit, CSendToDlg::IDC_SUBJECT, u"", 51, 106, 236, 14, kEdit},                              \
      {EDlgItemKind::Text, -1, u"B&ody:", 7, 126, 42, 8, 0},                                                    \
      {EDlgItemKind::Edit, CSendToDlg::IDC_BODY, u"", 51, 124, 236, 60,                                         \
       ES_MULTILINE | WS_VSCROLL | WS_BORDER | WS_TABSTOP},                                                      \
      {EDlgItemKind::Button, IDOK, u"OK", 183, 210, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},                     \
      {EDlgItemKind::Button, IDCANCEL, u"Cancel", 237, 210, 50, 14, WS_TABSTOP}

constexpr DLGITEMTEMPLATE kSendItems[] = {
    ZT_SEND_TO_ROWS(u"Specify the Send as E-mail settings"),
    {EDlgItemKind::Button, CSendToDlg::IDC_SILENT, u"&Use Silent Send", 51, 190, 120, 10, kCheck},
};
constexpr DLGITEMTEMPLATE kGroupItems[] = {
    ZT_SEND_TO_ROWS(u"Specify the E-mail Group Recipients"),
    {EDlgItemKind::Button, CSendToDlg::IDC_ATTACH, u"&Attach Chart", 51, 190, 80, 10, kCheck},
    {EDlgItemKind::Button, CSendToDlg::IDC_SETTINGS, u"Se&ttings...", 135, 188, 50, 14, WS_TABSTOP},
};
#undef ZT_SEND_TO_ROWS

constexpr DLGTEMPLATE kSendTemplate{CSendToDlg::IDD_SEND_AS_EMAIL, u"Send as E-mail", kDialogStyle, 294, 231,
                                    u"MS Shell Dlg", 8, kSendItems, std::size(kSendItems)};
constexpr DLGTEMPLATE kGroupTemplate{CSendToDlg::IDD_EMAIL_GROUP, u"E-mail Group", kDialogStyle, 294, 231,
                                     u"MS Shell Dlg", 8, kGroupItems, std::size(kGroupItems)};

constexpr EAddAddr kKinds[] = {eaTo, eaCc, eaBcc};

void Tell(UINT id) {
  CString text;
  AfxLoadString(id, text);
  AfxMessageBox(text, MB_OK);
}

// The attached chart's settings: the save-as settings under their own title, removing the data
// source's reference offered only when there is one.
class CSendEmailSaveProp : public CSaveChartSettingsDlg {
public:
  CSendEmailSaveProp(int flags, bool referenced, CWnd* parent)
      : CSaveChartSettingsDlg(0, flags, parent), m_referenced(referenced) {}

protected:
  BOOL OnInitDialog() override {
    CSaveChartSettingsDlg::OnInitDialog();
    CString title;
    AfxLoadString(CSendToDlg::IDS_ATTACH_SETTINGS, title);
    SetWindowText(title);
    if (!m_referenced) {
      CButton(GetDlgItem(kRemoveSourceBox)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
      GetDlgItem(kRemoveSourceBox)->EnableWindow(FALSE);
    }
    return TRUE;
  }

private:
  static constexpr int kRemoveSourceBox = 12163;
  bool m_referenced;
};

bool HasDataSource(XProject* project) {
  CProjectFileInfo info;
  project->GetInfo(info, CProjectFileInfo::kMaskKeys);
  return info.key1 != -1 || info.key2 != -1;
}

void ReleaseAll(std::list<IAddrBit*>& parts) {
  for (IAddrBit* part : parts) part->Release();
  parts.clear();
}

}  // namespace

BEGIN_MESSAGE_MAP(CSendToDlg, CHelpDlg)
ON_BN_CLICKED(IDC_RD_EMAIL_CLIENT, OnBnClickedRdEmailClnt)
ON_BN_CLICKED(IDC_RD_SMTP, OnBnClickedRdSmtp)
ON_BN_CLICKED(IDC_ATTACH, OnBnClickedAttach)
ON_BN_CLICKED(IDC_BUTTON_TO, OnBnClickedButtonTo)
ON_BN_CLICKED(IDC_BUTTON_CC, OnBnClickedButtonCc)
ON_BN_CLICKED(IDC_BUTTON_BCC, OnBnClickedButtonBcc)
ON_BN_CLICKED(IDC_SETTINGS, OnBnClickedSettings)
END_MESSAGE_MAP()

CSendToDlg::CSendToDlg(CWnd* parent, IMailAddress* mail, CSimpleAddrCreator* creator, ESendToDlgType type)
    : CHelpDlg(type == sendAsEmail ? kSendTemplate : kGroupTemplate, parent),
      m_type(type),
      m_mail(mail),
      m_creator(creator),
      m_edits{{nullptr, creator}, {nullptr, creator}, {nullptr, creator}} {}

BOOL CSendToDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  for (EAddAddr which : kKinds) Edit(which).SubclassDlgItem(UINT(IDC_TO + which), this);
  XChartApp* app = AfxGetChartApp();
  CString server;
  const bool smtpSetUp = app && app->GetSMTPServerApp(server) && !server.IsEmpty() && app->GetSMTPPortApp() >= 0;
  if (!smtpSetUp) {
    GetDlgItem(IDC_RD_SMTP)->EnableWindow(FALSE);
    m_sendThrough = 0;
  }
  if (m_sendThrough == 0 || m_sendThrough == 1)
    CButton(GetDlgItem(m_sendThrough == 1 ? IDC_RD_SMTP : IDC_RD_EMAIL_CLIENT)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  UpdateAddress(false);
  UpdateData(FALSE);
  UpdateUI();
  return TRUE;
}

void CSendToDlg::DoDataExchange(CDataExchange* dx) {
  if (m_type == sendAsEmail)
    DDX_Check(dx, IDC_SILENT, m_silentSend);
  else if (m_attachChart)
    DDX_Check(dx, IDC_ATTACH, *m_attachChart);
  DDX_Text(dx, IDC_SUBJECT, m_subject);
  DDX_Text(dx, IDC_BODY, m_body);
}

bool CSendToDlg::UpdateAddress(bool save) {
  if (!m_mail) return false;
  for (EAddAddr which : kKinds) {
    std::list<IAddrBit*> parts;
    if (save) {
      Edit(which).GetAddresses(parts);
      const AddrBitList list(parts.begin(), parts.end());
      m_mail->setAddr(&list, which);
    } else {
      AddrBitList list;
      m_mail->getTitle(&list, which);
      parts.assign(list.begin(), list.end());
      Edit(which).SetAddresses(parts);
    }
    ReleaseAll(parts);
  }
  return true;
}

void CSendToDlg::UpdateUI() {
  if (m_type == sendAsEmail) {
    GetDlgItem(IDC_SILENT)->EnableWindow(m_sendThrough == 0);
  } else {
    const bool attach = CButton(GetDlgItem(IDC_ATTACH)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    GetDlgItem(IDC_SETTINGS)->EnableWindow(attach);
  }
}

bool CSendToDlg::IsValidEmail(const CString& text) {
  const int at = text.Find(u'@');
  return at > 0 && at + 1 < text.GetLength();
}

bool CSendToDlg::FillListByString(CListBox* list, const CString* text) {
  if (!list || !list->GetSafeHwnd() || !text) return false;
  list->ResetContent();
  std::vector<CString> parts;
  GetAddressFromString(text, &parts);
  for (const CString& part : parts) list->AddString(part.GetString());
  return true;
}

void CSendToDlg::OnBnClickedRdEmailClnt() {
  m_sendThrough = 0;
  UpdateUI();
}

void CSendToDlg::OnBnClickedRdSmtp() {
  m_sendThrough = 1;
  UpdateUI();
}

void CSendToDlg::OnBnClickedAttach() { UpdateUI(); }

void CSendToDlg::OnBnClickedButtonMail(EAddAddr which) {
  if (!m_mail) return;
  if (m_mail->GetPrimaryEmailId() == -1) return Tell(IDS_NO_EMAIL_FIELD);
  UpdateAddress(true);
  CSelectEmail select(this, m_mail, m_creator);
  select.m_target = which;
  if (select.DoModal() == IDOK) UpdateAddress(false);
}

void CSendToDlg::OnBnClickedSettings() {
  if (!m_mail || !m_mail->GetProject()) return;
  CSendEmailSaveProp settings(m_saveFlags, HasDataSource(m_mail->GetProject()), this);
  if (settings.DoModal() == IDOK) m_saveFlags = settings.GetFlags();
}

void CSendToDlg::OnOK() {
  if (m_mail) {
    XChartApp* app = AfxGetChartApp();
    const int limit = app ? app->GetSMTPRecipientCount() : -1;
    UpdateData(TRUE);
    UpdateAddress(true);
    int count = 0;
    for (EAddAddr which : kKinds) count += m_mail->getAddrsCount(which);
    if (limit > 0 && m_sendThrough == 1 && count > limit) return Tell(IDS_TOO_MANY);
  }
  CHelpDlg::OnOK();
}
