#pragma once
// The designer canvas's side of the box layouter: it keeps what the layouter reports in screen
// pixels (column widths, row heights, the box's size and each item's rectangle) and answers the
// margins and origins of the box the canvas draws.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <map>
#include <memory>
#include <vector>

#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "ZTChart/layout/BoxLayouter.h"
#include "ZTChart/layout/ILayoutManager.h"
#include "platform/gdi/GdiGeometry.h"

class ZT5WIZARD_API CSLayoutManager : public ILayoutManager {
public:
  // Margin indexes of GetMargin and SetMargin.
  enum EMargin { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

  CSLayoutManager(vlxl6::ILSBoxLayout* layout, int dpi);
  ~CSLayoutManager() override;

  // Switches to the layout and forgets every measure.
  virtual void ChangeLayout(vlxl6::ILSBoxLayout* layout);
  vlxl6::ILSBoxLayout* GetLayout() const { return m_layout.get(); }
  CBoxLayouter& Layouter() { return *m_layouter; }
  void CalcLayout(bool recalc);

  int Dpi() const { return m_dpi; }
  double GetMargin(int index) const;
  CL6BoxLayoutStyle& Style() { return m_style; }
  int BoxWidth() const { return m_boxWidth; }
  int InsideHeight() const { return m_insideHeight; }
  int AboveHeight() const { return std::max(m_aboveHeight, 0); }
  int BelowHeight() const { return std::max(m_belowHeight, 0); }
  int TotalHeight() const { return AboveHeight() + std::max(m_insideHeight, 0) + BelowHeight(); }
  int ColumnWidthPx(int column) const { return column >= 0 && column < int(m_columns.size()) ? m_columns[column] : 0; }
  int RowHeightPx(int row) const { return row >= 0 && row < int(m_rows.size()) ? m_rows[row] : 0; }
  int ColumnCountPx() const { return int(m_columns.size()); }
  int RowCountPx() const { return int(m_rows.size()); }
  bool IsComputed() const { return m_computed; }
  void SetComputed() { m_computed = true; }
  // The items' rectangles in content pixels, as the last layout placed them.
  const std::map<vlxl6::ILSItem*, CRect>& ItemRects() const { return m_rects; }
  bool ItemRect(vlxl6::ILSItem* item, CRect& rect) const;
  void ClearItemRects() { m_rects.clear(); }

  // The item's size for the width the layout offers (both in pixels).
  virtual CSize MeasureItem(vlxl6::ILSItem* item, int availableWidth) = 0;
  // Measures again even items with a rectangle already.
  void SetRemeasure(bool on) { m_remeasure = on; }

  // What the layouter asks.
  CDSize GetItemSize(vlxl6::ILSItem* item, bool& wraps, double width, ILayoutInfo* info) override;
  double GetItemWidth(vlxl6::ILSItem* item) override;
  double GetItemHeight(vlxl6::ILSItem* item) override;
  void SetItemWidth(vlxl6::ILSItem* item, double width, const CDPoint& offset, ILayoutInfo* info) override;
  void SetItemHeight(vlxl6::ILSItem* item, double height) override;
  void SetItemPos(vlxl6::ILSItem* item, double x, double y) override;
  void GetExtrnalOffset(CDPoint& origin, bool above) override;
  void GetGridOffset(CDPoint& origin) override;
  double GetBoxWidth() override { return m_boxWidth; }
  void SetBoxWidth(double width) override { m_boxWidth = round(width); }
  double GetBoxInsideHeight() override { return m_insideHeight; }
  void SetBoxInsideHeight(double height) override { m_insideHeight = round(height); }
  void SetNeedWordWrap(bool wraps) override { m_wordWrap = wraps; }
  bool GetNeedWordWrap() override { return m_wordWrap; }
  void SetColumnWidth(int column, double width) override { set(m_columns, column, width); }
  double GetColumnWidth(int column) override { return ColumnWidthPx(column); }
  void SetRowHeight(int row, double height) override { set(m_rows, row, height); }
  double GetRowHeight(int row) override { return RowHeightPx(row); }
  void SetExtraRowHeight(int row, bool above, double height) override { set(above ? m_aboveRows : m_belowRows, row, height); }
  double GetExtraRowHeight(int row, bool above) override;
  void SetAboveBelowInfo(double above, double below, double* aboveEmpty, double* belowEmpty) override;
  double GetAddExternalWidth(bool) override { return 2.0; }
  void SetInnerExtraHeight(double) override {}
  double GetInnerExtraHeight() override { return 0; }
  double GetAddBelowHeight() override { return 0; }
  double GetAddAboveHeight() override { return 0; }
  double GetAddInsideWidth() override;
  double GetAddInsideHeight() override;
  double GetHGridlineHeight(int) override { return 0; }
  double GetVGridlineWidth(int) override { return 0; }
  void SetIsPeerColWidth(bool) override {}
  bool GetIsPeerColWidth() override { return false; }
  double GetPeerColWidth(int) override { return 0; }
  bool IsKeepPeerColWidth() override { return false; }
  bool IsScalePeerColWidth() override { return false; }
  CDSize GetDrillLabelSize(double, double&) override { return {}; }
  bool IsNormalOrientation() override { return true; }
  CDSize GetDottedLineAreaSize() override { return {}; }

  static int round(double value);

protected:
  void ReadStyle();

  CL6BoxLayoutStyle m_style;
  bool m_remeasure = false;

private:
  static void set(std::vector<int>& values, int index, double value);
  void resetMetrics();

  XPtr<vlxl6::ILSBoxLayout> m_layout;
  std::unique_ptr<CBoxLayouter> m_layouter;
  int m_dpi;
  std::vector<int> m_columns, m_rows, m_aboveRows, m_belowRows;
  int m_boxWidth = -1, m_insideHeight = -1, m_aboveHeight = -1, m_belowHeight = -1;
  int m_offsets[4] = {};
  bool m_wordWrap = false;
  bool m_computed = false;
  std::map<vlxl6::ILSItem*, CRect> m_rects;
};
