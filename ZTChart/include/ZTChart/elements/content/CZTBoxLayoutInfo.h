#pragma once
// The content of one box laid out from its box-content layout: one element per layout item, the
// grid's column widths, row heights and gridlines, and where each element's cell lies. The box
// layouter fills the sizes through the manager interface; this object measures the items and
// keeps what the layouter decides. Lengths are inches.
#include <memory>
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/content/CGridLengths.h"
#include "ZTChart/layout/ILayoutManager.h"
#include "vlx/XPtr.h"

namespace Gdiplus {
class Graphics;
}

class CBoxStyle;
class CExtBorderList;
class CKeptFieldValue;
class CLineStyle;
class CViewInfo;
class CZTBox;
class CZTBoxElement;
class CZTSubBox;

class ZTCHART_API CZTBoxLayoutInfo : public ILayoutManager {
public:
  CZTBoxLayoutInfo();
  CZTBoxLayoutInfo(const CZTBoxLayoutInfo&) = delete;
  CZTBoxLayoutInfo& operator=(const CZTBoxLayoutInfo&) = delete;
  ~CZTBoxLayoutInfo() override;

  // The layout pass: builds the elements when asked to (or on first use) and sizes them for the
  // size, which comes back widened to what the content needs.
  void Init6(ILayoutInfo* info, CZTBox* box, vlxl6::ILSBoxLayout* layout, CDSize& size);
  void Clear(bool deleteElements);
  CZTBoxElement* Find(vlxl6::ILSItem* item) const;
  CZTSubBox* GetSubBox() const;
  void ClearInitCellOrigin();
  // The content size: box width and inside height.
  CDSize GetSize() const { return {m_boxWidth, m_boxInsideHeight}; }

  // Cells
  // From the grid's top-left corner.
  CDPoint GetCellOrigin(int row, int column) const;
  CDPoint GetCellOriginFromZero(const CZTBoxElement* element) const;
  // Where the element's cell lies, given the box's area origin, its grid origin and its size.
  virtual CDPoint GetCellOrigin(const CZTBoxElement* element, const CDPoint& area, const CDPoint& grid,
                                const CDSize& box) const;
  CDSize GetCellSize(const CZTBoxElement* element, const CDSize& box) const;
  double GetCellHeight(const CZTBoxElement* element) const;
  // A gridline's room: its width plus the space kept either side of it.
  static double GetLineSpace(const CLineStyle* line, bool horizontal);

  // Drawing: the elements, then the gridlines and the cells' borders. A failed step restores
  // the graphics state and is reported to the view.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const;
  virtual void DrawGrid(Gdiplus::Graphics* g, CViewInfo* vi) const;
  void DrawCellBorders(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& outer) const;
  // The borders of the element's cell: the sides it draws itself (null: none), its rectangle,
  // whether it reaches the box's outline, and the strips drawn along the box's border.
  bool PrepareCellBorderStyles(const CZTBoxElement* element, const CDRect& outer, CBoxStyle* sides[4], CDRect& cell,
                               bool& clipToOutline, CExtBorderList& external) const;
  // The area of a merged cell that gridlines must not cross.
  bool GetMergeCellClipRect(const CZTBoxElement* element, const CDRect& outer, const CDRect& content, CDRect& rect) const;
  bool SetMergeCellClip(Gdiplus::Graphics* g, const CDRect& outer, const CDRect& content, CViewInfo* vi) const;
  // Whether a cell border made a gridline wider than its own line needs.
  bool IsGridlineWidened() const { return m_bGridlineWidened; }

  // What a box asked of the last pass and what the pass answered, kept so that a box whose content
  // has not changed since takes the answer again instead of measuring. Every pass forgets it; the
  // box records it after a pass of its own.
  struct CMeasuredFor {
    unsigned content = 0;  // the box's content version
    // The flags beside the version, so that the record has no holes: a box keeps one.
    bool showNames = false;
    bool reserveSpace = false;
    bool extText = false;  // text is scaled in the chart's extended-text mode
    bool valid = false;
    XPtr<vlxl6::ILSBoxLayout> layout;  // held, so that no later layout can take its address
    CDSize given;
    CDSize answered;
    // Text is measured on the reference device.
    double dpi = 0.0;

