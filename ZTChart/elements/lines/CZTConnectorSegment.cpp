#include "ZTChart/elements/lines/CZTConnectorSegment.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "vlx/XCast.h"
#include "vlx/XProperty.h"

namespace {

constexpr double kPoint = 1.0 / 72;

// A property of the connector with the asked fields, or none when it could not be made.
template <class Record>
bool ReadProperty(const vlx::CConnectorLine& connector, EXProperty kind, LONG members, Record& out) {
  XPtr<XProperty> property;
  if (!connector.Exists() || !XCreateProp(&property, kind)) return false;
  property->SetMembers(members);
  const bool read = connector.ReadProp(property.get());
  out = dynamic_cast<Record&>(*property);
  return read;
}

// The square of a selection handle around a point.
CDRect Handle(const CDPoint& at, const CDSize& half) {
  return CDRect(at.x - half.cx, at.y - half.cy, at.x + half.cx, at.y + half.cy);
}

CDRect Normalised(const CDPoint& a, const CDPoint& b) {
  return CDRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

CZTConnectorSegment::CZTConnectorSegment(IElementChart* chart, const CZTGroupBox* box, int kind)
    : CZTElement(chart), m_kind(kind), m_pLineBox(box) {}
static_assert(sizeof(CZTConnectorSegment) <= 104, "a chart holds a few pieces a box");

CZTConnectorSegment::CRare& CZTConnectorSegment::rare() const {
  if (!m_rare) m_rare = std::make_unique<CRare>();
  return *m_rare;
}

void CZTConnectorSegment::dropRareIfEmpty() const {
  if (m_rare && !m_rare->connector && !m_rare->condition) m_rare.reset();
}

XChPosition* CZTConnectorSegment::linePosition() const { return m_pLineBox ? m_pLineBox->GetXPosition() : nullptr; }

vlx::CConnectorLine CZTConnectorSegment::line() const { return {linePosition(), m_kind}; }

vlx::XObj* CZTConnectorSegment::GetXObj() const {
  if (m_rare && m_rare->connector) return m_rare->connector.get();
  if (!linePosition()) return nullptr;
  linePosition()->GetConnector(m_kind, &rare().connector);
  dropRareIfEmpty();
  return m_rare ? m_rare->connector.get() : nullptr;
}

bool CZTConnectorSegment::IsPieceOf(XChConnector* connector) const {
  if (!connector) return false;
  if (m_rare && m_rare->connector) return m_rare->connector.get() == connector;
  XPtr<XChPosition> position;
  return connector->GetId() == m_kind && connector->GetPosition(&position) && position.get() == linePosition();
}

namespace {

// Asked for every piece in the extents walks: made once at load rather than guarded at each call.
const CLineStyle kNoCondition(0);

}  // namespace

const CLineStyle& CZTConnectorSegment::NoCondition() { return kNoCondition; }

bool CZTConnectorSegment::IsNoCondition(const CLineStyle& style) {
  const CLineStyle& none = NoCondition();
  if (&style == &none) return true;
  return style.members == none.members && style.style == none.style && style.direction == none.direction &&
         style.color == none.color && style.width == none.width && style.startArrow == none.startArrow &&
         style.endArrow == none.endArrow && style.lineKind == none.lineKind;
}

const CLineStyle& CZTConnectorSegment::condition() const { return hasCondition() ? *m_rare->condition : NoCondition(); }

void CZTConnectorSegment::setCondition(const CLineStyle& condition) {
  if (!IsNoCondition(condition)) {
    rare().condition = condition;
  } else if (m_rare) {
    m_rare->condition.reset();
    dropRareIfEmpty();
  }
}

void CZTConnectorSegment::getLine(CLineStyle& style) const {
  style = condition();
  const vlx::CConnectorLine connector = line();
  if (!connector.Exists()) return;
  CLineStyle own;
  ReadProperty(connector, XP_LINE, CLineStyle::kAllMembers & ~condition().members, own);
  style.CompleteFrom(own);
}

void CZTConnectorSegment::takeArrows(CLineStyle& style) const {
  const unsigned arrows = line().GetArrows();
  if (!((arrows & 0x4) && !(m_flags & kNoStartArrow))) style.startArrow = CArrowStyle();
  if (!((arrows & 0x8) && !(m_flags & kNoEndArrow))) style.endArrow = CArrowStyle();
}

void CZTConnectorSegment::GetLineStyle(CLineStyle& style) const {
  getLine(style);
  if (line().Exists()) takeArrows(style);
}

void CZTConnectorSegment::GetLineShadow(CShadowStyle& shadow) const {
  ReadProperty(line(), XP_LINE_SHADOW, CShadowStyle::kAllMembers, shadow);
}

unsigned CZTConnectorSegment::inputStamp() const { return GetZTChart() ? GetZTChart()->Stamps().Input() : 0; }

double CZTConnectorSegment::GetLineWidth() const {
  // A width kept under the stamp was read of a line that existed, under the condition it still
  // has (a new condition drops it): the walks over the pieces ask the project nothing again.
  const unsigned stamp = inputStamp();
  if (keepsWidthUnder(stamp)) return m_lineWidth;
  // Only the width is read, kept by the box as its layout input: the connector's other members
  // and its arrows leave it as it is.
  const CZTGroupBox::CConnectorLineWidth own =
      m_pLineBox ? m_pLineBox->GetConnectorLineWidth(m_kind) : CZTGroupBox::CConnectorLineWidth();
  if (!own.exists) return kPoint;
  const CLineStyle& cond = condition();
  if (cond.members & CLineStyle::M_WIDTH) return cond.width;
  m_lineWidth = own.given ? own.width : cond.width;
  m_lineWidthStamp = stamp;
  return m_lineWidth;
}

bool CZTConnectorSegment::HasLineWidthOf(const CZTConnectorSegment& other) const {
  // Mostly neither piece has a condition, and then both have the same.
  if (!hasCondition() && !other.hasCondition())
    return m_pLineBox == other.m_pLineBox ? m_kind == other.m_kind : sameLine(other);
  const CLineStyle &mine = condition(), &theirs = other.condition();
  return sameLine(other) && mine.IsEqual(theirs) && mine.width == theirs.width;
}

void CZTConnectorSegment::GetLook(CLook& look, const CZTConnectorSegment* before, const CLook& lookBefore) const {
  const vlx::CConnectorLine connector = line();
  look.drawn = connector.Exists() && !(connector.IsHidden() && !(GetZTChart() && GetZTChart()->IsShowHiddenLines()));
  if (!look.drawn) return;
  if (before && lookBefore.drawn && before->sameLine(*this) && !before->condition().members &&
      !condition().members) {
    look.line = lookBefore.line;
    look.shadow = lookBefore.shadow;
    return;
  }
  getLine(look.line);
  GetLineShadow(look.shadow);
}

void CZTConnectorSegment::Render(Gdiplus::Graphics* g, CViewInfo* vi, ERender render, const CLook& look) const {
  if (!look.drawn) return;
  CLineStyle style = look.line;
  takeArrows(style);
  if (style.style == LINE_NONE) return;
  CShadowStyle shadow = look.shadow;
  CChartDrawing::DrawLine(g, vi, m_start, m_end, style, &shadow, render, !(m_flags & kOwnStartCap),
                          !(m_flags & kOwnEndCap));
}

void CZTConnectorSegment::Offset(const CDPoint& by) {
  shift(by);
  linesChanged();
}

void CZTConnectorSegment::shift(const CDPoint& by) {
  m_start = m_start + by;
  m_end = m_end + by;
}

void CZTConnectorSegment::SetSelect(bool selected) {
  CZTElement::SetSelect(selected);
  if (IElementChart* chart = GetZTChart()) chart->GetLayoutCache().GetStamps().MarksChanged();
}

void CZTConnectorSegment::SetEditMode(bool editing) {
  CZTElement::SetEditMode(editing);
  if (IElementChart* chart = GetZTChart()) chart->GetLayoutCache().GetStamps().MarksChanged();
}

void CZTConnectorSegment::linesChanged() const {
  if (IElementChart* chart = GetZTChart()) chart->GetLayoutCache().GetStamps().LinesChanged();
}

bool CZTConnectorSegment::PtIn(const CDPoint& point, CViewInfo* vi) {
  if (std::abs(m_end.x - m_start.x) < 1e-6 && std::abs(m_end.y - m_start.y) < 1e-6) return false;
  CDRect r = Normalised(m_start, m_end);
  const double grow = GetLineWidth() / 2 + (vi ? vi->GetABSSize(3, 3).cx : 0.0);
  r.InflateRect(grow, grow);
  return r.PtInRect(point);
}

int CZTConnectorSegment::PtInSelector(const CDPoint& point, CViewInfo* vi) {
  if (!IsSelect() || !vi) return 0;
  const CDSize half = vi->GetABSSize(3, 3);
  if (Handle(m_start, half).PtInRect(point)) return ehtTopLeft;
  if (Handle(m_end, half).PtInRect(point)) return ehtBottomRight;
  return 0;
}

bool CZTConnectorSegment::InRect(const CDRect& rect, CViewInfo*) { return rect.PtInRect(m_start) && rect.PtInRect(m_end); }

CElHitTestInfo* CZTConnectorSegment::CreateElHitTestInfo(const CDPoint&, EHitTestType type, CViewInfo*) {
  return new CElHitTestInfo(type);
}

CDRect CZTConnectorSegment::GetDrawRect() const { return GetDrawRect(GetLineWidth()); }

CDRect CZTConnectorSegment::GetDrawRect(double lineWidth) const {
  CDRect r = Normalised(m_start, m_end);
  r.InflateRect(lineWidth, lineWidth);
  return r;
}

bool CZTConnectorSegment::GetSelInfo(CSelectionInfo& info) {
  CLineStyle style;
  GetLineStyle(style);
  info.SetKind(CSelectionInfo::kLine);
  info.GetRect() = CDRect(m_start.x, m_start.y, m_end.x, m_end.y);
  info.SetLine(GetLineWidth(), style.color);
  return true;
}

// --- nsLayout::ISegment ---

void CZTConnectorSegment::Segment(double x1, double y1, double x2, double y2) {
  m_start = CDPoint(x1, y1);
  m_end = CDPoint(x2, y2);
  linesChanged();
}

void CZTConnectorSegment::Start(double& x, double& y) const {
  x = m_start.x;
  y = m_start.y;
}

void CZTConnectorSegment::End(double& x, double& y) const {
  x = m_end.x;
  y = m_end.y;
}

void CZTConnectorSegment::AutoHide(bool on) {
  SetFlags(kAutoHide, on);
  line().SetHidden(on);
}

void CZTConnectorSegment::AutoSArw(bool on) { line().ShowStartArrow(on); }

void CZTConnectorSegment::AutoEArw(bool on) { line().ShowEndArrow(on); }

void CZTConnectorSegment::PrevSegment(ISegment* prev) { m_pPrev = vlx::XCast<CZTConnectorSegment>(prev); }

void CZTConnectorSegment::SetFlags(int flags, bool on) {
  setBit(flags & kFlagBits, on);
}

const CLineStyle& CZTConnectorSegment::conditionFrom(nsLayout::IContour* contour, ISegment* segment) const {
  // Mostly the piece's own box or the piece before it, which need no cast.
  if (contour) {
    const CZTGroupBox* box = contour == m_pLineBox ? m_pLineBox : vlx::XCast<CZTGroupBox>(contour);
    return box ? box->GetClampingLine() : NoCondition();
  }
  const CZTConnectorSegment* other = segment == m_pPrev ? m_pPrev : vlx::XCast<CZTConnectorSegment>(segment);
  return other ? other->condition() : NoCondition();
}

void CZTConnectorSegment::LineCond(nsLayout::IContour* contour, ISegment* segment) {
  setCondition(conditionFrom(contour, segment));
  m_lineWidthStamp = 0;
  linesChanged();
}

void CZTConnectorSegment::NextCond(nsLayout::IContour* contour, ISegment* segment) {
  // A piece keeps its conditional style only where the line before and after agree.
  if (!conditionFrom(contour, segment).IsEqual(condition())) {
    CLineStyle cleared = condition();
    cleared.members = 0;
    setCondition(cleared);
    m_lineWidthStamp = 0;
    linesChanged();
  }
}

// --- CZTConnector ---

nsLayout::ISegment* CZTConnector::NewSegment(CZTGroupBox* own, nsLayout::IContour* contour, int n) {
  // Mostly the own box or the one of the piece before, which need no cast.
  CZTGroupBox* box = own;
  if (contour && contour != own)
    box = m_lastStamp && contour == m_pLastBox ? m_pLastBox : vlx::XCast<CZTGroupBox>(contour);
  const unsigned stamp = box && box->GetZTChart() ? box->GetZTChart()->Stamps().LayoutInput() : 0;
  m_lastStamp = stamp;
  m_pLastBox = box;
  CZTConnectorSegment* segment = remake(box, n, stamp);
  if (!segment) {
    segment = new CZTConnectorSegment(box ? box->GetZTChart() : nullptr, box, n);
    segment->m_lineStamp = stamp;
  }
  add(segment);
  segment->linesChanged();
  return segment;
}

nsLayout::ISegment* CZTConnector::KeptSegment(CZTGroupBox* own, nsLayout::IContour* contour, int n) {
  if (m_nextSpare == m_pieces.size() || !own || !own->GetZTChart()) return nullptr;
  CZTConnectorSegment* spare = m_pieces[m_nextSpare];
  const nsLayout::IContour* box = contour ? contour : own;
  if (spare->m_pLineBox != box || spare->m_kind != n ||
      spare->m_lineStamp != own->GetZTChart()->Stamps().LayoutInput())
    return nullptr;
  ++m_nextSpare;
  // As made anew but for what the pass told it: its place and the piece before come again, and
  // what a view marked on it goes.
  spare->m_start = spare->m_end = CDPoint();
  spare->m_pPrev = nullptr;
  spare->CZTElement::SetSelect(false);
  spare->CZTElement::SetEditMode(false);
  add(spare);
  spare->linesChanged();
  return spare;
}

nsLayout::ISegment* CZTConnector::SegmentAt(int index) const {
  if (index < 0 || index >= SegmentCount()) return nullptr;
  return m_pieces[size_t(index)];
}

void CZTConnector::SetSArw(const CZTGroupBox& own, int n, bool on) {
  vlx::CConnectorLine(own.GetXPosition(), n).ShowStartArrow(on);
}

void CZTConnector::SetEArw(const CZTGroupBox& own, int n, bool on) {
  vlx::CConnectorLine(own.GetXPosition(), n).ShowEndArrow(on);
}

void CZTConnector::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  // Both passes draw with one reading of each piece's look, which the pieces of a line share.
  const std::span<CZTConnectorSegment* const> pieces = segments();
  std::vector<CZTConnectorSegment::CLook> looks(pieces.size());
  size_t before = pieces.size();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]) continue;
    const bool first = before == pieces.size();
    pieces[i]->GetLook(looks[i], first ? nullptr : pieces[before], first ? CZTConnectorSegment::CLook() : looks[before]);
    before = i;
  }
  for (ERender render : {erShadowOnly, erLineOnly})
    for (size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i]) pieces[i]->Render(g, vi, render, looks[i]);
}

