#include "Widgetry/ManageDialog.h"

#include <iterator>

#include "Widgetry/ItemsHolder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "vlx/IApplyer.h"

namespace {

constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kResizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

#define ZT_MANAGE_ITEMS(label)                                                                                \
  {EDlgItemKind::Text, CManageDialog::IDC_LIST_LABEL, label, 7, 7, 180, 8, 0},                               \
      {EDlgItemKind::ListView, CManageDialog::IDC_LIST, u"", 7, 18, 180, 150,                                \
       LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOCOLUMNHEADER | WS_BORDER |    \
           WS_TABSTOP},                                                                                       \
      {EDlgItemKind::Button, CManageDialog::IDC_ADD, u"&Add...", 193, 18, 60, 14, kPush},                    \
      {EDlgItemKind::Button, CManageDialog::IDC_EDIT, u"&Edit...", 193, 36, 60, 14, kPush},                  \
      {EDlgItemKind::Button, CManageDialog::IDC_COPY, u"Cop&y", 193, 54, 60, 14, kPush},                     \
      {EDlgItemKind::Button, CManageDialog::IDC_DELETE, u"&Delete", 193, 72, 60, 14, kPush},                 \
      {EDlgItemKind::Button, CManageDialog::IDC_UP, u"Move &Up", 193, 96, 60, 14, kPush},                    \
      {EDlgItemKind::Button, CManageDialog::IDC_DOWN, u"Move D&own", 193, 114, 60, 14, kPush},               \
  {                                                                                                           \
    EDlgItemKind::Button, IDCANCEL, u"&Close", 193, 174, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP               \
  }

constexpr DLGITEMTEMPLATE kProfileItems[] = {ZT_MANAGE_ITEMS(u"E&xisting Profiles:")};
constexpr DLGITEMTEMPLATE kDirectoryItems[] = {ZT_MANAGE_ITEMS(u"E&xisting Directories:")};
constexpr DLGITEMTEMPLATE kReportItems[] = {ZT_MANAGE_ITEMS(u"E&xisting Reports:")};
constexpr DLGITEMTEMPLATE kGroupItems[] = {ZT_MANAGE_ITEMS(u"E&xisting Groups:")};
#undef ZT_MANAGE_ITEMS

struct Kind {
  DLGTEMPLATE dialog;
  int helpId;
  const WCHAR* deleteQuestion;
};

const Kind kKinds[] = {
    {{5470, u"Manage Profiles", kResizable, 260, 195, u"MS Shell Dlg", 8, kProfileItems, std::size(kProfileItems)},
     115, u"Are you sure you want to delete the selected profile?"},
    {{5471, u"Manage Directories", kResizable, 260, 195, u"MS Shell Dlg", 8, kDirectoryItems, std::size(kDirectoryItems)},
     114, u"Are you sure you want to delete the selected directory?"},
    {{5472, u"Manage Reports", kResizable, 260, 195, u"MS Shell Dlg", 8, kReportItems, std::size(kReportItems)},
     116, u"Are you sure you want to delete the selected report?"},
    {{5473, u"Manage Groups", kResizable, 260, 195, u"MS Shell Dlg", 8, kGroupItems, std::size(kGroupItems)},
     262,
     u"Are you sure you want to delete the selected group? Any other functionality that depends on the group will "
     u"also be affected."},
};

// Another kind value takes the directories' template and question, without a help topic.
const Kind& KindOf(int kind) { return kKinds[kind >= 0 && kind < int(std::size(kKinds)) ? kind : 1]; }
bool IsKnown(int kind) { return kind >= 0 && kind < int(std::size(kKinds)); }

}  // namespace

BEGIN_MESSAGE_MAP(CManageDialog, ETSLayoutDialog)
ON_BN_CLICKED(IDC_ADD, OnBnClickedButtonNew)
ON_BN_CLICKED(IDC_EDIT, OnBnClickedButtonEdit)
ON_BN_CLICKED(IDC_COPY, OnBnClickedButtonCopy)
ON_BN_CLICKED(IDC_DELETE, OnBnClickedButtonDelete)
ON_BN_CLICKED(IDC_UP, OnBnClickedUp)
ON_BN_CLICKED(IDC_DOWN, OnBnClickedDown)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, OnLvnEndlabeleditListDirectories)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnLvnItemchangedListDirectories)
END_MESSAGE_MAP()

CManageDialog::CManageDialog(EDialogType kind, IXItemsHolder* holder, IApplyer* applyer, XProject* project,
                             bool allowDelete, IConstantEdit* constants, CWnd* parent)
    : ETSLayoutDialog(KindOf(kind).dialog, parent, u"ManageDialog"),
      m_kind(kind),
      m_holder(holder),
      m_applyer(applyer),
      m_project(project),
      m_allowDelete(allowDelete),
      m_constants(constants) {}

int CManageDialog::GetHelpID() { return IsKnown(m_kind) ? KindOf(m_kind).helpId : -1; }

BOOL CManageDialog::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_LIST, this);
  Layout().AddItem(IDC_LIST_LABEL, 0, 0, 0, 0);
  Layout().AddItem(IDC_LIST, 0, 0, 1, 1);
  for (int id : {IDC_ADD, IDC_EDIT, IDC_COPY, IDC_DELETE, IDC_UP, IDC_DOWN}) Layout().AddItem(id, 1, 0, 1, 0);
  Layout().AddItem(IDCANCEL, 1, 1, 1, 1);
  UpdateLayout();
  m_list.InsertColumn(0, u"");
  if (m_holder && m_holder->IsCheckList()) {
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.SetRowTextColour([this](int row) {
      return row < m_holder->GetSize() && !m_holder->IsCanChecked(row) ? kGreyRow : CListCtrl::CLR_DEFAULT;
    });
  }
  RefillList();
  UpdateButtons();
  return TRUE;
}

