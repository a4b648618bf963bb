#pragma once
// A drawn box of the box tree, and the inner boxes that show the further records of a
// multi-record box (kept by their head box, not in the tree's child lists).
#include <array>
#include <memory>
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CBoxStyle;
class CChartStyle;
class CDC;
class CSizingWalk;
class CZTComment;
class CViewInfo;
class CZTField;
class CZTLabel;
class CZTMRBInnerBox;
class IElementView;
class ILayoutInfo;
namespace vlxl6 {
class ILSBoxLayout;
}

// The small marks drawn at a box's bottom edge.
enum SymbolType : int { estExpandCollapse = 0, estDotReport = 1, estDrillArrow = 2 };
// What dropping a new box at a point of a box would insert: nothing, a child, a peer before or
// after it (side by side, then one above the other), or a record of a multi-record box (added,
// before or after the record).
enum EDropAction : int {
  edaNone = 0,
  edaChild = 1,
  edaBeforeSide = 2,
  edaAfterSide = 3,
  edaBeforeAbove = 4,
  edaAfterBelow = 5,
  edaAddRecord = 6,
  edaRecordBefore = 7,
  edaRecordAfter = 8,
};
// A chart's orientation, from its chart style.
enum EMapOrient : int { emoTopToBottom = 0, emoLeftToRight = 1, emoRightToLeft = 2, emoBottomToTop = 3 };

class ZTCHART_API CZTBox : public CZTGroupBox {
public:
  CZTBox(IElementChart* chart, CZTGroupBox* parent, XChPosition* position, int level);
  ~CZTBox() override;

  // The element
  int GetType() const override { return eztBox; }
  // The box with its shadow and, on their sides, its drill marks.
  CDRect GetDrawRect() const override;
  // The position's name; none for a co-box.
  CString GetName() const override;
  // Kinds 2 to 4 alone are real, selectable positions.
  bool IsSelectable() const override;
  bool IsFreeFormElement() const override;
  // Hit tests take the box body: its position and laid-out size, the right and bottom edges
  // outside. A co-box is hit on its collapse mark alone.
  bool GetSelInfo(CSelectionInfo& info) override;
  bool PtIn(const CDPoint& point, CViewInfo* vi) override;
  bool InRect(const CDRect& rect, CViewInfo* vi) override;
  // What lies under the point; a type other than 0 (a handle found already) is kept as it is.
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  // The selection handle under the point: the box's own, or in field selection those of the
  // selected picture fields, the field hit handed out.
  using CZTElement::PtInSelector;
  virtual EHitTestType PtInSelector(const CDPoint& point, CViewInfo* vi, CZTField** field);
  // How far outside its body a selected box's handles reach in the view; 0 without a view.
  static double GetHandleReach(CViewInfo* vi);

  // The node
  int GetLevel() const override { return m_iLevel; }
  CDSize GetInnerSize() const override { return m_innerSize; }
  void SetAdjustedSize(double width, double height) override {
    m_adjustedSize = CDSize(width, height);
    boxesChanged();
  }
  bool IsAutoWidth() const override { return (GetLayoutFlags() & kLayoutAutoWidth) != 0; }
  bool IsAutoHeight() const override { return (GetLayoutFlags() & kLayoutAutoHeight) != 0; }
  // Issues the undoable command that collapses or expands the position.
  void SetCollapsed(bool collapsed) override;
  bool IsMultiRecord() const override { return HasPositionFlag(kMultiRecord); }
  virtual bool IsMRBInnerBox() const { return false; }

  // Multi-record inner boxes
  // Makes the inner box for one further record, under the given parent but in no child list.
  void AddMRBBox(IElementChart* chart, CZTGroupBox* parent, XChPosition* record, int level);
  // Removes and destroys the inner box; nothing when it is not one of this box's.
  void DeleteMRBBox(CZTBox* inner);
  // Empty but for a multi-record head box.
  const CZTBoxList& GetMRBChildList() const;

