#include "sheets/CXFormulaCondition.h"

#include <iterator>

#include "ZTViewCtrl/ExpressionCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "VLZtsm/CExpression.h"

namespace {

using ConditionIds = CXFormulaCondition;
constexpr DLGITEMTEMPLATE kConditionItems[] = {
    {EDlgItemKind::Button, ConditionIds::IDC_DEFINE_CRITERIA, u"&Define Criteria", 7, 7, 150, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, ConditionIds::IDC_EDITOR_PLACE, u"", 7, 20, 330, 130, 0},
    {EDlgItemKind::Button, ConditionIds::IDC_DEFINE_FILTER, u"D&efine Filter", 7, 156, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::ComboBox, ConditionIds::IDC_FILTER1, u"", 110, 155, 110, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::ComboBox, ConditionIds::IDC_FILTER2, u"", 225, 155, 110, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
};
constexpr DLGTEMPLATE kConditionTemplate = {ConditionIds::IDD, u"Criteria", WS_CHILD | DS_CONTROL, 345, 175, u"MS Shell Dlg", 8,
                                            kConditionItems, std::size(kConditionItems)};
constexpr EExprCtrlMode kCriteriaMode = eecmFull;

// The entry of the list whose item data is the id; -1 when none is.
int EntryOfData(CComboBox& list, LONG id) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (LONG(list.GetItemData(i)) == id) return i;
  return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXFormulaCondition, CPropertyPage)
ON_BN_CLICKED(CXFormulaCondition::IDC_DEFINE_CRITERIA, OnDefineCriteria)
ON_BN_CLICKED(CXFormulaCondition::IDC_DEFINE_FILTER, OnDefineFilter)
END_MESSAGE_MAP()

CXFormulaCondition::CXFormulaCondition(CXFormulasPropSheet& sheet, std::vector<expression::INamed*> usable)
    : CPropertyPage(kConditionTemplate), m_sheet(sheet), m_usable(std::move(usable)) {
  m_usable.push_back(nullptr);
  if (CExpression* stored = m_sheet.working().expression.get()) m_expression = stored->Copy();
  m_editor = std::make_unique<CExpressionCtrl>(m_sheet.project(), kCriteriaMode, m_expression.get(), true,
                                               m_sheet.constants(), m_usable.data());
}

CXFormulaCondition::~CXFormulaCondition() = default;

bool CXFormulaCondition::checked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

BOOL CXFormulaCondition::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CRect place(0, 0, 100, 100);
  if (CWnd* frame = GetDlgItem(IDC_EDITOR_PLACE)) {
    frame->GetWindowRect(&place);
    CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    place = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  m_editor->Create(place, this, true);
  const CFormula6& formula = m_sheet.working();
  CButton(GetDlgItem(IDC_DEFINE_CRITERIA)->GetSafeHwnd()).SetCheck(formula.hasExpression ? BST_CHECKED : BST_UNCHECKED);
  m_editor->setExpression(m_expression.get(), true);
  if (!formula.hasExpression) m_editor->DisableAllControls(false);
  CComboBox fields = m_editor->FieldBox(0);
  CComboBox first(GetDlgItem(IDC_FILTER1)->GetSafeHwnd()), second(GetDlgItem(IDC_FILTER2)->GetSafeHwnd());
  for (int i = 1; fields.GetSafeHwnd() && i < fields.GetCount(); ++i) {
    CString name;
    fields.GetLBText(i, name);
    for (CComboBox* list : {&first, &second}) list->SetItemData(list->AddString(name), fields.GetItemData(i));
  }
  const int chosen1 = EntryOfData(first, m_sheet.working().m_extraId1);
  const int chosen2 = EntryOfData(second, m_sheet.working().m_extraId2);
  first.SetCurSel(chosen1);
  second.SetCurSel(chosen2);
  CButton(GetDlgItem(IDC_DEFINE_FILTER)->GetSafeHwnd()).SetCheck(chosen1 >= 0 || chosen2 >= 0 ? BST_CHECKED : BST_UNCHECKED);
  enableFilters();
  return TRUE;
}

void CXFormulaCondition::enableFilters() {
  const bool on = checked(IDC_DEFINE_FILTER);
  GetDlgItem(IDC_FILTER1)->EnableWindow(on);
  GetDlgItem(IDC_FILTER2)->EnableWindow(on);
}

void CXFormulaCondition::OnDefineFilter() { enableFilters(); }

void CXFormulaCondition::takeWithoutValidation() {
  m_expression = nullptr;
  XPtr<CExpression> taken;
  if (m_editor->getExpression(&taken, false)) m_expression = taken;
}

void CXFormulaCondition::OnDefineCriteria() {
  const bool on = checked(IDC_DEFINE_CRITERIA);
  m_sheet.working().hasExpression = on;
  m_sheet.working().members |= CFormula6::M_EXPRESSION;
  if (on) {
    m_editor->EnableFirstRow();
    m_editor->setExpression(m_expression.get(), true);
    return;
  }
  takeWithoutValidation();
  m_editor->DisableAllControls(false);
}

void CXFormulaCondition::constantsChanged() {
  if (!GetSafeHwnd() || !checked(IDC_DEFINE_CRITERIA)) return;
  takeWithoutValidation();
  m_editor->setExpression(m_expression.get(), true);
}

bool CXFormulaCondition::acceptChanges() {
  if (!GetSafeHwnd()) return true;
  if (checked(IDC_DEFINE_CRITERIA)) {
    XPtr<CExpression> taken;
    if (!m_editor->getExpression(&taken, true) || !taken) {
      if (m_sheet.GetActivePage() != this) m_sheet.SetActivePage(m_sheet.GetPageIndex(this));
      return false;
    }
    m_expression = taken;
  } else {
    takeWithoutValidation();
  }
  CCmnPropFormulaFmt& formula = m_sheet.working();
  if (checked(IDC_DEFINE_FILTER)) {
    CComboBox first(GetDlgItem(IDC_FILTER1)->GetSafeHwnd()), second(GetDlgItem(IDC_FILTER2)->GetSafeHwnd());
    if (first.GetCurSel() >= 0) formula.m_extraId1 = LONG(first.GetItemData(first.GetCurSel()));
    if (second.GetCurSel() >= 0) formula.m_extraId2 = LONG(second.GetItemData(second.GetCurSel()));
  } else {
    formula.m_extraId1 = formula.m_extraId2 = -1;
  }
  formula.expression = m_expression;
  return true;
}
