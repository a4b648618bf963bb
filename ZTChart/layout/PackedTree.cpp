#include "ZTChart/layout/PackedTree.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace nsLayout {

namespace {

// The makers only hand on the boxes and pieces the packed tree gave them.
IContour* sourceOf(IContour* contour) { return contour ? static_cast<CPackedBox*>(contour)->Source() : nullptr; }
ISegment* innerOf(ISegment* segment) { return segment ? static_cast<CPackedSegment*>(segment)->Inner() : nullptr; }

}  // namespace

// ---- pieces -------------------------------------------------------------------------------

void CPackedSegment::PrevSegment(ISegment* prev) {
  m_pPrev = prev;
  m_pInner->PrevSegment(innerOf(prev));
}

void CPackedSegment::LineCond(IContour* contour, ISegment* segment) {
  m_pInner->LineCond(sourceOf(contour), innerOf(segment));
}

void CPackedSegment::NextCond(IContour* contour, ISegment* segment) {
  m_pInner->NextCond(sourceOf(contour), innerOf(segment));
}

// ---- nodes --------------------------------------------------------------------------------

bool CPackedBox::Writing() const { return m_pTree->m_bPass; }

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
  return inner ? &m_pTree->m_segments.emplace_back(inner) : nullptr;
}

// The rectangle as set goes to the box; the node answers what the box would: a grouping node
// has no size, a box keeps the width and height it is placed with.
void CPackedBox::Extents(double l, double t, double r, double b) {
  if (!Writing()) return m_pSource->Extents(l, t, r, b);
  m_extentsSet = {l, t, r, b};
  if (!Has(kGroup)) {
    m_dWidth = r - l;
    m_dHeight = b - t;
  }
  Tell(kToldExtents);
}

void CPackedBox::Extents(double& l, double& t, double& r, double& b, bool child) const {
  const uint16_t told = child ? kToldChildExtents : kToldExtents;
  if (!(m_nTold & told)) return m_pSource->Extents(l, t, r, b, child);
  if (child) {
    l = m_childExtents.l;
    t = m_childExtents.t;
    r = m_childExtents.r;
    b = m_childExtents.b;
    return;
  }
  l = m_extentsSet.l;
  t = m_extentsSet.t;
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
  m_childExtents = {l, t, r, b};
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
  m_pSource->GrowWidth(width);
  ReadSizes();
}

void CPackedBox::GrowHeight(double height) {
  Flush();
  m_pSource->GrowHeight(height);
  ReadSizes();
}

void CPackedBox::DemoteLevel(long level) {
  if (!Writing()) return m_pSource->DemoteLevel(level);
  m_nDemoteOut = level;
  Tell(kToldDemote);
}

void CPackedBox::LayoutReset() {
  if (!Writing()) return m_pSource->LayoutReset();
  m_nTold = kToldReset;
}

void CPackedBox::LayoutStyle(int style) {
  if (!Writing()) return m_pSource->LayoutStyle(style);
  m_nLayoutStyle = style;
  if (m_pTree->m_bSetupPass) m_nSetupStyle = style;
  Tell(kToldStyle);
}

// Each side clears the other at the box, so both are told in the order they come.
void CPackedBox::FieldsAreRight(bool on) {
  if (!Writing() || (m_nTold & kToldFieldsLeft)) {
    Flush();
    return m_pSource->FieldsAreRight(on);
  }
  m_bFieldsRight = on;
  Tell(kToldFieldsRight);
}

void CPackedBox::FieldsAreLeft(bool on) {
  if (!Writing()) return m_pSource->FieldsAreLeft(on);
  m_bFieldsLeft = on;
  Tell(kToldFieldsLeft);
}

void CPackedBox::BoxBorder(int border) {
  if (!Writing()) return m_pSource->BoxBorder(border);
  m_nBoxBorder = border;
  Tell(kToldBorder);
}

void CPackedBox::BoxFilled(bool on) {
  if (!Writing()) return m_pSource->BoxFilled(on);
  m_bFilled = on;
  Tell(kToldFilled);
}

void CPackedBox::GroupBorder(int border) {
  if (!Writing()) return m_pSource->GroupBorder(border);
  m_nGroupBorder = border;
  Tell(kToldGroupBorder);
}

void CPackedBox::ClearAutoWidth() {
  if (!Writing()) return m_pSource->ClearAutoWidth();
  Tell(kToldAutoWidth);
}

void CPackedBox::ClearAutoHeight() {
  if (!Writing()) return m_pSource->ClearAutoHeight();
  Tell(kToldAutoHeight);
}

void CPackedBox::Displacement(double dx, double dy) {
  if (!Writing()) return m_pSource->Displacement(dx, dy);
  CPackedTree::CExtra& extra = m_pTree->ExtraOf(*this);
  extra.displacement[0] = dx;
  extra.displacement[1] = dy;
  Tell(kToldDisplacement);
}

