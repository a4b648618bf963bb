#include "sheets/designer/HotspotPropDlg.h"

#include <iterator>

#include "VLZtxx/records/CProfileStyle.h"
#include "ZTViewCtrl/IProfile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kHotspotCheck = BS_AUTOCHECKBOX | WS_TABSTOP, kHotspotRadio = BS_AUTORADIOBUTTON;
constexpr DLGITEMTEMPLATE kHotspotItems[] = {
    {EDlgItemKind::Text, 4494, u"Hotspots:", 7, 7, 60, 8, 0},
    {EDlgItemKind::Button, CHotspotPropDlg::IDC_MAKE_HOTSPOT, u"Make &Hotspot", 14, 20, 100, 10, kHotspotCheck},
    {EDlgItemKind::Text, -1, u"Ho&tspot Profile:", 14, 36, 60, 8, 0},
    {EDlgItemKind::ComboBox, CHotspotPropDlg::IDC_PROFILE, u"", 76, 34, 110, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, CHotspotPropDlg::IDC_PROFILES, u"&Profiles...", 190, 33, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Apply To:", 7, 56, 60, 8, 0},
    {EDlgItemKind::Button, CHotspotPropDlg::IDC_ENTIRE_BOX, u"Entire &Box", 14, 68, 80, 10, kHotspotRadio | WS_GROUP},
    {EDlgItemKind::Button, CHotspotPropDlg::IDC_SELECTION, u"&Selection", 100, 68, 80, 10, kHotspotRadio},
    {EDlgItemKind::Button, IDOK, u"OK", 136, 88, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 190, 88, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kHotspotTemplate = {CHotspotPropDlg::IDD, u"Hotspot Properties",
                                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 247, 109, u"MS Shell Dlg", 8,
                                          kHotspotItems, std::size(kHotspotItems)};

// Composite profiles are no hotspot's.
constexpr DWORD kCompositeProfile = 3;
// What the entire box never takes of the selection's items: the picture and text-box flags and
// the picture.
constexpr LONG kOwnPictureMembers = CL6ItemStyle::M_FLAG13 | CL6ItemStyle::M_FLAG12 | CL6ItemStyle::M_ITEM_REF;

LONG profileId(vlx::XObj* object) {
  XPtr<XChProfile> profile(object);
  return profile ? profile->GetId() : -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHotspotPropDlg, CHelpDlg)
ON_BN_CLICKED(CHotspotPropDlg::IDC_MAKE_HOTSPOT, OnMakeHotspot)
ON_BN_CLICKED(CHotspotPropDlg::IDC_PROFILES, OnProfiles)
END_MESSAGE_MAP()

CHotspotPropDlg::CHotspotPropDlg(XProject* project, IProfile* profiles, designer::CLayoutItemSelection& selection,
                                 CWnd* parent)
    : CHelpDlg(kHotspotTemplate, parent), m_project(project), m_profiles(profiles), m_selection(selection) {
  m_selection.readItemStyle(m_record);
}

LONG CHotspotPropDlg::recordProfile() const {
  // The first item's profile, even where the items differ and the field is unset.
  return m_record.itemObject ? profileId(m_record.itemObject.get()) : -1;
}

BOOL CHotspotPropDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  fillProfiles(true);
  CButton(GetDlgItem(IDC_SELECTION)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  return TRUE;
}

void CHotspotPropDlg::fillProfiles(bool updateCheck) {
  if (!m_project) return;
  CComboBox list(GetDlgItem(IDC_PROFILE)->GetSafeHwnd());
  list.ResetContent();
  const LONG current = recordProfile();
  if (updateCheck) CButton(GetDlgItem(IDC_MAKE_HOTSPOT)->GetSafeHwnd()).SetCheck(m_record.itemObject ? BST_CHECKED : BST_UNCHECKED);
  XPtr<XIterator> profiles;
  m_project->EnumProfiles(&profiles);
  int chosen = 0;
  for (XPtr<vlx::XObj> item; profiles && profiles->GetNext(&item) && item;) {
    CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
    XPtr<XChProfile> profile(item.get());
    auto* object = vlx::XCast<XObject>(item.get());
    if (!object || !profile ||
        (profile->GetProfileStyle(style) && (style.members & CProfileStyle::M_PROFILE_TYPE) &&
         style.profileType == kCompositeProfile))
      continue;
    const int index = list.AddString(object->GetName().GetString());
    list.SetItemData(index, DWORD_PTR(profile->GetId()));
    if (profile->GetId() == current) chosen = index;
  }
  list.EnableWindow(list.GetCount() > 0);
  if (list.GetCount() > 0) list.SetCurSel(chosen);
  enableProfiles();
}

void CHotspotPropDlg::enableProfiles() {
  const bool on = CButton(GetDlgItem(IDC_MAKE_HOTSPOT)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  CComboBox list(GetDlgItem(IDC_PROFILE)->GetSafeHwnd());
  list.EnableWindow(on && list.GetCount() > 0);
  GetDlgItem(IDC_PROFILES)->EnableWindow(on);
}

void CHotspotPropDlg::OnMakeHotspot() { enableProfiles(); }

void CHotspotPropDlg::OnProfiles() {
  if (m_profiles && m_project) m_profiles->manageProfiles(m_project, true, true);
  fillProfiles(false);
}

void CHotspotPropDlg::OnOK() {
  CComboBox list(GetDlgItem(IDC_PROFILE)->GetSafeHwnd());
  const bool make = CButton(GetDlgItem(IDC_MAKE_HOTSPOT)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  const bool selectionOnly = CButton(GetDlgItem(IDC_SELECTION)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  XPtr<XChProfile> chosen;
  if (make && list.GetCount() > 0 && list.GetCurSel() >= 0 && m_project)
    m_project->GetProfile(LONG(list.GetItemData(list.GetCurSel())), &chosen);
  const LONG chosenId = chosen ? profileId(chosen.get()) : -1;
  if (chosenId != recordProfile() || !selectionOnly) {
    m_record.itemObject = XPtr<vlx::XObj>(chosen ? static_cast<vlx::XObj*>(chosen.get()) : nullptr);
    m_record.members |= CL6ItemStyle::M_ITEM_OBJECT;
  }
  if (selectionOnly) {
    m_selection.writeItemStyle(m_record);
  } else {
    CL6ItemStyle common = m_record;
    common.members &= ~kOwnPictureMembers;
    for (const auto& item : designer::AllItems(m_selection.layout()))
      designer::CLayoutItemSelection::writeItemStyle(item.get(), common);
  }
  CHelpDlg::OnOK();
}
