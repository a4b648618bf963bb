#include <iterator>

#include "VLZtxx/CTypeChange.h"
#include "ZT5Wizard/SplitDialog.h"
#include "ZTViewCtrl/DefineConstantDlg.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "import/split/SplitDialogSupport.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

constexpr DLGITEMTEMPLATE kConditionItems[] = {
    {EDlgItemKind::Text, CSplitConditionDlg::IDC_PLACE, u"", 7, 7, 330, 176, 0},
    {EDlgItemKind::Button, CSplitConditionDlg::IDC_CONSTANTS, u"Co&nstants...", 7, 189, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 233, 189, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 287, 189, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kConditionTemplate{CSplitConditionDlg::IDD, u"Condition", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                344, 210, u"MS Shell Dlg", 8, kConditionItems, std::size(kConditionItems)};
// The named constants, and the change kind that reports their edits.
constexpr LONG kConstantClass = -33;
constexpr DWORD kConstantsChanged = 8;

// Nothing typed and no comparison chosen: no condition.
bool IsEmptyForm(const CExpressionCtrl& editor) {
  if (editor.IsRowForm()) return editor.CompareBox(0).GetCurSel() < 0;
  const CWnd* text = editor.Item(CExpressionCtrl::IDC_TEXT);
  if (!text) return true;
  CString typed = text->GetWindowText();
  return typed.Trim().IsEmpty();
}

}  // namespace

bool ConditionRetypedBy(XUpdator* updator, XProject* project, std::map<vlx::XObj*, expression::ITypeChange*>& changes) {
  if (!updator || !project || updator->GetProject() != project) return false;
  std::map<vlx::XObj*, vlx::CTypeChange*> typed;
  if (updator->GetTypeChanges(typed) && !typed.empty()) {
    changes.insert(typed.begin(), typed.end());
    return true;
  }
  XPtr<XIterator> constants;
  return updator->EnumChanged(kConstantsChanged, kConstantClass, &constants) && constants && constants->GetSize() > 0;
}

XChartApp* ChartAppOf(XProject* project) {
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getApp() : nullptr;
}

CRect ControlRect(const CWnd& dialog, int id) {
  CRect rect;
  dialog.GetDlgItem(id)->GetWindowRect(&rect);
  CPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
  dialog.ScreenToClient(&topLeft);
  dialog.ScreenToClient(&bottomRight);
  return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

BEGIN_MESSAGE_MAP(CSplitConditionDlg, ETSLayoutDialog)
ON_BN_CLICKED(CSplitConditionDlg::IDC_CONSTANTS, OnConstants)
END_MESSAGE_MAP()

CSplitConditionDlg::CSplitConditionDlg(XProject* project, XPtr<CExpression>* condition, IConstantEdit* constants, CWnd* parent)
    : ETSLayoutDialog(kConditionTemplate, parent), m_project(project), m_pCondition(condition), m_pConstants(constants) {
  if (XChartApp* app = ChartAppOf(project)) RegisterIn(app, false);
}

CSplitConditionDlg::~CSplitConditionDlg() {
  if (GetRegisteredApp()) UnregisterFrom(GetRegisteredApp());
}

BOOL CSplitConditionDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  const CRect place = ControlRect(*this, IDC_PLACE);
  GetDlgItem(IDC_PLACE)->ShowWindow(SW_HIDE);
  m_editor = std::make_unique<CExpressionCtrl>(m_project.get(), eecmFull, m_pCondition ? m_pCondition->get() : nullptr,
                                               false, m_pConstants, nullptr);
  m_editor->Create(place, this, true);
  GetDlgItem(IDC_CONSTANTS)->EnableWindow(m_pConstants != nullptr);
  Layout().AddItem(m_editor->GetSafeHwnd(), 0, 0, 1, 1);
  Layout().AddItem(IDC_CONSTANTS, 0, 1, 0, 1);
  Layout().AddItem(IDOK, 1, 1, 1, 1);
  Layout().AddItem(IDCANCEL, 1, 1, 1, 1);
  UpdateLayout();
  m_editor->SetFocus();
  return TRUE;
}

void CSplitConditionDlg::OnConstants() {
  if (!m_pConstants) return;
  CDefineConstantDlg constants(m_pConstants, this);
  constants.DoModal();
}

void CSplitConditionDlg::OnOK() {
  XPtr<CExpression> built;
  // The editor says itself what is wrong with what was typed; the caller's condition changes
  // only with what is taken, so that Cancel after a refusal still keeps it.
  if (!IsEmptyForm(*m_editor) && !m_editor->getExpression(&built, true)) return;
  if (m_pCondition) *m_pCondition = built;
  ETSLayoutDialog::OnOK();
}

void CSplitConditionDlg::OnItemsChanged(XUpdator* updator) {
  std::map<vlx::XObj*, expression::ITypeChange*> changes;
  if (!m_editor || !m_pCondition || !ConditionRetypedBy(updator, m_project.get(), changes)) return;
  XPtr<CExpression> current;
  m_editor->getExpression(&current, false);
  *m_pCondition = current;
  if (!current) return;
  current->ChangeTypes(changes);
  m_editor->setExpression(current.get(), true);
}