void CPackedBox::Flush() const {
  const uint16_t told = std::exchange(m_nTold, 0);
  if (!told) return;
  if (m_pTree->m_bSetupPass) m_nSetupTold |= told;
  IContour& s = *m_pSource;
  if (told & kToldReset) s.LayoutReset();
  if (told & kToldStyle) s.LayoutStyle(m_nLayoutStyle);
  if (told & kToldFieldsRight) s.FieldsAreRight(m_bFieldsRight);
  if (told & kToldFieldsLeft) s.FieldsAreLeft(m_bFieldsLeft);
  if (told & kToldBorder) s.BoxBorder(m_nBoxBorder);
  if (told & kToldFilled) s.BoxFilled(m_bFilled);
  if (told & kToldGroupBorder) s.GroupBorder(m_nGroupBorder);
  if (told & kToldDemote) s.DemoteLevel(m_nDemoteOut);
  if (told & kToldAutoWidth) s.ClearAutoWidth();
  if (told & kToldAutoHeight) s.ClearAutoHeight();
  if (told & (kToldDisplacement | kToldGroupRect)) {
    const CPackedTree::CExtra& extra = m_pTree->m_extras[m_nExtra];
    if (told & kToldDisplacement) s.Displacement(extra.displacement[0], extra.displacement[1]);
    const CRect& g = extra.groupRect;
    if (told & kToldGroupRect) s.GroupRect(g.l, g.t, g.r, g.b);
  }
  if (told & kToldExtents) s.Extents(m_extentsSet.l, m_extentsSet.t, m_extentsSet.r, m_extentsSet.b);
  if (told & kToldChildExtents) s.ChildExtents(m_childExtents.l, m_childExtents.t, m_childExtents.r, m_childExtents.b);
}

// ---- tree ---------------------------------------------------------------------------------

void CPackedTree::Build(IOutline& source) {
  m_pSource = &source;
  m_bPass = false;
  m_bSetupKept = false;
  m_boxes.clear();
  m_children.clear();
  m_segments.clear();
  m_spaces.clear();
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

bool CPackedTree::Renew(const IContour* source) {
  for (CPackedBox& node : m_boxes)
    if (node.m_pSource == source) {
      const CPackedBox before = node;
      node.ReadInput();
      // The set-up follows from these alone; a new text leaves it as it was.
      const bool same = node.m_nFlags == before.m_nFlags && node.m_nStyle == before.m_nStyle &&
                        node.m_nRegular == before.m_nRegular && node.m_nAssistants == before.m_nAssistants &&
                        node.m_nFreeFormFlags == before.m_nFreeFormFlags &&
                        std::equal(node.m_pSpace, node.m_pSpace + 9, before.m_pSpace);
      if (!same) m_bSetupKept = false;
      return true;
    }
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

void CPackedTree::BeginPass(bool setupOnly) {
  m_segments.clear();
  m_extras.clear();
  for (CPackedBox& node : m_boxes) {
    node.m_nTold = 0;
    if (setupOnly) node.m_nSetupTold = 0;
    node.ReadSizes();
  }
  m_bPass = true;
  m_bSetupPass = setupOnly;
  if (setupOnly) m_setupSettings = Settings();
}

CPackedTree::CSettings CPackedTree::Settings() const {
  CSettings settings;
  m_pSource->MapOrientation(settings.orientation);
  m_pSource->BoxAlignment(settings.alignment);
  m_pSource->DrillSize(settings.drillWidth, settings.drillHeight);
  return settings;
}

void CPackedTree::TakeBack() {
  m_bPass = false;
  for (const CPackedBox& node : m_boxes) node.Flush();
  if (!m_bSetupPass) return;
  m_bSetupPass = false;
  m_bSetupKept = true;
  // Only what follows from the tree alone can be told again.
  for (const CPackedBox& node : m_boxes)
    if (node.m_nSetupTold & ~CPackedBox::kSetupTold) m_bSetupKept = false;
}

bool CPackedTree::ReplaySetup() {
  if (!m_bSetupKept || !(Settings() == m_setupSettings)) return false;
  for (CPackedBox& node : m_boxes) {
    node.m_nLayoutStyle = node.m_nSetupStyle;
    node.m_nTold = node.m_nSetupTold;
    node.Flush();
  }
  return true;
}

size_t CPackedTree::HeldBytes() const {
  return m_boxes.capacity() * sizeof(CPackedBox) + m_children.capacity() * sizeof(uint32_t) +
         m_segments.size() * sizeof(CPackedSegment) + m_spaces.size() * sizeof(CSpace) +
         m_extras.capacity() * sizeof(CExtra);
}

}  // namespace nsLayout
