#pragma once
// A node of the box tree: the drawn form of one position of a sub-chart. Used by itself for a
// grouping position, which is laid out and may frame its members but is no box; every other
// position becomes a CZTBox. The layout makers see each node through its contour.
#include "ZTChart/ZTChartApi.h"
#include <memory>
#include <vector>

#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/layout/IContour.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"

class CBoxStyle;
class CLayoutInfo;
class CShadowStyle;
class CZTBox;

// What walks and searches hand each node, with the caller's context.
using ZTBoxFunc = void (*)(CZTGroupBox* node, void* context);
using ZTBoxTest = int (*)(CZTGroupBox* node, void* context);

// Walk flags: hidden boxes are passed to the callback too; the walk goes below collapsed nodes;
// the multi-record inner boxes of each box are visited too.
constexpr int kWalkHidden = 1;
constexpr int kWalkCollapsed = 2;
constexpr int kWalkInnerBoxes = 4;

class ZTCHART_API CZTGroupBox : public CZTElement, public nsLayout::IContour {
public:
  // Position kinds.
  static constexpr LONG kCoBox = 1;
  static constexpr LONG kCoManager = 2;
  static constexpr LONG kAssistant = 3;
  static constexpr LONG kOrdinary = 4;
  static constexpr LONG kGroupingRoot = 5;
  static constexpr LONG kGroupingNode = 6;
  // Position flags.
  static constexpr DWORD kClone = 0x4;
  static constexpr DWORD kIntermediate = 0x20;
  static constexpr DWORD kCollapsed = 0x100;
  static constexpr DWORD kHidden = 0x200;
  static constexpr DWORD kAutoWidth = 0x800;
  static constexpr DWORD kAutoHeight = 0x1000;
  static constexpr DWORD kDemoteGroup = 0x4000;
  static constexpr DWORD kFreeForm = 0x100000;
  static constexpr DWORD kMultiRecord = 0x400000;
  // Layout flags.
  static constexpr DWORD kFieldsLeft = 0x1;
  static constexpr DWORD kFieldsRight = 0x2;
  static constexpr DWORD kFilled = 0x4;
  static constexpr DWORD kLayoutAutoWidth = 0x10;
  static constexpr DWORD kLayoutAutoHeight = 0x20;
  static constexpr DWORD kAutoWidthCleared = 0x40;
  static constexpr DWORD kAutoHeightCleared = 0x80;

  CZTGroupBox(IElementChart* chart, CZTGroupBox* parent, XChPosition* position);
  CZTGroupBox(const CZTGroupBox&) = delete;
  CZTGroupBox& operator=(const CZTGroupBox&) = delete;
  // Destroys the whole subtree without descending on the call stack.
  ~CZTGroupBox() override;

  // The element
  int GetType() const override { return eztGroupBox; }
  vlx::XObj* GetXObj() const override { return m_pPosition; }
  CDRect GetDrawRect() const override { return {}; }
  // Draws the node's branch for the view's render layer: each node's connectors and own drawing,
  // its children, then its group frame. Walks its own stack, so deep branches draw too.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const override;

  // The node's own operations
  virtual bool IsLockedBox() const { return false; }
  // Whether the node or an ancestor keeps the place the user gave it.
  virtual bool IsFreeFormOrChild() const;
  // A group box has the level of the nearest box above it, 0 without one.
  virtual int GetLevel() const;
  // Removes and destroys the child when the list owns it (true); a list that does not own its
  // members forgets every entry of it (false); false when it is no child.
  virtual bool DeleteChild(CZTGroupBox* child);
  virtual CDPoint GetPosition() const { return m_position; }
  virtual CDSize GetInnerSize() const { return {}; }
  virtual void Layout(CLayoutInfo* /*info*/) { m_extents = CDRect(); }
  // Moves the node and its whole branch, connectors included.
  virtual void Offset(const CDPoint& by);
  // Moves it by one offset and then by another, in one walk: each place lands where two moves
  // would have left it.
  void Offset(const CDPoint& by, const CDPoint& then);
  // Moves it as Offset does and gives its connector pieces to the chart, in one walk.
  void OffsetOwning(const CDPoint& by, IElementChart* chart);
  virtual void SetAdjustedSize(double /*width*/, double /*height*/) {}
  virtual bool IsDotReport() const { return false; }
  virtual bool IsAutoWidth() const { return false; }
  virtual bool IsAutoHeight() const { return false; }
  virtual void SetCollapsed(bool /*collapsed*/) {}
  virtual bool IsMultiRecord() const { return false; }

