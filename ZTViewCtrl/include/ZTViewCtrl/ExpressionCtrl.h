#pragma once
// The condition editor: a child form in which the user builds a condition either as up to four
// rows (field, comparison, value, joined by and/or, plus a level limit) or as text, and converts
// between the two. Modes: 0 one row; 1 four rows with the case switches; 2 as 1 with the text form,
// the level limit and the constants button.
#include <array>
#include <memory>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtsm/INamed.h"
#include "ZTChart/view/IConstantEdit.h"
#include "ZTViewCtrl/CriteriaEdit.h"
#include "ZTViewCtrl/ExprParser.h"
#include "ZTViewCtrl/LayoutDialogs.h"

class XProject;

enum EExprCtrlMode : int { eecmOneRow = 0, eecmRows = 1, eecmFull = 2 };

class CExpressionCtrl : public ETSLayoutFormView, public IFieldFinder {
public:
  // Control ids.
  enum : int {
    IDC_FIELD0 = 12000, IDC_COMPARE0 = 12004, IDC_VALUE0 = 12008, IDC_ANDOR0 = 12012,
    IDC_MATCH_CASE = 12068, IDC_WHOLE_WORD = 12070, IDC_BY_WIZARD = 12155, IDC_MANUALLY = 12159,
    IDC_TEXT = 12157, IDC_TEXT_LABEL = 12158, IDC_LIMIT = 13037, IDC_LEVEL_TYPE = 13033,
    IDC_LEVEL_LABEL = 13034, IDC_LEVELS = 13035, IDC_LEVEL_HINT = 13036, IDC_CONSTANTS = 13066,
    IDC_LABEL_ANDOR = 12029, IDC_LABEL_FIELD = 12030, IDC_LABEL_COMPARE = 12031, IDC_LABEL_VALUE = 12032,
  };
  // Comparison codes: 0 to 8 the binary operators, 9 to 12 the hidden and empty tests.
  enum : int { kIsHidden = 9, kIsNotHidden = 10, kIsEmpty = 11, kIsNotEmpty = 12 };
  static constexpr int kRows = 4;

  CExpressionCtrl(XProject* project, EExprCtrlMode mode, CExpression* initial, bool groupCondition, IConstantEdit* constants,
                  expression::INamed** namedList);
  ~CExpressionCtrl() override;

  static UINT GetResourceId(EExprCtrlMode mode);
  // Over the placeholder's rectangle (moved and sized there when `size`), as a visible child.
  BOOL Create(CRect rect, CWnd* parent, bool size);
  void Initialize();

  void setExpression(CExpression* expression, bool quiet);
  // Builds the condition from the shown form when there is none; false when it gives none.
  bool getExpression(CExpression** out, bool showMessages);
  bool getExpression();
  XProject* getXProject() const { return m_project.get(); }
  void ChangeData(XProject* project);
  void DisableAllControls(bool reset);
  void EnableFirstRow();
  void hideConstant() { m_showConstants = false; }
  void hideLevel() { m_showLevel = false; }
  void setNoNeedScroll() { m_scroll = false; }
  void RestoreShowMsg() { m_showMessages = true; }
  IConstantEdit* GetIConstEdit() const { return m_constants; }
  int LineCount() const { return m_mode == eecmOneRow ? 1 : kRows; }
  bool IsRowForm() const { return m_rowForm; }
  EExprCtrlMode GetMode() const { return m_mode; }

  // Fields: field definitions, or the named list's items.
  vlx::XObj* GetFieldDef(int id) const;
  static int GetValueType(vlx::XObj* field);
  static int GetFieldType(vlx::XObj* field);
  static int GetId(vlx::XObj* field);
  vlx::XObj* DoFindField(const WCHAR* name) const;
  vlx::XObj* FindField(const WCHAR* name) override { return DoFindField(name); }

  // Rows and trees.
  expression::NodePtr GetSubExpression(int row);
  expression::NodePtr ReadField(int row, const WCHAR* name, int valueType, int oper);
  expression::NodePtr ReadConst(int row, const CString& text, int valueType, vlx::XObj* field);
  bool FillByExpression();
  bool FillByExpression(expression::IExprNode* node, int& row, bool isRightChild);
  bool FillField(expression::CExprBinaryNode* node, int row);
  bool FillCompAndData(expression::CExprBinaryNode* node, int row);
  bool FillByHidden(expression::CExprIsHiddenNode* node, int row);
  void FillCriteriaEdit(int row);
  // The level limit.
  bool GetLevelNode(expression::NodePtr& out);
  bool FillLevel(expression::IExprNode* root, expression::NodePtr& rest);
  // Shows the current condition in the form asked for; false only outside mode 2 when the rows
  // cannot show it.
  bool FillMode(bool rowForm, bool quiet);

  // The controls, for the hosts' tests.
  CComboBox FieldBox(int row) const;
  CComboBox CompareBox(int row) const;
  CCriteriaEdit& ValueBox(int row) { return m_values[size_t(row)]; }
  CComboBox AndOrBox(int row) const;
  CWnd* Item(int id) const { return GetDlgItem(id); }
  // The window is one of the rows' boxes or the two case switches, or lies inside one.
  bool isFocusInExpression(CWnd* window) const;
  // Focuses the first (or the last) enabled, shown control of the rows; false when there is none.
  bool focusRowControl(bool last);

  // Change handlers.
  void OnFieldChanged(int row);
  void OnCompareChanged(int row);
  void OnAndOrChanged(int row);
  void OnLimitClicked();
  void OnByWizard();
  void OnManually();
  void OnConstants();

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;

private:
  void FillLabelName();
  void RefillOperators(int row);
  void ifNeedDisableContents(int row);
  void ifNeedDisableEverything(int from);
  void SwitchControls();
  void SetCtrlSnapMode(bool textForm);
  bool Message(UINT id, UINT icon, int focusId);
  static int SelectedData(const CComboBox& box);
  static bool SelectData(CComboBox& box, int data);
  void Enable(int id, bool on);
  void Show(int id, bool on);
  bool fillMode(bool rowForm, bool quiet);
  bool FromText();
  bool FromRows();

  XPtr<XProject> m_project;
  EExprCtrlMode m_mode;
  XPtr<CExpression> m_expression;
  bool m_groupCondition;
  IConstantEdit* m_constants;
  expression::INamed** m_named;
  bool m_showConstants = true, m_showLevel = true, m_rowForm = true, m_scroll = true, m_showMessages = true;
  bool m_boxFieldLeftOut = false, m_initialising = true, m_inHandler = false;
  std::array<int, kRows> m_remembered{-1, -1, -1, -1};
  std::array<CCriteriaEdit, kRows> m_values;
};
