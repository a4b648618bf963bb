#include "ZTChart/elements/boxes/CZTGroupBox.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "elements/boxes/SharedLooks.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/layout/BranchStyle.h"
#include "vlx/XCast.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

namespace {

// Single-threaded like the whole element model.
LONGLONG s_nextID = 0;

}  // namespace

CZTGroupBox::CZTGroupBox(IElementChart* chart, CZTGroupBox* parent, XChPosition* position)
    : CZTElement(chart), m_pPosition(position), m_iID(++s_nextID), m_pParent(parent) {
  Extents(0.0, 0.0, 0.0, 0.0);
  m_childExtents = m_extents;
  CZTGroupBox::LayoutReset();
  if (parent) parent->AddChild(this);
}

CZTGroupBox::~CZTGroupBox() {
  // A chain as deep as the chart would exhaust the stack if each node destroyed its children
  // itself: the nodes are collected first and destroyed childless, in breadth order.
  std::vector<CZTGroupBox*> pending;
  takeChildren(pending);
  for (size_t next = 0; next < pending.size(); ++next) {
    pending[next]->TakeOwnedNodes(pending);
    pending[next]->takeChildren(pending);
  }
  for (CZTGroupBox* node : pending) delete node;
}

void CZTGroupBox::takeChildren(std::vector<CZTGroupBox*>& into) {
  if (m_children.IsOwner())
    for (CZTGroupBox* child : m_children)
      if (child) into.push_back(child);
  m_children.RemoveAll();
}

void CZTGroupBox::TakeOwnedNodes(std::vector<CZTGroupBox*>& /*into*/) {}

DWORD CZTGroupBox::readPositionFlags() const {
  if (!m_pPosition) return 0;
  if (!isKept(CLayoutInput::kFlags)) {
    m_input.flags = m_pPosition->GetFlags(GetZTChart() != nullptr);
    keep(CLayoutInput::kFlags);
  }
  return m_input.flags;
}

struct CZTGroupBox::CLooks {
  // The shadow is kept apart from the box style (CLayoutInput::kLooks): outside a layout each is
  // read alone.
  static constexpr unsigned kShadow = 0x40;
  CLookHold<CBoxStyle> box;
  CLookHold<CShadowStyle> shadow;
  // What the connectors read of their lines (CLayoutInput::kLines): the conditional style, once
  // asked, and the widths of the lines asked for. A box's pieces belong to a few lines, kept in
  // place; the widths of further lines are read each time.
  bool clampingRead = false;
  uint8_t lineWidthCount = 0;
  // Each kept width's line and answer in a byte beside the count, the widths apart: without
  // padding between them the looks take a smaller block. Lines of other kinds are read each time.
  struct CLineKept {
    static constexpr int kKindBits = 6;
    static bool Fits(int kind) { return kind >= -(1 << (kKindBits - 1)) && kind < (1 << (kKindBits - 1)); }
    int8_t kind : kKindBits = 0;
    bool exists : 1 = false;
    bool given : 1 = false;
  };
  std::array<CLineKept, 3> lines;
  std::unique_ptr<CLineStyle> clamping;  // null: none (CZTConnectorSegment::NoCondition)
  std::array<double, 3> widths{};
};

// Once a box: the readings of the looks that follow stay small enough to be made in place.
[[gnu::noinline]] void CZTGroupBox::makeLooks() const {
  static_assert(sizeof(CLooks) <= 56, "every box holds its looks");
  m_pLooks = std::make_unique<CLooks>();
}

const CZTGroupBox::CLooks& CZTGroupBox::looks() const {
  if (!m_pLooks) makeLooks();
  return *m_pLooks;
}

const CBoxStyle& CZTGroupBox::GetPositionBoxStyle() const {
  looks();
  CLooks& kept = *m_pLooks;
  if (!isKept(CLayoutInput::kLooks)) {
    CBoxStyle read(CBoxStyle::kAllMembers);
    if (m_pPosition) m_pPosition->GetBoxStyle(read, GetZTChart() != nullptr);
    kept.box.Take(read);
    keep(CLayoutInput::kLooks);
  }
  return kept.box.Get();
}

const CShadowStyle& CZTGroupBox::GetPositionShadowStyle() const {
  looks();
  CLooks& kept = *m_pLooks;
  if (!isKept(CLooks::kShadow)) {
    CShadowStyle read(CShadowStyle::kAllMembers);
    if (m_pPosition) m_pPosition->GetShadowStyle(read, GetZTChart() != nullptr);
    kept.shadow.Take(read);
    keep(CLooks::kShadow);
  }
  return kept.shadow.Get();
}

