#pragma once
// The report grid of the Reports panel: one report of the project as a read-only table over the
// chart's boxes, with group header rows, counts, summaries, a total count, odd and even row
// colours and grid lines. Column widths the user drags are stored in the report.
//
// Layout: row 0 and columns 0 and 1 are hidden; row 1 holds the titles; the group columns start at
// column 2, then the optional "Total" and "Count" columns, then one column per selected field.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "VLZtxx/PositionsList.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CBackground.h"
#include "ZTViewCtrl/IReportManager.h"
#include "ZTViewCtrl/PreviewPages.h"
#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "panels/GridHtmlWriter.h"
#include "panels/reports/ReportColumnMap.h"
#include "panels/reports/ReportRows.h"
#include "panels/reports/XARObjList.h"
#include "platform/ui/grid/GridPrintFrame.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XPtr.h"

class CPagesPreview;
class CPrinterDC;
class CPrintSettings;
class CReportPanel;
class CZTPrintPreview;
class XChartApp;

class CReportCtrl : public CGXGridWnd, public IPrintFromPreviewOwner, public IGridTextStyleHolder, public IPreviewPages {
public:
  using EChoices = vlxutils::PosListOptions::EChoices;
  // The cell controls: the report's text, and the hidden icon column's picture.
  static constexpr WORD IDC_REPORT_TEXT = 12258, IDC_ASSIGN_ICON = 12121;
  static constexpr UINT IDC_HAND = 12099;
  // Posted to the grid itself when its preview has closed.
  static constexpr UINT UM_PREVIEW_CLOSED = 2367;
  static constexpr ROWCOL kHeaderRow = 1, kFirstColumn = 2;

  CReportCtrl(vlx::XObj* report, IXProject* owner);
  ~CReportCtrl() override;
  using CGXGridWnd::Create;
  BOOL Create(CWnd* parent, const RECT& rect, UINT id);

  XChReport* GetReport() const { return m_report.get(); }
  void SetReport(XChReport* report);
  EChoices GetDisplayChoice() const { return m_choice; }
  void SetDisplayChoice(EChoices choice) { m_choice = choice; }
  bool GetLimitToSubChart() const { return m_limitToSubChart; }
  void SetLimitToSubChart(bool limit) { m_limitToSubChart = limit; }

  // Rebuilds the grid; a grid that is locked, hidden or without window keeps the latest request.
  void FillReport(XChart* chart, CXARObjList* start);
  // Removing all leaves one column and no rows; otherwise every text is emptied.
  void ClearReport(bool removeAll);
  void ResetLayout();
  void BeginUpdate() { ++m_lockCount; }
  void EndUpdate();
  void RefillIfPending(bool ignoreVisibility);
  bool IsUpdateDeferred(bool ignoreVisibility);
  bool IsFillPending() const { return m_pending; }
  // The list holds the selection's objects, no more and no fewer.
  static bool IsSameSelection(CXARObjList* list, XIterator* selection);

  void SetCellText(ROWCOL row, ROWCOL col, const CString& text);
  void ClearRowTexts(ROWCOL row);
  ROWCOL GetUsedRows() const { return m_usedRows; }

  // Copies the selection (without one the used grid from column 2) as HTML and as text; `all`
  // copies the whole grid plainly, for a workbook.
  void CopyToClipboard(bool all);
  void SelectAll();
  bool CanPrint();
  // The report's paper and orientation into the print settings; false without settings.
  bool ApplyPrintSetup();
  bool PrintReport();
  bool PreviewReport();
  void doPrintFromPreview() override;
  // The pages on the printer, the report's name above each.
  bool PrintTo(CPrinterDC& dc, const CPrintSettings* settings, const CString& file = CString());
  CZTPrintPreview* GetPreview() const;

  // IPreviewPages
  bool PreparePreviewPages(CPrintInfo* info) override;
  int GetPreviewPageCount() override { return int(m_printPages.size()); }
  void PreparePreviewPage(CDC*, CPrintInfo*) override {}
  void DrawPreviewPage(CDC* dc, CPrintInfo* info) override;
  void EndPreview(CMFC6PreviewView* preview) override;
  CWnd* GetPreviewMainWnd() override;

