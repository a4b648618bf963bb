#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/layout/IContour.h"
#include "ZTChart/layout/IOutline.h"
#include "ZTChart/layout/ISegment.h"

namespace nsLayout {

class CPackedTree;
class CPackedBox;
class CPassRecord;

// A connector piece made through a packed box, or one of a box's own pieces handed out in a pass.
// Its box's own piece does the work; the boxes and pieces it is given are turned into theirs on
// the way. It stands in a block of the pass's pieces, which knows the tree and the piece's place.
// Within a pass its hiding waits in the piece and goes to the box's piece when the pass ends, so
// that a piece made hidden and shown again tells its box's piece once.
class ZTCHART_API CPackedSegment final : public ISegment {
public:
  explicit CPackedSegment(ISegment* inner) : m_pInner(inner) {}

  ISegment* PrevSegment() const override { return reinterpret_cast<ISegment*>(m_nPrev & ~uintptr_t{kHidingBits}); }
  void PrevSegment(ISegment* prev) override;
  void Segment(double x1, double y1, double x2, double y2) override;
  void Start(double& x, double& y) const override { m_pInner->Start(x, y); }
  void End(double& x, double& y) const override { m_pInner->End(x, y); }
  void StartCap(int cap) override;
  void EndCap(int cap) override;
  void AutoHide(bool on) override;
  bool AutoHide() const override;
  void ShowChain() override;
  void AutoSArw(bool on) override;
  void AutoEArw(bool on) override;
  void SetFlags(int flags, bool on) override;
  void LineCond(IContour* contour, ISegment* segment) override;
  void NextCond(IContour* contour, ISegment* segment) override;

  ISegment* Inner() const { return m_pInner; }
  // Its place among the pieces of the pass.
  uint32_t Index() const;
  // Tells the box's piece the hiding told in the pass, if any, when the pass ends.
  void TellHiding() {
    const uintptr_t told = m_nPrev & kHidingBits;
    if (told == kUntold) return;
    m_pInner->AutoHide(told == kHidden);
    m_nPrev &= ~uintptr_t{kHidingBits};
  }

private:
  CPackedTree* Tree() const;
  // Records a call of the pass being recorded.
  template <size_t N>
  void Put(int op, const int32_t (&values)[N]) const;
  // Makes a call, recorded first when the pass is: the recording stays out of line, so that the
  // calls of a pass that is not recorded, nearly all, take no frame.
  // Both are called with the arguments given after them.
  template <class R, class F, class... A>
  void Forward(R record, F call, A... args) const;
  template <class R, class F, class... A>
  [[gnu::cold, gnu::noinline]] static void RecordThen(R record, F call, A... args);

  // The hiding told in the pass, in the bits of the piece before that its alignment leaves free.
  enum EHiding : uintptr_t { kUntold, kShown, kHidden, kHidingBits = 3 };
  void Hide(EHiding hiding) { m_nPrev = (m_nPrev & ~uintptr_t{kHidingBits}) | hiding; }

  ISegment* m_pInner;
  uintptr_t m_nPrev = 0;  // the piece before, and the hiding
};
static_assert(alignof(ISegment) > 3);

// Room for the pieces of a pass, aligned to its size, so that a piece finds its block, and with it
// the tree and its own place, from where it stands.
struct alignas(8192) CPackedPieceBlock {
  static constexpr size_t kBytes = 8192;
  static constexpr uint32_t kPieces = (kBytes - 2 * sizeof(void*)) / sizeof(CPackedSegment);

  static const CPackedPieceBlock& Of(const CPackedSegment* piece) {
    return *reinterpret_cast<const CPackedPieceBlock*>(reinterpret_cast<uintptr_t>(piece) & ~uintptr_t{kBytes - 1});
  }
  CPackedSegment& Piece(uint32_t i) { return *std::launder(reinterpret_cast<CPackedSegment*>(bytes + i * sizeof(CPackedSegment))); }

