#pragma once
// The refresh properties of a consolidated chart: its consolidation settings, checked when the
// page is left.
#include "ZT5Wizard/CollaborationSettings.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "wizard/CCollabControls.h"

class ZT5WIZARD_API CCollabPropsPage : public ETSLayoutPropertyPage {
public:
  enum : UINT { IDD = 4938 };
  CCollabPropsPage(const CollaborationSettings& settings, XChartApp* app);
  // The values as the page was left.
  const CollaborationSettings& GetSettings() const { return m_settings; }

protected:
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnBrowseFile() { m_controls.OnBrowseFile(); }
  void OnBrowseDirectory() { m_controls.OnBrowseDirectory(); }
  void OnUseOrgTree() { m_controls.OnUseOrgTree(); }
  void OnMatch() { m_controls.OnMatch(); }
  DECLARE_MESSAGE_MAP()

private:
  // False, with the message shown and the focus on the field, when the field's value is wrong.
  bool Refuse(int id, const CString& message);

  CCollabControls m_controls;
  CollaborationSettings m_settings;
};
