#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ZTChart/layout/IContour.h"
#include "ZTChart/layout/ISegment.h"
#include "layout/AssistantGroup.h"
#include "layout/LayoutContext.h"
#include "layout/LayoutGeometry.h"
#include "layout/LayoutRects.h"
#include "layout/MakerArena.h"
#include "layout/MakerList.h"
#include "layout/Spacing.h"

namespace nsLayout {

class CFreeFormMaker;

// Base of all makers. Every box of the tree gets one maker; the makers form a tree parallel to
// the box tree, arrange their children in an integer frame (x across the siblings, y down the
// levels) and write the rectangles back in the chart's orientation.
//
// The passes walk the tree with explicit stacks, so no depth of chart recurses on the call stack.
// Moving a subtree deep is lazy: a maker keeps the offset still owed to the makers below it and
// hands it down before anything below is read (PushDown).
class CLayoutMaker {
public:
  using SubList = std::vector<CLayoutMaker*>;
  // One step of the build walk: a maker made already, or a regular child of parent that is made
  // for box into the children's slot when the walk reaches it, so that the makers stand in the
  // arena in the order every pass walks them.
  struct CBuildItem {
    CLayoutMaker* maker;
    CLayoutMaker* parent;
    IContour* box;
    int slot;
  };
  using BuildList = std::vector<CBuildItem>;
  using Work = std::vector<std::pair<CLayoutMaker*, int>>;
  // One step of the level walk: a maker that is visited (appended, then walked one level
  // deeper) or only walked at the same level.
  struct LevelItem {
    CLayoutMaker* maker;
    bool visit;
    bool reverse;
  };

  // Joins the chains of a group of lines: the first line that needs a chain stays open, a second
  // one shows both.
  struct CChainJoin {
    ISegment* open = nullptr;
    bool shown = false;
    void Add(ISegment* line);
    // A piece nearer the stem than a line that needs a chain: it continues the open chain, or is
    // shown at once when the chain was shown already.
    void Continue(ISegment* piece);
    bool Any() const { return open || shown; }
  };

  // Inline, as making a maker for every box of a pass is.
  CLayoutMaker(IContour* box, int style) : m_pContour(box), m_nStyle(style) {}
  CLayoutMaker(const CLayoutMaker&) = delete;
  CLayoutMaker& operator=(const CLayoutMaker&) = delete;
  virtual ~CLayoutMaker();

  // The passes.
  // Builds with the settings of the context given.
  bool Build(CLayoutContext* context);
  void Arrange();
  void Connect();
  void Finish();
  // Placing in the chart's orientation (0 top-down, 1 left-to-right, 2 right-to-left, 3 bottom-up
  // with the height of the whole outline).
  void Place(int orientation, int height);

  // Operations every maker may change.
  virtual void Init() {}
  virtual bool SetupBox();
  virtual void PrepareBox();
  virtual void ArrangeChildren() {}
  virtual void ArrangeAsAssistant() {}
  virtual void PrepareConnect();
  virtual void ConnectChildren() {}
  virtual void ConnectAsAssistant() {}
  virtual bool FieldsAreRight() { return false; }
  virtual bool FieldsAreLeft() { return false; }
  virtual CFreeFormMaker* AsFreeForm() { return nullptr; }
  virtual DRect GroupRect(DRect& rect);
  virtual int GroupBorder() { return 0; }
  virtual int BoxBorder();
  virtual bool BoxFilled();
  virtual bool ChildBoxBorder() { return true; }
  virtual bool ChildBoxFilled() { return true; }
  virtual bool IsAssistant() { return false; }
  virtual CAssistantGroup* AsAssistantGroup() { return nullptr; }
  virtual int AssistSide() { return 0; }
  virtual bool IsEmpty() { return false; }
  void AlignTop(int n);
  void AlignBottom(int n);
  void ExtendStem(int n);
  virtual void AlignTopStep(int n, Work& work);
  virtual void OwnerAlignTop(int, Work&) {}
  virtual void AlignBottomStep(int n, Work& work);
  virtual void OwnerAlignBottom(int, Work&) {}
  virtual void ExtendStemStep(int n, Work& work);
  virtual void OwnerStemExtended(int n, int dy, Work& work);
  // The widths an assistant group gives its owner's stem, beyond the stem's own points.
  virtual void OwnerStem(int& /*left*/, int& /*right*/) const {}
  virtual void InsertRects(CLayoutRects& rects, bool consume);
  // Hands an owed offset to a maker held outside the children that moves with this one.
  virtual void HandDownExtra(int, int) {}
  // Moves the maker, and with deep what is below it too (owed until read, see PushDown). Moving by
  // nothing, as placing a subtree that stands where it goes does, makes no call.
  void Offset(int dx, int dy, bool deep) {
    if (dx != 0 || dy != 0)
      Move(dx, dy, deep);
  }
  void FirstAtLevels(int maxLevel, int level, std::vector<CLayoutMaker*>& list, bool reverse);
  virtual void LevelItems(bool reverse, std::vector<LevelItem>& items);
  virtual int DemoteGap(CLayoutMaker* group, CLayoutMaker* owner, bool right);
  virtual int ColumnCount() { return 1; }
  // The child of the box drilled up from, for the makers that draw it apart.
  virtual void SetUpDrill(int) {}
  // Whether the maker holds memory of its own besides its outline; then it is destroyed with
  // the layout.
  virtual bool HoldsHeap() { return false; }