  CPackedTree* tree = nullptr;
  uint32_t first = 0;  // the place of the block's first piece
  alignas(CPackedSegment) unsigned char bytes[kPieces * sizeof(CPackedSegment)];
};
static_assert(sizeof(CPackedPieceBlock) == CPackedPieceBlock::kBytes);

inline CPackedTree* CPackedSegment::Tree() const { return CPackedPieceBlock::Of(this).tree; }

inline uint32_t CPackedSegment::Index() const {
  const CPackedPieceBlock& block = CPackedPieceBlock::Of(this);
  return block.first + static_cast<uint32_t>((reinterpret_cast<const unsigned char*>(this) - block.bytes) /
                                              sizeof(CPackedSegment));
}

// One node of the packed tree. What the makers read of a box comes from the node's own fields;
// what they set waits in it during a pass (partly in the tree's state of the pass) and goes to the
// box when the pass ends (TakeBack).
// The answers that hang on the box's content, drawing or place as set (border, field lines, drill
// label, connect points, border styles) are asked of the box itself, once it has what the pass
// set; so are those only a few makers ask (row, demotion, connector width).
class ZTCHART_API CPackedBox final : public IContour {
public:
  void AdjustedSize(double& width, double& height) const override {
    width = m_dWidth;
    height = m_dHeight;
  }
  bool IsDrillLabel(double& height, int& placement) const override {
    return m_pSource->IsDrillLabel(height, placement);
  }
  void HConnectPoints(double height, double y, double& leftX, double& rightX) const override {
    m_pSource->HConnectPoints(height, y, leftX, rightX);
  }
  void VConnectPoints(double width, double x, double& topY, double& bottomY) const override {
    m_pSource->VConnectPoints(width, x, topY, bottomY);
  }
  void Extents(double l, double t, double r, double b) override;
  void Extents(double& l, double& t, double& r, double& b, bool child) const override;
  void GroupRect(double l, double t, double r, double b) override;
  void ChildExtents(double l, double t, double r, double b) override;
  void Border(double& l, double& t, double& r, double& b) const override;
  void TopFieldYPos(double& y) const override;
  void BtmFieldYPos(double& y) const override;
  void GrowWidth(double width) override;
  void GrowHeight(double height) override;
  bool IsGroup() const override { return Has(kGroup); }
  bool IsDemoteGroup() const override { return Has(kDemoteGroup); }
  bool IsCollapsed() const override { return Has(kCollapsed); }
  bool IsDownDrill() const override { return Has(kDownDrill); }
  bool IsUpDrill() const override { return Has(kUpDrill); }
  bool IsHiddenBox() const override { return Has(kHidden); }
  bool IsFreeForm(int& flags) const override;
  bool IsBelowField(bool second, double& offset) const override { return m_pSource->IsBelowField(second, offset); }
  bool IsAboveField(bool second, double& offset) const override { return m_pSource->IsAboveField(second, offset); }
  void DemoteLevel(long level) override;
  long DemoteLevel() const override { return m_pSource->DemoteLevel(); }
  void EmployeeCount(int& regular, int& assistants) const override {
    regular = m_nRegular;
    assistants = m_nAssistants;
  }
  void EmployeeStyle(int& style) const override { style = m_nStyle; }
  void MakerInput(CMakerInput& input) const override {
    input = {m_nStyle,     m_nRegular,      m_nAssistants,    m_nFreeFormFlags, Has(kGroup),
             Has(kHidden), Has(kCollapsed), Has(kDownDrill), Has(kFreeForm)};
  }
  void EmployeeSpace(double* space) const override;
  void EmployeeRowIn(int& row) const override { m_pSource->EmployeeRowIn(row); }
  int ContourCount() const override { return static_cast<int>(m_nChildCount); }
  IContour* ContourAt(int index) const override;
  ISegment* NewSegment(IContour* other, int kind) override;
  void SetSArw(int index, bool on) override;
  void SetEArw(int index, bool on) override;
  // The box's own pieces: in a pass the makers move their ends through packed pieces.
  int SegmentCount() const override { return m_pSource->SegmentCount(); }
  ISegment* SegmentAt(int index) const override;
  void LayoutReset() override;
  void LayoutStyle(int style) override;
  void FieldsAreRight(bool on) override;
  void FieldsAreLeft(bool on) override;
  void BoxBorder(int border) override;
  void BoxFilled(bool on) override;
  void GroupBorder(int border) override;
  void BorderWidth(double& width, bool group) const override;
  void BorderStyle(int& style, bool group) const override;
  void ConnectorWidth(double& width) const override { m_pSource->ConnectorWidth(width); }
  void ClearAutoWidth() override;
  void ClearAutoHeight() override;
  void Displacement(double dx, double dy) override;

