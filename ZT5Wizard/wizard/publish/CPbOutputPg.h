#pragma once
// The last page of every publish wizard: where the result goes (a file, or for the web targets
// an FTP location), whether it opens afterwards or is also mailed, and a preview of its pages,
// one tab each.
#include <memory>
#include <vector>

#include "ZT5Wizard/CXWizardPage.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/manager/CPidManager.h"
#include "wizard/CTab.h"

class COfficePreview;
class CPubDocStructure;
class CPublishManager;
class CPublishOutputWA;
class CZTElementIterator;
class CZTView;
namespace MailAddress {
class CChartMail;
}

class ZT5WIZARD_API CPbOutputPg : public CXWizardPage {
public:
  static constexpr UINT IDD = 4156;
  enum : int {
    IDC_DESCRIPTION = 4026,
    IDC_OUTPUT = 4043,
    IDC_OUTPUT_LABEL = 4180,
    IDC_HTML = 4195,
    IDC_SAVE_TO = 4271,
    IDC_DISK = 4272,
    IDC_FTP = 4273,
    IDC_FTP_LABEL = 4274,
    IDC_FTP_LOCATION = 4275,
    IDC_FTP_BROWSE = 4276,
    IDC_BROWSE = 4277,
    IDC_LAUNCH = 4278,
    IDC_PREVIEW = 4284,
    IDC_SEND_MAIL = 4326,
    IDC_SEND = 4419,
    IDC_BANNER = 4773,
  };

  CPbOutputPg(CPublishManager* manager, CPublishOutputWA* action);
  ~CPbOutputPg() override;

  BOOL OnSetActive() override;
  bool SaveData(bool forward) override;
  int GetToolTip(CString& text, UINT controlId) const override;
  CTab* GetPreviewTabs() const { return m_tabs.get(); }

  void OnDisk();
  void OnFtp();
  void OnBrowse();
  // The FTP connection dialog: its location, connection type and port.
  void OnFtpBrowse();
  void OnSendMail();
  void OnSend();
  void OnBanner();
  void OnHtml();

protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

private:
  void ShowForTarget();
  void EnableItem(int id, bool enable);
  void ShowItem(int id, bool show);
  void SetItemText(int id, const CString& text);
  CString GetItemText(int id) const;
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);
  void RefreshPreview();
  void AddPageTabs(CZTView* view);
  void DropPreview();
  LONG FtpKind();
  void ShowFtpLocation(const CString& location);
  // The edit's location, with the hidden password put back while it shows the one kept.
  CString FtpLocation() const;
  // The typed FTP location opens and its folder is there.
  bool TestFtpLocation(const CString& location, LONG kind) const;
  bool AskSmtpPassword();
  void LoadMailAddresses();

  CPublishManager* m_publish;
  CPublishOutputWA* m_output;
  CPidManager m_pids;
  int m_target;
  // The FTP connection dialog's choice; none until it is there.
  int m_ftpType = -1;
  LONG m_ftpId = 0;
  // The location with its login; the edit shows it with the password hidden.
  CString m_ftpLocation;
  // Whom the published result is mailed to, over the job's project.
  std::unique_ptr<MailAddress::CChartMail> m_mail;
  std::unique_ptr<CTab> m_tabs;
  std::unique_ptr<CPubDocStructure> m_job;
  std::unique_ptr<CZTElementIterator> m_pages;
  std::vector<std::unique_ptr<CZTView>> m_views;
  // The PowerPoint publisher's picture of the first slide.
  std::unique_ptr<COfficePreview> m_slide;
};
