#include "wizard/profiles/CompositeProfDlg.h"

#include <iterator>

#include "VLZtxx/records/CProfileStyle.h"
#include "Widgetry/ProfileLayoutDlg.h"
#include "Widgetry/XProfile.h"
#include "ZT5Wizard/FormatSheets.h"
#include "sheets/CXProfilePropSheet.h"
#include "vlx/XPropAgent.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MsgMap.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr SIZE kCompositePageMinSize{600, 650};
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kChosenList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kCompositePageItems[] = {
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_GROUP, u"Edit Composite profile:", 0, 0, 400, 300, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"A&vailable Profiles:", 8, 14, 120, 8, 0},
    {EDlgItemKind::ListView, CCompositeProfDlg::IDC_AVAILABLE, u"", 8, 24, 120, 240, kChosenList},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_ADD_PROFILE, u"&Add >>", 136, 40, 60, 14, kPush},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_REMOVE_PROFILE, u"<< &Remove", 136, 58, 60, 14, kPush},
    {EDlgItemKind::Text, CCompositeProfDlg::IDC_PROFILES_LABEL, u"S&elected Profiles:", 204, 14, 120, 8, 0},
    {EDlgItemKind::ListView, CCompositeProfDlg::IDC_PROFILES, u"", 204, 24, 188, 110, kChosenList},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_ADD_TAB, u"A&dd >>", 136, 160, 60, 14, kPush},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_REMOVE_TAB, u"<< R&emove", 136, 178, 60, 14, kPush},
    {EDlgItemKind::Text, CCompositeProfDlg::IDC_TABS_LABEL, u"S&elected Tabs:", 204, 140, 120, 8, 0},
    {EDlgItemKind::ListView, CCompositeProfDlg::IDC_TABS, u"", 204, 150, 188, 114, kChosenList},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_UP, u"Move &Up", 8, 276, 60, 14, kPush},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_DOWN, u"Move &Down", 72, 276, 60, 14, kPush},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_FORMAT, u"&Format...", 204, 276, 60, 14, kPush},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_LAYOUT, u"&Layout...", 268, 276, 60, 14, kPush},
    {EDlgItemKind::Button, CCompositeProfDlg::IDC_CONDITIONS, u"Conditio&ns...", 332, 276, 60, 14, kPush},
};
constexpr DLGTEMPLATE kCompositePageTemplate = {CCompositeProfDlg::IDD, u"", WS_CHILD | DS_CONTROL, 400, 300,
                                                u"MS Shell Dlg", 8, kCompositePageItems, std::size(kCompositePageItems)};

bool OfferedAsPart(XChProfile* profile) {
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE);
  const DWORD type = profile->GetProfileStyle(style) ? style.profileType : 0;
  return type != CProfileStyle::PROFILE_HTML && type != CProfileStyle::PROFILE_COMPOSITE;
}

CString NameOfProfile(XChProfile* profile) {
  auto* named = dynamic_cast<XObject*>(static_cast<vlx::XObj*>(profile));
  return named ? named->GetName() : CString();
}

