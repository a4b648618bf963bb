#pragma once
// The "Report Settings" sheet: one report's fields, sorting, grouping, criteria, summaries,
// formats and range, edited in place on the caller's working copy. OK means that every page that
// was opened has stored its data; the caller checks the name and saves the report.
#include <memory>

#include "ZTViewCtrl/XChartApp.h"
#include "Widgetry/ConstantsSheet.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XPtr.h"

class CReportWrap;
class CReportWizard;
class XChart;
class XProject;

// The style of the pages' templates.
constexpr DWORD kReportPageStyle = WS_CHILD | WS_CAPTION;

class CReportPage : public ETSLayoutPropertyPage {
public:
  CReportPage(const DLGTEMPLATE& pageTemplate, CReportWrap& report, XProject* project)
      : ETSLayoutPropertyPage(pageTemplate), m_report(report), m_project(project) {}

  // Stores what the page shows into the report; false keeps the page.
  virtual bool SaveToReport() { return true; }
  // Once the page's window exists.
  virtual bool InitPage() { return true; }
  // The stored text of a control's tooltip: the string of the control's id.
  virtual CString GetTooltipText(UINT id);

  // The sheet's OK: stores once more, and completes only when that succeeds.
  void OnOK() override;
  BOOL OnKillActive() override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  CReportWizard* Wizard() const;
  // Answers the controls' tooltip requests from GetTooltipText.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CReportWrap& m_report;
  XProject* m_project;
};

class CSelectFieldsPage;
class CGroupingPage;
class CSortingPage;
class CCriteriaPage;
class CSummaryPage;
class CRangePage;
class CRepFontTreePg;

class CReportWizard : public CConstantsSheet, public INotifyElement {
public:
  // The project comes from the chart; without one, from `project`.
  CReportWizard(CReportWrap& report, XChart* chart, IConstantEdit* constants, CWnd* parent, UINT firstPage,
                XProject* project = nullptr);
  ~CReportWizard() override;

  int GetHelpID() override { return 116; }
  void EnableFinish(bool enable);
  // OK works when the report has a group or a selected field.
  void UpdateFinish();
  CReportWrap& Report() { return m_report; }
  bool HasSummaryPage() const;

  CSelectFieldsPage& SelectFields() { return *m_fields; }
  CGroupingPage& Grouping() { return *m_grouping; }
  CSortingPage& Sorting() { return *m_sorting; }
  CCriteriaPage& Criteria() { return *m_criteria; }
  CSummaryPage& Summary() { return *m_summary; }
  CRepFontTreePg& Format() { return *m_format; }
  CRangePage& Range() { return *m_range; }

  // Tab, Shift+Tab, Left and Right go round Constants, OK, Cancel and the page tabs.
  BOOL PreTranslateMessage(MSG* message) override;

  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  IConstantEdit* ConstantEditor() override { return m_constants; }
  XChartApp* EditorsHub() override { return GetRegisteredApp(); }

private:
  bool OnTab(UINT key, bool shift);

  CReportWrap& m_report;
  XPtr<XChart> m_chart;
  XPtr<XProject> m_project;
  IConstantEdit* m_constants;
  std::unique_ptr<CSelectFieldsPage> m_fields;
  std::unique_ptr<CGroupingPage> m_grouping;
  std::unique_ptr<CSortingPage> m_sorting;
  std::unique_ptr<CCriteriaPage> m_criteria;
  std::unique_ptr<CSummaryPage> m_summary;
  std::unique_ptr<CRepFontTreePg> m_format;
  std::unique_ptr<CRangePage> m_range;
};
