#pragma once
// The import wizard: the wizard sheet over an import manager, its placement kept as
// "_ImportWizard".
#include "ZT5Wizard/ZT5WizardApi.h"
#include "wizard/CXWizardPropSheet.h"

class CImportManager;

class ZT5WIZARD_API CXImportWizard : public CXWizardPropSheet {
public:
  static constexpr int kImportWizard = 2, kHelpId = 244;

  CXImportWizard(CImportManager* manager, const WCHAR* caption, const WCHAR* name, CWnd* parent, UINT selectPage);
  CXImportWizard(CImportManager* manager, UINT captionId, const WCHAR* name, CWnd* parent, UINT selectPage);
  CImportManager* GetImportManager() const { return m_pImportManager; }
  int GetHelpID() override { return kHelpId; }
  void EndSheetDialog(int code) override { EndDialog(code); }

private:
  CImportManager* m_pImportManager;
};
