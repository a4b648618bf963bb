#pragma once
// The formula's "Criteria" page: the condition a box must meet to count, edited in the criteria
// editor over a copy of the formula's condition, and the two filter fields.
#include <memory>
#include <vector>

#include "sheets/CXFormulasPropSheet.h"

class CExpressionCtrl;
namespace expression {
class INamed;
}

class ZT5WIZARD_API CXFormulaCondition : public CPropertyPage, public IApplyChanges {
public:
  static constexpr UINT IDD = 4885;
  enum : int { IDC_DEFINE_CRITERIA = 4689, IDC_EDITOR_PLACE = 32769, IDC_DEFINE_FILTER = 4780, IDC_FILTER1 = 4739, IDC_FILTER2 = 4808 };

  // `usable` are the fields the criteria may name, null-terminated; the page keeps the array.
  CXFormulaCondition(CXFormulasPropSheet& sheet, std::vector<expression::INamed*> usable);
  ~CXFormulaCondition() override;

  bool acceptChanges() override;
  // The editor shows the condition again over the constants as they now are.
  void constantsChanged();
  CExpressionCtrl& editor() { return *m_editor; }
  // The edited condition, for the caller's property after OK.
  CExpression* edited() const { return m_expression.get(); }

protected:
  BOOL OnInitDialog() override;
  void OnDefineCriteria();
  void OnDefineFilter();
  DECLARE_MESSAGE_MAP()

private:
  bool checked(int id) const;
  void enableFilters();
  void takeWithoutValidation();

  CXFormulasPropSheet& m_sheet;
  std::vector<expression::INamed*> m_usable;
  XPtr<CExpression> m_expression;
  std::unique_ptr<CExpressionCtrl> m_editor;
};