  // The position
  bool IsAssistant() const { return GetPositionKind() == kAssistant; }
  bool IsClone() const { return HasPositionFlag(kClone); }
  bool IsIntermediate() const { return HasPositionFlag(kIntermediate); }
  // The sub-chart the box drills down to, or null.
  XPtr<XChSubChart> GetChildSubChart() const;

  // Sizing in the chart layout
  // Sizes the box from its content for the request (null: no per-level sizes).
  void Layout(CLayoutInfo* info) override;
  // Sizes the box from its new content where the layout placed it, in the size given, for a
  // layout that may leave the tree as placed: true when the box sizes alone (neither its level
  // nor its siblings take part) and what the makers read of it where it stands stays. The box
  // keeps its place and placed size either way; size comes back as the sizing gave it.
  bool MeasureInPlace(CLayoutInfo& info, CDSize& size);
  // Whether the box's size follows from itself and the request alone.
  bool SizesAlone() const;
  // What the makers read of the box where it stands, bit for bit: its border, its field lines
  // and the fields' room above and below it.
  using CPlacedAnswers = std::array<double, 14>;
  CPlacedAnswers PlacedAnswers() const;
  // Whether the box reads now, bit for bit, as it read when these answers were taken.
  bool AnswersAsBefore(const CPlacedAnswers& before) const;
  // The box's place and placed size, which sizing it clears, to put back where the tree stands.
  struct CPlace {
    CDRect extents;
    CDSize size;
  };
  CPlace GetPlace() const { return {m_extents, m_adjustedSize}; }
  void PutPlace(const CPlace& place) {
    m_extents = place.extents;
    m_adjustedSize = place.size;
  }
  // Lays the content out in the size, which comes back widened to what the content needs; the
  // layout, when given, is used instead of the request's or the position's.
  void FieldsLayout(ILayoutInfo* info, CDSize& size, vlxl6::ILSBoxLayout* layout);
  // Lays the content out again in the box's inner size (after the adjusted size changed) and
  // takes the new full height.
  void CalcSizeAfterAdjustment(CLayoutInfo* info);
  // GetInnerSize is the content's size, the control string included; this the outer size
  // around it with the rows above and below.
  CDSize GetFullSize() const { return m_fullSize; }
  // The demote the layout gave the box's group; sizing adds it to the level.
  int GetBoxDemote() const { return GetParent() ? GetParent()->GroupDemote() : 0; }
  // The extra displacement the content layout keeps below (above) the box: the first or the second.
  double GetBelowExtraDisplacement(bool second) const;
  double GetAboveExtraDisplacement(bool second) const;

  // The tree
  // The parent's children that are boxes and not intermediate (the box alone without a parent).
  bool GetGroupBoxList(CZTElementList& list);
  // The nodes of the assistants that head the box's children.
  void GetAssistants(CZTGroupBoxList& list);
  int GetChildGroupCount() const;

  // State
  bool IsEmpty() const { return m_bEmpty; }
  void SetEmpty(bool on) { m_bEmpty = on; }
  bool IsTemporary() const { return m_bTemporary; }
  void SetTemporary(bool on) { m_bTemporary = on; }
  bool IsCurrent() const { return m_bCurrent; }
  void SetCurrent(bool on) { m_bCurrent = on; }
  bool IsSubboxMode() const { return m_bSubboxMode; }
  void SetSubboxMode(bool on) { m_bSubboxMode = on; }
  bool IsWrappedFields() const { return m_bWrappedFields; }
  void SetWrappedFields(bool on) { m_bWrappedFields = on; }
  bool IsLinkFields() const { return m_bLinkFields; }
  void SetLinkFields(bool on) { m_bLinkFields = on; }
  bool IsFixedSize() const { return m_bFixedSize; }
  // The next layout measures the content again: its text, style or layout changed.
  void ForceFieldsLayout() { m_bFieldsLaidOut = false; }
  bool HasCellBorder() const { return m_bCellBorder; }
  void SetCellBorder(bool on) { m_bCellBorder = on; }
  CDSize GetAdjustedSize() const { return m_adjustedSize; }
  CZTBoxLayoutInfo* GetBoxLayoutInfo() const {
    return m_current == kFirstInfo ? m_pFirstLayoutInfo.get() : m_current == kSecondInfo ? m_pSecondLayoutInfo.get() : nullptr;
  }
  CDRect GetDefMargins() const { return m_bMarginsApart ? m_pExtras->widenedMargins : m_margins; }
  double GetDrillLabelHeight() const { return m_pExtras ? m_pExtras->drillLabelHeight : 0.0; }
  void SetDrillLabelHeight(double height);
  CDSize GetDottedLineAreaSize() const { return m_pExtras ? m_pExtras->dottedLineAreaSize : CDSize(); }
  // Both sides of the box rectangle at most 0.1 inch.
  bool IsSmallBox() const;
  // Under 6 by 6 pixels of the device context; never when printing or drawing into a metafile.
  bool IsSmallBox(CDC* dc, CViewInfo* info) const;
  // The colour with its 24 colour bits inverted.
  static COLORREF InvertColor(COLORREF color) { return color ^ 0x00FFFFFFu; }

