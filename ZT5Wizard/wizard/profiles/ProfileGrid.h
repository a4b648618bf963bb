#pragma once
// The standard profile page's grid: a row per profile item, its label and its field (or free
// text) drawn in the item's own styles and fills, a merged row as one cell across both columns.
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/grid/GridWnd.h"

// The page as the grid sees it. Rows count from 0 over the items; columns 0 label, 1 value.
class IProfileDialog {
public:
  // An edit ended; `col` is 1 for the label and 2 for the value column.
  virtual bool OnCellTextChanged(int row, int col, const CString& text) = 0;
  virtual void OnSelectionChanged() = 0;
  virtual int GetRowCount() = 0;
  virtual int GetColCount() = 0;
  // The cell's text style, null for none; the background is written when the item sets one.
  virtual const CTextStyle* GetCellStyle(int row, int col, COLORREF* background, bool merged) = 0;
  // Whether the cell menu opens on the cell; the page remembers the row for the menu's commands.
  virtual bool CanShowCellMenu(int row, int col) = 0;
  virtual void UseOriginalLabel() = 0;
  virtual void FormatSelection() = 0;
  virtual ~IProfileDialog() = default;
};

class ZT5WIZARD_API CProfileGrid : public CGXGridWnd {
public:
  // Posted to itself after selection changes, so that a burst of them gives one notice.
  static constexpr UINT UM_SELCHANGE_DEFERRED = 2385;
  // The cell menu's commands.
  enum : UINT { ID_USE_ORIGINAL_LABEL = 32773, ID_FORMAT = 32774 };

  explicit CProfileGrid(IProfileDialog* owner) : m_owner(owner) {}
  IProfileDialog* Owner() const { return m_owner; }

  void OnGridInitialUpdate() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
  void OnChangedSelection() override;

  // Item rows from 0; the texts are edited in place where `editable`.
  void SetItemRows(int rows);
  void SetCellText(int row, int col, const CString& text, bool editable);
  void SetRowMerged(int row, bool merged);
  bool IsRowMerged(int row) const;
  // The selected item rows, ascending; the current cell's when nothing is selected.
  std::vector<int> SelectedRows();
  // The selected cells of item rows as (row, column from 0).
  std::vector<std::pair<int, int>> SelectedCells();
  void ShowLines(bool on);
  // The columns share the client width by the first column's ratio.
  void LayoutColumns();
  double ColumnRatio() const { return m_ratio; }
  // A dragged border: no column below 2 pixels; the other column takes the rest, and the ratio
  // follows.
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  void OnEndTracking(ROWCOL col, int hit) override;

protected:
  void OnSize(UINT kind, int cx, int cy);
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnUseOriginalLabel();
  void OnFormat();
  LRESULT OnDeferredSelChange(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  IProfileDialog* m_owner;
  int m_rows = 0;
  std::vector<bool> m_editable;  // two per row
  bool m_selChangePending = false;
  double m_ratio = 0.5;
};
