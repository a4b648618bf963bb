#pragma once
// "Create Sub-charts": how a chart is cut into sub-charts (every N levels, at a field's changes,
// at listed levels or at boxes that satisfy a condition), whether small branches stay, how the
// new sub-charts are named and what part of the chart the rule covers. It edits a CSplitInfo in
// place and on OK also remembers the choice in the profile; Cancel leaves the info as it was.
// "Condition" edits the rule's condition.
#include <memory>

#include "ZT5Wizard/CSplitInfo.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/LayoutDialogs.h"
#include "ZTViewCtrl/NumberEdits.h"
#include "ZTViewCtrl/XChartApp.h"

class CExpressionCtrl;
class CZTView;
class IConstantEdit;

class ZT5WIZARD_API CSplitDialog : public CHelpDlg, public INotifyElement {
public:
  enum : int {
    IDD = 4364,
    IDC_EVERY = 4079,
    IDC_USING_FIELD = 4506,
    IDC_AT_LEVEL = 4109,
    IDC_CONDITION = 4110,
    IDC_EVERY_LEVELS = 4037,
    IDC_SPLIT_FIELD = 4203,
    IDC_LEVELS = 4283,
    IDC_LEVELS_HINT = 4569,
    IDC_DEFINE_CONDITION = 4068,
    IDC_CONDITION_TEXT = 4449,
    IDC_BRANCH = 4631,
    IDC_BRANCH_COUNT = 4622,
    IDC_BRANCH_LABEL = 4633,
    IDC_NAME_DEFAULT = 4112,
    IDC_NAME_FROM_FIELD = 4113,
    IDC_NAME_FIELD = 4115,
    IDC_ENTIRE_CHART = 4501,
    IDC_ACTIVE_SUBCHART = 4502,
    IDC_SELECTION = 4121,
    IDC_VIEW_SUBCHARTS = 4620,
  };

  CSplitDialog(CSplitInfo* info, CZTView* view);
  ~CSplitDialog() override;

  // Shows "View Sub-charts", disabled when true; before the dialog opens.
  void SetViewSubcharts(bool disabled) { m_nViewMode = disabled ? 2 : 1; }
  int IsViewSubcharts() const { return m_nViewSubcharts; }
  int GetHelpID() override { return 44; }

  XChSubChart* GetSubchart() const { return m_pInfo->m_pSubChart.get(); }
  XProject* GetProject();
  bool IsSelectionExists() const { return m_pInfo->m_bSelectionExists; }
  bool IsActiveSubchartExists() const { return m_pInfo->m_bActiveSubchartExists; }

  // Whether the typed level list is the canonical list of offered levels; with correct the edit
  // takes the canonical list when it is not.
  bool CheckLevelString(bool correct);
  // The levels "Every" offers: 2 to one less than the deepest level of the part the rule covers.
  void FillLevels();
  void EnDisAllElements();
  void SetExpressionInfo();

  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnRuleOrName();
  void OnEntireChart();
  void OnActiveSubchart();
  void OnDefineCondition();
  void OnBranch();
  void OnLevelsLeft();
  DECLARE_MESSAGE_MAP()

private:
  void ReadControls();
  void WriteControls();
  void FillFieldLists();
  void SelectExact(int listId, const CString& text);
  bool Checked(int id) const;
  void Enable(int id, bool on);
  CComboBox Combo(int id) const;
  CString LevelText() const;

  CZTView* m_pView;
  CDigitalEdit m_branchCount;
  int m_nViewSubcharts = 1;
  int m_nViewMode = 0;
  int m_nSplitType;
  int m_nNameType;
  int m_nApplyTo;
  CString m_strLevels;
  XPtr<CExpression> m_pCondition;
  CSplitInfo* m_pInfo;
};

class ZT5WIZARD_API CSplitConditionDlg : public ETSLayoutDialog, public INotifyElement {
public:
  enum : int { IDD = 4365, IDC_PLACE = 4121, IDC_CONSTANTS = 4614 };

  CSplitConditionDlg(XProject* project, XPtr<CExpression>* condition, IConstantEdit* constants, CWnd* parent);
  ~CSplitConditionDlg() override;

  CExpressionCtrl* GetEditor() const { return m_editor.get(); }

  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnConstants();
  DECLARE_MESSAGE_MAP()

private:
  XPtr<XProject> m_project;
  std::unique_ptr<CExpressionCtrl> m_editor;
  XPtr<CExpression>* m_pCondition;
  IConstantEdit* m_pConstants;
};

