#include "dc/PathList.h"

#include <algorithm>
#include <cmath>

int32_t CSegPath::Fixed(double v) {
  const double f = std::floor(v * 16 + 0.5);
  if (!(f > -2147483647.0)) return -2147483647;
  if (!(f < 2147483647.0)) return 2147483647;
  return int32_t(f);
}

CSegPath::CSegPath(CPdfPoint start) {
  m_ops = "m";
  m_first[0] = m_last[0] = Fixed(start.x);
  m_first[1] = m_last[1] = Fixed(start.y);
  m_coords = {m_first[0], m_first[1]};
}

void CSegPath::Add(CPdfPoint p) {
  m_last[0] = Fixed(p.x);
  m_last[1] = Fixed(p.y);
  m_coords.push_back(m_last[0]);
  m_coords.push_back(m_last[1]);
}

void CSegPath::Line(CPdfPoint p) {
  m_ops += 'l';
  Add(p);
}

void CSegPath::Curve(CPdfPoint c1, CPdfPoint c2, CPdfPoint p) {
  m_ops += 'c';
  m_coords.push_back(Fixed(c1.x));
  m_coords.push_back(Fixed(c1.y));
  m_coords.push_back(Fixed(c2.x));
  m_coords.push_back(Fixed(c2.y));
  Add(p);
}

void CSegPath::ReplaceMove(CPdfPoint p) {
  m_coords.resize(m_coords.size() - 2);
  if (m_ops.size() == 1) {
    m_first[0] = Fixed(p.x);
    m_first[1] = Fixed(p.y);
  }
  Add(p);
}

void CSegPath::Move(CPdfPoint p) {
  m_ops += 'm';
  Add(p);
}

void CSegPath::Close() {
  m_ops += 'h';
  m_last[0] = m_first[0];
  m_last[1] = m_first[1];
}

void CSegPath::Emit(const Visitor& visit) const {
  size_t at = 0;
  CPdfPoint points[3];
  for (char op : m_ops) {
    const int count = op == 'c' ? 3 : op == 'h' ? 0 : 1;
    for (int i = 0; i < count; ++i, at += 2) points[i] = {m_coords[at] * 0.0625, m_coords[at + 1] * 0.0625};
    visit(op, points, count);
  }
}

CPathList::CPathList(const CPathList& other) { *this = other; }

CPathList& CPathList::operator=(const CPathList& other) {
  if (this == &other) return *this;
  m_current = other.m_current;
  m_open = other.m_open;
  m_ready = other.m_ready;
  m_minX = other.m_minX, m_minY = other.m_minY, m_maxX = other.m_maxX, m_maxY = other.m_maxY;
  m_figures.clear();
  m_building = nullptr;
  for (const auto& figure : other.m_figures) {
    m_figures.push_back(std::make_unique<CSegPath>(*figure));
    if (figure.get() == other.m_building) m_building = m_figures.back().get();
  }
  return *this;
}

void CPathList::Begin() {
  m_figures.clear();
  m_building = nullptr;
  m_open = true;
  m_ready = false;
  m_minX = m_minY = 0;
  m_maxX = m_maxY = -1;
}

void CPathList::End() {
  m_building = nullptr;
  m_open = false;
  m_ready = true;
}

void CPathList::Clear() {
  if (m_open) End();
  if (!m_ready) return;
  m_figures.clear();
  m_building = nullptr;
  m_open = m_ready = false;
  m_minX = m_minY = 0;
  m_maxX = m_maxY = -1;
}

void CPathList::Grow(CPdfPoint p) {
  if (IsEmpty()) {
    m_minX = m_maxX = p.x;
    m_minY = m_maxY = p.y;
    return;
  }
  m_minX = std::min(m_minX, p.x), m_maxX = std::max(m_maxX, p.x);
  m_minY = std::min(m_minY, p.y), m_maxY = std::max(m_maxY, p.y);
}

void CPathList::StartFigure() {
  if (m_building) return;
  m_figures.push_back(std::make_unique<CSegPath>(m_current));
  m_building = m_figures.back().get();
}

void CPathList::MoveTo(CPdfPoint p) {
  if (m_building) {
    if (m_building->LastOp() == 'm')
      m_building->ReplaceMove(p);
    else
      m_building->Move(p);
  }
  m_current = p;
}

void CPathList::LineTo(CPdfPoint p) {
  StartFigure();
  Grow(m_current);
  Grow(p);
  if (!(m_building->IsLast(p) && !m_building->OnlyMove())) m_building->Line(p);
  m_current = p;
}

void CPathList::CurveTo(CPdfPoint c1, CPdfPoint c2, CPdfPoint p) {
  StartFigure();
  Grow(m_current);
  Grow(c1), Grow(c2), Grow(p);
  const bool degenerate = m_building->IsLast(c1) && CSegPath::Fixed(c2.x) == CSegPath::Fixed(p.x) &&
                          CSegPath::Fixed(c2.y) == CSegPath::Fixed(p.y);
  if (!degenerate)
    m_building->Curve(c1, c2, p);
  else if (!(m_building->IsLast(p) && !m_building->OnlyMove()))
    m_building->Line(p);
  m_current = p;
}

void CPathList::CloseFigure(bool closed) {
  if (!m_building) return;
  if (m_building->OnlyMove()) {
    m_figures.erase(std::find_if(m_figures.begin(), m_figures.end(),
                                 [&](const auto& figure) { return figure.get() == m_building; }));
  } else {
    if (closed) m_building->Close();
    m_current = m_building->Last();
  }
  m_building = nullptr;
}

void CPathList::Emit(const CSubPath::Visitor& visit) const {
  for (const auto& figure : m_figures) figure->Emit(visit);
}

CPathList::Guard CPathList::Aside() {
  Guard guard{m_current, m_building};
  m_building = nullptr;
  return guard;
}

void CPathList::Restore(const Guard& guard) {
  m_current = guard.current;
  // The figure only comes back while the path still holds it: a new path drops it.
  const bool held = std::any_of(m_figures.begin(), m_figures.end(),
                                [&](const auto& figure) { return figure.get() == guard.building; });
  m_building = held ? guard.building : nullptr;
}