  // The position
  XChPosition* GetXPosition() const { return m_pPosition; }
  XChPosition* GetRecord() const { return m_pPosition; }
  // The position's kind, -1 without a position.
  LONG GetPositionKind() const { return m_pPosition ? m_pPosition->GetKind() : -1; }
  DWORD GetPositionFlags() const {
    // Asked many times a box in a layout: the kept answer is checked in place.
    const unsigned stamp = GetZTChart() ? GetZTChart()->Stamps().LayoutInput() : 0;
    if (stamp && m_input.stamp == stamp && (m_input.known & CLayoutInput::kFlags)) return m_input.flags;
    return readPositionFlags();
  }
  bool HasPositionFlag(DWORD flag) const { return (GetPositionFlags() & flag) != 0; }
  // The position's box and shadow styles, every member, as the project resolves them for the
  // chart; each the default record without a position.
  const CBoxStyle& GetPositionBoxStyle() const;
  const CShadowStyle& GetPositionShadowStyle() const;
  // The conditional line style the chart's rules give the position's lines; no members when none.
  const CLineStyle& GetClampingLine() const;
  // The line of the position's connector of the kind, as the project gives it before any
  // conditional style: whether it exists, and its width where the line gives one.
  struct CConnectorLineWidth {
    bool exists = false;
    bool given = false;
    double width = 0.0;
  };
  CConnectorLineWidth GetConnectorLineWidth(int kind) const;
  // Counts every node ever made, from 1; 64 bits, so it never wraps.
  LONGLONG GetID() const { return m_iID; }

  // The tree
  CZTGroupBox* GetParent() const { return m_pParent; }
  void SetParent(CZTGroupBox* parent) { m_pParent = parent; }
  bool IsRoot() const { return m_pParent == nullptr; }
  CZTGroupBoxList& GetChildList() { return m_children; }
  const CZTGroupBoxList& GetChildList() const { return m_children; }
  int CountChilds() const { return m_children.GetCount(); }
  int CountChildren() const { return m_children.GetCount(); }
  bool HasChilds() const { return !m_children.IsEmpty(); }
  bool IsUniqueChild() const { return m_children.GetCount() == 1; }
  void AddChild(CZTGroupBox* child);
  void DeleteChilds();
  CZTGroupBox* GetNextChild(const CZTGroupBox* after) const;
  CZTGroupBox* GetPrevChild(const CZTGroupBox* before) const;
  // The nearest selectable box above; a co-box stands for its next sibling.
  CZTBox* GetParentBox(bool skipIntermediate) const;
  // The layout style of the parent node; the caller makes sure there is one.
  int GetGroupStyle() const { return m_pParent->m_layoutStyle; }
  // The drawn box this node is, null for a grouping node: the walks ask it of every node.
  virtual CZTBox* AsBox() { return nullptr; }
  virtual const CZTBox* AsBox() const { return nullptr; }
  // True when no ancestor is collapsed.
  bool IsVisible() const;
  // A co-box stands for the first sibling that is not one, or the last sibling.
  const CZTGroupBox* GetFirstRealComanagerBox() const;

