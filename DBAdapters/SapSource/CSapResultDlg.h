#pragma once
// Tells the user that SapAssist reported errors or left no readable table. Its one button ends
// it: the OK button is hidden and Cancel, relabelled, stands in for it.
#include "SapSource/SapTable.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CSapResultDlg : public CHelpDlg {
public:
  enum : int { IDD = 21500, IDC_STATUS = 21500 };

  CSapResultDlg(ESapStatus status, const CString& logPath, const CString& xmlPath, CWnd* parent);

  ESapStatus GetStatus() const { return m_status; }
  const CString& GetLogPath() const { return m_logPath; }
  const CString& GetXmlPath() const { return m_xmlPath; }

protected:
  BOOL OnInitDialog() override;

private:
  ESapStatus m_status;
  CString m_logPath, m_xmlPath;
};
