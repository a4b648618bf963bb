#pragma once
// The system-information dialog: the report, built once when it opens, in a read-only text box;
// "E-Mail" hands it to the user's mail client as a "mailto:" link.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

// The installation's support address, empty when it names none (the user then fills it in).
#ifndef ZT_SUPPORT_MAIL
#define ZT_SUPPORT_MAIL ""
#endif

class CVLSysInfoDlg : public CHelpDlg {
public:
  static constexpr int kHelpId = 206;

  CVLSysInfoDlg();
  int GetHelpID() override { return kHelpId; }
  // F1 does nothing here.
  BOOL PreTranslateMessage(MSG* message) override;
  // The report as shown, with CR LF line ends.
  const CString& GetReport() const { return m_report; }

protected:
  BOOL OnInitDialog() override;
  QWidget* CreateControl(const DLGITEMTEMPLATE& item, QWidget* parent) override;
  void OnEmail();
  DECLARE_MESSAGE_MAP()

private:
  CString m_report;
};

// Loads the localised resources and shows the dialog; the program then ends.
class CVLSysInfoApp {
public:
  int Run();
};
