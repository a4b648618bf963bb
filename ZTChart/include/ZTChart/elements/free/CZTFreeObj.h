#pragma once
// Free objects placed on a chart or its master page, bound to the page, the chart or a box: text
// boxes, shapes and pictures, tables, legends with their items, lines and comments.
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "vlx/XChDrawing.h"
#include "platform/gdi/GdiGeometry.h"
#include "vlx/XPtr.h"

class IXTableEditor;
class IElementView;
class XProject;
namespace Gdiplus {
class Graphics;
}

class ZTCHART_API CZTFreeObj : public CZTElement {
public:
  CZTFreeObj(XChDrawing* drawing, IElementChart* chart, bool masterPage)
      : CZTElement(chart), m_pDrawing(drawing), m_bMPO(masterPage) {}

  int GetType() const override { return eztFreeObj; }
  vlx::XObj* GetXObj() const override { return m_pDrawing; }
  CDRect GetDrawRect() const override { return m_rect; }
  bool IsFreeFormElement() const override { return true; }
  CZTElement* GetPrevObject() override;
  CZTElement* GetNextObject() override;

  virtual bool IsHyperLink() const { return IsPicture(); }
  // Moves an object bound to the chart or the page back into the chart, its stored place with it.
  virtual void Adjust();
  virtual void Offset(const CDPoint& /*by*/) {}
  virtual void Layout() {}
  // An object anchored to a box shows only while the box is shown.
  virtual bool IsVisible() const;
  virtual bool IsPicture() const { return GetDrawingType() == kPicture; }

  // Bound to a box, and to a free-form one.
  bool IsAnchorToPosition() const;
  bool IsAnchorToFreeFormBox() const;
  // The stored binding: horizontal (0 left, 1 centre, 2 right), vertical (0, 0x10, 0x20, 0x30)
  // and its kind (512 a box) with the object bound to; false when the drawing has none.
  bool GetBinding(int& horizontal, int& vertical, int& kind, XPtr<vlx::XObj>* anchor) const;
  // The reference point of the object's binding on the chart, and of any binding.
  CDPoint GetObjOffset(IElementChart* chart) const;
  static CDPoint GetObjOffsetSt(IElementChart* chart, int kind, vlx::XObj* anchor, int horizontal, int vertical);
  // Master-page objects drawn at the chart's uniform scale: the move that keeps the object at
  // its binding edge, and the graphics set up for it (0 when nothing was changed, else the
  // state to restore; the element is moved by offset and the caller moves it back).
  CDPoint GetUniformedMPOffset(double scale) const;
  unsigned AdjustContentUniformMPO(Gdiplus::Graphics* g, CDPoint& offset);

  XChDrawing* GetXDrawing() const { return m_pDrawing; }
  XChDrawing* GetXFreeObject() const { return m_pDrawing; }
  // Lays the object out again after in-place editing and redraws it in the view.
  void PostEditLayout(IElementView* view);
  void DisableOffset() { m_bOffsetDisabled = true; }
  void EnableOffset() { m_bOffsetDisabled = false; }
  bool IsEnableOffset() const { return !m_bOffsetDisabled; }
  bool IsMPO() const { return m_bMPO; }
  static double GetTextMargin() { return 1.0 / 36; }

  // The drawing style's type: 1 a line, 2 a shape, 3 to 5 texts, 6 a picture, 7 a comment.
  static constexpr int kPicture = 6;
  int GetDrawingType() const;

protected:
  // The stored rectangle as the chart sees it, with the changes a running layout made to it, and
  // the way to change it: the chart hands the change to the project (see CDrawingChanges).
  CDRect GetStoredRect() const;
  void StoreRect(const CDRect& rect);
  // The chart-area rule of Adjust: the move that brings the rectangle into the chart.
  CDPoint GetChartAreaMove(const CDRect& rect) const;
  // Whether the master-page object is drawn at a uniform scale other than 1, and the scale.
  bool IsUniformScaled(double& scale) const;
  // The neighbour in the chart's list of this object among the elements accept takes.
  CZTElement* GetNeighbour(bool next, bool (*accept)(const CZTFreeObj*));