  // Walks and searches, a node before its children; none recurses on the call stack.
  void ForEachBox(ZTBoxFunc callback, int flags, void* context);
  // skip, when given, passes by a node with its inner boxes and all below it.
  CZTGroupBox* FindFirstOf(ZTBoxTest test, int flags, void* context, ZTBoxTest skip = nullptr);
  CZTGroupBox* FindFirstOfRight(ZTBoxTest test, int flags, void* context, ZTBoxTest skip = nullptr);
  // What the hit tests keep of a branch (this node and every node below it) to pass by the
  // branches a point misses: the rectangle around its connector pieces, their line widths
  // included, under the chart's line stamp (CChartStamps::Lines), and the one around its box
  // bodies under the box stamp (CChartStamps::Boxes).
  struct CBranchBound {
    unsigned stamp = 0;
    bool any = false;   // the branch has something to hit
    bool open = false;  // and some of it may be hit outside the rectangle
    CDRect rect;
  };
  CBranchBound& GetBranchLines() const { return branchBounds().lines; }
  CBranchBound& GetBranchBoxes() const { return branchBounds().boxes; }
  // The boxes of the node's branch (of all co-managers' branches for a co-manager).
  void GetBranchBoxes(CZTBoxList& list, int flags);
  // The branches of the node's children (of the co-box's children for a co-manager).
  void GetChildBranchBoxes(CZTBoxList& list, int flags);

  // Changing the data: each change is an undoable command on the position's project, which
  // reaches the tree when the chart is rebuilt.
  void SetBranchStyle(int style, int second);
  void CollapsedByLevel(int level, int current);
  // Puts the children into the data model's order; children no longer there go last.
  void ReSortChilds();

  // Sizing the boxes before the makers place them, a pass at a time over the node's children
  // (collapsed branches are skipped below the collapsed box).
  // The number of boxes below; deepest is raised to the deepest box level.
  int CountChildsBox(int& deepest, bool skipCollapsed, int depth) const;
  // Whether a box sized keeps peer columns (none: the peer-column pass has nothing to do); with
  // autoSized, also whether a box sized is of automatic width (none: nor have the passes that
  // bring boxes to their level's size).
  bool CalcChildrenSizes(CLayoutInfo* info, bool* autoSized = nullptr);
  // Gives the peer columns of sibling boxes the width of the widest.
  void PeerColumnSize(CLayoutInfo* info);
  // Brings boxes of automatic size to the width (first pass) and height (second) of their level.
  void AutoAdjustSize(CLayoutInfo* info, bool secondPass);

  // The pieces of the lines down to the children, as the layout makers shaped them.
  CZTConnector& GetConnector() { return m_connector; }
  const CZTConnector& GetConnector() const { return m_connector; }

  // Layout results
  void SetPosition(double x, double y) { SetPosition(CDPoint(x, y)); }
  void SetPosition(const CDPoint& point);
  DWORD GetLayoutFlags() const { return m_layoutFlags; }
  bool BoxIsFilled() const { return (m_layoutFlags & kFilled) != 0; }
  int GetBoxBorder() const { return m_boxBorder; }
  int GetGroupBorder() const { return m_groupBorder; }
  int GetLayoutStyle() const { return m_layoutStyle; }
  CDRect GetGroupRect() const { return m_pPlacement ? m_pPlacement->groupRect : CDRect(); }
  CDPoint GetDisplacement() const { return m_pPlacement ? m_pPlacement->displacement : CDPoint(); }
  int GroupDemote() const { return m_groupDemote; }
  void SetChildLayoutSize(int columns, int rows) {
    m_childColumns = columns;
    m_childRows = rows;
  }
  // Never narrower than one column.
  void GetLayoutSize(int& columns, int& rows) const {
    columns = m_childColumns > 1 ? m_childColumns : 1;
    rows = m_childRows + 1;
  }

