#pragma once
// The SAP HR connection sheet: a two-page wizard that edits a ".saphr" connection file (the SAP
// logon and the query on its first page, the file to save on its second). Leaving the first page
// tests the logon through the SAP HR adapter before the user may go on.
#include <memory>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CSapPropPage;
class CSapResultPage;
class CWizardManager;

class ZT5WIZARD_API CSapConnPropSheet : public CHelpPropertySheet {
public:
  static constexpr UINT kCaption = 4029;
  static constexpr int kHelpId = 284, kSapSource = 8;

  // `path` names a file to edit, or is empty; with `backOnFirstPage` Back on the first page ends
  // the sheet with -1.
  CSapConnPropSheet(CWizardManager* manager, UINT captionId, bool backOnFirstPage, const CString& path, CWnd* parent = nullptr,
                    UINT selectPage = 0);
  ~CSapConnPropSheet() override;

  // Writes the connection file from the pages; the password only when `withPassword` or the
  // result page asks for it. False, with the reason shown, when it was not written.
  bool SaveFile(const CString& path, bool withPassword, bool askOverwrite, bool withDeleteTempFiles);

  static CString GetSapDefaultExtension() { return u".saphr"; }
  static CString GetSapDefaultFileName() { return u"zt"; }
  // Everything up to and including the last '/' or '\'; empty without one.
  static void StripFileName(CString& path);
  // No framework is needed here: what SapAssist needs is its own.
  static bool IsDotNetFrameworkInstalled() { return true; }

  int getAdapterSource() const { return kSapSource; }
  int GetHelpID() override { return kHelpId; }
  CWizardManager* GetManager() const { return m_manager; }
  void SetOutputFolder(const CString& folder) { m_outputFolder = folder; }
  const CString& GetOutputFolder() const { return m_outputFolder; }
  bool IsBackOnFirstPage() const { return m_backOnFirstPage; }
  CSapPropPage& ConnectionPage() const { return *m_connection; }
  CSapResultPage& ResultPage() const { return *m_result; }

private:
  CString m_outputFolder;
  std::unique_ptr<CSapPropPage> m_connection;
  std::unique_ptr<CSapResultPage> m_result;
  bool m_backOnFirstPage;
  CWizardManager* m_manager;
};
