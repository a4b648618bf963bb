#pragma once
// The mail the program is about to send: recipients, subject, body, and whether it goes through
// the user's mail client or directly by SMTP. "Send as E-mail" mails a published document;
// "E-mail Group" mails the people of a chart or group, optionally with the chart attached. The
// dialog edits the mail's recipient lists in place; the caller reads the rest from it after OK.
#include "PubKit/IMailAddress.h"
#include "ZTViewCtrl/AddressEditCtrl.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/Controls.h"

class CSendToDlg : public CHelpDlg {
public:
  enum ESendToDlgType { sendAsEmail = 1, emailGroup = 2 };
  static constexpr UINT IDD_SEND_AS_EMAIL = 4578, IDD_EMAIL_GROUP = 13062;
  static constexpr int IDC_TO = 13091, IDC_CC = 13092, IDC_BCC = 13093;
  static constexpr int IDC_BUTTON_TO = 4773, IDC_BUTTON_CC = 4774, IDC_BUTTON_BCC = 4775;
  static constexpr int IDC_RD_EMAIL_CLIENT = 4781, IDC_RD_SMTP = 4782;
  static constexpr int IDC_SUBJECT = 4807, IDC_BODY = 4286, IDC_SILENT = 4326, IDC_ATTACH = 13097,
                       IDC_SETTINGS = 13077;
  static constexpr UINT IDS_NO_EMAIL_FIELD = 12343, IDS_TOO_MANY = 12449, IDS_ATTACH_SETTINGS = 12445;

  CSendToDlg(CWnd* parent = nullptr, MailAddress::IMailAddress* mail = nullptr,
             MailAddress::CSimpleAddrCreator* creator = nullptr, ESendToDlgType type = sendAsEmail);

  int GetHelpID() override { return m_type == sendAsEmail ? 162 : 350; }
  bool UpdateAddress(bool save);
  void UpdateUI();
  static bool IsValidEmail(const CString& text);
  static bool FillListByString(CListBox* list, const CString* text);

  // 0 the mail client, 1 SMTP.
  int m_sendThrough = 0;
  int m_silentSend = 0;
  int* m_attachChart = nullptr;  // the caller's flag, "E-mail Group" only
  CString m_subject;
  CString m_body;
  // Bits of the attached chart's save: 8 embed pictures, 2 formulas to values, 4 exclude unused
  // fields, 1 remove the data source's reference.
  int m_saveFlags = 15;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnBnClickedRdEmailClnt();
  void OnBnClickedRdSmtp();
  void OnBnClickedAttach();
  void OnBnClickedButtonTo() { OnBnClickedButtonMail(MailAddress::eaTo); }
  void OnBnClickedButtonCc() { OnBnClickedButtonMail(MailAddress::eaCc); }
  void OnBnClickedButtonBcc() { OnBnClickedButtonMail(MailAddress::eaBcc); }
  void OnBnClickedButtonMail(MailAddress::EAddAddr which);
  void OnBnClickedSettings();
  DECLARE_MESSAGE_MAP()

private:
  CAddressEditCtrl& Edit(MailAddress::EAddAddr which) { return m_edits[size_t(which)]; }

  ESendToDlgType m_type;
  MailAddress::IMailAddress* m_mail;
  MailAddress::CSimpleAddrCreator* m_creator;
  CAddressEditCtrl m_edits[3];
};
