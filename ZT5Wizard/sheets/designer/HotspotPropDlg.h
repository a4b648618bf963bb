#pragma once
// Hotspot Properties: ties the selected items of a box layout, or all of them, to one of the
// project's profiles (or to none), and opens the project's profile management.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "sheets/designer/LayoutItemSelection.h"

class IProfile;
class XProject;

class ZT5WIZARD_API CHotspotPropDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 5010;
  static constexpr int IDC_MAKE_HOTSPOT = 4689, IDC_PROFILE = 4734, IDC_PROFILES = 4657, IDC_ENTIRE_BOX = 4781,
                       IDC_SELECTION = 4782;

  CHotspotPropDlg(XProject* project, IProfile* profiles, designer::CLayoutItemSelection& selection, CWnd* parent);

  const CL6ItemStyle& record() const { return m_record; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnMakeHotspot();
  void OnProfiles();
  DECLARE_MESSAGE_MAP()

private:
  void fillProfiles(bool updateCheck);
  void enableProfiles();
  LONG recordProfile() const;

  XProject* m_project;
  IProfile* m_profiles;
  designer::CLayoutItemSelection& m_selection;
  CL6ItemStyle m_record;
};