  // Geometry, in inches unless logical units are asked for
  virtual CDRect GetRect(bool logical) const;
  // The box rectangle without the fields placed above and below it.
  CDRect GetBorderRect(bool logical) const;
  // The text area inside the shape and the margins (of the given rectangle, or of the border
  // rectangle), and the outer rectangle around a text area.
  CDRect GetInnerRect(const CDRect* rect = nullptr) const;
  CDRect GetOuterRect(const CDRect& inner) const;
  // The comment mark: a square of 0.1 inch in the top-right corner inside the shape.
  CDRect GetCommentRect(CViewInfo* info) const;
  // The comment element of the box's comment, null without one.
  CZTComment* GetComment() const;
  // What selection feedback frames: the first record of a multi-record box in sub-box mode, else the box.
  virtual CDRect GetHighlightRect() const;
  // The head record's sub-box in the box; empty without one.
  CDRect GetFirstSubBoxRect() const;
  // The inner rectangle from the border rectangle with the margins as they stand, without reading them.
  CDRect GetDefInnerRect() const;
  // Where the box and its text area lie, as drawing and the content's cells see them.
  virtual void GetBoxAndTextPosition(CDPoint& box, CDSize& boxSize, CDPoint& text, CDSize& textSize) const;
  // The left edge and vertical middle of the topmost (bottommost) field in the grid, or of the
  // border rectangle without one.
  CDPoint GetTopFieldPosition() const;
  CDPoint GetBottomFieldPosition() const;
  // The content layout's margins, left, top, right, bottom, read once after each layout.
  CDRect GetMargins() const;
  double GetMargin(int side) const;
  void CorrectMargin(int side, double value);
  CDPoint GetLogPosition() const;
  CDSize GetLogSize() const;
  // The minimum size the position asks for; a side the layout freed from automatic sizing is 0.
  CDSize GetMinSize(bool resolved) const;
  // The box's parent sets its children side by side; the caller makes sure there is a parent.
  bool IsHorizontalBeforeAfter() const;
  // The engine layout of the position's content (its second one for a multi-record box), or null.
  vlxl6::ILSBoxLayout* GetPositionLayout() const;
  // The position's box style, whose shape and border place the text area in the box.
  const CBoxStyle& GetShapeStyle() const;

  // Symbols
  bool HasSymbol(SymbolType type) const;
  // In device pixels at the view's zoom, each side odd.
  static CSize GetSymbolSize(CViewInfo* info, SymbolType type);
  // At zoom 1, in inches of the screen.
  static CDSize GetSymbolRectSize(SymbolType type);
  bool IsSymbolRectVisible(CViewInfo* info, SymbolType type) const;
  // Where the symbol is drawn, inside the bottom-right corner of the border; the drill arrow of
  // arrow style 3 goes to the left side.
  CDPoint GetSymbolPoint(bool logical, SymbolType type) const;
  // Whether a row of symbols sits below the content.
  bool IsControlString(bool withArea) const;
  // The height kept for the symbols (and the dotted-line area) below the content.
  double GetControlStringSize(bool symbolOnly) const;
  // The room between the box and its drill label, for the chart's orientation.
  double GetDrillLabelOffset(EMapOrient orientation) const;

