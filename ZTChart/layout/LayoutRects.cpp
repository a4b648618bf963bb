#include "layout/LayoutRects.h"

#include <algorithm>
#include <climits>

namespace nsLayout {

int Lefter(int existing, int fresh) { return existing - fresh; }
int Righter(int existing, int fresh) { return fresh - existing; }

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Clear() {
  m_list.clear();
  m_dx = m_dy = 0;
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Insert(CBoundSegment seg, Cursor& cursor) {
  InsertStored({seg.x - m_dx, seg.top - m_dy, seg.bottom - m_dy}, cursor);
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::InsertStored(CBoundSegment n, Cursor& cursor) {
  if (n.top >= n.bottom)
    return;
  while (cursor != m_list.end()) {
    CBoundSegment& s = *cursor;
    if (s.bottom < n.top) {
      ++cursor;
      continue;
    }
    if (s.top >= n.bottom) {
      if (s.x == n.x)
        s.top = n.top;
      else
        m_list.insert(cursor, n);
      return;
    }
    const int d = Compare(s.x, n.x);
    if (d > 0) {
      if (n.top > s.top) {
        if (n.bottom < s.bottom) {
          m_list.insert(cursor, {s.x, s.top, n.top});
          m_list.insert(cursor, n);
          s.top = n.bottom;
          return;
        }
        s.bottom = n.top;
        ++cursor;
        continue;
      }
      if (n.bottom < s.bottom) {
        s.top = n.bottom;
        m_list.insert(cursor, n);
        return;
      }
      cursor = m_list.erase(cursor);
      continue;
    }
    if (d < 0) {
      if (n.top < s.top)
        m_list.insert(cursor, {n.x, n.top, s.top});
      if (n.bottom <= s.bottom)
        return;
      n.top = s.bottom;
      ++cursor;
      continue;
    }
    n.top = std::min(n.top, s.top);
    s.top = n.top;
    if (n.bottom <= s.bottom)
      return;
    cursor = m_list.erase(cursor);
  }
  m_list.push_back(n);
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::Rebias(int dx, int dy) {
  for (CBoundSegment& s : m_list) {
    s.x += m_dx - dx;
    s.top += m_dy - dy;
    s.bottom += m_dy - dy;
  }
  m_dx = dx;
  m_dy = dy;
}

template <int (*Compare)(int, int)>
void CLayoutRects::CBound<Compare>::MergeShifted(CBound& other, int dx, int dy, bool consume) {
  Cursor cursor = m_list.begin();
  auto it = other.m_list.begin();
  for (; it != other.m_list.end(); ++it) {
    if (consume && cursor == m_list.end())
      break;
    const CBoundSegment a = other.Abs(*it);
    Insert({a.x + dx, a.top + dy, a.bottom + dy}, cursor);
  }
  if (!consume)
    return;
  // Past the end of this bound every further segment is appended as it is: hand the rest over,
  // re-basing whichever side is shorter.
  other.m_list.erase(other.m_list.begin(), it);
  if (m_list.size() <= other.m_list.size()) {
    Rebias(other.m_dx + dx, other.m_dy + dy);
  } else {
    other.Rebias(m_dx - dx, m_dy - dy);
  }
  m_list.splice(m_list.end(), other.m_list);
  other.Clear();
}

template <int (*Compare)(int, int)>
int CLayoutRects::CBound<Compare>::Leftmost() const {
  int v = INT_MAX;
  for (const CBoundSegment& s : m_list)
    v = std::min(v, s.x);
  return v + m_dx;
}

template <int (*Compare)(int, int)>
int CLayoutRects::CBound<Compare>::Rightmost() const {
  int v = INT_MIN;
  for (const CBoundSegment& s : m_list)
    v = std::max(v, s.x);
  return v + m_dx;
}

template <int (*Compare)(int, int)>
int CLayoutRects::CBound<Compare>::Need(const CBound<Lefter>& left, int shift, int gap) const {
  auto cursor = m_list.begin();
  for (const CBoundSegment& ls : left.m_list) {
    const CBoundSegment l = left.Abs(ls);
    while (cursor != m_list.end() && Abs(*cursor).bottom < l.top)
      ++cursor;
    if (cursor == m_list.end())
      break;  // nothing of this bound lies lower
    for (auto it = cursor; it != m_list.end(); ++it) {
      const CBoundSegment r = Abs(*it);
      if (r.top > l.bottom)
        break;
      shift = std::max(shift, r.x - l.x + gap);
    }
  }
  return shift;
}

template <int (*Compare)(int, int)>
template <int (*Other)(int, int)>
void CLayoutRects::CBound<Compare>::CutAbove(int y, CBound<Other>& other) {
  auto cursor = other.m_list.begin();
  while (!m_list.empty()) {
    const CBoundSegment s = Abs(m_list.front());
    if (s.bottom <= y) {
      other.Insert(s, cursor);
      m_list.pop_front();
    } else {
      if (s.top < y) {
        other.Insert({s.x, s.top, y}, cursor);
        m_list.front().top = y - m_dy;
      }
      return;
    }
  }
}

template <int (*Compare)(int, int)>
std::vector<CLayoutRects::CBoundSegment> CLayoutRects::CBound<Compare>::Segments() const {
  std::vector<CBoundSegment> out;
  out.reserve(m_list.size());
  for (const CBoundSegment& s : m_list)
    out.push_back(Abs(s));
  return out;
}

template class CLayoutRects::CBound<Lefter>;
template class CLayoutRects::CBound<Righter>;

void CLayoutRects::Reset(bool empty) {
  m_left.Clear();
  m_right.Clear();
  m_rect = {};
  m_bEmpty = empty;
}

void CLayoutRects::AddRect(const LRect& rect) {
  if (m_bEmpty) {
    m_rect = rect;
    m_bEmpty = false;
  } else {
    m_rect.left = std::min(m_rect.left, rect.left);
    m_rect.top = std::min(m_rect.top, rect.top);
    m_rect.right = std::max(m_rect.right, rect.right);
    m_rect.bottom = std::max(m_rect.bottom, rect.bottom);
  }
  auto lc = m_left.Begin();
  m_left.Insert({rect.left, rect.top, rect.bottom}, lc);
  auto rc = m_right.Begin();
  m_right.Insert({rect.right, rect.top, rect.bottom}, rc);
}

void CLayoutRects::SetRect(LRect rect) {
  Reset(true);
  AddRect(rect);
}

void CLayoutRects::ClearBounds() {
  m_left.Clear();
  m_right.Clear();
}

void CLayoutRects::Merge(CLayoutRects& other, bool consume) { MergeOffset(other, 0, 0, consume); }

void CLayoutRects::MergeOffset(CLayoutRects& other, int dx, int dy, bool consume) {
  if (other.m_bEmpty)
    return;
  LRect r = other.m_rect;
  r.Offset(dx, dy);
  if (m_bEmpty) {
    m_rect = r;
    m_bEmpty = false;
  } else {
    m_rect.left = std::min(m_rect.left, r.left);
    m_rect.top = std::min(m_rect.top, r.top);
    m_rect.right = std::max(m_rect.right, r.right);
    m_rect.bottom = std::max(m_rect.bottom, r.bottom);
  }
  m_left.MergeShifted(other.m_left, dx, dy, consume);
  m_right.MergeShifted(other.m_right, dx, dy, consume);
}

bool CLayoutRects::Separation(const CLayoutRects& other, int& shift, int gap) const {
  if (m_bEmpty || other.m_bEmpty)
    return false;
  if (m_rect.top > other.m_rect.bottom || m_rect.bottom < other.m_rect.top)
    return false;
  if (m_rect.right + gap <= other.m_rect.left)
    return false;
  const int n = m_right.Need(other.m_left, shift, gap);
  if (n <= shift)
    return false;
  shift = n;
  return true;
}

void CLayoutRects::SplitAbove(int y, CLayoutRects& other) {
  m_left.CutAbove(y, other.m_left);
  m_right.CutAbove(y, other.m_right);
  if (m_left.IsEmpty()) {
    Reset(true);
    return;
  }
  m_rect.top = m_left.Front().top;
  m_rect.bottom = m_left.Back().bottom;
  m_rect.left = m_left.Leftmost();
  if (!m_right.IsEmpty())
    m_rect.right = m_right.Rightmost();
}

}  // namespace nsLayout