CZTGroupBox::CLooks& CZTGroupBox::lineInput() const {
  looks();
  if (!isKept(CLayoutInput::kLines)) {
    m_pLooks->clampingRead = false;
    m_pLooks->lineWidthCount = 0;
    keep(CLayoutInput::kLines);
  }
  return *m_pLooks;
}

const CLineStyle& CZTGroupBox::GetClampingLine() const {
  CLooks& kept = lineInput();
  if (!kept.clampingRead) {
    CLineStyle read(0);
    if (m_pPosition && !m_pPosition->GetClampingLine(read)) read.members = 0;
    kept.clamping = CZTConnectorSegment::IsNoCondition(read) ? nullptr : std::make_unique<CLineStyle>(read);
    kept.clampingRead = isKept(CLayoutInput::kLines);
  }
  return kept.clamping ? *kept.clamping : CZTConnectorSegment::NoCondition();
}

CZTGroupBox::CConnectorLineWidth CZTGroupBox::GetConnectorLineWidth(int kind) const {
  CLooks& kept = lineInput();
  const bool keeping = isKept(CLayoutInput::kLines);
  if (keeping)
    for (uint8_t i = 0; i < kept.lineWidthCount; ++i)
      if (kept.lines[i].kind == kind) return {kept.lines[i].exists, kept.lines[i].given, kept.widths[i]};
  const vlx::CConnectorLine::Width line = vlx::CConnectorLine(m_pPosition, kind).ReadWidth();
  const CConnectorLineWidth read{line.exists, line.given, line.width};
  if (keeping && CLooks::CLineKept::Fits(kind) && kept.lineWidthCount < kept.lines.size()) {
    kept.lines[kept.lineWidthCount] = {static_cast<int8_t>(kind), read.exists, read.given};
    kept.widths[kept.lineWidthCount++] = read.width;
  }
  return read;
}

CZTGroupBox::CBranchBounds& CZTGroupBox::branchBounds() const {
  if (!m_pBranchBounds) m_pBranchBounds = std::make_unique<CBranchBounds>();
  return *m_pBranchBounds;
}

bool CZTGroupBox::isKept(unsigned answer) const {
  const unsigned stamp = GetZTChart() ? GetZTChart()->Stamps().LayoutInput() : 0;
  if (!stamp) return false;
  if (m_input.stamp != stamp) {
    m_input.stamp = stamp;
    m_input.known = 0;
  }
  return (m_input.known & answer) != 0;
}

void CZTGroupBox::keep(unsigned answer) const {
  if (m_input.stamp && GetZTChart() && m_input.stamp == GetZTChart()->Stamps().LayoutInput())
    m_input.known |= answer;
}

void CZTGroupBox::keepForInput(unsigned answer) const {
  if (!GetZTChart()) return;
  const unsigned stamp = GetZTChart()->Stamps().Input();
  if (m_input.stamp != stamp) {
    m_input.stamp = stamp;
    m_input.known = 0;
  }
  m_input.known |= answer;
}

bool CZTGroupBox::IsFreeFormOrChild() const {
  int flags = 0;
  for (const CZTGroupBox* node = this; node; node = node->m_pParent)
    if (node->IsFreeForm(flags)) return true;
  return false;
}

int CZTGroupBox::GetLevel() const {
  const CZTBox* box = GetParentBox(false);
  return box ? box->GetLevel() : 0;
}

bool CZTGroupBox::DeleteChild(CZTGroupBox* child) {
  auto found = m_children.Find(child);
  if (found == m_children.end() || !child) return false;
  if (IElementChart* chart = GetZTChart()) chart->GetLayoutCache().BoxTreeChanged();
  if (!m_children.IsOwner()) {
    while (found != m_children.end()) {
      m_children.RemoveAt(found);
      found = m_children.Find(child);
    }
    return false;
  }
  m_children.RemoveAt(found);
  delete child;
  return true;
}

void CZTGroupBox::DeleteChilds() {
  std::vector<CZTGroupBox*> owned;
  takeChildren(owned);
  for (CZTGroupBox* child : owned) delete child;
}

CZTGroupBox* CZTGroupBox::GetNextChild(const CZTGroupBox* after) const {
  if (!after) return m_children.GetHead();
  for (auto it = m_children.begin(); it != m_children.end(); ++it)
    if (*it == after) return std::next(it) == m_children.end() ? nullptr : *std::next(it);
  return nullptr;
}