  // Drill marks: the buttons that lead to the sub-chart below (down) or above (up), and their labels.
  // The rectangle of a symbol, in inches: its point is the bottom-right corner.
  CDRect GetSymbolRect(CViewInfo* info, SymbolType type) const;
  CDRect GetDrillRect(bool up, CViewInfo* info) const;
  // Empty where the label type shows no such label.
  CDRect GetDrillLabelRect(bool up, CViewInfo* info, const CChartStyle& style, bool second) const;
  // The name or number of the sub-chart the mark leads to, as the style's label type asks.
  void GetDrillLabel(bool up, const CChartStyle& style, CString& first, CString& second) const;

  // Dotted-line reports: the further managers of the box's position, shown as a list in the box
  // or as a symbol.
  // The n-th further position of the ring (intermediate ones passed over), or null.
  XPtr<XChPosition> GetNextDottedPosition(int n) const;
  int GetAllDottedCount() const;
  bool IsDotReport() const override;
  // One line per further position: its manager's label fields, or "Report to Root".
  void GetAllDottedPositions(std::vector<CString>& texts) const;
  // Sizes the list area ((0, 0) when no list is shown) and the chart's title line height.
  void SetDottedLineAreaSize();
  // The list's entries; left and right receive the text area's sides.
  CDRect GetDotReportRect(double* left, double* right) const;

  // Edges and the points where auxiliary lines attach
  EBoxEdge GetEdge(const CDPoint& point) const;
  void GetAuxLinePoint(EBoxEdge edge, CDPoint& point) const;
  CDPoint GetAuxPoint(long edge, bool logical) const;
  // The first points of a line from the edge towards the target, going around the box when the
  // target lies behind the edge; returns 4 or 5, and points must hold 5.
  int GetAuxLinePoints(EBoxEdge edge, const CDPoint& target, CDPoint* points) const;

  // Moving between boxes over the chart's shown and hidden boxes in walk order (collapsed
  // branches and inner boxes left out); skip passes intermediate boxes over. Next and previous
  // wrap around once, and an inner box moves as its head box.
  CZTBox* GetNextBox(bool skip);
  CZTBox* GetPrevBox(bool skip);
  using CZTElement::GetNextObject;
  using CZTElement::GetPrevObject;
  virtual CZTBox* GetNextObject(bool skip) { return GetNextBox(skip); }
  virtual CZTBox* GetPrevObject(bool skip) { return GetPrevBox(skip); }
  CZTBox* GetNextSameLevel(bool skip);
  CZTBox* GetPrevSameLevel(bool skip);
  CZTBox* GetFirstChild(bool skip);

  // Finding content: a null layout stands for the box's current one; sub-boxes are searched
  // where they stand, the inner boxes after the box's own content.
  CZTField* GetField(XChField* field, CZTBoxLayoutInfo* layout = nullptr) const;
  CZTLabel* GetLabel(short id, CZTBoxLayoutInfo* layout = nullptr) const;
  CZTField* GetFirstField(CZTBoxLayoutInfo* layout = nullptr) const;
  CZTField* GetLastField(CZTBoxLayoutInfo* layout = nullptr) const;
  // The element after (before) from in tab order; callers pass no layout, no found flag and stage 0.
  CZTLabel* GetNextLabelOrField(CZTLabel* from, bool crossRecords, CZTBoxLayoutInfo* layout, bool* found, int stage,
                                bool fieldsOnly);
  CZTLabel* GetPrevLabelOrField(CZTLabel* from, bool crossRecords, CZTBoxLayoutInfo* layout, bool* found, int stage,
                                bool fieldsOnly);
  // The field or label under the point, its rectangle written to rect when given.
  CZTLabel* GetFieldOrLabel(const CDPoint& point, CDRect* rect, bool fieldsOnly, CZTBoxLayoutInfo* layout = nullptr) const;
  CZTField* GetField(const CDPoint& point, CDRect* rect) const;
  CDRect GetFieldRect(const CZTLabel* element) const;
  bool HasPictureField(CZTBoxLayoutInfo* layout) const;
  // The one picture field of the current content itself, sub-boxes not searched.
  CZTField* getSinglePictureField() const;
  bool HasTextFieldOrLabel(CZTBoxLayoutInfo* layout) const;

