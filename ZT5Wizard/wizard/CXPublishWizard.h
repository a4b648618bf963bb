#pragma once
// The publish wizard: the wizard sheet over a publish manager, never narrower than 691 pixels,
// its placement kept as "_PublishWizard".
#include "ZT5Wizard/ZT5WizardApi.h"
#include "wizard/CXWizardPropSheet.h"

class CPublishManager;

class ZT5WIZARD_API CXPublishWizard : public CXWizardPropSheet {
public:
  static constexpr int kPublishWizard = 1, kMinimumWidth = 691;

  CXPublishWizard(CPublishManager* manager, const WCHAR* caption, const WCHAR* name, CWnd* parent, UINT selectPage);
  CPublishManager* GetPublishManager() const { return m_pPublishManager; }
  void EndSheetDialog(int code) override { EndDialog(code); }

protected:
  BOOL OnInitDialog() override;

private:
  CPublishManager* m_pPublishManager;
  CString m_placementName;
};
