#include "sheets/CXCalculationPg.h"

#include <iterator>

#include "VLZtxx/records/CFieldValStyle.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

using C = CXCalculationPg;
constexpr DWORD kCalculationCheck = BS_3STATE | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kCalculationItems[] = {
    {EDlgItemKind::Text, -1, u"Counts && Calculations", 7, 7, 120, 8, 0},
    {EDlgItemKind::Text, -1, u"Exclude from &calculations: ", 17, 20, 150, 8, 0},
    {EDlgItemKind::ListBox, C::IDC_FIELDS, u"", 17, 31, 230, 80, WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, C::IDC_EXCLUDE_FROM_COUNTS, u"&Exclude from counts", 17, 116, 150, 10, kCalculationCheck},
    {EDlgItemKind::Text, -1, u"Advanced Options", 7, 134, 120, 8, 0},
    {EDlgItemKind::Button, C::IDC_LOCK_CONTENTS, u"&Lock contents during data refresh", 17, 147, 200, 10, kCalculationCheck},
};
constexpr DLGTEMPLATE kCalculationTemplate = {C::IDD, u"Advanced", WS_CHILD | DS_CONTROL, 267, 165, u"MS Shell Dlg", 8,
                                              kCalculationItems, std::size(kCalculationItems)};

constexpr LONG kExclusion = CFieldValStyle::M_EXCLUDE_FROM_CALCULATIONS;

XPtr<XProperty> ExclusionProperty() {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_FIELD_VAL);
  if (property) property->SetMembers(kExclusion);
  return property;
}

CButton CheckOn(const CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()); }

}  // namespace

BEGIN_MESSAGE_MAP(CXCalculationPg, CXBasePropPage)
ON_BN_CLICKED(CXCalculationPg::IDC_EXCLUDE_FROM_COUNTS, OnExcludeFromCounts)
ON_BN_CLICKED(CXCalculationPg::IDC_LOCK_CONTENTS, OnLockContents)
ON_CONTROL(CLBN_CHKCHANGE, CXCalculationPg::IDC_FIELDS, OnFieldChecked)
END_MESSAGE_MAP()

CXCalculationPg::CXCalculationPg(XProperty* property, bool subBoxScope)
    : CXBasePropPage(kCalculationTemplate), m_layout(property), m_subBoxScope(subBoxScope) {}

BOOL CXCalculationPg::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  m_helper = dynamic_cast<IXBoxPropHelper*>(m_owner ? m_owner->getSink() : nullptr);
  const CPosLayout* layout = m_layout.get();
  const auto state = [layout](LONG member, DWORD flag) {
    if (!layout || !(layout->members & member)) return BST_INDETERMINATE;
    return (layout->flags & flag) ? BST_CHECKED : BST_UNCHECKED;
  };
  CheckOn(this, IDC_EXCLUDE_FROM_COUNTS).SetCheck(state(CPosLayout::M_LAYOUT_FLAG, CPosLayout::F_LAYOUT_FLAG));
  const bool lockable = m_helper && !m_helper->isAccessRestricted() && layout && (layout->members & CPosLayout::M_LOCKED);
  CheckOn(this, IDC_LOCK_CONTENTS).SetCheck(lockable && (layout->flags & CPosLayout::F_LOCKED) ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_LOCK_CONTENTS)->EnableWindow(lockable);
  fillFields();
  return TRUE;
}

int CXCalculationPg::exclusionOf(long fieldId) const {
  XPtr<XProperty> exclusion = ExclusionProperty();
  if (!m_helper || !exclusion || !m_helper->getFieldProp(fieldId, exclusion.get())) return -1;
  if (!(exclusion->GetMembers() & kExclusion)) return BST_INDETERMINATE;
  return dynamic_cast<CFieldValStyle&>(*exclusion).excludeFromCalculations ? BST_CHECKED : BST_UNCHECKED;
}

void CXCalculationPg::fillFields() {
  CCheckListBox fields(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  XPtr<XIterator> definitions;
  if (m_helper) m_helper->enumFieldDefs(&definitions);
  XPtr<vlx::XObj> object;
  while (definitions && definitions->GetNext(&object)) {
    XPtr<XChFieldDef> definition(object.get());
    const int state = definition ? exclusionOf(definition->GetId()) : -1;
    if (state < 0) continue;
    auto* named = dynamic_cast<XObject*>(definition.get());
    const int item = fields.AddString(named ? named->GetName().GetString() : u"");
    fields.SetItemData(item, DWORD_PTR(definition->GetId()));
    fields.SetCheck(item, state);
  }
  fields.EnableWindow(fields.GetCount() > 0);
}

void CXCalculationPg::toggle(int id, LONG member, DWORD flag) {
  if (!m_layout) return;
  // What the boxes held decides: a set flag goes off, an unset or mixed one on.
  const bool on = !((m_layout->members & member) && (m_layout->flags & flag));
  if (on) m_layout->flags |= flag;
  else m_layout->flags &= ~flag;
  m_layout->members |= member;
  CheckOn(this, id).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
  setDirty(true);
}

void CXCalculationPg::passSubBoxScope() {
  if (m_helper) m_helper->setApplyMode(m_subBoxScope && m_owner ? m_owner->getSubBoxScope() : -1);
}

BOOL CXCalculationPg::OnKillActive() {
  passSubBoxScope();
  return CXBasePropPage::OnKillActive();
}

bool CXCalculationPg::doApply() {
  passSubBoxScope();
  if (!isDirty() || !GetSafeHwnd() || !m_helper) return true;
  CCheckListBox fields(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  for (int item = 0; item < fields.GetCount(); ++item) {
    const long id = long(fields.GetItemData(item));
    const int shown = fields.GetCheck(item);
    if (shown == exclusionOf(id) || shown == BST_INDETERMINATE) continue;
    XPtr<XProperty> exclusion = ExclusionProperty();
    dynamic_cast<CFieldValStyle&>(*exclusion).excludeFromCalculations = shown == BST_CHECKED ? 1 : 0;
    m_helper->setFieldProp(id, exclusion.get());
  }
  return true;
}
