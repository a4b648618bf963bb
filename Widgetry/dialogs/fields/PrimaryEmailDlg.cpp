#include "dialogs/fields/PrimaryEmailDlg.h"

#include "VLZtxx/records/CFieldDefStyle.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "platform/ui/Controls.h"

namespace {
void MarkPrimary(CCmnFieldDef* field, bool primary) {
  auto* kind = dynamic_cast<CFieldDefStyle*>(field->getProp(XP_FIELD_DEF));
  if (!kind) return;
  if (primary) kind->flags |= CFieldDefStyle::F_PRIMARY_EMAIL;
  else kind->flags &= ~DWORD(CFieldDefStyle::F_PRIMARY_EMAIL);
  kind->members |= CFieldDefStyle::M_PRIMARY_EMAIL;
  field->SetChangedFlag();
}
}  // namespace

CPrimaryEmail::CPrimaryEmail(CCGridDefineLabels* owner) : CHelpDlg(IDD, owner), m_pOwner(owner) {}

BOOL CPrimaryEmail::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CComboBox fields(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  int selected = 0;
  for (CCmnFieldDef* field : m_pOwner->getCmnFieldDefList()) {
    bool primary = false;
    if (field->m_nState == CCmnFieldDef::stDeleted || !field->isEmail(&primary)) continue;
    const int item = fields.AddString(field->m_name);
    fields.SetItemData(item, DWORD_PTR(LONG(field->getID())));
    if (primary && !m_pPrimary) {
      m_pPrimary = field;
      selected = item;
    }
  }
  if (fields.GetCount() > 0) fields.SetCurSel(selected);
  return TRUE;
}

void CPrimaryEmail::OnOK() {
  CComboBox fields(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  const int item = fields.GetCurSel();
  CCmnFieldDef* chosen =
      item >= 0 ? m_pOwner->getCmnFieldDefList().getFieldDefByID(LONG(fields.GetItemData(item))) : nullptr;
  if (chosen && m_pPrimary && chosen != m_pPrimary) {
    MarkPrimary(chosen, true);
    MarkPrimary(m_pPrimary, false);
  }
  CHelpDlg::OnOK();
}