    // Whether a pass for the other request would answer as this one did, the size asked for aside.
    bool IsSameRequest(const CMeasuredFor& other) const {
      return valid && content == other.content && layout.get() == other.layout.get() && showNames == other.showNames &&
             reserveSpace == other.reserveSpace && dpi == other.dpi && extText == other.extText;
    }
  };
  const CMeasuredFor& GetMeasuredFor() const { return m_measuredFor; }
  void SetMeasuredFor(const CMeasuredFor& measured) { m_measuredFor = measured; }

  // What the pass found
  double GetGivenWidth() const { return m_givenWidth; }
  vlxl6::ILSBoxLayout* GetLSBoxLayout() const { return m_layout.get(); }
  // Lets the engine layout go; the elements stay as laid out.
  void ReleaseLSBoxLayout() { m_layout = nullptr; }
  CZTBox* GetZTBox() const { return m_pBox; }
  const std::vector<std::unique_ptr<CZTBoxElement>>& GetElements() const { return m_elements; }
  int GetRowCount() const { return static_cast<int>(m_grid.RowHeights().size()); }
  int GetColumnCount() const { return static_cast<int>(m_grid.ColumnWidths().size()); }
  int GetAboveRowCount() const { return static_cast<int>(m_grid.AboveHeights().size()); }
  int GetBelowRowCount() const { return static_cast<int>(m_grid.BelowHeights().size()); }
  double GetAboveHeight() const { return m_aboveHeight; }
  double GetBelowHeight() const { return m_belowHeight; }
  double GetAboveExtraDisplacement(bool second) const { return m_pRare ? m_pRare->aboveExtra[second ? 1 : 0] : 0.0; }
  double GetBelowExtraDisplacement(bool second) const { return m_pRare ? m_pRare->belowExtra[second ? 1 : 0] : 0.0; }
  // A shift of the whole grid in a box made taller than its content.
  double GetContentOffset() const { return m_contentOffset; }
  void SetContentOffset(double offset) { m_contentOffset = offset; }
  bool IsHasMergedCells() const { return m_bMergedCells; }
  std::vector<double>& GetPeerColWidths();
  // Widens the peer widths to the column widths of the layout, which may be this one.
  void WidenPeerColWidths(const CZTBoxLayoutInfo& columns);
  virtual bool IsSubBoxLayoutInfo() const { return false; }
  virtual bool IsStep1() const { return false; }

  // nsLayoutBox::IBox
  double GetBoxWidth() override { return m_boxWidth; }
  void SetBoxWidth(double width) override { m_boxWidth = width; }
  double GetBoxInsideHeight() override { return m_boxInsideHeight; }
  void SetBoxInsideHeight(double height) override { m_boxInsideHeight = height; }
  void SetNeedWordWrap(bool wraps) override { m_bNeedWordWrap = wraps; }
  bool GetNeedWordWrap() override { return m_bNeedWordWrap; }
  void SetColumnWidth(int column, double width) override;
  double GetColumnWidth(int column) override;
  void SetRowHeight(int row, double height) override;
  double GetRowHeight(int row) override;
  void SetExtraRowHeight(int row, bool above, double height) override;
  double GetExtraRowHeight(int row, bool above) override;
  void SetAboveBelowInfo(double aboveHeight, double belowHeight, double* aboveExtra, double* belowExtra) override;
  double GetAddExternalWidth(bool above) override;
  void SetInnerExtraHeight(double height) override { m_innerExtraHeight = height; }
  double GetInnerExtraHeight() override { return m_innerExtraHeight; }
  double GetAddBelowHeight() override;
  double GetAddAboveHeight() override;
  double GetAddInsideWidth() override;
  double GetAddInsideHeight() override;
  double GetHGridlineHeight(int row) override;
  double GetVGridlineWidth(int column) override;
  void SetIsPeerColWidth(bool on) override { m_bPeerColWidth = on; }
  bool GetIsPeerColWidth() override { return m_bPeerColWidth; }
  double GetPeerColWidth(int index) override;
  bool IsKeepPeerColWidth() override { return false; }
  bool IsScalePeerColWidth() override { return false; }
  CDSize GetDrillLabelSize(double width, double& drillWidth) override;
  bool IsNormalOrientation() override;
  CDSize GetDottedLineAreaSize() override;