  CDRect m_rect;

private:
  XChDrawing* m_pDrawing;
  bool m_bOffsetDisabled = false;
  bool m_bMPO;
};

// A free object with a frame: a shape, a text box (types 3 to 5, rich text), a picture, and the
// base of tables and legends. Its frame grows to its text.
class ZTCHART_API CZTFreeObjBox : public CZTFreeObj {
public:
  using CZTFreeObj::CZTFreeObj;

  bool GetSelInfo(CSelectionInfo& info) override;
  bool PtIn(const CDPoint& point, CViewInfo* vi) override;
  bool InRect(const CDRect& rect, CViewInfo* vi) override;
  int PtInSelector(const CDPoint& point, CViewInfo* vi) override;
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  bool GetEditRect(CDRect& rect) override {
    rect = GetTextRect();
    return true;
  }
  // The edited text's new place: the frame is rebuilt around it.
  void SetEditRect(const CDRect& rect) override;
  CZTElement* GetPrevObject() override;
  CZTElement* GetNextObject() override;
  bool IsHyperLink() const override { return true; }
  CZTEditor* CreateEditor(IElementView* view) override;
  void Offset(const CDPoint& by) override;
  void Layout() override;

  virtual CDRect GetExtRect() const { return m_extRect; }
  virtual CDRect GetInnerRect() const { return m_innerRect; }
  virtual CDRect GetTextRect() const { return GetInnerRect(); }
  virtual CDRect GetRealTextRect() const { return m_realTextRect; }
  // Places the laid-out text inside the text rectangle by its alignment.
  virtual void SetRealTextRect();
  virtual void GetRealInnerRect(CDRect& rect) const;
  virtual void SetJustCreated(bool on) { m_bJustCreated = on; }
  virtual bool IsJustCreated() const { return m_bJustCreated; }
  // After the user resized the frame from oldRect; only tables follow it.
  virtual void ActionAfterResize(const CDRect& /*oldRect*/, XProject* /*project*/) {}

  bool IsContainsDateTargets() const;
  bool GetFirstDateFormat(WORD& format) const;
  // The text shown for the chart's sub-chart; empty for the kinds without text.
  void GetViewString(CString& text) const;
  bool IsTextKind() const;

protected:
  // The rectangles a drawing reads, the object moved by an offset.
  struct CPlaced {
    CDRect draw, ext, inner;
  };
  virtual CPlaced PlacedAt(const CDPoint& by) const;
  // Moves the laid-out object to its binding's reference point and, unless it is bound to a box,
  // into the chart.
  void PlaceOnChart();

  CDRect m_innerRect;
  CDRect m_extRect;
  CDRect m_realTextRect;

private:
  // The frame around the inner rectangle, and the element rectangle with its shadow.
  void layOutFrame();
  // The rich text a rich-text box stores, its tags kept; false for other kinds.
  bool storedRichText(CString& text) const;
  // The text's size in pixels within the rectangle; false without text.
  bool measureText(const CDRect& within, bool autoFit, CSize& needed) const;
  void renderContent(Gdiplus::Graphics* g, CViewInfo* vi, const CPlaced& at) const;
  void drawText(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& textRect) const;
  void drawPicture(Gdiplus::Graphics* g, CViewInfo* vi, const CPlaced& at) const;
  // How far the chart's uniform master-page scale moves the object, or its legend for a legend item.
  virtual CDPoint uniformMPOffset(double scale) const { return GetUniformedMPOffset(scale); }

  double m_dTextOffsetY = 0.0;
  bool m_bJustCreated = false;
};

// A table drawn in the frame of a box: its cells, stretched into the inner rectangle, go straight
// to the graphics; while a selected table is edited on screen the editing controller's grid shows
// them instead.
class ZTCHART_API CZTFreeObjTable : public CZTFreeObjBox {
public:
  CZTFreeObjTable(XChDrawing* drawing, IElementChart* chart) : CZTFreeObjBox(drawing, chart, false) {}

