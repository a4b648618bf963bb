#pragma once
// Shown after a refresh whose data source left its own logs: says that the chart was refreshed,
// whether the source gave warnings, and offers the refresh log and the source's transaction log
// and XML response as links. A link whose file is not there to open is shown disabled.
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/HyperLink.h"
#include "ZTViewCtrl/XmlResponseLink.h"
#include "platform/CString.h"
#include "platform/ui/Controls.h"

class CSapLogXmlDialog : public CHelpDlg {
public:
  static constexpr UINT IDD = 762;
  static constexpr int IDC_REFRESH_LOG = 1241, IDC_TRANSACTION_LOG = 1262, IDC_XML_RESPONSE = 1263,
                       IDC_WARNINGS = 1264, IDC_REFRESHED = 1265, IDC_ICON = 1266;

  CSapLogXmlDialog(const CString& refreshLog, const CString& transactionLog, const CString& xmlResponse, bool warnings,
                   bool refreshLogWritten, CWnd* parent);
  ~CSapLogXmlDialog() override;

protected:
  BOOL OnInitDialog() override;

private:
  // The source's files are opened only where the refresh's adapter leaves them: regular files in
  // the program's own temporary folder. A chart file could name any path.
  static bool IsSourceLog(const CString& path);
  static void SetUpLink(CHyperLink& link, CWnd* item, const CString& path, bool usable);

  CHyperLink m_refreshLogLink, m_transactionLogLink;
  CXmlResponseLink m_xmlResponseLink;
  CString m_refreshLog, m_transactionLog, m_xmlResponse;
  bool m_warnings, m_refreshLogWritten;
  HICON m_question = nullptr;
};
