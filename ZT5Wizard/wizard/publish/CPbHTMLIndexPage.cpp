#include "wizard/publish/CPbHTMLIndexPage.h"

#include <iterator>

#include "ZT5Wizard/CPublishManager.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DLGITEMTEMPLATE kPbHTMLIndexPageItems[] = {
    {EDlgItemKind::Button, CPbHTMLIndexPage::IDC_INCLUDE, u"&Include Index Panel", 7, 7, 120, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Select Field For Inde&x :", 7, 26, 90, 8, 0},
    {EDlgItemKind::ComboBox, CPbHTMLIndexPage::IDC_FIELD, u"", 100, 24, 140, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Sort &By :", 7, 44, 90, 8, 0},
    {EDlgItemKind::ComboBox, CPbHTMLIndexPage::IDC_SORT, u"", 100, 42, 140, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, CPbHTMLIndexPage::IDC_ASCENDING, u"&Ascending", 100, 60, 60, 10,
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, CPbHTMLIndexPage::IDC_DESCENDING, u"&Descending", 170, 60, 60, 10, BS_AUTORADIOBUTTON},
};
constexpr DLGTEMPLATE kPbHTMLIndexPageTemplate = {CPbHTMLIndexPage::IDD, u"Index", WS_CHILD | DS_CONTROL, 392, 170,
                                   u"MS Shell Dlg", 8, kPbHTMLIndexPageItems, std::size(kPbHTMLIndexPageItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CPbHTMLIndexPage, CPropertyPage)
ON_BN_CLICKED(CPbHTMLIndexPage::IDC_INCLUDE, OnInclude)
ON_CBN_SELCHANGE(CPbHTMLIndexPage::IDC_FIELD, OnFieldChanged)
ON_CBN_SELCHANGE(CPbHTMLIndexPage::IDC_SORT, OnSortChanged)
END_MESSAGE_MAP()

CPbHTMLIndexPage::CPbHTMLIndexPage(CPublishManager* manager)
    : CPropertyPage(kPbHTMLIndexPageTemplate), m_pids(manager), m_job(manager->GetXProject()), m_index(manager->GetXProject()) {
  m_job.SetPidManager(&m_pids);
}

BOOL CPbHTMLIndexPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_job.Load();
  m_index.Load(&m_pids);
  m_index.RefreshPosList(&m_job);
  const bool included = !m_job.IsItemExcluded(kItemIndex);
  CButton(GetDlgItem(IDC_INCLUDE)->GetSafeHwnd()).SetCheck(included ? BST_CHECKED : BST_UNCHECKED);
  const LONG primary = m_index.GetPrimaryFieldIndex(), sorted = m_index.GetSortedBy();
  for (const int id : {int(IDC_FIELD), int(IDC_SORT)}) {
    CComboBox combo(GetDlgItem(id)->GetSafeHwnd());
    const LONG chosen = id == IDC_FIELD ? primary : sorted;
    for (LONG field = 0; field < m_index.GetFieldsCount(); ++field) {
      CString name;
      m_index.GetFieldName(field, name);
      const int row = combo.AddString(name);
      combo.SetItemData(row, DWORD_PTR(field));
      if (field == chosen) combo.SetCurSel(row);
    }
  }
  ShowSortDirection();
  EnableControls(included);
  return TRUE;
}

BOOL CPbHTMLIndexPage::OnSetActive() {
  m_job.Load();
  m_index.RefreshPosList(&m_job);
  return CPropertyPage::OnSetActive();
}

void CPbHTMLIndexPage::EnableControls(bool included) {
  for (const int id : {int(IDC_FIELD), int(IDC_SORT), int(IDC_ASCENDING), int(IDC_DESCENDING)})
    GetDlgItem(id)->EnableWindow(included);
}

void CPbHTMLIndexPage::ShowSortDirection() {
  const bool reversed = m_index.IsSortReversed();
  CButton(GetDlgItem(IDC_ASCENDING)->GetSafeHwnd()).SetCheck(reversed ? BST_UNCHECKED : BST_CHECKED);
  CButton(GetDlgItem(IDC_DESCENDING)->GetSafeHwnd()).SetCheck(reversed ? BST_CHECKED : BST_UNCHECKED);
}

LONG CPbHTMLIndexPage::SelectedField(int combo) const {
  CComboBox box(GetDlgItem(combo)->GetSafeHwnd());
  const int row = box.GetCurSel();
  return row < 0 ? -1 : LONG(box.GetItemData(row));
}

void CPbHTMLIndexPage::Store() {
  m_index.Save(&m_pids);
  m_job.Save();
  m_index.RefreshPosList(&m_job);
}

void CPbHTMLIndexPage::OnInclude() {
  const bool included = CButton(GetDlgItem(IDC_INCLUDE)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  m_job.ExcludeItem(kItemIndex, !included);
  EnableControls(included);
  Store();
}

void CPbHTMLIndexPage::OnFieldChanged() {
  const LONG field = SelectedField(IDC_FIELD);
  if (field < 0) return;
  m_index.SetPrimaryField(field);
  Store();
}

void CPbHTMLIndexPage::OnSortChanged() {
  const LONG field = SelectedField(IDC_SORT);
  if (field < 0) return;
  m_index.SortBy(field);
  ShowSortDirection();
  Store();
}