CZTGroupBox* CZTGroupBox::GetPrevChild(const CZTGroupBox* before) const {
  if (!before) return m_children.GetTail();
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
    if (*it == before) return std::next(it) == m_children.rend() ? nullptr : *std::next(it);
  return nullptr;
}

CZTBox* CZTGroupBox::GetParentBox(bool skipIntermediate) const {
  for (CZTGroupBox* ancestor = m_pParent; ancestor; ancestor = ancestor->m_pParent) {
    if (ancestor->IsGroup()) continue;
    CZTGroupBox* candidate = ancestor;
    if (candidate->GetPositionKind() == kCoBox)
      candidate = ancestor->m_pParent ? ancestor->m_pParent->GetNextChild(ancestor) : nullptr;
    auto* box = dynamic_cast<CZTBox*>(candidate);
    if (!box) continue;
    const LONG kind = box->GetPositionKind();
    if (kind >= kCoManager && kind <= kOrdinary && !(skipIntermediate && box->IsIntermediate())) return box;
  }
  return nullptr;
}

bool CZTGroupBox::IsVisible() const {
  for (const CZTGroupBox* ancestor = m_pParent; ancestor; ancestor = ancestor->m_pParent)
    if (ancestor->IsCollapsed()) return false;
  return true;
}

const CZTGroupBox* CZTGroupBox::GetFirstRealComanagerBox() const {
  if (GetPositionKind() != kCoBox || !m_pParent) return this;
  for (const CZTGroupBox* sibling : m_pParent->m_children)
    if (sibling->GetPositionKind() != kCoBox) return sibling;
  return m_pParent->m_children.GetTail();
}

// nsLayout::IContour

void CZTGroupBox::AdjustedSize(double& width, double& height) const {
  width = 0.0;
  height = 0.0;
}

bool CZTGroupBox::IsDrillLabel(double& /*height*/, int& /*placement*/) const { return false; }

void CZTGroupBox::HConnectPoints(double, double, double&, double&) const {}

void CZTGroupBox::VConnectPoints(double, double, double&, double&) const {}

void CZTGroupBox::SetPosition(const CDPoint& point) {
  m_position = point;
  boxesChanged();
}

void CZTGroupBox::AddChild(CZTGroupBox* child) {
  m_children.AddTail(child);
  boxesChanged();
  if (IElementChart* chart = GetZTChart()) {
    chart->GetLayoutCache().GetStamps().LinesChanged();
    chart->GetLayoutCache().BoxTreeChanged();
  }
}

void CZTGroupBox::boxesChanged() const {
  if (IElementChart* chart = GetZTChart()) chart->GetLayoutCache().GetStamps().BoxesChanged();
}

void CZTGroupBox::Extents(double l, double t, double r, double b) {
  m_position = CDPoint(l, t);
  boxesChanged();
  SetAdjustedSize(r - l, b - t);
  double width = 0.0;
  double height = 0.0;
  AdjustedSize(width, height);
  m_extents = CDRect(m_position, CDSize(width, height));
}

void CZTGroupBox::Extents(double& l, double& t, double& r, double& b, bool child) const {
  const CDRect& rect = child ? m_childExtents : m_extents;
  l = rect.left;
  t = rect.top;
  r = rect.right;
  b = rect.bottom;
}

void CZTGroupBox::Border(double& l, double& t, double& r, double& b) const { Extents(l, t, r, b, false); }

void CZTGroupBox::GrowWidth(double /*width*/) {}

void CZTGroupBox::GrowHeight(double /*height*/) {}

bool CZTGroupBox::IsFreeForm(int& flags) const {
  flags = 0;
  return false;
}

bool CZTGroupBox::IsBelowField(bool /*second*/, double& offset) const {
  offset = 0.0;
  return false;
}

bool CZTGroupBox::IsAboveField(bool /*second*/, double& offset) const {
  offset = 0.0;
  return false;
}

long CZTGroupBox::DemoteLevel() const { return m_pPosition ? m_pPosition->GetDemoteLevel() : 0; }

CZTGroupBox::CBranchInput CZTGroupBox::BranchInputOf(XChPosition* position) {
  CBranchLayout layout(CBranchLayout::M_STYLE | CBranchLayout::M_DISPLACEMENT);
  if (!position || !position->GetBranchLayout(layout)) return {};
  return {layout.style, isUndisplaced(layout.displacement)};
}

// Bit for bit, as the packed tree compares the spacings it shares.
bool CZTGroupBox::isUndisplaced(const std::pair<double, double>& displacement) {
  return std::bit_cast<uint64_t>(displacement.first) == 0 && std::bit_cast<uint64_t>(displacement.second) == 0;
}

