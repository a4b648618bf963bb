#pragma once
// The report wizard's pages that choose what the report computes and covers: the summaries of
// each level, the criteria that filter the records, and the range of levels of a dynamic report.
#include <map>
#include <memory>

#include "ZTChart/text/ReportWrap.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "dialogs/reports/ReportWizard.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/TreeCtrl.h"

class IConstantEdit;

class CSummaryPage : public CReportPage {
public:
  enum {
    IDD = 5491,
    IDC_INTRO = 5492,
    IDC_TABS = 5493,
    IDC_TREE_LABEL = 5494,
    IDC_TREE = 5495,
    IDC_FIELDS_LABEL = 5496,
    IDC_FIELDS = 5497,
    IDC_SHOW = 5498,
    IDC_DETAIL = 5499,
    IDC_SUMMARY_ONLY = 5500,
    IDC_PERCENT = 5501,
    IDC_TABS_PLACE = 5526,
  };

  CSummaryPage(CReportWrap& report, XProject* project);

  bool InitPage() override;
  BOOL OnSetActive() override;

  CTabCtrl& Tabs() { return *m_tabs; }
  CTreeCtrl& Tree() { return m_tree; }
  CListCtrl& Fields() { return m_fields; }
  // The level selected in the tree; none without a selection.
  CRepGroupWrap* SelectedLevel();
  // Shows the level's fields for the tab's summary type.
  void ShowLevel();

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void Refill();
  void OnFieldChecked(int row);
  void ShowDetail();

  std::unique_ptr<CTabCtrl> m_tabs;
  CTreeCtrl m_tree;
  CListCtrl m_fields;
  std::map<HTREEITEM, CRepGroupWrap*> m_levels;
  bool m_showing = false;
};

class CCriteriaPage : public CReportPage {
public:
  enum { IDD = 5502, IDC_INTRO = 5503, IDC_EDITOR_PLACE = 5504 };

  CCriteriaPage(CReportWrap& report, XProject* project, IConstantEdit* constants);
  ~CCriteriaPage() override;

  bool InitPage() override;
  BOOL OnSetActive() override;
  // The edited criteria into the report; false, with the report left without criteria, when
  // they do not read.
  bool SaveToReport() override;
  CExpressionCtrl& Editor() { return *m_editor; }

private:
  std::unique_ptr<CExpressionCtrl> m_editor;
};

// Not a report page: it stores and checks its range only as it is left.
class CRangePage : public ETSLayoutPropertyPage {
public:
  enum {
    IDD = 5505,
    IDC_INTRO = 5506,
    IDC_TOP = 5507,
    IDC_TOP_CHART = 5508,
    IDC_TOP_SELF = 5509,
    IDC_TOP_UP = 5510,
    IDC_TOP_UP_COUNT = 5511,
    IDC_TOP_UP_SPIN = 5512,
    IDC_TOP_DOWN = 5513,
    IDC_TOP_DOWN_COUNT = 5514,
    IDC_TOP_DOWN_SPIN = 5515,
    IDC_BOTTOM = 5516,
    IDC_BOTTOM_CHART = 5517,
    IDC_BOTTOM_SELF = 5518,
    IDC_BOTTOM_UP = 5519,
    IDC_BOTTOM_UP_COUNT = 5520,
    IDC_BOTTOM_UP_SPIN = 5521,
    IDC_BOTTOM_DOWN = 5522,
    IDC_BOTTOM_DOWN_COUNT = 5523,
    IDC_BOTTOM_DOWN_SPIN = 5524,
    IDC_PEERS = 5525,
  };
  // The range modes as the report stores them.
  enum EMode : DWORD { ermTopOfChart = 1, ermSelf = 2, ermLevelUp = 3, ermLevelDown = 4, ermBottomOfChart = 5 };
  static constexpr int kMinCount = 1, kMaxCount = 99;

  explicit CRangePage(CReportWrap& report);

  // Whether the stored range has its top above its bottom.
  static bool IsValidRange(DWORD top, int topUp, int topDown, DWORD bottom, int bottomUp, int bottomDown);
  // Reads the page, stores what changed and checks it; false (after the message) keeps the page.
  bool StoreAndCheck();
  BOOL OnKillActive() override { return StoreAndCheck(); }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  struct End {
    DWORD mode;
    int up, down;
  };
  void Choose(bool top, DWORD mode);
  static End FromStored(const std::pair<DWORD, DWORD>& stored);

  CReportWrap& m_report;
  End m_top{ermSelf, 1, 1}, m_bottom{ermBottomOfChart, 1, 1};
  int m_peers = 0;
};
