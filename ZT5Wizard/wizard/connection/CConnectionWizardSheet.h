#pragma once
// The connection wizard: a wizard sheet over the pages of one kind of database source, which
// builds that kind's connection file. Without a kind given it starts on a page that chooses
// one. It owns the kind's data object and pages; its result is the folder of the saved file.
#include <memory>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CDMDataSourcePage;
class COracleWizardDlgConnect;
class CPropertyPage;
class CWizardManager;
class ICommonConnectionWizardData;

class ZT5WIZARD_API CConnectionWizardSheet : public CHelpPropertySheet {
public:
  static constexpr int kHelpId = 240;

  // With a kind the sheet starts on that kind's first page (`path` names a file to edit); with 0
  // on the kind page.
  // The manager, when given, hears what the sheet has to say.
  CConnectionWizardSheet(const CString& path, EAdapterSource kind, const WCHAR* caption, CWnd* parent = nullptr,
                         CWizardManager* manager = nullptr);
  ~CConnectionWizardSheet() override;

  // Builds the data object and the pages of the kind, after the kind page; ODBC, Oracle, SQL
  // Server and OLE DB have them here, every other kind says so and gets none, as does Oracle
  // without its client. True when pages were built.
  bool SetSourceKind(EAdapterSource kind, const CString& path);
  // The kind's pages and data object, and the kind page too when asked.
  void ClearPages(bool withKindPage);
  ICommonConnectionWizardData* GetData() const { return m_pData.get(); }
  // The server kinds' connection page; null for the others.
  COracleWizardDlgConnect* GetConnectionPage() const { return m_pConnectionPage; }
  EAdapterSource GetSourceKind() const { return m_nSourceKind; }
  // Whether the wizard began with the choice of the kind.
  bool HasKindPage() const { return m_pKindPage != nullptr; }
  void SetResult(const CString& result) { m_strResult = result; }
  CWizardManager* GetManager() const { return m_pManager; }
  const CString& GetResult() const { return m_strResult; }
  // Sets the wizard buttons (PSWIZB_*).
  void SetButtons(DWORD buttons) { SetWizardButtons(buttons); }

private:
  CWizardManager* m_pManager = nullptr;
  EAdapterSource m_nSourceKind = EAdapterSource(0);
  std::unique_ptr<CDMDataSourcePage> m_pKindPage;
  std::unique_ptr<ICommonConnectionWizardData> m_pData;
  std::vector<std::unique_ptr<CPropertyPage>> m_pages;
  COracleWizardDlgConnect* m_pConnectionPage = nullptr;
  CString m_strResult;
};
