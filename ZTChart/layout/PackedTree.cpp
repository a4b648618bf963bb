#include "ZTChart/layout/PackedTree.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <sys/mman.h>

#include "layout/PassRecord.h"

namespace nsLayout {

namespace {

// The makers only hand on the boxes and pieces the packed tree gave them.
IContour* sourceOf(IContour* contour) { return contour ? static_cast<CPackedBox*>(contour)->Source() : nullptr; }
ISegment* innerOf(ISegment* segment) { return segment ? static_cast<CPackedSegment*>(segment)->Inner() : nullptr; }

}  // namespace

// ---- pieces -------------------------------------------------------------------------------

void CPackedSegment::PrevSegment(ISegment* prev) {
  m_nPrev = reinterpret_cast<uintptr_t>(prev) | (m_nPrev & kHidingBits);
  Forward([this, prev] { Put(CPassRecord::kPrevSegment, {CPackedTree::IndexOf(prev)}); },
          [this, prev] { m_pInner->PrevSegment(innerOf(prev)); });
}

void CPackedSegment::Segment(double x1, double y1, double x2, double y2) {
  Forward(
      [this](double a, double b, double c, double d) {
        CPassRecord* record = Tree()->Recording();
        record->Put(CPassRecord::kSegment, CPackedTree::IndexOf(this));
        record->PutReals({a, b, c, d});
      },
      [this](double a, double b, double c, double d) { m_pInner->Segment(a, b, c, d); }, x1, y1, x2, y2);
}

template <size_t N>
void CPackedSegment::Put(int op, const int32_t (&values)[N]) const {
  Tree()->Recording()->Put(static_cast<CPassRecord::EOp>(op), static_cast<int32_t>(Index()), values);
}

void CPackedSegment::StartCap(int cap) {
  Forward([this, cap] { Put(CPassRecord::kStartCap, {cap}); }, [this, cap] { m_pInner->StartCap(cap); });
}

void CPackedSegment::EndCap(int cap) {
  Forward([this, cap] { Put(CPassRecord::kEndCap, {cap}); }, [this, cap] { m_pInner->EndCap(cap); });
}

void CPackedSegment::AutoHide(bool on) {
  if (!Tree()->InPass()) return m_pInner->AutoHide(on);
  Forward([this, on] { Put(CPassRecord::kAutoHide, {on}); }, [this, on] { Hide(on ? kHidden : kShown); });
}

bool CPackedSegment::AutoHide() const {
  const uintptr_t told = m_nPrev & kHidingBits;
  return told == kUntold ? m_pInner->AutoHide() : told == kHidden;
}

// The pieces before a piece of the pass are pieces of the pass, so the walk needs no virtual call.
void CPackedSegment::ShowChain() {
  for (CPackedSegment* s = this; s && s->AutoHide(); s = static_cast<CPackedSegment*>(s->PrevSegment()))
    s->AutoHide(false);
}

void CPackedSegment::AutoSArw(bool on) {
  Forward([this, on] { Put(CPassRecord::kAutoStartArrow, {on}); }, [this, on] { m_pInner->AutoSArw(on); });
}

void CPackedSegment::AutoEArw(bool on) {
  Forward([this, on] { Put(CPassRecord::kAutoEndArrow, {on}); }, [this, on] { m_pInner->AutoEArw(on); });
}

void CPackedSegment::SetFlags(int flags, bool on) {
  Forward([this, flags, on] { Put(CPassRecord::kFlags, {flags, on}); },
          [this, flags, on] { m_pInner->SetFlags(flags, on); });
}

// The places are found only for a pass being recorded.
void CPackedSegment::LineCond(IContour* contour, ISegment* segment) {
  Forward([=, this] { Put(CPassRecord::kLineCond, {Tree()->IndexOf(contour), CPackedTree::IndexOf(segment)}); },
          [=, this] { m_pInner->LineCond(sourceOf(contour), innerOf(segment)); });
}

void CPackedSegment::NextCond(IContour* contour, ISegment* segment) {
  Forward([=, this] { Put(CPassRecord::kNextCond, {Tree()->IndexOf(contour), CPackedTree::IndexOf(segment)}); },
          [=, this] { m_pInner->NextCond(sourceOf(contour), innerOf(segment)); });
}

// ---- nodes --------------------------------------------------------------------------------

template <size_t N>
void CPackedBox::Put(int op, const int32_t (&values)[N]) const {
  m_pTree->Recording()->Put(static_cast<CPassRecord::EOp>(op), m_pTree->IndexOf(this), values);
}

// A box measures its field lines from where it stands.
void CPackedBox::TopFieldYPos(double& y) const {
  Flush();
  m_pSource->TopFieldYPos(y);
}

void CPackedBox::BtmFieldYPos(double& y) const {
  Flush();
  m_pSource->BtmFieldYPos(y);
}

void CPackedBox::ReadInput() {
  const IContour& s = *m_pSource;
  Set(kGroup, s.IsGroup());
  Set(kDemoteGroup, s.IsDemoteGroup());
  Set(kCollapsed, s.IsCollapsed());
  Set(kDownDrill, s.IsDownDrill());
  Set(kUpDrill, s.IsUpDrill());
  Set(kHidden, s.IsHiddenBox());
  Set(kFreeForm, s.IsFreeForm(m_nFreeFormFlags));
  s.EmployeeCount(m_nRegular, m_nAssistants);
  s.EmployeeStyle(m_nStyle);
  double space[9] = {};
  s.EmployeeSpace(space);
  m_pSpace = m_pTree->ShareSpace(space);
  ReadSizes();
}

bool CPackedBox::IsFreeForm(int& flags) const {
  flags = m_nFreeFormFlags;
  return Has(kFreeForm);
}

void CPackedBox::EmployeeSpace(double* space) const { std::copy(m_pSpace, m_pSpace + 9, space); }

IContour* CPackedBox::ContourAt(int index) const {
  if (index < 0 || static_cast<uint32_t>(index) >= m_nChildCount)
    throw std::invalid_argument("contour index out of range");
  return &m_pTree->m_boxes[m_pTree->m_children[m_nFirstChild + static_cast<uint32_t>(index)]];
}

ISegment* CPackedBox::NewSegment(IContour* other, int kind) {
  ISegment* inner = m_pSource->NewSegment(sourceOf(other), kind);
  if (!inner) return nullptr;
  if (m_pTree->Recording()) Put(CPassRecord::kNewSegment, {m_pTree->IndexOf(other), kind});
  return m_pTree->MakePiece(inner);
}

ISegment* CPackedBox::SegmentAt(int index) const {
  ISegment* inner = m_pSource->SegmentAt(index);
  if (!inner || !Writing()) return inner;
  Record(CPassRecord::kOwnSegment, {index});
  return m_pTree->MakePiece(inner);
}

void CPackedBox::SetSArw(int index, bool on) {
  Record(CPassRecord::kStartArrowAt, {index, on});
  m_pSource->SetSArw(index, on);
}

void CPackedBox::SetEArw(int index, bool on) {
  Record(CPassRecord::kEndArrowAt, {index, on});
  m_pSource->SetEArw(index, on);
}

// The rectangle as set goes to the box; the node answers what the box would: a grouping node
// has no size, a box keeps the width and height it is placed with.
void CPackedBox::Extents(double l, double t, double r, double b) {
  if (!Writing()) return m_pSource->Extents(l, t, r, b);
  PassState().extents = {l, t, r, b};
  if (!Has(kGroup)) {
    m_dWidth = r - l;
    m_dHeight = b - t;
  }
  Tell(kToldExtents);
}

void CPackedBox::Extents(double& l, double& t, double& r, double& b, bool child) const {
  const uint16_t told = child ? kToldChildExtents : kToldExtents;
  if (!(m_nTold & told)) return m_pSource->Extents(l, t, r, b, child);
  const CPassState& pass = PassState();
  if (child) {
    l = pass.childExtents.l;
    t = pass.childExtents.t;
    r = pass.childExtents.r;
    b = pass.childExtents.b;
    return;
  }
  l = pass.extents.l;
  t = pass.extents.t;
  const bool group = Has(kGroup);
  r = group ? l : l + m_dWidth;
  b = group ? t : t + m_dHeight;
}

void CPackedBox::GroupRect(double l, double t, double r, double b) {
  if (!Writing()) return m_pSource->GroupRect(l, t, r, b);
  m_pTree->ExtraOf(*this).groupRect = {l, t, r, b};
  Tell(kToldGroupRect);
}

void CPackedBox::ChildExtents(double l, double t, double r, double b) {
  if (!Writing()) return m_pSource->ChildExtents(l, t, r, b);
  PassState().childExtents = {l, t, r, b};
  Tell(kToldChildExtents);
}

void CPackedBox::Border(double& l, double& t, double& r, double& b) const {
  Flush();
  m_pSource->Border(l, t, r, b);
}

void CPackedBox::BorderWidth(double& width, bool group) const {
  Flush();
  m_pSource->BorderWidth(width, group);
}

void CPackedBox::BorderStyle(int& style, bool group) const {
  Flush();
  m_pSource->BorderStyle(style, group);
}

void CPackedBox::GrowWidth(double width) {
  Flush();
  m_pTree->m_bPassRetold = true;
  if (CPassRecord* record = m_pTree->Recording()) {
    record->Put(CPassRecord::kGrowWidth, m_pTree->IndexOf(this));
    record->PutReals({width});
  }
  m_pSource->GrowWidth(width);
  ReadSizes();
}

void CPackedBox::GrowHeight(double height) {
  Flush();
  m_pTree->m_bPassRetold = true;
  if (CPassRecord* record = m_pTree->Recording()) {
    record->Put(CPassRecord::kGrowHeight, m_pTree->IndexOf(this));
    record->PutReals({height});
  }
  m_pSource->GrowHeight(height);
  ReadSizes();
}

void CPackedBox::DemoteLevel(long level) {
  if (!Writing()) return m_pSource->DemoteLevel(level);
  Retell();
  m_nDemoteOut = static_cast<int32_t>(level);
  Tell(kToldDemote);
}

void CPackedBox::LayoutReset() {
  if (!Writing()) return m_pSource->LayoutReset();
  Retell();
  m_nTold = kToldReset;
}

void CPackedBox::LayoutStyle(int style) {
  if (!Writing()) return m_pSource->LayoutStyle(style);
  m_nLayoutStyle = style;
  if (m_pTree->m_bSetupPass) m_nSetupStyle = style;
  // The full pass tells each box the set-up's style again.
  else if (style != m_nSetupStyle) m_pTree->m_bPassRetold = true;
  Tell(kToldStyle);
}

// Each side clears the other at the box, so both are told in the order they come.
void CPackedBox::FieldsAreRight(bool on) {
  if (Writing()) Retell();
  if (!Writing() || (m_nTold & kToldFieldsLeft)) {
    Flush();
    Record(CPassRecord::kFieldsRight, {on});
    return m_pSource->FieldsAreRight(on);
  }
  Set(kFieldsRightOn, on);
  Tell(kToldFieldsRight);
}

void CPackedBox::FieldsAreLeft(bool on) {
  if (!Writing()) return m_pSource->FieldsAreLeft(on);
  Retell();
  Set(kFieldsLeftOn, on);
  Tell(kToldFieldsLeft);
}

void CPackedBox::BoxBorder(int border) {
  if (!Writing()) return m_pSource->BoxBorder(border);
  Retell();
  m_nBoxBorder = border;
  Tell(kToldBorder);
}

void CPackedBox::BoxFilled(bool on) {
  if (!Writing()) return m_pSource->BoxFilled(on);
  Retell();
  Set(kFilledOn, on);
  Tell(kToldFilled);
}

void CPackedBox::GroupBorder(int border) {
  if (!Writing()) return m_pSource->GroupBorder(border);
  Retell();
  m_nGroupBorder = border;
  Tell(kToldGroupBorder);
}

void CPackedBox::ClearAutoWidth() {
  if (!Writing()) return m_pSource->ClearAutoWidth();
  Retell();
  Tell(kToldAutoWidth);
}

void CPackedBox::ClearAutoHeight() {
  if (!Writing()) return m_pSource->ClearAutoHeight();
  Retell();
  Tell(kToldAutoHeight);
}

void CPackedBox::Displacement(double dx, double dy) {
  if (!Writing()) return m_pSource->Displacement(dx, dy);
  CPackedTree::CExtra& extra = m_pTree->ExtraOf(*this);
  extra.displacement[0] = dx;
  extra.displacement[1] = dy;
  Tell(kToldDisplacement);
}

void CPackedBox::FlushTold() const {
  const uint16_t told = std::exchange(m_nTold, 0);
  if (m_pTree->m_bSetupPass) m_nSetupTold |= told;
  if (CPassRecord* record = m_pTree->Recording()) Save(*record, told);
  IContour& s = *m_pSource;
  // Measuring a box in a full pass flushes its rectangle alone.
  if (told & kSetupTold) {
    if (told & kToldReset) s.LayoutReset();
    if (told & kToldStyle) s.LayoutStyle(m_nLayoutStyle);
    if (told & kToldFieldsRight) s.FieldsAreRight(Has(kFieldsRightOn));
    if (told & kToldFieldsLeft) s.FieldsAreLeft(Has(kFieldsLeftOn));
    if (told & kToldBorder) s.BoxBorder(m_nBoxBorder);
    if (told & kToldFilled) s.BoxFilled(Has(kFilledOn));
    if (told & kToldGroupBorder) s.GroupBorder(m_nGroupBorder);
    if (told & kToldDemote) s.DemoteLevel(m_nDemoteOut);
    if (told & kToldAutoWidth) s.ClearAutoWidth();
    if (told & kToldAutoHeight) s.ClearAutoHeight();
  }
  if (told & (kToldDisplacement | kToldGroupRect)) {
    const CPackedTree::CExtra& extra = m_pTree->m_extras[m_nExtra];
    if (told & kToldDisplacement) s.Displacement(extra.displacement[0], extra.displacement[1]);
    const CRect& g = extra.groupRect;
    if (told & kToldGroupRect) s.GroupRect(g.l, g.t, g.r, g.b);
  }
  if (!(told & (kToldExtents | kToldChildExtents))) return;
  const CRect &e = PassState().extents, &c = PassState().childExtents;
  if (told & kToldExtents) s.Extents(e.l, e.t, e.r, e.b);
  if (told & kToldChildExtents) s.ChildExtents(c.l, c.t, c.r, c.b);
}

namespace {

template <class Rect>
void getRect(CPassRecord& record, Rect& rect) {
  rect.l = record.Real();
  rect.t = record.Real();
  rect.r = record.Real();
  rect.b = record.Real();
}

}  // namespace

// The values go in the order Flush tells them.
void CPackedBox::Save(CPassRecord& record, uint16_t told) const {
  record.Put(CPassRecord::kTell, m_pTree->IndexOf(this), {told});
  if (told & kToldStyle) record.PutInt(m_nLayoutStyle);
  if (told & kToldFieldsRight) record.PutInt(Has(kFieldsRightOn));
  if (told & kToldFieldsLeft) record.PutInt(Has(kFieldsLeftOn));
  if (told & kToldBorder) record.PutInt(m_nBoxBorder);
  if (told & kToldFilled) record.PutInt(Has(kFilledOn));
  if (told & kToldGroupBorder) record.PutInt(m_nGroupBorder);
  if (told & kToldDemote) record.PutLong(m_nDemoteOut);
  if (told & (kToldDisplacement | kToldGroupRect)) {
    const CPackedTree::CExtra& extra = m_pTree->m_extras[m_nExtra];
    if (told & kToldDisplacement) record.PutReals({extra.displacement[0], extra.displacement[1]});
    const CRect& g = extra.groupRect;
    if (told & kToldGroupRect) record.PutReals({g.l, g.t, g.r, g.b});
  }
  if (!(told & (kToldExtents | kToldChildExtents))) return;
  const CRect &e = PassState().extents, &c = PassState().childExtents;
  if (told & kToldExtents) record.PutReals({e.l, e.t, e.r, e.b});
  if (told & kToldChildExtents) record.PutReals({c.l, c.t, c.r, c.b});
}

void CPackedBox::Load(CPassRecord& record, uint16_t told) {
  if (told & kSetupTold & ~kToldStyle) m_pTree->m_bPassRetold = true;
  if (told & kToldStyle) m_nLayoutStyle = record.Int();
  if ((told & kToldStyle) && m_nLayoutStyle != m_nSetupStyle) m_pTree->m_bPassRetold = true;
  if (told & kToldFieldsRight) Set(kFieldsRightOn, record.Int() != 0);
  if (told & kToldFieldsLeft) Set(kFieldsLeftOn, record.Int() != 0);
  if (told & kToldBorder) m_nBoxBorder = record.Int();
  if (told & kToldFilled) Set(kFilledOn, record.Int() != 0);
  if (told & kToldGroupBorder) m_nGroupBorder = record.Int();
  if (told & kToldDemote) m_nDemoteOut = static_cast<int32_t>(record.Long());
  m_nTold = 0;
  if (told & (kToldDisplacement | kToldGroupRect)) {
    CPackedTree::CExtra& extra = m_pTree->ExtraOf(*this);
    if (told & kToldDisplacement) {
      extra.displacement[0] = record.Real();
      extra.displacement[1] = record.Real();
    }
    if (told & kToldGroupRect) getRect(record, extra.groupRect);
  }
  if (told & kToldExtents) getRect(record, PassState().extents);
  if (told & kToldChildExtents) getRect(record, PassState().childExtents);
  m_nTold = told;
}

// ---- tree ---------------------------------------------------------------------------------

CPackedTree::CPackedTree() : m_pRecord(std::make_unique<CPassRecord>()) {}

CPackedTree::~CPackedTree() { UnmapPassStates(); }

void CPackedTree::Build(IOutline& source) {
  m_pSource = &source;
  m_bPass = false;
  m_bSetupKept = false;
  m_bPiecesKept = false;
  ForgetPass();
  m_pRecord->Clear();
  m_boxes.clear();
  m_bySource = {};
  m_nLookups = 0;
  m_children.clear();
  m_pieceBlocks.clear();
  ForgetPieceRoom();
  m_spaces.clear();
  UnmapPassStates();
  IContour* root = source.RootContour();
  if (!root) return;
  // Depth-first, each node's children taken in one block when the node is reached.
  std::vector<std::pair<IContour*, uint32_t>> pending{{root, 0}};
  std::vector<IContour*> order;
  while (!pending.empty()) {
    auto [box, slot] = pending.back();
    pending.pop_back();
    const auto at = static_cast<uint32_t>(order.size());
    if (!order.empty()) m_children[slot] = at;
    order.push_back(box);
    const int n = box->ContourCount();
    const auto first = static_cast<uint32_t>(m_children.size());
    m_children.resize(m_children.size() + static_cast<size_t>(n));
    m_boxes.resize(order.size());
    m_boxes[at].m_nFirstChild = first;
    m_boxes[at].m_nChildCount = static_cast<uint32_t>(n);
    for (int i = n - 1; i >= 0; --i) pending.emplace_back(box->ContourAt(i), first + static_cast<uint32_t>(i));
  }
  m_boxes.shrink_to_fit();
  m_children.shrink_to_fit();
  for (size_t i = 0; i < order.size(); ++i) {
    CPackedBox& node = m_boxes[i];
    node.m_pSource = order[i];
    node.m_pTree = this;
    node.ReadInput();
  }
}

CPackedBox* CPackedTree::NodeOf(const IContour* source) {
  // One box is found in one walk; the boxes of a larger change in the nodes sorted once.
  if (m_bySource.empty() && m_nLookups++ == 0) {
    const auto at = std::find_if(m_boxes.begin(), m_boxes.end(), [&](const CPackedBox& n) { return n.m_pSource == source; });
    return at != m_boxes.end() ? &*at : nullptr;
  }
  const auto byBox = [](const auto& a, const IContour* b) { return std::less<const IContour*>()(a.first, b); };
  if (m_bySource.empty()) {
    m_bySource.reserve(m_boxes.size());
    for (uint32_t i = 0; i < m_boxes.size(); ++i) m_bySource.emplace_back(m_boxes[i].m_pSource, i);
    std::sort(m_bySource.begin(), m_bySource.end(), [&](const auto& a, const auto& b) { return byBox(a, b.first); });
  }
  const auto at = std::lower_bound(m_bySource.begin(), m_bySource.end(), source, byBox);
  return at != m_bySource.end() && at->first == source ? &m_boxes[at->second] : nullptr;
}

// The set-up follows from these alone; a new text leaves them as they were.
bool CPackedTree::SameInput(const CPackedBox& a, const CPackedBox& b) {
  return a.m_nFlags == b.m_nFlags && a.m_nStyle == b.m_nStyle && a.m_nRegular == b.m_nRegular &&
         a.m_nAssistants == b.m_nAssistants && a.m_nFreeFormFlags == b.m_nFreeFormFlags &&
         std::equal(a.m_pSpace, a.m_pSpace + 9, b.m_pSpace);
}

bool CPackedTree::Renew(const IContour* source) {
  CPackedBox* node = NodeOf(source);
  if (node) Renew(*node);
  return node != nullptr;
}

void CPackedTree::Renew(CPackedBox& node) {
  const CPackedBox before = node;
  node.ReadInput();
  if (!SameInput(node, before)) m_bSetupKept = false;
  ForgetPass();
}

namespace {

// Bit for bit, as a pass read them.
bool sameSize(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

bool CPackedTree::passReadSizes() const {
  return PassStands() && !m_bPassRetold && m_pRecord->Sizes().size() == 2 * m_boxes.size();
}

bool CPackedTree::KeepsPass(const IContour* source, const CMeasure& measure) {
  CPackedBox* node = NodeOf(source);
  if (!node) return false;
  const size_t at = static_cast<size_t>(IndexOf(node));
  const std::vector<double>& sizes = m_pRecord->Sizes();
  double width = node->m_dWidth, height = node->m_dHeight;
  if (passReadSizes() && measure(width, height) && sameSize(sizes[2 * at], width) &&
      sameSize(sizes[2 * at + 1], height))
    return keepsInput(*node);
  Renew(*node);
  return false;
}

bool CPackedTree::PlacedSize(const IContour* source, double& width, double& height) {
  const CPackedBox* node = passReadSizes() ? NodeOf(source) : nullptr;
  if (!node) return false;
  width = node->m_dWidth;
  height = node->m_dHeight;
  return true;
}

bool CPackedTree::SizesStand() const {
  if (!passReadSizes()) return false;
  const std::vector<double>& sizes = m_pRecord->Sizes();
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    double width = 0, height = 0;
    m_boxes[i].m_pSource->AdjustedSize(width, height);
    if (!sameSize(sizes[2 * i], width) || !sameSize(sizes[2 * i + 1], height)) return false;
  }
  return true;
}

bool CPackedTree::KeepsInput(const IContour* source) {
  CPackedBox* node = NodeOf(source);
  return node && keepsInput(*node);
}

bool CPackedTree::keepsInput(CPackedBox& node) {
  // Read as the pass read it; the sizes stay those it placed.
  const CPackedBox before = node;
  node.ReadInput();
  node.m_dWidth = before.m_dWidth;
  node.m_dHeight = before.m_dHeight;
  if (SameInput(node, before)) return true;
  Renew(node);
  return false;
}

const double* CPackedTree::ShareSpace(const double* space) {
  if (m_spaces.empty() || !std::equal(space, space + 9, m_spaces.back().begin())) {
    CSpace& made = m_spaces.emplace_back();
    std::copy(space, space + 9, made.begin());
  }
  return m_spaces.back().data();
}

CPackedTree::CExtra& CPackedTree::ExtraOf(CPackedBox& box) {
  if (!(box.m_nTold & (CPackedBox::kToldDisplacement | CPackedBox::kToldGroupRect))) {
    box.m_nExtra = static_cast<uint32_t>(m_extras.size());
    m_extras.emplace_back();
  }
  return m_extras[box.m_nExtra];
}

CPackedSegment* CPackedTree::MakePiece(ISegment* inner) {
  if (m_pNextPiece == m_pPieceEnd) NextPieceBlock();
  ++m_nPieces;
  // The piece before in the place needs no end: it holds nothing.
  CPackedSegment* piece = new (m_pNextPiece) CPackedSegment(inner);
  m_pNextPiece += sizeof(CPackedSegment);
  return piece;
}

void CPackedTree::NextPieceBlock() {
  const size_t block = m_nPieces / CPackedPieceBlock::kPieces;
  if (block == m_pieceBlocks.size()) {
    CPackedPieceBlock& made = *m_pieceBlocks.emplace_back(std::make_unique_for_overwrite<CPackedPieceBlock>());
    made.tree = this;
    made.first = m_nPieces;
  }
  m_pNextPiece = m_pieceBlocks[block]->bytes;
  m_pPieceEnd = m_pNextPiece + CPackedPieceBlock::kPieces * sizeof(CPackedSegment);
}

// Mapped pages come zeroed, which is the states' value as made.
void CPackedTree::MapPassStates() {
  static_assert(std::is_trivially_destructible_v<CPackedBox::CPassState>);
  static_assert(sizeof(CPackedBox::CPassState) == 64 && sizeof(CPackedBox) <= 104, "a chart holds both a box");
  const size_t bytes = std::max<size_t>(1, m_boxes.size()) * sizeof(CPackedBox::CPassState);
  // Every node's state is written in the pass: the pages come in with the mapping.
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  m_pPassStates = static_cast<CPackedBox::CPassState*>(mapped);
  m_nPassStateBytes = bytes;
}

void CPackedTree::UnmapPassStates() {
  if (!m_pPassStates) return;
  munmap(m_pPassStates, m_nPassStateBytes);
  m_pPassStates = nullptr;
  m_nPassStateBytes = 0;
}

void CPackedTree::TellHiding() {
  for (uint32_t i = 0; i < m_nPieces; i += CPackedPieceBlock::kPieces) {
    CPackedPieceBlock& block = *m_pieceBlocks[i / CPackedPieceBlock::kPieces];
    const uint32_t n = std::min(m_nPieces - i, CPackedPieceBlock::kPieces);
    for (uint32_t k = 0; k < n; ++k) block.Piece(k).TellHiding();
  }
}

void CPackedTree::BeginPass(bool setupOnly) {
  UnmapPassStates();
  MapPassStates();
  ForgetPieceRoom();
  m_extras.clear();
  m_bPass = true;
  m_bSetupPass = setupOnly;
  m_bRecording = false;
  m_bPassSame = false;
  m_bKeepPieces = !setupOnly && m_bPiecesKept;
  m_bPiecesKept = false;
  m_bReplayed = false;
  m_bMakersPass = false;
  if (!setupOnly) return ReadPassInput();
  // A new set-up may change what the full pass reads.
  ForgetPass();
  for (CPackedBox& node : m_boxes) {
    node.m_nTold = 0;
    node.m_nSetupTold = 0;
    node.ReadSizes();
  }
  m_setupSettings = Settings();
}

// Reads the sizes and settings, and sets the pass to record them when they are not what the
// recorded pass read.
void CPackedTree::ReadPassInput() {
  const CSettings settings = Settings();
  std::vector<double>& sizes = m_pRecord->Sizes();
  bool same = m_bPassKept && settings == m_passSettings && sizes.size() == 2 * m_boxes.size();
  m_bMakersPass = true;
  m_bPassRetold = false;
  // Bit for bit: the makers tell a box the sizes they read.
  const auto differs = [](double a, double b) { return std::bit_cast<uint64_t>(a) != std::bit_cast<uint64_t>(b); };
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    CPackedBox& node = m_boxes[i];
    node.m_nTold = 0;
    node.ReadSizes();
    if (same && (differs(sizes[2 * i], node.m_dWidth) || differs(sizes[2 * i + 1], node.m_dHeight))) same = false;
  }
  m_bPassSame = same && m_bRecorded;
  if (m_bPassSame) return;
  // A pass is recorded only when it reads what the one before read: an input seen once (a box
  // edited, say) is seldom laid out again, and its pass would go unused.
  m_bRecording = same;
  m_bRecorded = false;
  m_bPassKept = false;
  m_passSettings = settings;
  m_pRecord->Clear();
  sizes.reserve(2 * m_boxes.size());
  for (const CPackedBox& node : m_boxes) {
    sizes.push_back(node.m_dWidth);
    sizes.push_back(node.m_dHeight);
  }
}

CPackedTree::CSettings CPackedTree::Settings() const {
  CSettings settings;
  m_pSource->MapOrientation(settings.orientation);
  m_pSource->BoxAlignment(settings.alignment);
  m_pSource->DrillSize(settings.drillWidth, settings.drillHeight);
  return settings;
}

void CPackedTree::TakeBack() {
  TellHiding();
  for (const CPackedBox& node : m_boxes) node.Flush();
  UnmapPassStates();
  m_bPass = false;
  if (m_bMakersPass && !m_bReplayed) {
    // Finishing a free-form box needs the makers.
    m_bPassKept = std::none_of(m_boxes.begin(), m_boxes.end(),
                               [](const CPackedBox& node) { return node.Has(CPackedBox::kFreeForm); });
    m_bPiecesKept = m_bPassKept;
    m_bRecorded = m_bRecording && m_bPassKept;
  }
  m_bMakersPass = m_bRecording = false;
  if (m_bReplayed) m_bPiecesKept = true;
  if (!m_bSetupPass) return;
  m_bSetupPass = false;
  m_bSetupKept = true;
  // Only what follows from the tree alone can be told again.
  for (const CPackedBox& node : m_boxes)
    if (node.m_nSetupTold & ~CPackedBox::kSetupTold) m_bSetupKept = false;
}

bool CPackedTree::SetupStands() const { return m_bSetupKept && Settings() == m_setupSettings; }

bool CPackedTree::ReplaySetup() {
  if (!SetupStands()) return false;
  for (CPackedBox& node : m_boxes) {
    node.m_nLayoutStyle = node.m_nSetupStyle;
    node.m_nTold = node.m_nSetupTold;
    node.Flush();
  }
  return true;
}

bool CPackedTree::PassStands() const {
  if (m_bPass || !m_bSetupKept || !m_bPassKept || !m_bPiecesKept) return false;
  const CSettings settings = Settings();
  return settings == m_setupSettings && settings == m_passSettings;
}

bool CPackedTree::ReplayPass() {
  if (!m_bPass || m_bSetupPass || !m_bPassSame) return false;
  m_bPassSame = false;
  m_bReplayed = true;
  CPassRecord& record = *m_pRecord;
  record.Rewind();
  std::vector<ISegment*> pieces;
  // A piece kept from the pass before has all the record tells it but its place and the piece
  // before it (which may be made anew). Under the same input every piece is kept or none; should
  // one not be, the pieces from there on are made anew and told everything.
  std::vector<bool> kept;
  bool keeping = m_bKeepPieces;
  const auto node = [&](int32_t at) -> CPackedBox& { return m_boxes[static_cast<size_t>(at)]; };
  const auto box = [&](int32_t at) { return at < 0 ? nullptr : node(at).m_pSource; };
  const auto piece = [&](int32_t at) { return at < 0 ? nullptr : pieces[static_cast<size_t>(at)]; };
  const auto told = [&](int32_t at) { return !kept[static_cast<size_t>(at)]; };
  // A kept piece is not told again; the value is read all the same.
  const auto tellInt = [&](int32_t at, void (ISegment::*call)(int)) {
    const int value = record.Int();
    if (told(at)) (piece(at)->*call)(value);
  };
  const auto tellBool = [&](int32_t at, void (ISegment::*call)(bool)) {
    const bool on = record.Int() != 0;
    if (told(at)) (piece(at)->*call)(on);
  };
  CPassRecord::EOp op;
  int32_t at = 0;
  while (record.Next(op, at)) {
    switch (op) {
      case CPassRecord::kTell: {
        const auto told = static_cast<uint16_t>(record.Int());
        node(at).Load(record, told);
        node(at).Flush();
        break;
      }
      case CPassRecord::kNewSegment: {
        IContour* other = box(record.Int());
        const int kind = record.Int();
        ISegment* made = keeping ? node(at).m_pSource->KeptSegment(other, kind) : nullptr;
        keeping = made != nullptr;
        pieces.push_back(made ? made : node(at).m_pSource->NewSegment(other, kind));
        kept.push_back(keeping);
        break;
      }
      case CPassRecord::kOwnSegment:
        pieces.push_back(node(at).m_pSource->SegmentAt(record.Int()));
        kept.push_back(keeping);
        break;
      case CPassRecord::kGrowWidth:
        m_bPassRetold = true;
        node(at).m_pSource->GrowWidth(record.Real());
        break;
      case CPassRecord::kGrowHeight:
        m_bPassRetold = true;
        node(at).m_pSource->GrowHeight(record.Real());
        break;
      case CPassRecord::kStartArrowAt: {
        const int index = record.Int();
        node(at).m_pSource->SetSArw(index, record.Int() != 0);
        break;
      }
      case CPassRecord::kEndArrowAt: {
        const int index = record.Int();
        node(at).m_pSource->SetEArw(index, record.Int() != 0);
        break;
      }
      case CPassRecord::kFieldsRight:
        m_bPassRetold = true;
        node(at).m_pSource->FieldsAreRight(record.Int() != 0);
        break;
      case CPassRecord::kPrevSegment: piece(at)->PrevSegment(piece(record.Int())); break;
      case CPassRecord::kSegment: {
        double v[4];
        for (double& x : v) x = record.Real();
        piece(at)->Segment(v[0], v[1], v[2], v[3]);
        break;
      }
      case CPassRecord::kStartCap: tellInt(at, &ISegment::StartCap); break;
      case CPassRecord::kEndCap: tellInt(at, &ISegment::EndCap); break;
      case CPassRecord::kAutoHide: tellBool(at, &ISegment::AutoHide); break;
      case CPassRecord::kAutoStartArrow: tellBool(at, &ISegment::AutoSArw); break;
      case CPassRecord::kAutoEndArrow: tellBool(at, &ISegment::AutoEArw); break;
      case CPassRecord::kFlags: {
        const int flags = record.Int();
        const bool on = record.Int() != 0;
        if (told(at)) piece(at)->SetFlags(flags, on);
        break;
      }
      case CPassRecord::kLineCond:
      case CPassRecord::kNextCond: {
        IContour* contour = box(record.Int());
        ISegment* segment = piece(record.Int());
        if (!told(at)) break;
        if (op == CPassRecord::kLineCond) piece(at)->LineCond(contour, segment);
        else piece(at)->NextCond(contour, segment);
        break;
      }
    }
  }
  return true;
}

size_t CPackedTree::HeldBytes() const {
  return m_boxes.capacity() * sizeof(CPackedBox) + m_children.capacity() * sizeof(uint32_t) +
         m_bySource.capacity() * sizeof(m_bySource[0]) +
         m_pieceBlocks.size() * sizeof(CPackedPieceBlock) + m_spaces.size() * sizeof(CSpace) +
         m_extras.capacity() * sizeof(CExtra) + m_nPassStateBytes +
         m_pRecord->HeldBytes();
}

}  // namespace nsLayout