void CManageDialog::RefillList() {
  m_refilling = true;
  const int size = m_holder ? m_holder->GetSize() : 0;
  const int current = m_holder ? m_holder->GetCurrent() : -1;
  vlx::XObj* remembered = current >= 0 && current < size ? m_holder->At(current) : nullptr;
  int select = remembered ? -1 : m_list.GetNextItem(-1, LVNI_SELECTED);
  m_list.DeleteAllItems();
  m_rowItems.clear();
  for (int i = 0; i < size; ++i) {
    const int row = m_list.InsertItem(i, m_holder->NameAt(i).GetString());
    vlx::XObj* item = m_holder->At(i);
    m_list.SetItemData(row, DWORD_PTR(item));
    m_rowItems.emplace_back(item);
    if (m_holder->IsCheckList()) m_list.SetCheck(row, m_holder->IsIncluded(i));
    if (remembered && item == remembered) select = row;
  }
  if (select >= 0 && select < size) SelectRow(select);
  m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  UpdateButtons();
  m_refilling = false;
}

void CManageDialog::SelectRow(int row) {
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(row, FALSE);
}

void CManageDialog::UpdateButtons() {
  const int selected = m_list.GetNextItem(-1, LVNI_SELECTED), count = m_list.GetItemCount();
  const auto enable = [this](int id, bool on) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(on);
  };
  enable(IDC_DELETE, selected >= 0 && m_allowDelete);
  enable(IDC_EDIT, selected >= 0);
  enable(IDC_COPY, selected >= 0);
  enable(IDC_UP, selected >= 1);
  enable(IDC_DOWN, selected >= 0 && selected < count - 1);
}

int CManageDialog::SelectedItem() const {
  const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  return selected >= 0 && m_list.GetItemData(selected) ? selected : -1;
}

void CManageDialog::OnBnClickedButtonNew() {
  if (!m_holder || !m_holder->AddItem(this, m_project, m_applyer, m_constants)) return;
  RefillList();
  SelectRow(m_holder->GetSize() - 1);
}

void CManageDialog::OnBnClickedButtonEdit() {
  const int row = SelectedItem();
  if (row >= 0 && m_holder->ModifyAt(row, this, m_project, m_applyer, m_constants)) RefillList();
}

void CManageDialog::OnBnClickedButtonCopy() {
  const int row = SelectedItem();
  if (row < 0) return;
  if (m_applyer) m_applyer->BeginChange();
  if (!m_holder->Copy(row)) {
    if (m_applyer) m_applyer->CancelChange();
    return;
  }
  if (m_applyer) {
    m_applyer->Apply();
    m_applyer->EndChange();
  }
  RefillList();
  SelectRow(m_holder->GetSize() - 1);
}

void CManageDialog::ChangeInStep(void (IXItemsHolder::*change)(int), int row, int current) {
  if (m_applyer) m_applyer->BeginChange();
  (m_holder->*change)(row);
  if (current >= 0) m_holder->SetCurrent(current);
  if (m_applyer) {
    m_applyer->Apply();
    m_applyer->EndChange();
  }
  RefillList();
}

void CManageDialog::OnBnClickedButtonDelete() {
  const int row = SelectedItem();
  if (row < 0 || AfxShowMessageBox(this, KindOf(m_kind).deleteQuestion, nullptr, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  ChangeInStep(&IXItemsHolder::Delete, row, -1);
}

void CManageDialog::OnBnClickedUp() {
  const int row = SelectedItem();
  if (row > 0) ChangeInStep(&IXItemsHolder::Up, row, row - 1);
}

void CManageDialog::OnBnClickedDown() {
  const int row = SelectedItem();
  if (row >= 0 && row < m_holder->GetSize() - 1) ChangeInStep(&IXItemsHolder::Down, row, row + 1);
}

void CManageDialog::OnLvnEndlabeleditListDirectories(NMHDR* notice, LRESULT* result) {
  const auto* edit = reinterpret_cast<NMLVDISPINFO*>(notice);
  *result = FALSE;
  const int row = SelectedItem();
  if (row < 0 || !edit->item.pszText || !*edit->item.pszText) return;
  *result = TRUE;
  // A name left as it was changes nothing and is no step.
  if (m_holder->NameAt(row) == edit->item.pszText) return;
  // A rename is a change like the others: one step of the caller's.
  if (m_applyer) m_applyer->BeginChange();
  m_holder->SetNameAt(row, edit->item.pszText);
  if (m_applyer) {
    m_applyer->Apply();
    m_applyer->EndChange();
  }
}

void CManageDialog::OnLvnItemchangedListDirectories(NMHDR* notice, LRESULT*) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(notice);
  if (!m_holder) return;
  m_holder->SetCurrent(m_list.GetNextItem(-1, LVNI_SELECTED));
  if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_STATEIMAGEMASK))
    OnChkChange(change->iItem);
  UpdateButtons();
}

void CManageDialog::OnChkChange(int row) {
  if (m_refilling || row < 0 || row >= m_holder->GetSize()) return;
  const bool checked = m_list.GetCheck(row);
  if (checked && !m_holder->IsCanChecked(row)) {
    m_refilling = true;
    m_list.SetCheck(row, FALSE);
    m_refilling = false;
    return;
  }
  m_holder->SetIncluded(row, checked);
  if (checked) SelectRow(row);
}
