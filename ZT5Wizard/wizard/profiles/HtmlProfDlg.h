#pragma once
// The page of an HTML profile: where its page lies ("file://" and a path for a chosen file), a
// browser for an existing file, and a starting page for the project written to a new file.
#include "vlx/XPtr.h"
#include "wizard/profiles/ProfileDlg.h"
#include "wizard/profiles/ProfilePage.h"

class ZT5WIZARD_API CHtmlProfDlg : public CProfilePage {
public:
  enum {
    IDD = 101,
    IDC_GROUP = 5385,
    IDC_LOCATION_LABEL = 5366,
    IDC_LOCATION = 5365,
    IDC_BROWSE = 5367,
    IDC_SAVE_AS = 5369
  };
  CHtmlProfDlg(XProfile* profile, XProject* project, CWnd* parent, CProfileDlg* dialog);

  bool Apply() override;
  bool Refresh() override;

  // The page written to the file in the encoding; false, with the reason shown, when it could not
  // be written (an older file of that name is kept).
  bool WritePage(const CString& path, bool unicode);
  void OnBrowse();
  void OnSaveAs();

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnLocationChange() { Refresh(); }
  DECLARE_MESSAGE_MAP()

private:
  void UpdateOK();
  void TakeLocation(const CString& path);

  XPtr<XProfile> m_profile;
  XPtr<XProject> m_project;
  CString m_location;
  CProfileDlg* m_dialog;
};
