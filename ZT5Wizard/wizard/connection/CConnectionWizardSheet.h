#pragma once
// The connection wizard: a wizard sheet over the pages of one kind of database source, which
// builds that kind's connection file. It owns the kind's data object and pages; its result is
// the folder of the saved file.
#include <memory>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CPropertyPage;
class ICommonConnectionWizardData;

class ZT5WIZARD_API CConnectionWizardSheet : public CHelpPropertySheet {
public:
  static constexpr int kHelpId = 240;

  // With an ODBC kind the sheet starts on that kind's first page; `path` names a file to edit.
  CConnectionWizardSheet(const CString& path, EAdapterSource kind, const WCHAR* caption, CWnd* parent = nullptr);
  ~CConnectionWizardSheet() override;

  // Builds the data object and the pages of the kind (only ODBC has them here).
  void SetSourceKind(EAdapterSource kind, const CString& path);
  void ClearPages();
  ICommonConnectionWizardData* GetData() const { return m_pData.get(); }
  EAdapterSource GetSourceKind() const { return m_nSourceKind; }
  void SetResult(const CString& result) { m_strResult = result; }
  const CString& GetResult() const { return m_strResult; }
  // Sets the wizard buttons (PSWIZB_*).
  void SetButtons(DWORD buttons) { SetWizardButtons(buttons); }

private:
  EAdapterSource m_nSourceKind = EAdapterSource(0);
  std::unique_ptr<ICommonConnectionWizardData> m_pData;
  std::vector<std::unique_ptr<CPropertyPage>> m_pages;
  CString m_strResult;
};
