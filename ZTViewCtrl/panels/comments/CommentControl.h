#pragma once
// The list of the Comments panel: one row per comment bound to a box of the chart, with the box's
// sub-chart, its person, the comment's author and the comment's rich text, which is edited in
// place and written back through the panel. Stepping through the comment column selects each
// comment's box in the chart view.
#include <memory>
#include <vector>

#include "ZTViewCtrl/PrintFromPreviewOwner.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CCommentPanel;
class CGridPages;
class CPrinterDC;
class CGXCommentEditCtrl;
class CZTPrintPreview;
class CImageList;
class CStdPropList;

// The row headers: the kit's static cell with the comment picture.
class CHeaderControl : public CGXStatic {
public:
  static constexpr WORD kId = 12450;
  static constexpr UINT IDB_HEADER = 13076;
  explicit CHeaderControl(CGXGridCore* grid);
  const char* GetControlClass() const override { return "CHeaderControl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) override;
  bool CalcSize(ROWCOL row, ROWCOL col, const CGXStyle& style, int width, CSize& size) override;

private:
  static CImageList& Images();
};

class CCommentControl : public CGXGridView, public IZTEditor, public IPrintFromPreviewOwner {
public:
  static constexpr UINT UM_REFRESHSTATE = 0x93F;
  static constexpr ROWCOL kSubChartColumn = 1, kPersonColumn = 2, kAuthorColumn = 3, kCommentColumn = 4;

  explicit CCommentControl(XChartApp* hub, CCommentPanel* panel = nullptr);
  ~CCommentControl() override;
  using CGXGridView::Create;
  BOOL Create(CWnd* parent);

  void SetChart(XProject* project, XChart* chart);
  XProject* GetProject() const { return m_project.get(); }
  XChart* GetChart() const { return m_chart.get(); }
  // Lists the chart's comments again.
  void Rebuild();
  XChDrawing* GetComment(ROWCOL row) const;
  XChPosition* GetPosition(ROWCOL row) const;
  ROWCOL FindRow(XChDrawing* comment) const;
  CGXCommentEditCtrl* GetCommentEditor() const { return m_pEditor; }
  // Stores the cell being edited, if any.
  void StoreEditedCell();
  // Stores the cell being edited and closes its editor.
  void CloseEditor();
  // The rows of the selected range, else the current cell's row; top to bottom.
  std::vector<ROWCOL> SelectedRows();
  bool HasSelectedRows() { return !SelectedRows().empty(); }
  // The selected rows, whole, onto the clipboard.
  void CopySelectedRows();
  // The selected rows, else all rows, into a new workbook; false when nothing was sent.
  bool SendToExcel();

  // Whether the current cell is in the comment column with a row before (or after) it.
  bool CanStep(bool next);
  // Moves the current cell one comment up or down; the chart view selects its box.
  bool Step(bool next);
  // Moves to the comment's row and opens its editor there.
  bool OpenNewComment(XChDrawing* comment);
  bool IsNewComment() const { return m_bNewComment; }
  void ClearNewComment() { m_bNewComment = false; }
  // The panel's format dialog; false without a panel.
  bool RunFontProperties(CStdPropList* list);

  // Printing: the list's rows on pages of the application's printer.
  bool CanPrint() const { return m_project && !m_records.empty(); }
  bool Print();
  bool PrintTo(CPrinterDC& dc);
  bool Preview();
  CZTPrintPreview* GetPreview() const;
  void doPrintFromPreview() override;

  ROWCOL GetRowCount() override { return ROWCOL(m_records.size()); }
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  int HitTest(CPoint point, ROWCOL* row, ROWCOL* col) override;
  // Columns keep a width above 10 pixels, and only a list with rows is resized.
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
  BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
  void OnLButtonClickedOutside(UINT flags, CPoint point) override;
  // Moving through the comment column by keys selects each comment's box, as stepping does.
  void OnMovedCurrentCellByKey(ROWCOL row, ROWCOL col) override;

  // IZTEditor
  bool OnActivateEditor(XChartApp* app) override;
  bool OnDeActivateEditor(XChartApp* app) override;
  bool IsActiveEditor() const override { return m_bActive; }
  bool CanCloseEditor() override { return true; }
  bool ElementChanging(vlx::XObj*, EReason) override { return true; }

protected:
  LRESULT OnRefreshState(WPARAM, LPARAM grid);
  DECLARE_MESSAGE_MAP()

private:
  // Counted, so that a record never names a comment that went before the next rebuild.
  struct CRecord {
    XPtr<XChDrawing> comment;
    XPtr<XChPosition> position;
    XPtr<XChSubChart> subChart;
  };
  const CRecord* RecordOf(ROWCOL row) const;
  void Fill();
  void FitRowHeights();
  CString PersonOf(XChPosition* position) const;
  // The text style the comment editor's format changes make, or none.
  XPtr<XProperty> ChangedStyle() const;
  bool CanEdit() const;
  // The active chart view selects the row's box.
  void SelectBoxOf(ROWCOL row);

  XChartApp* m_pHub = nullptr;
  CCommentPanel* m_pPanel = nullptr;
  CGXCommentEditCtrl* m_pEditor = nullptr;  // owned by the grid
  bool m_bActive = false;
  bool m_bNewComment = false;
  XPtr<XProject> m_project;
  XPtr<XChart> m_chart;
  std::vector<CRecord> m_records;
  std::unique_ptr<CGridPages> m_pages;
};