  IContour* Source() const { return m_pSource; }

private:
  friend class CPackedTree;
  // What the node answers of itself.
  enum : uint16_t {
    kGroup = 1 << 0,
    kDemoteGroup = 1 << 1,
    kCollapsed = 1 << 2,
    kDownDrill = 1 << 3,
    kUpDrill = 1 << 4,
    kHidden = 1 << 5,
    kFreeForm = 1 << 6,
    // And what a pass told of the fields' sides and the filling.
    kFieldsRightOn = 1 << 7,
    kFieldsLeftOn = 1 << 8,
    kFilledOn = 1 << 9,
  };
  // What a pass set and the box has not been told yet, in the order it is told.
  enum : uint16_t {
    kToldReset = 1 << 0,
    kToldStyle = 1 << 1,
    kToldFieldsRight = 1 << 2,
    kToldFieldsLeft = 1 << 3,
    kToldBorder = 1 << 4,
    kToldFilled = 1 << 5,
    kToldGroupBorder = 1 << 6,
    kToldDemote = 1 << 7,
    kToldAutoWidth = 1 << 8,
    kToldAutoHeight = 1 << 9,
    kToldDisplacement = 1 << 10,
    kToldGroupRect = 1 << 11,
    kToldExtents = 1 << 12,
    kToldChildExtents = 1 << 13,
  };
  struct CRect {
    double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
  };
  // What a pass keeps of a node until the box is told, which the pass alone needs: the rectangles
  // set.
  struct CPassState {
    CRect extents, childExtents;
  };

  bool Has(uint16_t flag) const { return (m_nFlags & flag) != 0; }
  void Set(uint16_t flag, bool on) { m_nFlags = on ? (m_nFlags | flag) : (m_nFlags & ~flag); }
  bool Writing() const;
  void Tell(uint16_t what) { m_nTold |= what; }
  // A full pass tells the box what the set-up tells.
  void Retell() const;
  CPassState& PassState() const;
  // Reads what the box's sizing may change.
  void ReadSizes() { m_pSource->AdjustedSize(m_dWidth, m_dHeight); }
  // Reads everything else the makers ask.
  void ReadInput();
  // Hands the box what the pass set so far; mostly nothing, which needs no call.
  void Flush() const {
    if (m_nTold) FlushTold();
  }
  void FlushTold() const;
  // Records a call of the pass being recorded.
  template <size_t N>
  void Record(int op, const int32_t (&values)[N]) const;
  template <size_t N>
  void Put(int op, const int32_t (&values)[N]) const;
  // What a pass set, into a record and back.
  void Save(CPassRecord& record, uint16_t told) const;
  void Load(CPassRecord& record, uint16_t told);
  // What the set-up pass alone tells a box.
  static constexpr uint16_t kSetupTold = kToldReset | kToldStyle | kToldFieldsRight | kToldFieldsLeft | kToldBorder |
                                         kToldFilled | kToldGroupBorder | kToldDemote | kToldAutoWidth |
                                         kToldAutoHeight;

  IContour* m_pSource = nullptr;
  CPackedTree* m_pTree = nullptr;
  const double* m_pSpace = nullptr;  // nine values, shared with the nodes of the same spacing
  uint32_t m_nFirstChild = 0;  // in the tree's child blocks
  uint32_t m_nChildCount = 0;
  double m_dWidth = 0.0;
  double m_dHeight = 0.0;
  // A level counts the boxes of a list, so that it and the place of the extra fill one word.
  int32_t m_nDemoteOut = 0;
  // Where the pass's group rectangle and displacement wait (CPackedTree::ExtraOf), which few boxes
  // are given.
  uint32_t m_nExtra = 0;
  int m_nStyle = 0;
  int m_nRegular = 0;
  int m_nAssistants = 0;
  int m_nFreeFormFlags = 0;
  // Told at the end of a pass, with what the pass set.
  int m_nLayoutStyle = 0;
  int m_nBoxBorder = 0;
  int m_nGroupBorder = 0;
  // The style the last set-up pass told.
  int m_nSetupStyle = 0;
  uint16_t m_nFlags = 0;
  // What a pass set, until the box is told.
  mutable uint16_t m_nTold = 0;
  // What the last set-up pass told the box.
  mutable uint16_t m_nSetupTold = 0;
};

// A packed copy of a box tree for the layout makers: the nodes depth-first in one array, each
// node's children in one block of indexes. It is read in one pass through the boxes and answers
// the makers in their place. A layout pass (BeginPass ... TakeBack) keeps what the makers set and
// hands it to the boxes in one pass at its end; outside a pass every call goes straight through.
// The boxes' sizes are read again at each pass; the rest stays until Renew or a new Build.
// The set-up pass tells the boxes what follows from the tree alone, so a tree that stayed as it was
// tells them the same again without running it (ReplaySetup). A full pass that reads what the
// one before read is recorded as it tells the boxes and their pieces; a pass whose input is what
// the recorded one read tells them the same again without the makers (ReplayPass). When the pieces the boxes hold were made by the
// recorded pass or a replay of it, a replay keeps them as they are and only places them again.
class ZTCHART_API CPackedTree final : public IOutline {
public:
  CPackedTree();
  ~CPackedTree() override;
  CPackedTree(const CPackedTree&) = delete;
  CPackedTree& operator=(const CPackedTree&) = delete;

