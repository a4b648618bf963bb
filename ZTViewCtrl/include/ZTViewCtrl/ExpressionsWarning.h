#pragma once
// The list of the conditions that a change of field types, or fields and constants about to be
// deleted, would break, with the question whether to go on.
#include <initializer_list>
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"

class CExpression;
class XProject;

namespace expression {
class CFieldTypesMap;
}

// The format with each "%s" in turn replaced by the next text.
CString FillMarks(const CString& format, std::initializer_list<CString> texts);

class CExpressionsWarning : public CHelpDlg {
public:
  static constexpr UINT IDD = 5407;
  static constexpr int IDC_ITEMS = 5211;

  struct CheckResult {
    CString text;
    bool flag = false;  // the check said the condition can be converted
  };
  // A condition waiting to be checked, with its line.
  struct expitem {
    XPtr<CExpression> expression;
    CString text;
  };

  CExpressionsWarning(std::vector<CheckResult>& results, CWnd* parent);

  // 2 when nothing is affected (no dialog); else the dialog's answer: 6 for OK, 7 for any other way out.
  static int CheckExpressions(XProject* project, expression::CFieldTypesMap& types, CWnd* parent,
                              const std::vector<CString>& deleted);
  // 6 for OK, 7 otherwise.
  static int ShowResults(std::vector<CheckResult>& results, CWnd* parent);

protected:
  BOOL OnInitDialog() override;

private:
  std::vector<CheckResult>& m_results;
};
