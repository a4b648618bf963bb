#include "layout/FreeFormMaker.h"

#include "ZTChart/layout/DoLayout.h"
#include "layout/MakerFactory.h"

namespace nsLayout {

namespace {

int Opposite(int side) {
  switch (side) {
    case 1: return 8;
    case 8: return 1;
    case 2: return 4;
    case 4: return 2;
    default: return side;
  }
}

int TurnBits(int bits, const int map[4]) {
  int out = 0;
  for (int i = 0; i < 4; ++i)
    if (bits & (1 << i))
      out |= map[i];
  return out;
}

}  // namespace

CFreeFormMaker::CFreeFormMaker(IContour* box, int flags, CLayoutContext* context)
    : CDrillMaker(box, box->IsDownDrill()) {
  uint32_t entry = box->IsDownDrill() ? 0x7 : 0xf;
  uint32_t preferred = 0;
  switch (flags & 0xf00) {
    case 0x100: preferred = 2; break;
    case 0x200: preferred = 1; break;
    case 0x400: preferred = 4; break;
    case 0x800: preferred = 8; break;
    default: break;
  }
  m_nSides = (entry << 8) | (preferred << 16) | ((flags & 0x80) ? (1u << 20) : 0u);
  m_pContext = context;
  m_pInner = CreateMaker(box, nullptr, this);
}

CLayoutMaker* CFreeFormMaker::BuildStage(int stage) { return stage == 0 ? m_pInner : nullptr; }

CLayoutMaker* CFreeFormMaker::ArrangeStage(int stage) {
  if (stage == 0)
    return m_pInner;
  return CDrillMaker::ArrangeStage(stage);
}

void CFreeFormMaker::ArrangeChildren() {
  m_pInner->Offset(m_rcBox.left - m_pInner->m_rcBox.left, m_rcBox.top - m_pInner->m_rcBox.top, true);
  m_ptIn = m_pInner->m_ptIn;
  CDrillMaker::ArrangeChildren();
}

CLayoutMaker* CFreeFormMaker::ConnectStage(int stage) {
  if (stage == 0) {
    const int dx = m_rcBox.left - m_pInner->m_rcBox.left;
    const int dy = m_rcBox.top - m_pInner->m_rcBox.top;
    if (dx != 0 || dy != 0)
      m_pInner->Offset(dx, dy, true);
    return m_pInner;
  }
  m_pLastSegment = m_pInner->m_pLastSegment;
  m_pInner->m_pLastSegment = nullptr;
  return nullptr;
}

void CFreeFormMaker::AlignTopStep(int n, Work& work) {
  work.emplace_back(m_pInner, n);
  CDrillMaker::AlignTopStep(n, work);
}

void CFreeFormMaker::PlaceSubs(SubList& subs) { subs.push_back(m_pInner); }

int CFreeFormMaker::SubHeight(int height) {
  return m_pContext->m_nOrientation == 3 ? m_pInner->Bottom(true) : height;
}

void CFreeFormMaker::PlaceOwn(int orientation, int) {
  if (m_pLine && orientation != 0)
    TurnMasks(orientation);
}

void CFreeFormMaker::TurnMasks(int orientation) {
  static const int kLeftToRight[4] = {2, 8, 1, 4};
  static const int kRightToLeft[4] = {4, 1, 8, 2};
  static const int kBottomUp[4] = {8, 4, 2, 1};
  const int* map = orientation == 1 ? kLeftToRight : orientation == 2 ? kRightToLeft : kBottomUp;
  const uint32_t start = static_cast<uint32_t>(TurnBits(StartDirs(), map));
  const uint32_t entry = static_cast<uint32_t>(TurnBits(EntrySides(), map));
  m_nSides = (m_nSides & ~0xf0fu) | start | (entry << 8);
}

CLayoutMaker* CFreeFormMaker::FinishStage(int stage) {
  if (stage != 0)
    return nullptr;
  Route();
  return m_pInner;
}

void CFreeFormMaker::SetStartDirs(int bits, bool on) {
  if (on)
    m_nSides |= static_cast<uint32_t>(bits & 0xf);
  else
    m_nSides &= ~static_cast<uint32_t>(bits & 0xf);
}

void CFreeFormMaker::SetEntrySides(int bits, bool on) {
  const uint32_t b = static_cast<uint32_t>(bits & 0xf) << 8;
  if (on)
    m_nSides |= b;
  else
    m_nSides &= ~b;
}

ISegment* CFreeFormMaker::MakeLine(const DPoint& from, const DPoint& to) {
  ISegment* hidden = nullptr;
  ISegment* line = CLayoutMaker::MakeLine(from, to, &hidden);
  if (hidden)
    m_pHidden = hidden;
  SetLine(line);
  return line;
}

void CFreeFormMaker::SetLine(ISegment* line) {
  m_pLine = line;
  m_dHalfSiblingGap = m_pSpace->m_nSiblingGap / 144.0 * 0.5;
  m_dHalfRowGap = m_pSpace->m_nRowGap / 144.0 * 0.5;
  const DPoint origin{m_rcBox.left / 144.0, m_rcBox.top / 144.0};
  auto rel = [&](const DPoint& p) { return DPoint{p.x - origin.x, p.y - origin.y}; };
  m_left = rel(DptLeft());
  m_right = rel(DptRight());
  m_top = rel(DptTop());
  m_bottom = rel(DptBottom());
  m_relClearance = {(m_rcBorder.left - m_rcBox.left) / 144.0 - m_dHalfSiblingGap,
                    (m_rcBorder.top - m_rcBox.top) / 144.0 - m_dHalfRowGap,
                    (m_rcBorder.right - m_rcBox.left) / 144.0 + m_dHalfSiblingGap,
                    (m_rcBorder.bottom - m_rcBox.top) / 144.0 + m_dHalfSiblingGap};
}

void CFreeFormMaker::Route() {
  m_bHasLine = m_pLine != nullptr;
  if (!m_bHasLine)
    return;
  double l = 0, t = 0, r = 0, b = 0;
  m_pContour->Extents(l, t, r, b, false);
  m_clearance = {m_relClearance.left + l, m_relClearance.top + t, m_relClearance.right + l, m_relClearance.bottom + t};
  for (DPoint* p : {&m_left, &m_right, &m_top, &m_bottom}) {
    p->x += l;
    p->y += t;
  }
  m_pLine->Start(m_start.x, m_start.y);
  m_centre = {(l + r) / 2.0, (t + b) / 2.0};
  m_corner = {m_centre.x < m_start.x ? m_clearance.right : m_clearance.left,
              m_centre.y <= m_start.y ? m_clearance.bottom : m_clearance.top};
  const double sx = m_start.x, sy = m_start.y;
  const DRect& c = m_clearance;
  const int col = sx < c.left ? 0 : (sx < c.right ? 1 : 2);
  const int lr = m_centre.x <= sx ? 4 : 2;
  if (sy <= c.top) {
    RouteSides(col == 0 ? 2 : (col == 1 ? 1 : 4), col == 1 ? lr : (col == 0 ? 2 : 4), 8);
  } else if (sy <= c.bottom) {
    if (col != 1)
      RouteSides(col == 0 ? 2 : 4, col == 0 ? 2 : 4, m_centre.y <= sy ? 1 : 8);
  } else {
    RouteSides(col == 0 ? 2 : (col == 1 ? 8 : 4), col == 1 ? lr : (col == 0 ? 2 : 4), 1);
  }
  m_route.clear();
}

void CFreeFormMaker::RouteSides(int a, int b, int c) {
  if (!(StartDirs() & c)) {
    const int nb = Opposite(c), nc = Opposite(b);
    b = nb;
    c = nc;
  }
  if (m_nSides & (1u << 20)) {
    const int nb = Opposite(c), nc = Opposite(b);
    b = nb;
    c = nc;
  }
  m_route.assign(1, m_start);
  StartStub(c);
  const DPoint p1 = m_route.back();
  const int entry = EntrySides();
  const int preferred = static_cast<int>((m_nSides >> 16) & 0xf);
  std::vector<DPoint> points;
  if (preferred && (preferred & entry)) {
    const int s = preferred;
    if ((s == 1 || s == 8) && (b == 1 || b == 8))
      b = (s == 1 ? m_clearance.top : m_clearance.bottom) > m_start.y ? 1 : 8;
    else if ((s == 2 || s == 4) && (b == 2 || b == 4))
      b = (s == 2 ? m_clearance.left : m_clearance.right) <= m_start.x ? 4 : 2;
    EntryPoints(s, b, points);
  } else if (a & entry) {
    EntryPoints(a, b, points);
  } else {
    static const int kOrder[9][4] = {{}, {1, 4, 2, 8}, {2, 1, 8, 4}, {}, {4, 8, 1, 2}, {}, {}, {}, {8, 2, 4, 1}};
    int s = b;
    for (int side : kOrder[b])
      if (side & entry) {
        s = side;
        break;
      }
    EntryPoints(s, b, points);
  }
  const DPoint p2 = points.front();
  m_route.push_back(b == 2 || b == 4 ? DPoint{p1.x, p2.y} : DPoint{p2.x, p1.y});
  m_route.insert(m_route.end(), points.begin(), points.end());
  MakeSegments();
}

void CFreeFormMaker::StartStub(int c) {
  if (StartDirs() & c)
    return;
  const double sx = m_start.x, sy = m_start.y, h = m_dHalfSiblingGap, v = m_dHalfRowGap;
  struct Option {
    int dir;
    std::vector<DPoint> points;
  };
  std::vector<Option> options;
  if (c == 1 || c == 8) {
    const double vy = c == 1 ? sy + v : sy - v;
    const int last = c == 1 ? 8 : 1;
    if (sx <= m_centre.x)
      options = {{4, {{sx + h, sy}}}, {2, {{sx - h, sy}}}, {last, {{sx, vy}, {sx + h, vy}}}};
    else
      options = {{2, {{sx - h, sy}}}, {4, {{sx + h, sy}}}, {last, {{sx, vy}, {sx - h, vy}}}};
  } else {
    const double hx = c == 2 ? sx + h : sx - h;
    const int last = c == 2 ? 4 : 2;
    if (sy <= m_centre.y)
      options = {{8, {{sx, sy + v}}}, {1, {{sx, sy - v}}}, {last, {{hx, sy}, {hx, sy + v}}}};
    else
      options = {{1, {{sx, sy - v}}}, {8, {{sx, sy + v}}}, {last, {{hx, sy}, {hx, sy - v}}}};
  }
  for (const Option& o : options) {
    if (StartDirs() & o.dir) {
      m_route.insert(m_route.end(), o.points.begin(), o.points.end());
      return;
    }
  }
}

void CFreeFormMaker::EntryPoints(int a, int b, std::vector<DPoint>& out) const {
  const DRect& c = m_clearance;
  const double X = m_corner.x, Y = m_corner.y;
  const DPoint& p = a == 1 ? m_top : a == 8 ? m_bottom : a == 2 ? m_left : m_right;
  const bool horizontalSide = a == 1 || a == 8;
  const double edge = a == 1 ? c.top : a == 8 ? c.bottom : a == 2 ? c.left : c.right;
  const DPoint near = horizontalSide ? DPoint{p.x, edge} : DPoint{edge, p.y};
  if (b == Opposite(a))
    out.push_back(horizontalSide ? DPoint{X, edge} : DPoint{edge, Y});
  if (b != a)
    out.push_back(near);
  out.push_back(p);
  if (m_pHidden) {
    double ex = 0, ey = 0;
    m_pHidden->End(ex, ey);
    m_pHidden->Segment(p.x, p.y, ex, ey);
  }
}

void CFreeFormMaker::MakeSegments() {
  IContour* owner = Owner() ? Owner()->m_pContour : m_pContour;
  m_pLine->SetFlags(4 | 2, true);
  m_pLine->Segment(m_route[0].x, m_route[0].y, m_route[1].x, m_route[1].y);
  ISegment* current = m_pLine;
  for (size_t i = 2; i < m_route.size(); ++i) {
    const DPoint q = m_route[i];
    DPoint s, e;
    current->Start(s.x, s.y);
    current->End(e.x, e.y);
    auto same = [](double a, double b) { return ToLayoutUnits(a) == ToLayoutUnits(b); };
    if ((same(s.x, e.x) && same(e.x, q.x)) || (same(s.y, e.y) && same(e.y, q.y))) {
      current->Segment(s.x, s.y, q.x, q.y);
      continue;
    }
    ISegment* next = owner->NewSegment(m_pContour, 1);
    next->LineCond(nullptr, current);
    next->SetFlags(2 | 4 | 8, true);
    next->PrevSegment(current);
    next->Segment(e.x, e.y, q.x, q.y);
    current = next;
  }
  current->SetFlags(2 | 8, true);
  current->SetFlags(4, false);
}

}  // namespace nsLayout