  // Reads the outline's box tree afresh.
  void Build(IOutline& source);
  // Reads one box's answers again; false when the box is not in the tree.
  bool Renew(const IContour* source);
  // Whether a box whose content changed leaves the last full pass standing: the pass stands and
  // told the boxes no more than their places and pieces (no set-up but the set-up's, no new
  // size), the box reads as it read then, and measure, given the size the pass placed the box in,
  // answers in it the size the box is sized now, which is the one the pass read. Otherwise the
  // box is read again as by Renew.
  using CMeasure = std::function<bool(double& width, double& height)>;
  bool KeepsPass(const IContour* source, const CMeasure& measure);
  // The size the last full pass placed a box in; false when the box is not in the tree or that
  // pass does not stand as KeepsPass asks.
  bool PlacedSize(const IContour* source, double& width, double& height);
  // Whether the last full pass stands as KeepsPass asks and every box is sized now, bit for bit,
  // as that pass read it.
  bool SizesStand() const;
  // Reads a box whose content changed as the last full pass read it, keeping the size that pass
  // placed it in; false when it reads otherwise, and then the box is read again as by Renew.
  bool KeepsInput(const IContour* source);
  // A pass of the makers; setupOnly for the set-up pass.
  void BeginPass(bool setupOnly = false);
  void TakeBack();
  // Tells the boxes what the last set-up pass told them, when the tree stayed as it was since;
  // false when the set-up pass has to run.
  bool ReplaySetup();
  // The last set-up pass ran on the tree as it is, with the outline's settings as they are.
  bool SetupStands() const;
  // Within a full pass, before the makers: tells the boxes and pieces what the recorded pass told
  // them, when the tree, its sizes and the outline's settings are as that pass read them; false
  // when the makers have to run (none does when a node lays out free form: finishing needs them).
  bool ReplayPass();
  // The boxes' pieces were made outside the tree's passes: the next replay makes them anew instead
  // of keeping the ones its pass made before.
  void ForgetPieces() { m_bPiecesKept = false; }
  // The boxes hold what the last set-up and full pass told them, which the tree and the outline's
  // settings as they are would tell again (their sizes aside, which the pass reads).
  bool PassStands() const;
  bool InPass() const { return m_bPass; }
  size_t BoxCount() const { return m_boxes.size(); }
  // The memory the tree holds, for the benchmarks.
  size_t HeldBytes() const;

  // IOutline: the settings are the source's, the root is packed.
  void MapOrientation(int& orientation) const override { m_pSource->MapOrientation(orientation); }
  bool OptimizeRatio(double& ratio) const override { return m_pSource->OptimizeRatio(ratio); }
  void BoxAlignment(int& alignment) const override { m_pSource->BoxAlignment(alignment); }
  void DrillSize(double& width, double& height) const override { m_pSource->DrillSize(width, height); }
  IContour* RootContour() const override { return m_boxes.empty() ? nullptr : const_cast<CPackedBox*>(&m_boxes[0]); }
  EAutoStyle AutoStyles(int& styles) override { return m_pSource->AutoStyles(styles); }

private:
  friend class CPackedBox;
  friend class CPackedSegment;
  const double* ShareSpace(const double* space);
  using CSpace = std::array<double, 9>;
  struct CExtra {
    CPackedBox::CRect groupRect;
    double displacement[2] = {};
  };
  CExtra& ExtraOf(CPackedBox& box);
  // The next piece of the pass, over a box's own.
  CPackedSegment* MakePiece(ISegment* inner);
  // Goes on to the block of the next piece, made when no pass before needed it; rare, so kept out
  // of making a piece.
  [[gnu::noinline]] void NextPieceBlock();
  // Starts the pieces afresh from the first block.
  void ForgetPieceRoom() {
    m_nPieces = 0;
    m_pNextPiece = m_pPieceEnd = nullptr;
  }
  // Tells the boxes' pieces the hiding the pass's pieces were told.
  void TellHiding();
  // The pass being recorded, or null.
  CPassRecord* Recording() const { return m_bRecording && m_bPass ? m_pRecord.get() : nullptr; }
  void ForgetPass() { m_bPassKept = false; }
  // The last full pass stands and told the boxes no more than their places and pieces, and its
  // sizes are all there.
  bool passReadSizes() const;
  bool keepsInput(CPackedBox& node);
  void ReadPassInput();
  // A node's or a piece's place in the pass, -1 for none.
  int32_t IndexOf(const IContour* node) const {
    return node ? static_cast<int32_t>(static_cast<const CPackedBox*>(node) - m_boxes.data()) : -1;
  }
  static int32_t IndexOf(const ISegment* piece) {
    return piece ? static_cast<int32_t>(static_cast<const CPackedSegment*>(piece)->Index()) : -1;
  }

