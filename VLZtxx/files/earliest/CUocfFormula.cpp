#include "files/earliest/CUocfFormula.h"

#include "VLZtxx/files/StoredFormula.h"
#include "files/earliest/CZtxForm.h"
#include "vlx/XProject.h"

CUocfFormula::CUocfFormula(LONG length, const void* data) {
  if (length > 0 && data) m_bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + length);
}

void CUocfFormula::GetFormula(XProject* project, CFormulaStyle& formula) const {
  XPtr<ZTX::CZtxForm> form(new ZTX::CZtxForm(Ptr(), m_bytes.size()));
  if (!ZTX::CZtxForm::TakesNoField(form->function)) {
    XPtr<XChFieldDef> fieldDef;
    if (project && project->GetFieldDef(form->field, &fieldDef) && fieldDef) form->fieldRef = fieldDef;
    else form->Clear();
  }
  formula = *form;
  formula.members = CFormulaStyle::M_FUNCTION;
}

void CUocfFormula::PutFormula(XProject*, const CFormulaStyle&) { m_bytes.clear(); }

void XGetStoredFormula(XProject* project, LONG length, const void* bytes, CFormulaStyle& formula) {
  CUocfFormula(length, bytes).GetFormula(project, formula);
}
