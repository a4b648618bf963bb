#pragma once
// "FTP List": the server's folders over a live connection, for picking the location of
// "FTP Properties".
#include <memory>
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"

class CFtpClientManager;
class CFtpProfile;

// A picture button whose cursor tells whether it can act.
class CMyBtn : public CButton {
public:
  // Takes over the dialog's button.
  void Take(CWnd* item) { Attach(item->GetSafeHwnd()); }
  // The picture shown, normal or greyed; over a greyed one the cursor is a crossed-out circle.
  void ShowPicture(bool greyed);
};

// The host and the folder ("/a/b/", empty for the root) of a host text "host/a/b".
void SplitFtpHostText(const CString& text, CString& host, CString& folder);
// The parent of a folder "/a/b/": "/a/"; "/" when there is none.
CString ParentFtpFolder(const CString& folder);

class CFtpList : public CHelpDlg {
public:
  enum { IDD = 5780, IDC_LOCATION = 5781, IDC_UP = 5782, IDC_FOLDERS = 5783, IDC_SELECT = 5784 };
  CFtpList(CFtpClientManager* client, const CString& host, const CString& folder, bool remoteFileMode,
           CFtpProfile* owner, const CString& password, const CString& userId, bool login);
  int GetHelpID() override;
  BOOL PreTranslateMessage(MSG* message) override;

  // What Select chose: the host text (host and folder) unless the location was empty, and in
  // remote-file mode the file behind it.
  struct SSelection {
    bool chosen = false;
    CString hostText, remoteFile;
  };
  const SSelection& GetSelection() const { return m_selection; }
  const CString& GetFolder() const { return m_folder; }
  void GoUp();

protected:
  BOOL OnInitDialog() override;

private:
  // What every showing of a folder does: history, list, buttons, location.
  void Initialise();
  void AddToHistory(const CString& text);
  void FillList();
  void ShowLocation();
  void UpdateUpButton();
  bool IsRoot() const;
  void GoToLocation(const CString& text);
  // Shows the client's error and closes the list.
  void Fail();

  void OnUp();
  void OnSelect();
  void OnHistoryPicked();
  void OnDblClick(NMHDR*, LRESULT*);
  void OnItemChanged(NMHDR*, LRESULT*);
  DECLARE_MESSAGE_MAP()

  CFtpClientManager* m_client;
  CString m_host, m_folder, m_password, m_userId;
  bool m_login;
  bool m_remoteFileMode;
  CFtpProfile* m_owner;
  CListCtrl m_list;
  CMyBtn m_up;
  CImageList m_images;
  SSelection m_selection;
  // While the location box is set here, its changes are not the user's.
  bool m_filling = false;
  // Names of the listed folders, by the items' data.
  std::vector<std::unique_ptr<CString>> m_keys;
};