  static bool SameInput(const CPackedBox& a, const CPackedBox& b);
  void Renew(CPackedBox& node);
  // The node of a box, by binary search in the nodes sorted by their boxes.
  CPackedBox* NodeOf(const IContour* source);

  IOutline* m_pSource = nullptr;
  std::vector<CPackedBox> m_boxes;
  // The nodes' places sorted by their boxes, made for the second box read again after a build.
  std::vector<std::pair<const IContour*, uint32_t>> m_bySource;
  size_t m_nLookups = 0;
  std::vector<uint32_t> m_children;
  // The pieces of the pass, in blocks kept from one pass to the next: a piece never moves, and a
  // pass makes its pieces without going to the heap.
  std::vector<std::unique_ptr<CPackedPieceBlock>> m_pieceBlocks;
  uint32_t m_nPieces = 0;
  // The room for the next piece in its block, and the end of that block's room.
  unsigned char* m_pNextPiece = nullptr;
  unsigned char* m_pPieceEnd = nullptr;
  // The distinct spacings, nine values each; nodes point into it.
  std::deque<CSpace> m_spaces;
  std::vector<CExtra> m_extras;
  // The nodes' states of the pass, kept while it lasts (between passes the boxes hold what it
  // set), in pages mapped for the pass: from the heap, they would stay behind as a hole among
  // what the chart keeps.
  CPackedBox::CPassState* m_pPassStates = nullptr;
  size_t m_nPassStateBytes = 0;
  CPackedBox::CPassState& PassStateOf(const CPackedBox& node) const {
    return m_pPassStates[static_cast<size_t>(IndexOf(&node))];
  }
  void MapPassStates();
  void UnmapPassStates();
  bool m_bPass = false;
  bool m_bSetupPass = false;
  // The last set-up pass ran on the tree as it is, with these settings of the outline.
  bool m_bSetupKept = false;
  struct CSettings {
    int orientation = 0;
    int alignment = 0;
    double drillWidth = 0.0;
    double drillHeight = 0.0;
    bool operator==(const CSettings&) const = default;
  };
  CSettings Settings() const;
  CSettings m_setupSettings;
  // The sizes and settings the last full pass read, kept while its input stays, with the calls
  // of that pass when it was recorded.
  std::unique_ptr<CPassRecord> m_pRecord;
  CSettings m_passSettings;
  bool m_bPassKept = false;
  bool m_bRecorded = false;
  bool m_bRecording = false;
  // The pass under way is a full one, which the makers run unless it is replayed.
  bool m_bMakersPass = false;
  bool m_bPassSame = false;
  // The boxes hold the pieces the recorded pass, or a replay of it, made last.
  bool m_bPiecesKept = false;
  // The pass under way may keep them (read when it begins), and replayed.
  bool m_bKeepPieces = false;
  bool m_bReplayed = false;
  // The last full pass told a box a set-up other than the set-up's or grew one.
  bool m_bPassRetold = false;
};

// Called on every step of a pass: the library binds them here rather than through its exports.
inline bool CPackedBox::Writing() const { return m_pTree->m_bPass; }
inline CPackedBox::CPassState& CPackedBox::PassState() const { return m_pTree->PassStateOf(*this); }
inline void CPackedBox::Retell() const {
  if (!m_pTree->m_bSetupPass) m_pTree->m_bPassRetold = true;
}

template <size_t N>
inline void CPackedBox::Record(int op, const int32_t (&values)[N]) const {
  if (m_pTree->Recording()) Put(op, values);
}

template <class R, class F, class... A>
inline void CPackedSegment::Forward(R record, F call, A... args) const {
  if (Tree()->Recording()) [[unlikely]]
    return RecordThen(record, call, args...);
  call(args...);
}

template <class R, class F, class... A>
void CPackedSegment::RecordThen(R record, F call, A... args) {
  record(args...);
  call(args...);
}

}  // namespace nsLayout
