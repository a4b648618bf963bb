#include "sheets/CXFormulasPropSheet.h"

#include "Widgetry/DefineFieldsDlg.h"
#include "ZT5Wizard/FormulasSheet.h"
#include "ZTViewCtrl/DefineConstantDlg.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "sheets/CXFormulaCondition.h"
#include "sheets/CXFormulaPg_1.h"
#include "sheets/CXOptionsDlg.h"

namespace {

constexpr int kFormulaSheetHelp = 283;
constexpr const WCHAR* kFormulaSheetCaption = u"Formula Properties";
constexpr const WCHAR* kConstantsButton = u"&Constants...";

// The fields a criteria may name: live ones that hold no formula, the edited field left out.
std::vector<expression::INamed*> CriteriaFields(CCmnFieldDefList& fields, const CCmnFieldDef* edited) {
  std::vector<expression::INamed*> usable;
  for (CCmnFieldDef* field : fields) {
    std::vector<LONG> lines;
    if (field != edited && field->m_nState != CCmnFieldDef::stDeleted && !field->isFormula(&lines)) usable.push_back(field);
  }
  return usable;
}

}  // namespace

CXFormulasPropSheet::CXFormulasPropSheet(CCmnPropFormulaFmt* property, CCmnFieldDef* field, CCmnFieldDefList& fields,
                                         XProject* project, IConstantEdit* constants, CWnd* parent)
    : CHelpPropertySheet(kFormulaSheetCaption, parent, 0, kFormulaSheetHelp), m_property(property), m_work(new CCmnPropFormulaFmt()),
      m_field(field), m_fields(fields), m_project(project), m_constants(constants) {
  m_work->SetMembers(0);
  m_work->CopyFrom(*property);
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_formula = std::make_unique<CXFormulaPg_1>(*this);
  m_criteria = std::make_unique<CXFormulaCondition>(*this, CriteriaFields(fields, field));
  m_options = std::make_unique<CXOptionsDlg>(*this);
  AddPage(m_formula.get());
  AddPage(m_criteria.get());
  AddPage(m_options.get());
}

CXFormulasPropSheet::~CXFormulasPropSheet() = default;

// Every page builds its controls before the first shows, so each one's OK sees them.
BOOL CXFormulasPropSheet::OnInitDialog() {
  CHelpPropertySheet::OnInitDialog();
  for (int page = GetPageCount() - 1; page >= 0; --page) SetActivePage(page);
  AddButton(IDC_CONSTANTS, kConstantsButton);
  return TRUE;
}

bool CXFormulasPropSheet::allPagesAccept() {
  IApplyChanges* pages[] = {m_formula.get(), m_criteria.get(), m_options.get()};
  for (int page = 2; page >= 0; --page)
    if (!pages[page]->acceptChanges()) return false;
  return true;
}

// The constants may have changed: the pages' lists and the criteria follow.
void CXFormulasPropSheet::onConstants() {
  if (!m_constants) return;
  CDefineConstantDlg(m_constants, this).DoModal();
  m_criteria->constantsChanged();
  m_formula->constantsChanged();
}

BOOL CXFormulasPropSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_CONSTANTS) {
    onConstants();
    return TRUE;
  }
  if (id == UINT(IDOK)) {
    if (!allPagesAccept()) return TRUE;
    m_property->CopyFrom(*m_work);
  }
  return CHelpPropertySheet::OnCommand(wParam, lParam);
}

INT_PTR CXFormulasPropSheet::DoModal() {
  const INT_PTR result = CHelpPropertySheet::DoModal();
  if (result != IDOK) return result;
  if (m_field && m_field->m_nState != CCmnFieldDef::stNew) m_field->m_nState = CCmnFieldDef::stChanged;
  m_property->expression = m_work->expression;
  return result;
}

int DoXFormulasPropSheet(XProperty* property, CWnd* parent, XProject* project, IConstantEdit* constants) {
  auto* grid = dynamic_cast<CCGridDefineLabels*>(parent);
  auto* formula = dynamic_cast<CCmnPropFormulaFmt*>(property);
  if (!grid || !formula) return 2;
  CCmnFieldDefList& fields = grid->getCmnFieldDefList();
  // The grid hands over its selected field's formula; the field is the one the formula belongs to.
  CCmnFieldDef* field = nullptr;
  for (auto it = fields.begin(); !field && it != fields.end(); ++it)
    if ((*it)->getFormula() == formula) field = *it;
  if (!field) field = grid->getSelectedFieldDef();
  CXFormulasPropSheet sheet(formula, field, fields, project, constants, parent);
  return sheet.DoModal() == IDOK ? 1 : 2;
}