int SelectedRow(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

void Select(CListCtrl& list, int row) {
  if (row >= 0 && row < list.GetItemCount()) list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Appends an entry of a name and an id.
void Append(CListCtrl& list, const CString& name, DWORD_PTR id) {
  const int row = list.InsertItem(list.GetItemCount(), name.GetString());
  list.SetItemData(row, id);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCompositeProfDlg, CProfilePage)
ON_BN_CLICKED(IDC_ADD_PROFILE, OnAddProfile)
ON_BN_CLICKED(IDC_REMOVE_PROFILE, OnRemoveProfile)
ON_BN_CLICKED(IDC_ADD_TAB, OnAddTab)
ON_BN_CLICKED(IDC_REMOVE_TAB, OnRemoveTab)
ON_BN_CLICKED(IDC_UP, OnUp)
ON_BN_CLICKED(IDC_DOWN, OnDown)
ON_BN_CLICKED(IDC_LAYOUT, OnLayout)
ON_BN_CLICKED(IDC_CONDITIONS, OnConditions)
ON_BN_CLICKED(IDC_FORMAT, OnFormat)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_AVAILABLE, OnItemChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_PROFILES, OnItemChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TABS, OnItemChanged)
END_MESSAGE_MAP()

CCompositeProfDlg::CCompositeProfDlg(XProfile* profile, XProject* project, CWnd* parent, CProfileDlg* dialog)
    : CProfilePage(kCompositePageTemplate, parent, kCompositePageMinSize), m_profile(profile), m_project(project), m_dialog(dialog) {}

BOOL CCompositeProfDlg::OnInitDialog() {
  CProfilePage::OnInitDialog();
  m_available.SubclassDlgItem(IDC_AVAILABLE, this);
  m_profiles.SubclassDlgItem(IDC_PROFILES, this);
  m_tabs.SubclassDlgItem(IDC_TABS, this);
  for (CListCtrl* list : {&m_available, static_cast<CListCtrl*>(&m_profiles), static_cast<CListCtrl*>(&m_tabs)}) {
    CRect client;
    list->GetClientRect(&client);
    list->InsertColumn(0, u"", LVCFMT_LEFT, client.Width());
  }
  FillAvailable();
  UpdateButtons();
  Grow({{IDC_AVAILABLE, 0, 0, 0.3, 1},
        {IDC_GROUP, 0, 0, 1, 1},
        {IDC_ADD_PROFILE, 0.3, 0, 0.3, 0},
        {IDC_REMOVE_PROFILE, 0.3, 0, 0.3, 0},
        {IDC_PROFILES_LABEL, 0.3, 0, 0.3, 0},
        {IDC_ADD_TAB, 0.3, 0.5, 0.3, 0.5},
        {IDC_REMOVE_TAB, 0.3, 0.5, 0.3, 0.5},
        {IDC_TABS_LABEL, 0.3, 0.5, 0.3, 0.5},
        {IDC_PROFILES, 0.3, 0, 1, 0.5},
        {IDC_TABS, 0.3, 0.5, 1, 1},
        {IDC_UP, 0.3, 1, 0.3, 1},
        {IDC_DOWN, 0.3, 1, 0.3, 1},
        {IDC_FORMAT, 0.3, 1, 0.3, 1},
        {IDC_LAYOUT, 0.3, 1, 0.3, 1},
        {IDC_CONDITIONS, 0.3, 1, 0.3, 1}});
  return TRUE;
}

void CCompositeProfDlg::Arrange() {
  CProfilePage::Arrange();
  // Each list's one column fills it.
  for (CListCtrl* list : {&m_available, static_cast<CListCtrl*>(&m_profiles), static_cast<CListCtrl*>(&m_tabs)}) {
    if (!list->GetSafeHwnd()) continue;
    CRect client;
    list->GetClientRect(&client);
    list->SetColumnWidth(0, client.Width());
  }
}

void CCompositeProfDlg::FillAvailable() {
  if (!m_profile || !m_project) return;
  XPtr<XIterator> profiles;
  m_project->EnumProfiles(&profiles);
  for (XPtr<vlx::XObj> object; profiles && profiles->GetNext(&object);) {
    XPtr<XChProfile> profile(object.get());
    if (!profile || profile.get() == m_profile->GetOriginalProfile() || !OfferedAsPart(profile.get())) continue;
    Append(m_available, NameOfProfile(profile.get()), DWORD_PTR(profile->GetId()));
  }
  // The stored lists take their entries from the available ones; a profile gone since is dropped.
  for (auto [list, selected] : {std::pair(static_cast<CListCtrl*>(&m_profiles), true), std::pair(static_cast<CListCtrl*>(&m_tabs), false)}) {
    std::vector<LONG> ids;
    m_profile->GetCompositeProfiles(ids, selected);
    for (LONG id : ids)
      for (int row = 0; row < m_available.GetItemCount(); ++row)
        if (LONG(m_available.GetItemData(row)) == id) {
          Append(*list, m_available.GetItemText(row, 0), m_available.GetItemData(row));
          m_available.DeleteItem(row);
          break;
        }
  }
}

void CCompositeProfDlg::MoveEntry(CListCtrl& from, CListCtrl& to) {
  const int row = SelectedRow(from);
  if (row < 0) return;
  Append(to, from.GetItemText(row, 0), from.GetItemData(row));
  from.DeleteItem(row);
  Select(from, 0);
  Store();
  UpdateButtons();
}

void CCompositeProfDlg::Step(int by) {
  CListCtrl& list = ActiveList();
  const int row = SelectedRow(list), next = row + by;
  if (row >= 0 && next >= 0 && next < list.GetItemCount()) {
    const CString text = list.GetItemText(row, 0);
    const DWORD_PTR data = list.GetItemData(row);
    list.DeleteItem(row);
    list.InsertItem(next, text.GetString());
    list.SetItemData(next, data);
    Select(list, next);
  }
  Store();
  UpdateButtons();
}

void CCompositeProfDlg::Store() {
  if (!m_profile) return;
  for (auto [list, selected] : {std::pair(static_cast<CListCtrl*>(&m_profiles), true), std::pair(static_cast<CListCtrl*>(&m_tabs), false)}) {
    m_profile->ClearCompositeProfile(selected);
    for (int row = 0; row < list->GetItemCount(); ++row) m_profile->AddCompositeProfile(LONG(list->GetItemData(row)), selected);
  }
}

void CCompositeProfDlg::OnListClicked(CClkListBox* list) {
  m_active = list == &m_tabs ? kTabsActive : kProfilesActive;
  UpdateButtons();
}

void CCompositeProfDlg::UpdateButtons() {
  if (!GetSafeHwnd()) return;
  const bool available = SelectedRow(m_available) >= 0, active = SelectedRow(ActiveList()) >= 0;
  GetDlgItem(IDC_UP)->EnableWindow(active);
  GetDlgItem(IDC_DOWN)->EnableWindow(active);
  GetDlgItem(IDC_REMOVE_PROFILE)->EnableWindow(SelectedRow(m_profiles) >= 0);
  GetDlgItem(IDC_REMOVE_TAB)->EnableWindow(SelectedRow(m_tabs) >= 0);
  GetDlgItem(IDC_ADD_PROFILE)->EnableWindow(available);
  GetDlgItem(IDC_ADD_TAB)->EnableWindow(available);
  GetDlgItem(IDC_LAYOUT)->EnableWindow(m_profiles.GetItemCount() > 0);
  if (m_dialog) m_dialog->EnableOK(m_profiles.GetItemCount() + m_tabs.GetItemCount() > 0, XProfile::kComposite);
}

void CCompositeProfDlg::OnLayout() {
  CProfileLayoutDlg layout(m_profile.get(), m_project.get(), this);
  layout.DoModal();
}

void CCompositeProfDlg::OnConditions() {
  if (m_profile) m_profile->DoCallCondFormat(this);
}

void CCompositeProfDlg::OnFormat() {
  if (!m_profile) return;
  CStdPropList list;
  list.SetEvent(this);
  for (const XPtr<XProperty>& look : {m_profile->compositeBox, m_profile->compositeText}) list.AddCopy(look.get());
  m_profile->AddProfilePropeties(&list);
  if (DoXProfileProperties(&list, this) == IDOK) m_profile->SetModified();
  list.ClearEvent();
}

IXPropEvent::EPropEventType CCompositeProfDlg::GetType() { return CXProfilePropSheet::kProfileSink; }

bool CCompositeProfDlg::onApply(CStdPropList* list, EApplyMode) {
  if (!m_profile || !list) return false;
  for (const auto& [kind, look] : {std::pair(XP_BOX, m_profile->compositeBox), std::pair(XP_TEXT, m_profile->compositeText)})
    if (XProperty* changed = list->Find(kind); changed && look) look->CopyFrom(*changed);
  if (const auto* style = dynamic_cast<const CProfileStyle*>(list->Find(XP_PROFILE))) {
    constexpr DWORD kOptionFlag = 0x20;
    if (style->flags & kOptionFlag) m_profile->AddCompViewType(XProfile::kViewOption);
    else m_profile->RemCompViewType(XProfile::kViewOption);
  }
  m_profile->SetModified();
  return true;
}

bool CCompositeProfDlg::Apply() {
  if (!m_profile) return false;
  Store();
  return true;
}

bool CCompositeProfDlg::Refresh() {
  UpdateButtons();
  return true;
}

