#pragma once
// A drawn box of the box tree, and the inner boxes that show the further records of a
// multi-record box (kept by their head box, not in the tree's child lists).
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CZTBoxLayoutInfo;
class CViewInfo;

// The small marks drawn at a box's bottom edge.
enum SymbolType : int { estExpandCollapse = 0, estDotReport = 1, estDrillArrow = 2 };
// A chart's orientation, from its chart style.
enum EMapOrient : int { emoTopToBottom = 0, emoLeftToRight = 1, emoRightToLeft = 2, emoBottomToTop = 3 };

class ZTCHART_API CZTBox : public CZTGroupBox {
public:
  CZTBox(CZTChart* chart, CZTGroupBox* parent, XChPosition* position, int level);
  ~CZTBox() override;

  // The element
  int GetType() const override { return eztBox; }
  // Kinds 2 to 4 alone are real, selectable positions.
  bool IsSelectable() const override;
  bool IsFreeFormElement() const override;

  // The node
  int GetLevel() const override { return m_iLevel; }
  CDSize GetInnerSize() const override { return m_innerSize; }
  void SetAdjustedSize(double width, double height) override { m_adjustedSize = CDSize(width, height); }
  bool IsAutoWidth() const override { return (GetLayoutFlags() & kLayoutAutoWidth) != 0; }
  bool IsAutoHeight() const override { return (GetLayoutFlags() & kLayoutAutoHeight) != 0; }
  // Issues the undoable command that collapses or expands the position.
  void SetCollapsed(bool collapsed) override;
  bool IsMultiRecord() const override { return HasPositionFlag(kMultiRecord); }
  virtual bool IsMRBInnerBox() const { return false; }

  // Multi-record inner boxes
  // Makes the inner box for one further record, under the given parent but in no child list.
  void AddMRBBox(CZTChart* chart, CZTGroupBox* parent, XChPosition* record, int level);
  // Removes and destroys the inner box; nothing when it is not one of this box's.
  void DeleteMRBBox(CZTBox* inner);
  CZTBoxList& GetMRBChildList() { return m_mrbChildren; }
  const CZTBoxList& GetMRBChildList() const { return m_mrbChildren; }

  // The position
  bool IsAssistant() const { return GetPositionKind() == kAssistant; }
  bool IsClone() const { return HasPositionFlag(kClone); }
  bool IsIntermediate() const { return HasPositionFlag(kIntermediate); }
  // The sub-chart the box drills down to, or null.
  XPtr<XChSubChart> GetChildSubChart() const;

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
  bool IsFixedSize() const { return m_bFixedSize; }
  void ForceFieldsLayout() { m_bFieldsLaidOut = false; }
  bool HasCellBorder() const { return m_bCellBorder; }
  void SetCellBorder(bool on) { m_bCellBorder = on; }
  CDSize GetAdjustedSize() const { return m_adjustedSize; }
  CZTBoxLayoutInfo* GetBoxLayoutInfo() const { return m_pBoxLayoutInfo; }
  CDRect GetDefMargins() const { return m_defMargins; }
  double GetDrillLabelHeight() const { return m_dDrillLabelHeight; }
  void SetDrillLabelHeight(double height) { m_dDrillLabelHeight = height; }
  CDSize GetDottedLineAreaSize() const { return m_dottedLineAreaSize; }
  // Both sides of the box rectangle at most 0.1 inch.
  bool IsSmallBox() const;
  // The colour with its 24 colour bits inverted.
  static COLORREF InvertColor(COLORREF color) { return color ^ 0x00FFFFFFu; }

  // Geometry, in inches unless logical units are asked for
  virtual CDRect GetRect(bool logical) const;
  // The box rectangle without the fields placed above and below it.
  CDRect GetBorderRect(bool logical) const;
  CDPoint GetLogPosition() const;
  CDSize GetLogSize() const;
  // The minimum size the position asks for; a side the layout freed from automatic sizing is 0.
  CDSize GetMinSize(bool resolved) const;
  // The box's parent sets its children side by side; the caller makes sure there is a parent.
  bool IsHorizontalBeforeAfter() const;

  // Symbols
  bool HasSymbol(SymbolType type) const;
  // In device pixels at the view's zoom, each side odd.
  static CSize GetSymbolSize(CViewInfo* info, SymbolType type);
  // At zoom 1, in inches of the screen.
  static CDSize GetSymbolRectSize(SymbolType type);
  bool IsSymbolRectVisible(CViewInfo* info, SymbolType type) const;
  // Whether a row of symbols sits below the content.
  bool IsControlString(bool withArea) const;
  // The height kept for the symbols (and the dotted-line area) below the content.
  double GetControlStringSize(bool symbolOnly) const;
  // The room between the box and its drill label, for the chart's orientation.
  double GetDrillLabelOffset(EMapOrient orientation) const;

  // Edges and the points where auxiliary lines attach
  EBoxEdge GetEdge(const CDPoint& point) const;
  void GetAuxLinePoint(EBoxEdge edge, CDPoint& point) const;
  CDPoint GetAuxPoint(long edge, bool logical) const;
  // The first points of a line from the edge towards the target, going around the box when the
  // target lies behind the edge; returns 4 or 5, and points must hold 5.
  int GetAuxLinePoints(EBoxEdge edge, const CDPoint& target, CDPoint* points) const;

  // nsLayout::IContour
  void AdjustedSize(double& width, double& height) const override;
  void GrowWidth(double width) override { m_adjustedSize.cx = width; }
  void GrowHeight(double height) override { m_adjustedSize.cy = height; }
  bool IsGroup() const override { return false; }
  // A chart that ignores collapsing shows every branch expanded, without changing the data.
  bool IsCollapsed() const override;
  bool IsDownDrill() const override { return m_bDownDrill; }
  bool IsUpDrill() const override { return m_bUpDrill; }
  // A hidden position's box, unless the project shows hidden boxes or the box is being edited.
  bool IsHiddenBox() const override;
  void LayoutReset() override;

protected:
  void TakeOwnedNodes(std::vector<CZTGroupBox*>& into) override;

private:
  // The heights of the fields the content layout places above and below the box.
  double aboveHeight() const;
  double belowHeight() const;

  bool m_bEmpty = true;
  bool m_bTemporary = false;
  bool m_bDownDrill = false;
  bool m_bUpDrill = false;
  bool m_bCurrent = false;
  bool m_bSubboxMode = false;
  bool m_bWrappedFields = false;
  bool m_bLinkFields = false;
  bool m_bFixedSize = false;
  bool m_bFieldsLaidOut = false;
  bool m_bCellBorder = false;
  int m_iLevel;
  CDSize m_innerSize;
  CDSize m_adjustedSize;
  CZTBoxLayoutInfo* m_pBoxLayoutInfo = nullptr;
  CZTBoxList m_mrbChildren{true};
  CDRect m_defMargins;
  double m_dDrillLabelHeight = 0.0;
  CDSize m_dottedLineAreaSize;
};

class ZTCHART_API CZTMRBInnerBox : public CZTBox {
public:
  using CZTBox::CZTBox;

  bool IsMRBInnerBox() const override { return true; }
  // Tries its own children first, then hands the call to its head box.
  bool DeleteChild(CZTGroupBox* child) override;
  CZTBox* GetMRBHeadBox() const { return m_pHeadBox; }
  void SetMRBHeadBox(CZTBox* head) { m_pHeadBox = head; }

private:
  CZTBox* m_pHeadBox = nullptr;
};