void CZTGroupBox::CEmployeeTally::Add(XChPosition& child, int branchStyle) {
  if (nsLayout::BranchFamily(branchStyle) == nsLayout::ebsAssistants) assistants = child.GetChildCount(nullptr);
  else ++regular;
}

void CZTGroupBox::EmployeeCount(int& regular, int& assistants) const {
  if (!isKept(CLayoutInput::kCount)) {
    const CEmployeeTally tally = countEmployees();
    m_input.regular = tally.regular;
    m_input.assistants = tally.assistants;
    keep(CLayoutInput::kCount);
  }
  regular = m_input.regular;
  assistants = m_input.assistants;
}

CZTGroupBox::CEmployeeTally CZTGroupBox::countEmployees() const {
  CEmployeeTally tally;
  if (IsCollapsed() || !m_pPosition) return tally;
  XPtr<XIterator> children;
  m_pPosition->EnumLayoutChildren(&children);
  for (XPtr<vlx::XObj> item; children && children->GetNext(&item) && item;)
    if (auto* child = vlx::XCast<XChPosition>(item.get())) tally.Add(*child, BranchInputOf(child).style);
  return tally;
}

void CZTGroupBox::KeepEmployeeCount(const CEmployeeTally& tally) const {
  // A collapsed node lays out no children. A box has read its flags afresh to tell, and keeps
  // them with the counts that depend on them.
  const bool collapsed = IsCollapsed();
  m_input.regular = collapsed ? 0 : tally.regular;
  m_input.assistants = collapsed ? 0 : tally.assistants;
  keepForInput(m_pPosition && AsBox() ? CLayoutInput::kCount | CLayoutInput::kFlags : CLayoutInput::kCount);
}

void CZTGroupBox::EmployeeStyle(int& style) const {
  if (!isKept(CLayoutInput::kStyle)) {
    const CBranchInput branch = BranchInputOf(m_pPosition);
    m_input.style = branch.style;
    keep(branch.undisplaced ? CLayoutInput::kStyle | CLayoutInput::kUndisplacedBranch : CLayoutInput::kStyle);
  }
  style = m_input.style;
}

void CZTGroupBox::KeepEmployeeStyle(const CBranchInput& branch) const {
  m_input.style = branch.style;
  keepForInput(branch.undisplaced ? CLayoutInput::kStyle | CLayoutInput::kUndisplacedBranch : CLayoutInput::kStyle);
}

void CZTGroupBox::EmployeeSpace(double* space) const {
  for (int i = 0; i < 9; ++i) space[i] = 0.0;
  if (!m_pPosition) return;
  CSpacingStyle spacing(0x1f);
  if (m_pPosition->GetSpacingStyle(spacing, 0)) {
    space[0] = spacing.topSpacing;
    space[1] = spacing.bottomSpacing;
    space[2] = spacing.horizSpacing;
    space[3] = spacing.vertSpacing;
    space[4] = spacing.grpDistance;
  }
  if (!HasPositionFlag(kFreeForm)) std::tie(space[5], space[6]) = boxDisplacement();
  CBranchLayout branch(CBranchLayout::M_DISPLACEMENT);
  if (!isKept(CLayoutInput::kUndisplacedBranch) && m_pPosition->GetBranchLayout(branch)) {
    space[7] = branch.displacement.first;
    space[8] = branch.displacement.second;
  }
}

std::pair<double, double> CZTGroupBox::boxDisplacement() const {
  CPosLayout layout(CPosLayout::M_BOX_DISPLACEMENT);
  return m_pPosition && m_pPosition->GetPosLayout(layout, 0) ? layout.boxDisplacement : std::pair<double, double>();
}

void CZTGroupBox::EmployeeRowIn(int& row) const { row = m_pPosition ? m_pPosition->GetEmployeeRow() : -1; }

nsLayout::IContour* CZTGroupBox::ContourAt(int index) const {
  if (index < 0 || index >= m_children.GetCount()) throw std::invalid_argument("contour index out of range");
  return m_children.GetAt(index);
}

void CZTGroupBox::GroupRect(double l, double t, double r, double b) {
  if (m_pPlacement || l != 0.0 || t != 0.0 || r != 0.0 || b != 0.0) placement().groupRect = CDRect(l, t, r, b);
}

void CZTGroupBox::Displacement(double dx, double dy) {
  if (m_pPlacement || dx != 0.0 || dy != 0.0) placement().displacement = CDPoint(dx, dy);
}

