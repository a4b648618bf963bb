#pragma once
// The formula sheet: a working copy of a calculated field's formula that the Formula, Criteria and
// Options pages edit, written back to the field's property only when every page accepts OK.
#include <memory>
#include <vector>

#include "Widgetry/CmnFieldDef.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/NumberEdits.h"
#include "vlx/XPtr.h"

class CExpression;
class IConstantEdit;
class XProject;

// A page's say on OK: false keeps the sheet open.
class IApplyChanges {
public:
  virtual bool acceptChanges() = 0;

protected:
  ~IApplyChanges() = default;
};

// A numeric edit that takes a minus sign.
class CSignDblEd : public CDblEd {
public:
  bool IsEnableMinus() override { return true; }
};

class CXFormulaPg_1;
class CXFormulaCondition;
class CXOptionsDlg;

class ZT5WIZARD_API CXFormulasPropSheet : public CHelpPropertySheet {
public:
  static constexpr UINT IDC_CONSTANTS = 200;

  // The edited field is one of the list's; the criteria page works on its own copy of the
  // formula's criteria.
  CXFormulasPropSheet(CCmnPropFormulaFmt* property, CCmnFieldDef* field, CCmnFieldDefList& fields, XProject* project,
                      IConstantEdit* constants, CWnd* parent);
  ~CXFormulasPropSheet() override;

  CCmnPropFormulaFmt& working() { return *m_work; }
  CCmnFieldDef* editedField() const { return m_field; }
  CCmnFieldDefList& fields() { return m_fields; }
  IConstantEdit* constants() const { return m_constants; }
  XProject* project() const { return m_project.get(); }
  CXFormulaPg_1& formulaPage() { return *m_formula; }
  CXOptionsDlg& optionsPage() { return *m_options; }
  CXFormulaCondition& criteriaPage() { return *m_criteria; }

  INT_PTR DoModal() override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  bool allPagesAccept();
  void onConstants();

  XPtr<CCmnPropFormulaFmt> m_property;
  XPtr<CCmnPropFormulaFmt> m_work;
  CCmnFieldDef* m_field;
  CCmnFieldDefList& m_fields;
  XPtr<XProject> m_project;
  IConstantEdit* m_constants;
  std::unique_ptr<CXFormulaPg_1> m_formula;
  std::unique_ptr<CXFormulaCondition> m_criteria;
  std::unique_ptr<CXOptionsDlg> m_options;
};
