#pragma once
// Chooses the HTML file shown as the banner of a published site: the caller sets the location,
// runs the dialog and on OK reads the location back.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"

class ZT5WIZARD_API CBannerDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 5017;
  static constexpr int IDC_LOCATION = 4685, IDC_BROWSE = 4773;

  explicit CBannerDlg(CWnd* parent = nullptr);

  CString m_strBannerLocation;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnBrowse();
  DECLARE_MESSAGE_MAP()
};
