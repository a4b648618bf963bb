#include "ZT5Wizard/DialogBasedProp.h"

#include "Widgetry/CmnFieldDef.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "sheets/CSpacePg.h"
#include "sheets/CXAmountPg.h"
#include "sheets/CXDateTimePg.h"
#include "sheets/CXNameFmt.h"
#include "sheets/IXPropEvent.h"
#include "wizard/DialogBasedEditors.h"

namespace {
constexpr UINT kNumberFormats = 4019, kMoneyFormats = 4020, kPercentageFormats = 4323;
// The category byte of a percentage field's schema.
constexpr int kPercentageCategory = 11;
}  // namespace

CDialogBasedProp::CDialogBasedProp(UINT templateId, CWnd* parent) : CHelpDlg(templateId, parent), m_pParentWnd(parent) {}

CDialogBasedProp::CDialogBasedProp(const DLGTEMPLATE& dialogTemplate, CWnd* parent)
    : CHelpDlg(dialogTemplate, parent), m_pParentWnd(parent) {}

void CDialogBasedProp::applyToList() {
  if (IXPropEvent* event = m_pList ? m_pList->GetEvent() : nullptr) event->onApply(m_pList, m_scope);
}

void CDialogBasedProp::OnOK() {
  if (IsModified() && doApply()) {
    applyToList();
    SetModified(false);
  }
  CHelpDlg::OnOK();
}

UINT AmountEditorCaption(EXProperty kind, CWnd* parent) {
  if (kind != XP_MONEY) return kNumberFormats;
  auto* grid = dynamic_cast<CCGridDefineLabels*>(parent);
  const CCmnFieldDef* field = grid ? grid->getSelectedFieldDef() : nullptr;
  return field && ((field->getSchema() >> 8) & 0xFF) == kPercentageCategory ? kPercentageFormats : kMoneyFormats;
}

std::unique_ptr<CDialogBasedProp> CreateDialogBasedEditor(EXProperty kind, XProperty* property, CWnd* parent) {
  switch (kind) {
    case XP_DATE_TIME: return std::make_unique<CXDateTimePg>(property, parent);
    case XP_AMOUNT:
    case XP_MONEY: return std::make_unique<CXAmountPg>(property, AmountEditorCaption(kind, parent), parent);
    case XP_NAME: return std::make_unique<CXNameFmt>(property, parent);
    case XP_SPACING: return std::make_unique<CSpacePg>(property, parent);
    default: return nullptr;
  }
}

int DoXDialogBasedProperty(CStdPropList* list, EXProperty kind, CWnd* parent, UINT, XProject*) {
  XProperty* property = list ? list->Find(kind) : nullptr;
  if (!property) return IDCANCEL;
  std::unique_ptr<CDialogBasedProp> editor = CreateDialogBasedEditor(kind, property, parent);
  if (!editor) return IDCANCEL;
  editor->SetPropList(list);
  return int(editor->DoModal());
}