  // What may be done at the box
  bool IsInsertAfterEnable() const;
  bool IsInsertBeforeEnable() const { return IsInsertAfterEnable(); }
  bool IsInsertMRBChildEnable() const;
  bool IsInsertAsChildEnable() const;
  EDropAction GetDropAction(const CDPoint& point, bool recordsOff) const;
  // In-place editing: the box is laid out again on each change, keeping its place on screen.
  // The whole box (unused: no element comes back), or one field with its edit rectangle.
  virtual void SetInitialLayout(IElementView* view, bool first, CZTElement** unused);
  virtual void SetEditLayout(IElementView* view, CZTField* field, CDRect& rect, bool first, vlxl6::ILSBoxLayout* layout);
  // Where one of this head box's inner boxes lies; empty without a sub-box in the content.
  CDRect GetMRBChildRect(const CZTMRBInnerBox* inner) const;
  // Frees the engine layouts behind both content layouts, keeping the content layouts.
  void ReleaseBoxLayoutInfo();
  // The box alone, scaled to fit into the rectangle of the device context and centred in it.
  void DrawPreview(CDC* dc, CRect& rect);

  // The layout
  bool IsLockedBox() const override;

  // nsLayout::IContour
  void AdjustedSize(double& width, double& height) const override;
  bool IsDrillLabel(double& height, int& placement) const override;
  void HConnectPoints(double height, double y, double& leftX, double& rightX) const override;
  void VConnectPoints(double width, double x, double& topY, double& bottomY) const override;
  void Border(double& l, double& t, double& r, double& b) const override;
  void TopFieldYPos(double& y) const override;
  void BtmFieldYPos(double& y) const override;
  // Takes the size and lays the content out again in it.
  void GrowWidth(double width) override;
  void GrowHeight(double height) override;
  bool IsGroup() const override { return false; }
  CZTBox* AsBox() override { return this; }
  const CZTBox* AsBox() const override { return this; }
  bool IsFreeForm(int& flags) const override;
  // Whether the content keeps exactly its extra displacement below (above) the box, handed out.
  bool IsBelowField(bool second, double& offset) const override;
  bool IsAboveField(bool second, double& offset) const override;
  // Drop-target marks on the box's edges while something is dragged over it.
  void HighLightEdge(bool on) { m_bHighlightEdge = on; }
  // A chart that ignores collapsing shows every branch expanded, without changing the data.
  bool IsCollapsed() const override;
  bool IsDownDrill() const override { return m_bDownDrill; }
  bool IsUpDrill() const override { return m_bUpDrill; }
  // A hidden position's box, unless the project shows hidden boxes or the box is being edited.
  bool IsHiddenBox() const override;
  void LayoutReset() override;

protected:
  void RenderOwn(Gdiplus::Graphics* g, CViewInfo* vi) const override;
  bool IsRenderChildren(const CViewInfo* vi) const override;
  void TakeOwnedNodes(std::vector<CZTGroupBox*>& into) override;

private:
  // Drawing, each false when a step failed.
  bool DrawBox(Gdiplus::Graphics* g, CViewInfo* vi) const;
  bool DrawDetails(Gdiplus::Graphics* g, CViewInfo* vi) const;
  void DrawCollapsedBox(Gdiplus::Graphics* g, CViewInfo* vi) const;
  // The red corner of a box with a comment.
  bool DrawComment(Gdiplus::Graphics* g, CViewInfo* vi) const;
  // corner: the mark's bottom-right corner in device pixels.
  void DrawCollapsedBox(CDC* dc, CViewInfo* vi, const CDPoint& corner) const;
  bool DrawEdgeRect(Gdiplus::Graphics* g, CViewInfo* vi) const;
  // Both drill marks with their labels, each mark in the chart's arrow style.
  bool DrawDrillArrow(Gdiplus::Graphics* g, CViewInfo* vi) const;
  bool DrawDrillArrow1(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const;
  bool DrawDrillArrow2(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const;
  bool DrawDrillArrow3(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const;
  bool DrawDrillArrow45(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const;
  void DrawDrillLabel(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style, bool up) const;
  void addDrillLinks(Gdiplus::Graphics* g, CViewInfo* vi, const CChartStyle& style) const;
  // The list of further managers, or the symbol when no list is shown.
  bool DrawDotReportBox(Gdiplus::Graphics* g, CViewInfo* vi) const;
  // corner: the symbol's bottom-right corner in device pixels.
  void DrawDotReportBox(CDC* dc, CViewInfo* vi, const CDPoint& corner) const;
  // The heights of the fields the content layout places above and below the box.
  double aboveHeight() const;
  double belowHeight() const;
  // The sizing of one box reads its control string once: it stays while the box is sized.
  void takeFullSize(double controlString);
  // The size the last sizing walk gave the box, taken again.
  void keepWalkSize(CLayoutInfo* info);
  // What the sizing walk under way learns of the box just sized; same: as the walk before sized it.
  void markWalkSize(CSizingWalk& walk, bool same);
  CDRect innerRect(const CDRect& outer, double controlString) const;
  CDRect outerRect(const CDRect& inner, double controlString) const;
  void fieldsLayout(ILayoutInfo* info, CDSize& size, vlxl6::ILSBoxLayout* layout, double controlString);
  // Lays the content out for editing in the text size the first call saved and takes the size
  // it needs; answers how much wider the box became.
  double editLayout(CLayoutInfo& info, bool first, vlxl6::ILSBoxLayout* layout, bool keepFixedWidth);
  // Reads the margins of the engine layout the content is laid out with, then the position's;
  // ownLayout says that the first is the position's.
  void computeMargins(vlxl6::ILSBoxLayout* behind, bool ownLayout = false) const;
  CDPoint outerFieldPosition(bool top) const;
  // Makes the cached layout info laid out at the width current; false when neither was.
  bool reuseLayoutInfo(double width);
  // Makes one of the cached layout infos, or none, the current one.
  void setCurrent(const CZTBoxLayoutInfo* cached) {
    m_current = !cached ? kNoInfo : cached == m_pFirstLayoutInfo.get() ? kFirstInfo : kSecondInfo;
  }
  // What a measure of the content depends on: the request, the layout used and the size given.
  CZTBoxLayoutInfo::CMeasuredFor measuredRequest(const ILayoutInfo& info, vlxl6::ILSBoxLayout* layout,
                                                 const CDSize& given) const;
  // Makes current the cached layout info that measured the unchanged content for the same request,
  // and gives back the size that pass answered; false when there is none.
  bool reuseMeasured(const CZTBoxLayoutInfo::CMeasuredFor& request, CDSize& size);
  // A cached layout info that measured for another request, the current one first; null when none.
  CZTBoxLayoutInfo* staleLayoutInfo(const CZTBoxLayoutInfo::CMeasuredFor& request) const;
  // The inner size from the content's size and the control string's room.
  void takeContentSize(const CDSize& content, double controlString);
  void deleteLayoutInfos();
  // Reads the margins of the position's content layout into m_margins, as the layouts keep
  // them; false without one that answers them.
  bool positionLayoutMargins() const;
  // The minimum size the chart's layouts keep, read with whether the box is displaced: the
  // packed tree asks for the displacement before the box is sized.
  void readPosLayoutInput() const;
  std::pair<double, double> boxDisplacement() const override;

  // What the layouts read of the position beside the node's answers (CZTGroupBox::isKept).
  struct CBoxInput {
    static constexpr unsigned kLayout = 0x100;
    static constexpr unsigned kMargins = 0x200;
    static constexpr unsigned kMinSize = 0x400;
    // The last sizing walk (CSizingWalk) sized the box with the input it has and its content as
    // it is; and what that sizing left (inner, full size and current layout info) still stands.
    static constexpr unsigned kSized = 0x1000;
    static constexpr unsigned kSizeStands = 0x2000;
    XPtr<vlxl6::ILSBoxLayout> layout;
    std::pair<double, double> minSize;  // when m_bHasMinSize
  };
  // First, in the rest of the node's last word.
  int m_iLevel;
  mutable CBoxInput m_boxInput;

  // The flags take a bit each, in one word with the content version: a chart holds many boxes.
  bool m_bEmpty : 1 = true;
  bool m_bTemporary : 1 = false;
  bool m_bDownDrill : 1 = false;
  bool m_bUpDrill : 1 = false;
  bool m_bCurrent : 1 = false;
  bool m_bSubboxMode : 1 = false;
  bool m_bWrappedFields : 1 = false;
  bool m_bLinkFields : 1 = false;
  bool m_bFixedSize : 1 = false;
  bool m_bFieldsLaidOut : 1 = false;
  // Whether the kept input has them, beside the other flags so that neither record has a hole.
  mutable bool m_bHasMargins : 1 = false;
  mutable bool m_bHasMinSize : 1 = false;
  bool m_bCellBorder : 1 = false;
  bool m_bHighlightEdge : 1 = false;
  mutable bool m_bMarginsComputed : 1 = false;
  // The box's margins differ from the position's, widened by a cell border, and stand in the extras.
  mutable bool m_bMarginsApart : 1 = false;
  // Which of the two cached layout infos, which the box owns, is the current one.
  static constexpr unsigned kNoInfo = 0, kFirstInfo = 1, kSecondInfo = 2;
  unsigned m_current : 2 = kNoInfo;
  // Counts the content changes the box was told of; a measured size is kept for one version.
  unsigned m_iContentVersion = 0;
  CDSize m_innerSize;
  CDSize m_adjustedSize;
  std::unique_ptr<CZTBoxLayoutInfo> m_pFirstLayoutInfo;
  std::unique_ptr<CZTBoxLayoutInfo> m_pSecondLayoutInfo;
  CDSize m_fullSize;
  // The position layout's margins while m_bHasMargins, which are the box's unless they stand
  // apart; without them, the box's margins.
  mutable CDRect m_margins;
  // What few boxes have, made when one of them is set: a chart holds many boxes.
  struct CExtras {
    double drillLabelHeight = 0.0;
    CDSize dottedLineAreaSize;
    // Made with the first inner box: most boxes show one record.
    std::unique_ptr<CZTBoxList> mrbChildren;
    CDRect widenedMargins;  // when m_bMarginsApart
  };
  CExtras& extras();
  std::unique_ptr<CExtras> m_pExtras;
};

// Whether one of the drawings bound to the position is a comment.
ZTCHART_API bool XHasKind7Item(XChPosition* position);
// The first comment bound to the position, or none.
ZTCHART_API XPtr<XChDrawing> XGetKind7Item(XChPosition* position);

class ZTCHART_API CZTMRBInnerBox : public CZTBox {
public:
  using CZTBox::CZTBox;

  bool IsMRBInnerBox() const override { return true; }
  // Tries its own children first, then hands the call to its head box.
  bool DeleteChild(CZTGroupBox* child) override;
  // Edited through the head box, which lays all records out together.
  void SetInitialLayout(IElementView* view, bool first, CZTElement** unused) override;
  void SetEditLayout(IElementView* view, CZTField* field, CDRect& rect, bool first, vlxl6::ILSBoxLayout* layout) override;
  // Placed inside the head box's sub-box, the own position being the offset there; at the origin
  // and empty without a head box.
  CDPoint GetPosition() const override;
  CDRect GetRect(bool logical) const override;
  CDRect GetDrawRect() const override { return GetRect(false); }
  void GetBoxAndTextPosition(CDPoint& box, CDSize& boxSize, CDPoint& text, CDSize& textSize) const override;
  CZTBox* GetMRBHeadBox() const { return m_pHeadBox; }
  void SetMRBHeadBox(CZTBox* head) { m_pHeadBox = head; }

private:
  CZTBox* m_pHeadBox = nullptr;
};
