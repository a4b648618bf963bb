#pragma once
// "Push Data Properties": where the chart's table goes (a file on disk or a name on an FTP
// server), which columns it has, and the push itself on OK. Each target keeps its own folder, so
// switching back and forth restores it; a push that succeeds is kept as a shortcut.
#include <memory>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CCopyTableInfo;
class CZentaraView;

class CPushDataDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 4271;
  static constexpr int IDC_DISK = 4272, IDC_FTP = 4273, IDC_FTP_LABEL = 4274, IDC_FTP_LOCATION = 4275,
                       IDC_FTP_BUTTON = 4276, IDC_OUTPUT_LABEL = 4180, IDC_OUTPUT = 4043, IDC_BROWSE = 4277,
                       IDC_SELECT_FIELDS = 1282;
  static constexpr int kHelpId = 290;
  enum ETarget : int { kNoTarget = 0, kDisk = 1, kFtp = 2 };

  explicit CPushDataDlg(CZentaraView* view);
  ~CPushDataDlg() override;

  int GetHelpID() override { return kHelpId; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTargetClicked();
  void OnTextChanged();
  void OnFtp();
  void OnBrowse();
  void OnSelectFields();
  DECLARE_MESSAGE_MAP()

private:
  // The file-name part of the output stays; the folder part is the target's own.
  void SwitchTarget(int target);
  void ApplyControlRules();
  void ReadControls();
  void ShowText(int id, const CString& text);
  // What the FTP location edit shows: the location with its password hidden.
  CString ShownFtpLocation() const;
  // After a push that did not succeed: what failed, and the dialog stays open.
  void TellFailure(int result) const;
  void RecordShortcut(const CString& adapter, const CString& output);

  CZentaraView* m_view;
  CString m_output;
  // With the password the FTP connection dialog gave; the edit never shows it.
  CString m_ftpLocation;
  CString m_ftpFolder;
  CString m_diskFolder;
  int m_connectionMode = -1;
  int m_target = kNoTarget;
  int m_securityKind = 0;
  std::unique_ptr<CCopyTableInfo> m_settings;
  bool m_unicode = false;
  // Set while the dialog writes its own edits, whose change notices then apply no rules.
  bool m_writing = false;
};