CDRect CZTConnector::GetDrawRect(bool includeHidden) const {
  CDRect all;
  bool any = false;
  // The pieces of one line share its width, read once; a piece that keeps its own needs no
  // comparison.
  const CZTConnectorSegment* measured = nullptr;
  double width = 0.0;
  for (const CZTConnectorSegment* segment : segments()) {
    if (!segment || (segment->IsHidden() && !includeHidden)) continue;
    if (segment->keepsWidthUnder(segment->inputStamp())) {
      width = segment->m_lineWidth;
    } else if (!measured || !segment->HasLineWidthOf(*measured)) {
      measured = segment;
      width = segment->GetLineWidth();
    }
    const CDRect r = segment->GetDrawRect(width);
    if (any) all.UnionRect(all, r);
    else all = r;
    any = true;
  }
  return all;
}

void CZTConnector::Offset(const CDPoint& by) {
  // The pieces move together: the chart hears of it once.
  const CZTConnectorSegment* moved = nullptr;
  for (CZTConnectorSegment* segment : segments()) {
    if (!segment) continue;
    segment->shift(by);
    moved = segment;
  }
  if (moved) moved->linesChanged();
}

CZTConnectorSegment* CZTConnector::remake(CZTGroupBox* box, int n, unsigned stamp) {
  if (m_nextSpare == m_pieces.size() || !stamp) return nullptr;
  CZTConnectorSegment* spare = m_pieces[m_nextSpare];
  if (spare->m_pLineBox != box || spare->m_kind != n || spare->m_lineStamp != stamp) return nullptr;
  ++m_nextSpare;
  // Made anew in place: nothing of its last layout stays but the memory and the connector.
  std::unique_ptr<CZTConnectorSegment::CRare> kept = std::move(spare->m_rare);
  if (kept) kept->condition.reset();
  if (kept && !kept->connector) kept.reset();
  spare->~CZTConnectorSegment();
  auto* segment = new (spare) CZTConnectorSegment(box->GetZTChart(), box, n);
  segment->m_rare = std::move(kept);
  segment->m_lineStamp = stamp;
  return segment;
}

void CZTConnector::add(CZTConnectorSegment* segment) {
  // A taken spare leaves its place free; a piece made anew while spares wait goes before them.
  if (m_nSegments < m_nextSpare) {
    m_pieces[m_nSegments] = segment;
  } else {
    m_pieces.insert(m_pieces.begin() + m_nSegments, segment);
    ++m_nextSpare;
  }
  ++m_nSegments;
}

void CZTConnector::Clear() {
  for (size_t i = m_nextSpare; i < m_pieces.size(); ++i) delete m_pieces[i];
  m_pieces.resize(m_nSegments);
  std::erase(m_pieces, nullptr);
  m_nSegments = m_nextSpare = 0;
}

CZTConnector::~CZTConnector() {
  Clear();
  for (CZTConnectorSegment* segment : m_pieces) delete segment;
}