  // ILayoutManager
  CDSize GetItemSize(vlxl6::ILSItem* item, bool& wraps, double width, ILayoutInfo* info) override;
  double GetItemWidth(vlxl6::ILSItem* item) override;
  double GetItemHeight(vlxl6::ILSItem* item) override;
  void SetItemWidth(vlxl6::ILSItem* item, double width, const CDPoint& origin, ILayoutInfo* info) override;
  void SetItemHeight(vlxl6::ILSItem* item, double height) override;
  void SetItemPos(vlxl6::ILSItem*, double, double) override {}
  void GetExtrnalOffset(CDPoint&, bool) override {}
  void GetGridOffset(CDPoint&) override {}
  void SetItemRect(vlxl6::ILSItem* item, const CDRect& rect);

private:
  // The layout pass's step that gives cell borders their room.
  void GetItemBorders();
  void widenGridline(std::span<double> lines, int index, double width);
  // How much a gridline grew beyond its own line's room.
  double gridlineExcess(int index, bool horizontal) const;
  void drawGridlines(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& outer, const CDRect& content, bool outline,
                     bool horizontal) const;
  void rebuildGrid(vlxl6::ILSBoxLayout* layout);
  void buildElements(CKeptFieldValue& kept);
  void addElement(vlxl6::ILSItem* item, vlxl6::ILSCell* cell, bool truncateAll, CKeptFieldValue& kept);
  void setGridlines();
  // The spanned range of the element's cell, cut at the grid's edge; false without a cell.
  bool cellSpan(const CZTBoxElement* element, int& columns, int& rows) const;
  double sideRowsBefore(const CZTBoxElement* element) const;

  XPtr<vlxl6::ILSBoxLayout> m_layout;
  CMeasuredFor m_measuredFor;
  double m_givenWidth = 0.0;
  CZTBox* m_pBox = nullptr;
  std::vector<std::unique_ptr<CZTBoxElement>> m_elements;
  CGridLengths m_grid;
  double m_aboveHeight = 0.0;
  double m_belowHeight = 0.0;
  double m_innerExtraHeight = 0.0;
  double m_contentOffset = 0.0;
  double m_boxWidth = -1.0;
  double m_boxInsideHeight = -1.0;
  bool m_bNeedWordWrap = false;
  bool m_bMergedCells = false;
  bool m_bPeerColWidth = false;
  bool m_bGridlineWidened = false;
  // What few boxes' layouts have: empty rows above or below the box beside a half that has some,
  // and the peers' widths of a layout that gives peers equal columns. Made on first need.
  struct CRare {
    double aboveExtra[2] = {0.0, 0.0};
    double belowExtra[2] = {0.0, 0.0};
    std::vector<double> peerWidths;
  };
  CRare& rare();
  std::unique_ptr<CRare> m_pRare;
};

// The inner grid of a sub-box item; its cells lie inside the sub-box's own cell.
class ZTCHART_API CZTSubBoxLayoutInfo : public CZTBoxLayoutInfo {
public:
  explicit CZTSubBoxLayoutInfo(CZTSubBox* subBox) : m_pSubBox(subBox) {}

  bool IsSubBoxLayoutInfo() const override { return true; }
  bool IsStep1() const override { return m_bStep1; }
  void SetStep1(bool on) { m_bStep1 = on; }
  CZTSubBox* GetOwnerSubBox() const { return m_pSubBox; }
  // The owner box draws the grid around the sub-box.
  void DrawGrid(Gdiplus::Graphics*, CViewInfo*) const override {}
  CDPoint GetCellOrigin(const CZTBoxElement* element, const CDPoint& area, const CDPoint& grid,
                        const CDSize& box) const override;
  using CZTBoxLayoutInfo::GetCellOrigin;

private:
  CZTSubBox* m_pSubBox;
  bool m_bStep1 = false;
};