  // nsLayout::IContour
  void AdjustedSize(double& width, double& height) const override;
  bool IsDrillLabel(double& height, int& placement) const override;
  void HConnectPoints(double height, double y, double& leftX, double& rightX) const override;
  void VConnectPoints(double width, double x, double& topY, double& bottomY) const override;
  void Extents(double l, double t, double r, double b) override;
  void Extents(double& l, double& t, double& r, double& b, bool child) const override;
  void GroupRect(double l, double t, double r, double b) override;
  void ChildExtents(double l, double t, double r, double b) override { m_childExtents = CDRect(l, t, r, b); }
  void Border(double& l, double& t, double& r, double& b) const override;
  void TopFieldYPos(double& y) const override { y = 0.0; }
  void BtmFieldYPos(double& y) const override { y = 0.0; }
  void GrowWidth(double width) override;
  void GrowHeight(double height) override;
  bool IsGroup() const override { return true; }
  bool IsDemoteGroup() const override { return HasPositionFlag(kDemoteGroup); }
  bool IsCollapsed() const override { return false; }
  bool IsDownDrill() const override { return false; }
  bool IsUpDrill() const override { return false; }
  bool IsHiddenBox() const override { return false; }
  bool IsFreeForm(int& flags) const override;
  bool IsBelowField(bool second, double& offset) const override;
  bool IsAboveField(bool second, double& offset) const override;
  void DemoteLevel(long level) override { m_groupDemote = static_cast<int>(level); }
  long DemoteLevel() const override;
  void EmployeeCount(int& regular, int& assistants) const override;
  void EmployeeStyle(int& style) const override;
  // The count EmployeeCount gives, one layout child of the position after another: the last
  // child of the assistants' branch family gives its own child count, each other child one.
  struct CEmployeeTally {
    int regular = 0;
    int assistants = 0;
    void Add(XChPosition& child, int branchStyle);
  };
  // The position's branch style, as EmployeeStyle reads it, and whether its branch keeps its
  // laid-out place (a displacement of exactly 0, as EmployeeSpace reads it), from one read.
  struct CBranchInput {
    int style = 0;
    bool undisplaced = false;
  };
  static CBranchInput BranchInputOf(XChPosition* position);
  // What the chart's build read of the position for the layout that follows, kept as if that
  // layout had read it (under the chart's input stamp, CChartStamps::Input).
  void KeepEmployeeStyle(const CBranchInput& branch) const;
  void KeepEmployeeCount(const CEmployeeTally& tally) const;
  void EmployeeSpace(double* space) const override;
  void EmployeeRowIn(int& row) const override;
  int ContourCount() const override { return m_children.GetCount(); }
  nsLayout::IContour* ContourAt(int index) const override;
  nsLayout::ISegment* NewSegment(nsLayout::IContour* other, int kind) override;
  nsLayout::ISegment* KeptSegment(nsLayout::IContour* other, int kind) override;
  void SetSArw(int index, bool on) override;
  void SetEArw(int index, bool on) override;
  int SegmentCount() const override;
  nsLayout::ISegment* SegmentAt(int index) const override;
  void LayoutReset() override;
  void LayoutStyle(int style) override { m_layoutStyle = style; }
  void FieldsAreRight(bool on) override;
  void FieldsAreLeft(bool on) override;
  void BoxBorder(int border) override { m_boxBorder = border; }
  void BoxFilled(bool on) override { setLayoutFlag(kFilled, on); }
  void GroupBorder(int border) override { m_groupBorder = border; }
  void BorderWidth(double& width, bool group) const override;
  void BorderStyle(int& style, bool group) const override;
  void ConnectorWidth(double& width) const override;
  void ClearAutoWidth() override;
  void ClearAutoHeight() override;
  void Displacement(double dx, double dy) override;

  // The next layout reads what it takes of the position afresh (its content, style or place changed).
  virtual void ForgetLayoutInput() { m_input.stamp = 0; }

protected:
  // One node's part of Render: its connectors and, for a box, the box itself.
  virtual void RenderOwn(Gdiplus::Graphics* g, CViewInfo* vi) const;
  virtual bool IsRenderChildren(const CViewInfo*) const { return true; }
  void RenderGroupFrame(Gdiplus::Graphics* g, CViewInfo* vi) const;

