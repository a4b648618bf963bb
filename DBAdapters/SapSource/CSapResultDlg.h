#pragma once
// Tells the user that SapAssist reported errors or left no readable table, with links to its
// transaction log and XML response while they can tell something. Its one button ends it: the OK
// button is hidden and Cancel, relabelled, stands in for it.
#include "SapSource/SapTable.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/HyperLink.h"
#include "ZTViewCtrl/XmlResponseLink.h"
#include "platform/CString.h"

class CSapResultDlg : public CHelpDlg {
public:
  enum : int { IDD = 21500, IDC_STATUS = 21500, IDC_XML_LINK = 21501, IDC_LOG_LINK = 21502 };

  CSapResultDlg(ESapStatus status, const CString& logPath, const CString& xmlPath, CWnd* parent);

  ESapStatus GetStatus() const { return m_status; }
  const CString& GetLogPath() const { return m_logPath; }
  const CString& GetXmlPath() const { return m_xmlPath; }

protected:
  BOOL OnInitDialog() override;

private:
  // The link over its static, greyed and disabled when it has nothing to open.
  static void SetUpLink(CHyperLink& link, CWnd* item, const CString& path, bool usable);

  ESapStatus m_status;
  CHyperLink m_logLink;
  CXmlResponseLink m_xmlLink;
  CString m_logPath, m_xmlPath;
};