  // Hooks of the pass drivers. A stage returns a maker to run the whole pass on before the next
  // stage, or null when this maker is done.
  virtual CLayoutMaker* BuildStage(int) { return nullptr; }
  virtual CLayoutMaker* ArrangeStage(int stage);
  virtual CLayoutMaker* ConnectStage(int stage);
  virtual CLayoutMaker* FinishStage(int) { return nullptr; }
  virtual void FinishSubs(SubList& subs);
  virtual void PlaceSubs(SubList& subs);
  // The height of the outline that the makers below are placed in (see Place).
  virtual int SubHeight(int height) { return height; }
  virtual void PlaceOwn(int orientation, int height);
  // Shared helpers.
  // A place in the children for a maker of the box, made later (see CBuildItem).
  int ReserveChild(IContour* box);
  CLayoutMaker* MakeChild(IContour* box, int slot);
  void PackInto(CLayoutRects& accumulated, int& gap, bool consume);
  void MergeInto(int dx, int dy, CLayoutRects& accumulated, bool consume);
  int Left(bool sub) const;
  int Right(bool sub) const;
  int Bottom(bool sub) const;
  DRect OutlineRect() const;
  ISegment* NewSegment(ISegment* prev, int kind, CLayoutMaker* other);
  ISegment* NextSegment(int kind, CLayoutMaker* other);
  ISegment* ContinueFrom(CLayoutMaker* from, int kind);
  ISegment* MakeLine(const DPoint& from, const DPoint& to, ISegment** hiddenPiece = nullptr);
  // MakeLine, for a free-form box after it took the directions the line may start in; the line
  // joins the chain when this maker needs one.
  ISegment* JoinLine(const DPoint& from, const DPoint& to, int startDirs, CChainJoin& chain);
  void ConnectDone(bool any);
  static void ShowChain(ISegment* segment);
  static void ShowChains(ISegment* a, ISegment* b);
  CLayoutMaker* Owner() const { return m_pOwner; }
  CLayoutMaker* Parent() const { return m_bHosted ? nullptr : m_pOwner; }
  CLayoutMaker* Host() const { return m_bHosted ? m_pOwner : nullptr; }
  // Whether the maker's connector pieces need a chain up to its owner.
  bool NeedsChain() const { return m_nKind == 0 || m_pLastSegment; }
  void PushDown() {
    if (m_nOwedX != 0 || m_nOwedY != 0)
      HandDownOwed();
  }
  // Hands the outline's segments back once no pass reads them (the rectangles stay); a maker of
  // the arena that holds nothing else needs no destructor then.
  void ReleaseOutline();
  // Marks the path from this maker up to the root for the finishing walk.
  void NeedFinish();
  // Hands the owed offsets down along the path from this maker to a maker below it.
  void SettlePath(CLayoutMaker* below);
  int ChildCount() const { return static_cast<int>(m_aChildren.size()); }
  CLayoutMaker* Child(int i) const { return m_aChildren[static_cast<size_t>(i)]; }

