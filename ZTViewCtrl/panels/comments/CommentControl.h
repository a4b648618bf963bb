#pragma once
// The list of the Comments panel: one row per comment bound to a box of the chart, with the box's
// sub-chart, its person, the comment's author and the comment's text. Stepping through the
// comment column selects each comment's box in the chart view.
#include <vector>

#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XChartApp;

class CCommentControl : public CGXGridView {
public:
  static constexpr ROWCOL kSubChartColumn = 1, kPersonColumn = 2, kAuthorColumn = 3, kCommentColumn = 4;

  explicit CCommentControl(XChartApp* hub) : m_pHub(hub) {}
  using CGXGridView::Create;
  BOOL Create(CWnd* parent);

  void SetChart(XProject* project, XChart* chart);
  XProject* GetProject() const { return m_project.get(); }
  XChart* GetChart() const { return m_chart.get(); }
  // Lists the chart's comments again.
  void Rebuild();
  XChDrawing* GetComment(ROWCOL row) const;
  XChPosition* GetPosition(ROWCOL row) const;

  // Whether the current cell is in the comment column with a row before (or after) it.
  bool CanStep(bool next);
  // Moves the current cell one comment up or down; the chart view selects its box.
  bool Step(bool next);

  ROWCOL GetRowCount() override { return ROWCOL(m_records.size()); }
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  // Columns keep a width above 10 pixels, and only a list with rows is resized.
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;

private:
  // Counted, so that a record never names a comment that went before the next rebuild.
  struct CRecord {
    XPtr<XChDrawing> comment;
    XPtr<XChPosition> position;
    XPtr<XChSubChart> subChart;
  };
  const CRecord* RecordOf(ROWCOL row) const;
  void Fill();
  CString PersonOf(XChPosition* position) const;

  XChartApp* m_pHub = nullptr;
  XPtr<XProject> m_project;
  XPtr<XChart> m_chart;
  std::vector<CRecord> m_records;
};
