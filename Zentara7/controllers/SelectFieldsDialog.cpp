#include "controllers/SelectFieldsDialog.h"

#include <algorithm>

#include "Widgetry/CmnFieldDef.h"
#include "platform/ui/CheckListBox.h"
#include "view/ViewStrings.h"

namespace {

// The state of a definition the list was told to delete.
constexpr LONG kDeletedDefinition = 2;

}  // namespace

CSelectFieldsDialog::CSelectFieldsDialog(CCmnFieldDefList& fields, std::vector<LONG>& chosen, CWnd* parent)
    : CCheckListDialog(parent), m_fields(fields), m_chosen(chosen) {
  m_caption = ViewString(IDS_SELECT_FIELDS_TITLE);
}

BOOL CSelectFieldsDialog::OnInitDialog() {
  CCheckListDialog::OnInitDialog();
  CCheckListBox list(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  m_listed.clear();
  for (CCmnFieldDef* field : m_fields) {
    if (!field || field->m_nState == kDeletedDefinition) continue;
    const int index = list.AddString(field->m_name);
    if (index < 0) continue;
    m_listed.push_back(field);
    const LONG id = field->getID();
    list.SetCheck(index, id >= 0 && std::find(m_chosen.begin(), m_chosen.end(), id) != m_chosen.end() ? 1 : 0);
  }
  return TRUE;
}

void CSelectFieldsDialog::OnOK() {
  CCheckListBox list(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  m_chosen.clear();
  for (int index = 0; index < int(m_listed.size()) && index < list.GetCount(); ++index) {
    CCmnFieldDef* field = m_listed[size_t(index)];
    if (list.GetCheck(index)) {
      if (field->getID() >= 0) m_chosen.push_back(field->getID());
      continue;
    }
    m_fields.remove(field);
    delete field;
  }
  m_listed.clear();
  EndDialog(IDOK);
}