  // The frame's handles 1 to 8, then 25 on a border between columns, 26 between rows, 24
  // elsewhere inside the cells.
  int PtInSelector(const CDPoint& point, CViewInfo* vi) override;
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  // Scales the columns and rows to the resized frame, as one undoable command.
  void ActionAfterResize(const CDRect& oldRect, XProject* project) override;

  int GetRowsCount() const;
  int GetColumnsCount() const;
  // False only while a selected table with an editing controller is drawn on screen.
  bool IsRenderTableViewThrowMetafile(CViewInfo* vi) const;
  IXTableEditor* GetEditController() const { return m_pEditController; }
  void SetEditController(IXTableEditor* controller) { m_pEditController = controller; }

private:
  // The edges of the columns and rows stretched into the inner rectangle; false without cells.
  bool cellEdges(std::vector<double>& xs, std::vector<double>& ys) const;
  bool drawCells(Gdiplus::Graphics* g, CViewInfo* vi) const;

  IXTableEditor* m_pEditController = nullptr;
};

// A framed block of entries explaining the chart's formats, each entry a key drawn in its box
// style beside its text. The entries are arranged in columns and the frame grows to hold them.
class ZTCHART_API CZTLegend : public CZTFreeObjBox {
public:
  using CZTFreeObjBox::CZTFreeObjBox;

  int GetType6() const override { return eztLegend; }
  // 14 on the frame, 15 on an entry's key or text.
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  bool IsHyperLink() const override { return false; }
  // Builds the entries anew from the drawing; pointers to the old ones become invalid.
  void Layout() override;

  CZTLegendItemList& GetLegendItemList() { return m_items; }
  const CZTLegendItemList& GetLegendItemList() const { return m_items; }
  // The width offered to every entry's text, -1 for none; layouts only widen it.
  double GetTextWidth() const { return m_dTextWidth; }
  bool IsMultiLine() const { return m_bMultiLine; }
  // An entry's editor reaching past the frame widens it at once; the rest waits for the next
  // layout.
  void SetEditLayout(IElementView* view, const CDRect& rect, bool logical);

private:
  struct CMeasures;
  CMeasures measureEntries();
  // Grows the inner rectangle to the entries and places them in it.
  void arrange(const CMeasures& m);
  CDRect frameAround(const CDRect& inner) const;

  CZTLegendItemList m_items;
  bool m_bMultiLine = false;
  double m_dTextWidth = -1.0;
};

// One entry of a legend. Its rectangles are kept relative to the legend's inner rectangle, so it
// moves with its legend; the accessors answer them on the chart.
class ZTCHART_API CZTLegendItem : public CZTFreeObjBox {
public:
  // Appends itself to the legend's entries.
  CZTLegendItem(CZTLegend* legend, XChDrawing* entry, IElementChart* chart);

  bool GetSelInfo(CSelectionInfo& info) override;
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  CDRect GetDrawRect() const override { return absolute(m_whole); }
  void SetEditRect(const CDRect& rect) override { SetEditRect(nullptr, rect, false); }
  void SetEditRect(IElementView* view, const CDRect& rect, bool logical);
  CZTElement* GetPrevObject() override;
  CZTElement* GetNextObject() override;
  bool IsHyperLink() const override { return false; }
  CZTEditor* CreateEditor(IElementView* view) override;
  void Offset(const CDPoint& /*by*/) override {}
  // Measures the entry's text at the legend's text width.
  void Layout() override;
  bool IsVisible() const override { return true; }
  bool IsPicture() const override { return false; }
  // The key, and the text.
  CDRect GetExtRect() const override { return absolute(m_key); }
  CDRect GetInnerRect() const override { return absolute(m_text); }
  CDRect GetRealTextRect() const override { return absolute(m_text); }