CZTGroupBox::CPlacement& CZTGroupBox::placement() {
  if (!m_pPlacement) m_pPlacement = std::make_unique<CPlacement>();
  return *m_pPlacement;
}

void CZTGroupBox::LayoutReset() {
  if (m_pPlacement) m_pPlacement->displacement = CDPoint();
  m_layoutFlags = kFilled;
  m_boxBorder = 1;
  m_groupBorder = 0;
  m_layoutStyle = 0;
  m_groupDemote = 0;
  m_connector.Clear();
}

void CZTGroupBox::Offset(const CDPoint& by) { offsetBranch(&by, 1); }

void CZTGroupBox::Offset(const CDPoint& by, const CDPoint& then) {
  const CDPoint moves[] = {by, then};
  offsetBranch(moves, 2);
}

void CZTGroupBox::OffsetOwning(const CDPoint& by, IElementChart* chart) { offsetBranch(&by, 1, chart); }

void CZTGroupBox::offsetBranch(const CDPoint* moves, size_t count, IElementChart* owner) {
  // The whole branch moves; an explicit stack keeps a deep branch off the call stack.
  boxesChanged();
  std::vector<CZTGroupBox*> pending{this};
  while (!pending.empty()) {
    CZTGroupBox* node = pending.back();
    pending.pop_back();
    for (size_t i = 0; i < count; ++i) {
      const CDPoint& by = moves[i];
      node->m_extents.OffsetRect(by);
      node->m_position = node->m_position + by;
      node->m_childExtents.OffsetRect(by);
      // A node without a group frame keeps none.
      if (node->m_pPlacement) node->m_pPlacement->groupRect.OffsetRect(by);
      node->m_connector.Offset(by);
    }
    // After the moves, which tell the chart the pieces knew.
    if (owner)
      for (int i = 0; i < node->m_connector.SegmentCount(); ++i)
        if (CZTConnectorSegment* segment = node->m_connector.GetAt(i)) segment->SetZTChart(owner);
    pending.insert(pending.end(), node->m_children.rbegin(), node->m_children.rend());
  }
}

void CZTGroupBox::FieldsAreRight(bool on) {
  setLayoutFlag(kFieldsLeft, false);
  setLayoutFlag(kFieldsRight, on);
}

void CZTGroupBox::FieldsAreLeft(bool on) {
  setLayoutFlag(kFieldsRight, false);
  setLayoutFlag(kFieldsLeft, on);
}

void CZTGroupBox::BorderWidth(double& width, bool group) const { width = CZTBoxStyle(this, group).GetBorderWidth(); }

void CZTGroupBox::BorderStyle(int& style, bool group) const { style = CZTBoxStyle(this, group).GetBorderStyle(); }

void CZTGroupBox::ConnectorWidth(double& width) const {
  if (!isKept(CLayoutInput::kConnectorWidth)) {
    // A position without properties answers the width of a new line record.
    CLineStyle line(CLineStyle::M_WIDTH);
    auto* proped = dynamic_cast<XProped*>(m_pPosition);
    XPtr<XProperty> property;
    if (proped && XCreateProp(&property, XP_LINE)) {
      property->SetMembers(CLineStyle::M_WIDTH);
      if (proped->GetProp(1, property)) line = dynamic_cast<CLineStyle&>(*property);
    }
    m_input.connectorWidth = line.width;
    keep(CLayoutInput::kConnectorWidth);
  }
  width = m_input.connectorWidth;
}

void CZTGroupBox::ClearAutoWidth() {
  setLayoutFlag(kLayoutAutoWidth, false);
  setLayoutFlag(kAutoWidthCleared, true);
}

void CZTGroupBox::ClearAutoHeight() {
  setLayoutFlag(kLayoutAutoHeight, false);
  setLayoutFlag(kAutoHeightCleared, true);
}

nsLayout::ISegment* CZTGroupBox::NewSegment(nsLayout::IContour* other, int kind) {
  return m_connector.NewSegment(this, other, kind);
}

nsLayout::ISegment* CZTGroupBox::KeptSegment(nsLayout::IContour* other, int kind) {
  return m_connector.KeptSegment(this, other, kind);
}

void CZTGroupBox::SetSArw(int index, bool on) { CZTConnector::SetSArw(*this, index, on); }

void CZTGroupBox::SetEArw(int index, bool on) { CZTConnector::SetEArw(*this, index, on); }

int CZTGroupBox::SegmentCount() const { return m_connector.SegmentCount(); }

nsLayout::ISegment* CZTGroupBox::SegmentAt(int index) const { return m_connector.SegmentAt(index); }
