#pragma once
// Chart Rules: the rules of a chart in their order, each with its check box, chart style and group
// action, and previews of the selected rule's style and action. Nothing reaches the project
// before ApplyRules, which the caller runs inside its own step after OK.
#include <list>
#include <memory>
#include <vector>

#include "Widgetry/ChartStyleHelper.h"
#include "ZTViewCtrl/CalloutDlg.h"
#include "ZTViewCtrl/DrawStatusString.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/conditions/CondItem.h"
#include "controllers/conditions/ConditionRows.h"
#include "controllers/conditions/PaintedControl.h"
#include "controllers/rules/RuleCatcher.h"
#include "platform/ui/ToolTipCtrl.h"

class CZentaraView;
class XChart;
struct NMHDR;

// The picture of a chart style; empty without a style.
class CBranchStaticPreview : public CPaintedControl {
public:
  void SetHelper(IChartStyleHelper* helper) { m_helper = helper; }
  void SetStyle(int style, bool empty);
  void DrawItem(CDC* dc, const RECT& rect) override;

protected:
  IChartStyleHelper* m_helper = nullptr;
  bool m_empty = true;
  int m_style = 0;
};

// The picture of a group action.
class CActionStaticPreview : public CBranchStaticPreview {
public:
  void SetAction(int action, int levels, bool empty);
  void DrawItem(CDC* dc, const RECT& rect) override;
  int GetAction() const { return m_action; }
  int GetLevels() const { return m_levels; }

private:
  int m_action = 0;
  int m_levels = 1;
};

class CChartRules : public CHelpDlg, public IDrawStatusString, public IChrtStFontCallBack, public INotifyElement {
public:
  enum {
    IDD = 728,
    IDC_RULES = 1213,
    IDC_ADD = 1214,
    IDC_EDIT = 1215,
    IDC_DELETE = 1216,
    IDC_UP = 1217,
    IDC_DOWN = 1218,
    IDC_STYLE_PREVIEW = 1220,
    IDC_ACTION_PREVIEW = 1221,
    IDC_CHART_STYLE = 1222,
    IDC_ACTION = 1223,
    IDC_CLEAR = 1224,
  };
  static constexpr UINT kFirstStyleCommand = 600, kLastStyleCommand = 630, kAdvancedStyleCommand = 631;

  CChartRules(CZentaraView* view, XChart* chart, CWnd* parent);
  ~CChartRules() override;

  int GetHelpID() override;
  // Every rule as the dialog left it, then the chart's rules in the rows' order; false when the
  // project refused a command.
  bool ApplyRules(const CondCommandRunner& run);

  // IDrawStatusString
  void drawStatusString(const CString& text) override;
  // IChrtStFontCallBack
  CFont* getMenuFont() override { return nullptr; }
  CFont* getMenuDefaultFont() override { return nullptr; }
  // INotifyElement
  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnMoveUp() { m_rows.MoveSelected(-1); }
  void OnMoveDown() { m_rows.MoveSelected(1); }
  void OnChartStyle();
  // A command of the chart-style menu, 600 to 631.
  void OnStyleCommand(UINT id);
  void OnAction();
  void OnClear();
  // The selected rule's style, action and levels; false without a selected rule.
  bool GetSelectedLayout(int& style, int& action, int& levels);
  CCondRuleCatcher& Catcher() { return m_catcher; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnRulesChanged(NMHDR* notice, LRESULT* result);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

private:
  void UpdateControls();
  void SetStyle(CCondItem& record, int style);
  void ClearAction(CCondItem& record);

  CZentaraView* m_view;
  CCondRuleCatcher m_catcher;
  CConditionRows m_rows;
  CArrowButton m_up{true};
  CArrowButton m_down{false};
  CBranchStaticPreview m_stylePreview;
  CActionStaticPreview m_actionPreview;
  std::unique_ptr<IChartStyleHelper> m_styles;
  CToolTipCtrl m_tips;
  std::list<CCondItem*> m_records;
  std::vector<CCondItem*> m_rowOrder;
  int m_counter = 0;
};
