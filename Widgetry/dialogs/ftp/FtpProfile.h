#pragma once
// "FTP Properties": the named FTP logins of the user's profile file, the one confirmed, and a way
// into the server's folders ("&Browse...").
#include "Widgetry/FtpConnect.h"
#include "Widgetry/FtpProfiles.h"
#include "ZTViewCtrl/HelpDlg.h"

class CFtpProfile : public CHelpDlg, public IFtpConnect {
public:
  enum {
    IDD = 5760,
    IDC_PROFILE_NAME = 5761,
    IDC_HOST = 5762,
    IDC_USER = 5763,
    IDC_PASSWORD = 5764,
    IDC_CONNECTION_LABEL = 5765,
    IDC_CONNECTION = 5766,
    IDC_USE_PORT = 5767,
    IDC_PORT = 5768,
    IDC_NEW = 5769,
    IDC_DELETE = 5770,
    IDC_BROWSE = 5771,
    IDC_ANONYMOUS = 5772,
    IDC_SAVE_PASSWORD = 5773,
    IDC_AUTO_SAVE = 5774,
    IDC_APPLY = 5775,
  };
  CFtpProfile(bool remoteFileMode, bool showConnectionOptions, CWnd* parent, int helpId);

  CString GetHostName() override { return m_host; }
  CString GetPassword() override { return m_password; }
  CString GetUserId() override { return m_userId; }
  CString GetLocationWithLogin() override { return m_locationWithLogin; }
  CString GetLocation() override { return m_location; }
  CString GetRemoteFileName() override { return m_remoteFile; }
  int GetPort() override { return m_usePort ? m_port : -1; }
  int GetConnectionType() override { return m_connectionType; }
  int DoModalForUrl(const CString& url) override;
  void Destroy() override { delete this; }
  int GetHelpID() override { return m_helpId; }

  // The versioned file in the user's data folder, and the older unversioned one of the
  // installation, which is read when the user has none and never written.
  static CString ProfileFile();
  static CString LegacyProfileFile();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

private:
  void ParseUrl(const CString& url);
  void ReadProfiles();
  void WriteProfiles();
  // Selects the name in the list and fills the fields from its profile.
  void SelectProfile(const CString& name);
  // Selects the name alone, the fields as they are.
  void SelectName(const CString& name);
  void FillFields(const STProfile& profile);
  void ClearFields();
  bool SaveProfile();
  void SelectConnection(int code);
  int PortNumber() const;
  CString ItemText(int id) const;
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);
  void EnableApply(bool enable = true);

  void OnSelChangeProfile();
  void OnNewProfile();
  void OnDeleteProfile();
  void OnApply() { SaveProfile(); }
  void OnBrowse();
  void OnConnectionChange();
  void OnUsePort();
  void OnChange() { EnableApply(); }
  DECLARE_MESSAGE_MAP()

  bool m_remoteFileMode;
  bool m_showConnectionOptions;
  int m_helpId;
  FTPInfo m_profiles;
  CString m_locationWithLogin, m_location, m_userId, m_password, m_host, m_remoteFile;
  int m_connectionType = 0;
  int m_port = 21;
  int m_usePort = 0;
  bool m_newPending = false;
  bool m_fromUrl = false;
  bool m_profilesChanged = false;
  // The URL's password, put into the matching profile once the dialog shows.
  CString m_urlPassword;
  // While a list's selection is set here, its change is not the user's.
  bool m_selecting = false;
};
