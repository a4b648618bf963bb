#pragma once
// Sizes the content of one box from its box-content layout: column widths, row heights, the box
// width and inside height, and every item's size and place. It keeps no geometry; all results go
// to the manager, so a later layouter over the same manager sees them.
#include <array>
#include <utility>
#include <vector>

#include "ZTChart/layout/ILayoutManager.h"
#include "ZTChart/layout/FewOrMany.h"

class ZTCHART_API CBoxLayouter {
public:
  // The layout and the manager are required; the context may be null (no peer column widths).
  // The layout's grid is read here, by doChangeLayout and by calcLayout: the sizing calls between
  // them take the layout as unedited.
  CBoxLayouter(vlxl6::ILSBoxLayout* layout, ILayoutManager* manager, ILayoutInfo* info);
  CBoxLayouter(const CBoxLayouter&) = delete;
  CBoxLayouter& operator=(const CBoxLayouter&) = delete;

  vlxl6::ILSBoxLayout* getLayout() const;
  int getLSColsCount() const;
  int getLSRowsCount() const;
  int getLSAboveRowsCount() const;
  int getLSBelowRowsCount() const;

  void calcBoxWidth(double minWidth);
  void calcBoxHeight(double minHeight);
  void setBoxWidth(double width);
  void setBoxInsideHeight(double height);
  // Places every item; recalc sizes the box again first. The designer calls it after each edit.
  void calcLayout(bool recalc);
  void doChangeLayout(vlxl6::ILSBoxLayout* layout);

private:
  using CellPos = std::pair<int, int>;  // column (or part), row
  // A cell of the layout and its spans as the layout gives them.
  struct CCellAt {
    nsLayoutBox::ICell* cell = nullptr;
    LONG columns = 0;
    LONG rows = 0;
    LONG terms = 0;
    nsLayoutBox::ITerm* first = nullptr;
  };

  void init();
  void readGrid();
  CCellAt readCell(int row, int part) const;
  int count(int part, bool rows) const;
  int rowsOf(int part) const;
  CCellAt cell(int row, int part) const;
  std::pair<int, int> spanOf(const CCellAt& at, int column, int row) const;
  double presetWidth(int column) const;
  double externalWidth(bool above);
  double insideWidth();
  double insideHeight();

  double calcItemWidth(nsLayoutBox::ITerm* term, double available);
  static nsLayoutBox::ITerm* term(const CCellAt& at, int index);
  double calcCellWidth(const CCellAt& at, double available);
  double cellHeight(const CCellAt& at) const;
  void setCellHeight(const CCellAt& at, double height);
  void setCellWidth(const CCellAt& at, double width);
  void layoutCell(const CCellAt& at, double x, double y);
  double calcColumnWidth(int part, double start);
  double calcRowHeight(int row);
  double gridLines(int first, int span, bool rows);
  void spreadSpannedWidths();
  void spreadSpannedHeights();
  double calcSideRows(bool above, double* empty);
  void setHalfWidths(bool above, double width);

  void doCalcWidth(double width);
  void doSetWidth(double width);
  void doCalcHeight(double height);
  void doSetInsideHeight(double height);

  ILayoutInfo* m_pInfo;
  nsLayoutBox::IForm* m_pForm = nullptr;
  ILayoutManager* m_pManager;
  // The grid as readGrid found it: its cells row by row, then those of each part beside it.
  int m_columns = 0;
  int m_rows = 0;
  std::array<int, 4> m_sideRows{};
  std::array<size_t, 4> m_sideStart{};
  CFewOrMany<CCellAt, 16> m_cells;
  std::vector<CellPos> m_columnSpanned;
  std::vector<CellPos> m_rowSpanned;
  CFewOrMany<double, 16> m_presetWidths;
  bool m_bPresetWidths = false;
  bool m_bPeerWidths = false;
  bool m_bWordWrap = false;
  double m_externalAbove = -1.0;
  double m_externalBelow = -1.0;
  double m_insideWidth = -1.0;
  double m_insideHeight = -1.0;
};