  CZTLegend* GetZTLegend() const { return m_pLegend; }
  CDSize GetTextSize() const { return m_textSize; }
  // How far the key's shadow reaches: left and top at most 0, right and bottom at least 0.
  const CDRect& GetShadowMargins() const { return m_shadowMargins; }
  int GetLineCount() const { return m_iLineCount; }
  // Sets the rectangles from the column's edges: key x1 to x2 one line high, text x3 to x4, at y.
  void Place(double x1, double x2, double x3, double x4, double y, double lineHeight);

protected:
  CPlaced PlacedAt(const CDPoint& by) const override;

private:
  CDPoint uniformMPOffset(double scale) const override;
  // On the chart, with the legend moved by an offset.
  CDRect absolute(const CDRect& r, const CDPoint& by = {}) const;

  CZTLegend* m_pLegend;
  CDSize m_textSize;
  CDRect m_shadowMargins;
  int m_iLineCount = 1;
  CDRect m_key, m_text, m_whole;
};

// A straight line between two corners of the drawing's stored rectangle, with its arrows and
// shadow.
class ZTCHART_API CZTFreeObjLine : public CZTFreeObj {
public:
  using CZTFreeObj::CZTFreeObj;

  bool GetSelInfo(CSelectionInfo& info) override;
  bool PtIn(const CDPoint& point, CViewInfo* vi) override;
  bool InRect(const CDRect& rect, CViewInfo* vi) override;
  // 1 on the start point's handle, 5 on the end point's.
  int PtInSelector(const CDPoint& point, CViewInfo* vi) override;
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  CZTElement* GetPrevObject() override;
  CZTElement* GetNextObject() override;
  void Offset(const CDPoint& by) override;
  void Layout() override;

  CDPoint GetStartPoint() const { return m_start; }
  CDPoint GetEndPoint() const { return m_end; }
  // Known once the line is laid out.
  bool IsHorizontal() const { return m_bHorizontal; }
  bool IsVertical() const { return m_bVertical; }
  // What the line covers with its width.
  CDRect GetAccurateRect() const;

private:
  CDPoint m_start;
  CDPoint m_end;
  double m_dWidth = 0.0;
  bool m_bHorizontal = false;
  bool m_bVertical = false;
};

// A note attached to a box: a frame with a coloured band showing the author, the comment's rich
// text below it. Shown while the chart shows comments, or when it is selected, edited or was
// forced visible on its own.
class ZTCHART_API CZTComment : public CZTFreeObj {
public:
  CZTComment(XChDrawing* drawing, IElementChart* chart);

  int GetType() const override { return eztComment; }
  bool GetSelInfo(CSelectionInfo& info) override;
  bool PtIn(const CDPoint& point, CViewInfo* vi) override;
  int PtInSelector(const CDPoint& point, CViewInfo* vi) override;
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  // Leaves the render layer at boxes (3).
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  bool GetEditRect(CDRect& rect) override {
    rect = m_textRect;
    return true;
  }
  // The edited text's new place: the frame and band are rebuilt around it.
  void SetEditRect(const CDRect& rect) override { SetEditRect(nullptr, rect, false); }
  CZTEditor* CreateEditor(IElementView* view) override;
  // The same, redrawing the old and the new place in the view.
  void SetEditRect(IElementView* view, const CDRect& rect, bool flag);
  void Offset(const CDPoint& by) override;
  void Layout() override;

  CDRect GetTextRect() const { return m_textRect; }
  CDRect GetExtRect() const { return m_extRect; }
  CDRect GetHeaderRect() const { return m_headerRect; }
  // The rectangle shrunk by the text margin on every side.
  void GetRealInnerRect(CDRect& rect) const;
  void GetViewString(CString& text) const;
  bool IsForceShowComment() const;
  // Shows this comment while the chart hides comments.
  void ForceShowComment();
  // Edited in the view, selected, or shown by the chart or on its own.
  bool IsShown(CViewInfo* vi) const;

  static constexpr COLORREF kHeaderColor = 0x8482FF;

protected:
  CString GetAuthorName() const;

private:
  // The frame, band and element rectangles around the text rectangle.
  void layOutFrame();
  void drawText(Gdiplus::Graphics* g, CViewInfo* vi) const;

  CTextStyle m_headerStyle;
  CDRect m_headerRect;
  CDRect m_textRect;
  CDRect m_extRect;
  CDSize m_headerSize;
  double m_dTextOffset = 0.0;
};