  // The makers of one pass read each other's state freely.
  // Pointers first, then the plain values, so that the members pack without gaps.
  IContour* m_pContour;
  CMakerList m_aChildren;
  CLayoutMaker* m_pAssistMaker = nullptr;
  // Shared with the makers of the same spacings; a maker that changes one gets a copy of its own.
  const CSpacing* m_pSpace = &kNoSpacing;
  ISegment* m_pLastSegment = nullptr;
  CLayoutContext* m_pContext = nullptr;
  // The parent, or for the inner maker of a free-form box its host: a maker has one or the other.
  CLayoutMaker* m_pOwner = nullptr;
  // The connection points, fixed when connecting starts (PrepareConnect): the x of the stem in
  // layout units and the coordinates that follow the box's outline in inches; the rest is the inner
  // point, which no longer moves then. The points are made from them on demand.
  double m_dTopY = 0.0;
  double m_dLeftX = 0.0;
  double m_dRightX = 0.0;
  double m_dBottomY = 0.0;
  int m_nOutXAt = 0;
  DPoint DptIn() const { return {m_ptIn.x / 144.0, m_ptIn.y / 144.0}; }
  DPoint DptTop() const { return {m_ptIn.x / 144.0, m_dTopY}; }
  DPoint DptLeft() const { return {m_dLeftX, m_ptIn.y / 144.0}; }
  DPoint DptRight() const { return {m_dRightX, m_ptIn.y / 144.0}; }
  DPoint DptBottom() const { return {m_nOutXAt / 144.0, m_dBottomY}; }
  LRect m_rcBox;
  LRect m_rcBorder;
  LPoint m_ptIn;
  LPoint m_ptOut;
  CLayoutRects m_rectsOwn;
  CLayoutRects m_rectsSub;
  int m_nIndex = 0;
  int m_nStyle;
  int16_t m_nListCount = 0;
  int8_t m_nKind = 0;  // 0 box, 1 hidden box, 2 grouping node, 3 list being connected
  // The flags share one byte, so that a maker ends on a word with its owed offsets.
  bool m_bOwnSpacing : 1 = false;
  bool m_bConnectReady : 1 = false;
  // A free-form box stands at or below this maker: the finishing walk goes only where one does.
  bool m_bFinishBelow : 1 = false;
  bool m_bHosted : 1 = false;  // the owner is the host
  // The boxes of later assistant groups that join this one (see CAssistantGroup).
  CJoinedList* JoinedLists() {
    CAssistantGroup* g = AsAssistantGroup();
    return g ? g->m_pJoinedLists : nullptr;
  }
  void SetSpacing(int CSpacing::*field, int value);
  static constexpr CSpacing kNoSpacing{};
  // Where the layout's makers are made.
  CMakerArena* Arena() const { return m_pContext->m_pArena; }

protected:
  // The part of Build that concerns this maker alone; the children are appended to the list of
  // makers to build (made already only where they may be assistant groups).
  void BuildSelf(BuildList& made);
  // Gives the box its size and reads its rectangle and border into the maker frame.
  void MeasureBox();
  void MakeChildren(IContour* list, BuildList& made);
  // Tells a box what the set-up pass gives this maker's box.
  void TellSetup(IContour* box);
  void FinishBuild(bool& result);
  void ShiftOwn(int dx, int dy);
  void MoveOnOutline(bool field);

private:
  void HandDownOwed();
  void Move(int dx, int dy, bool deep);

  int m_nOwedX = 0;  // offset still owed to the deep members
  int m_nOwedY = 0;
};

void LinkConds(ISegment* s, ISegment* a, ISegment* b);
// Transforms from the maker frame to the chart frame.
LRect TransformRect(int orientation, const LRect& r, int height);
DPoint TransformPoint(int orientation, const DPoint& p, double height);

}  // namespace nsLayout