  // IGridTextStyleHolder
  const CTextStyle* GetTextStyle(ROWCOL row, ROWCOL col) override;
  bool IsTextCell(ROWCOL row, ROWCOL col, bool exporting) override;
  bool GetCellBackground(ROWCOL row, ROWCOL col, COLORREF& colour) override;
  void ReleaseTextStyle(const CTextStyle*) override {}

  // The grid core: the text styles and row fills over the stored cells, the hidden icon column,
  // stored widths, the hint without a report.
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL GetMeasureRowCol(ROWCOL row, ROWCOL col, CGXCellMeasure& cell) override;
  int GetColWidth(ROWCOL col) override;
  void OnEndTracking(ROWCOL rowOrCol, int hit) override;
  void OnDrawTopDC(CDC* dc) override;
  HCURSOR OnGridCursor(CPoint point, int hit) override;
  void OnLButtonClickedOutside(UINT flags, CPoint point) override;
  BOOL OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

  // The hint without a report: its text and the band it is drawn in.
  CString HintText() const;
  const CRect& HintRect() const { return m_hintRect; }
  void UpdateHintRect();
  void LayoutColumns();
  bool IsLayoutPending() const { return m_layoutPending; }

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnContextMenu(CWnd* window, CPoint point);
  LRESULT OnPreviewClosed(WPARAM, LPARAM grid);
  DECLARE_MESSAGE_MAP()

private:
  struct CFillState;
  void RunFill(XChart* chart, CXARObjList* start);
  void WriteLayoutAndRows(CFillState& fill);
  void ApplyPrintHeader();
  void CollectGroupItems();
  void WriteHeaderRow();
  void ApplyColumnStyles(const CFillState& fill);
  // Every field the report reads, read for all rows while they stand in the list's order.
  void ReadReportFields();
  // Worked out once per row and kept by the fill.
  const CString& RelationshipText(const CFillState& fill, vlx::XObj* row) const;
  void HandleGroupBreak(CFillState& fill, ROWCOL& gridRow, int rowIndex);
  void WriteSummaries(ROWCOL& gridRow, int level, int endIndex);
  CString FormatSummary(int first, int end, XChFieldDef* def, LONG kind);
  void SetRowStyle(ROWCOL row, std::shared_ptr<CTextStyle> style);
  void ApplyCellControls(ROWCOL oldRows, ROWCOL oldCols);
  void TrimToUsed();
  void FinishFill();
  // The report's grid lines round one cell.
  void ApplyGridLines(CGXStyle& cell, ROWCOL row, ROWCOL col) const;
  void ApplyTextStyle(CGXStyle& cell, const CTextStyle& text, BYTE align) const;
  // The report's text style of a cell, where its style takes one.
  const CTextStyle* CellTextStyle(ROWCOL row, ROWCOL col);
  // The cell lies in the report shown.
  bool InReport(ROWCOL row, ROWCOL col) const;
  CReportPanel* Panel() const;
  int HostKind() const;
  bool ShowsHint() const;

  XPtr<XChReport> m_report;
  IXProject* m_owner;
  EChoices m_choice = EChoices::Dynamic;
  bool m_limitToSubChart = false;
  bool m_plainOutput = false;
  bool m_widthChanging = false;
  bool m_layoutPending = false;
  bool m_showGrid = false;
  CBackground m_oddFill, m_evenFill;
  ReportControl::CColumnMap m_columns;
  std::vector<XPtr<XChRepGroupItem>> m_groupItems;
  std::vector<LONG> m_groupFieldIds;  // by level
  XPtr<XChRepGroupItem> m_reportItem;
  std::vector<ReportControl::GoupVal> m_openGroups;
  ReportControl::CReportRows m_rows;
  std::map<XChRepSummary*, std::shared_ptr<CTextStyle>> m_summaryStyles;
  std::vector<std::shared_ptr<CTextStyle>> m_rowStyles;  // by grid row - 1
  std::vector<CTextStyle> m_colStyles;                   // by grid column - 1
  ROWCOL m_usedRows = 0, m_usedCols = 0;
  int m_lockCount = 0;
  bool m_pending = false;
  XPtr<XChart> m_pendingChart;
  XPtr<CXARObjList> m_pendingStart;
  CRect m_hintRect;
  CGXPrintFrame m_printFrame;
  CRect m_printPage;
  std::vector<CGXRange> m_printPages;
  std::unique_ptr<CPagesPreview> m_preview;
};