  void setLayoutFlag(DWORD flag, bool on) { m_layoutFlags = on ? (m_layoutFlags | flag) : (m_layoutFlags & ~flag); }
  // Tells the chart that a box moved or changed its size.
  void boxesChanged() const;
  // Moves the branch by each offset in turn; the pieces learn the owner's chart when one is given.
  void offsetBranch(const CDPoint* moves, size_t count, IElementChart* owner = nullptr);
  // Moves the nodes this node owns beyond its children (a box's inner boxes) to the list, so
  // that the destructor can destroy them without descending.
  virtual void TakeOwnedNodes(std::vector<CZTGroupBox*>& into);

  CDRect m_extents;

  // The answers the layouts read of the position, kept while they carry the chart's layout input
  // stamp (CChartStamps::LayoutInput): the makers are built twice a layout, the makers and
  // boxes ask for most of them many times a box, and an unchanged chart asks the same again.
  // The spacing is not among them: the packed tree reads it once a box and keeps it itself.
  // The bits from 0x100 to 0x400 and from 0x1000 name what a box keeps beside these.
  struct CLayoutInput {
    static constexpr unsigned kFlags = 0x1;
    static constexpr unsigned kStyle = 0x2;
    static constexpr unsigned kCount = 0x4;
    static constexpr unsigned kConnectorWidth = 0x10;
    static constexpr unsigned kLooks = 0x20;
    static constexpr unsigned kLines = 0x80;
    // Kept only when true, by the reads of the branch style and of a box's minimum size: the
    // branch's (the box's own) displacement is exactly 0, and need not be read again.
    static constexpr unsigned kUndisplacedBranch = 0x8;
    static constexpr unsigned kUndisplacedBox = 0x800;
    unsigned stamp = 0;
    unsigned known = 0;
    DWORD flags = 0;
    int style = 0;
    int regular = 0;
    int assistants = 0;
    double connectorWidth = 0.0;
  };
  // Whether the kept answer is the current layout's; outside a layout none is.
  bool isKept(unsigned answer) const;
  // Marks the answer just read as kept, within a layout.
  void keep(unsigned answer) const;
  // The answer is to be read again.
  void unkeep(unsigned answer) const { m_input.known &= ~answer; }
  static bool isUndisplaced(const std::pair<double, double>& displacement);
  // The position's displacement from its laid-out place, as EmployeeSpace reads it.
  virtual std::pair<double, double> boxDisplacement() const;

private:
  // Hands the children to the list and forgets them.
  void takeChildren(std::vector<CZTGroupBox*>& into);
  CEmployeeTally countEmployees() const;
  DWORD readPositionFlags() const;
  // Marks an answer read outside a layout as kept for the layouts of the chart's input stamp.
  void keepForInput(unsigned answer) const;
  struct CLooks;
  const CLooks& looks() const;
  void makeLooks() const;
  // The looks with what the connectors read of their lines, kept as the layout input is.
  CLooks& lineInput() const;

  XChPosition* m_pPosition;
  mutable CLayoutInput m_input;
  mutable std::unique_ptr<CLooks> m_pLooks;
  // Made by the first hit test that reaches the node: a chart that is only laid out and drawn
  // never needs them.
  struct CBranchBounds {
    CBranchBound lines;
    CBranchBound boxes;
  };
  CBranchBounds& branchBounds() const;
  mutable std::unique_ptr<CBranchBounds> m_pBranchBounds;
  // Made when the layout gives the node a group frame or a displacement: few nodes have them.
  struct CPlacement {
    CDRect groupRect;
    CDPoint displacement;
  };
  CPlacement& placement();
  std::unique_ptr<CPlacement> m_pPlacement;
  LONGLONG m_iID;
  CZTGroupBox* m_pParent;
  CZTGroupBoxList m_children{true};
  CZTConnector m_connector;
  CDPoint m_position;
  CDRect m_childExtents;
  DWORD m_layoutFlags = kFilled;
  int m_boxBorder = 1;
  int m_groupBorder = 0;
  int m_layoutStyle = 0;
  int m_groupDemote = 0;
  int m_childColumns = 0;
  int m_childRows = 0;
};
