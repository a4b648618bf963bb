#include "ZtCommon/SelTrace.h"

#include <algorithm>
#include <cmath>

#include "platform/ByteIO.h"

namespace {

constexpr size_t kTraceBytes = 4 + 4 * 8;

void PutRect(CByteWriter& out, const CDRect& rect) {
  for (double value : {rect.top, rect.left, rect.bottom, rect.right}) out.F64(value);
}

bool ReadRect(CByteReader& in, CDRect& rect) {
  for (double* value : {&rect.top, &rect.left, &rect.bottom, &rect.right}) {
    if (!in.F64(*value) || !std::isfinite(*value)) return false;
  }
  return true;
}

CDRect Union(const CDRect& a, const CDRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The rectangle a line or a box covers, whichever way its points go.
CDRect Covered(const CObjTrace& trace) {
  const CDRect& r = trace.m_rect;
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The shift that keeps [low, high] moved by offset inside [0, size], the low edge winning.
double KeptInside(double offset, double low, double high, double size) {
  if (high + offset > size) offset = size - high;
  if (low + offset < 0) offset = -low;
  return offset;
}

}  // namespace

void CSelTrace::Add(const CObjTrace& trace) {
  m_bounds = m_traces.empty() ? Covered(trace) : Union(m_bounds, Covered(trace));
  m_traces.push_back(trace);
}

std::vector<BYTE> CSelTrace::Write() const {
  CByteWriter out;
  out.F64(m_grabPoint.x);
  out.F64(m_grabPoint.y);
  PutRect(out, m_bounds);
  out.I32(m_bBoxes ? 1 : 0);
  out.U32(uint32_t(m_traces.size()));
  for (const CObjTrace& trace : m_traces) {
    out.I32(trace.m_kind);
    PutRect(out, trace.m_rect);
  }
  return out.Data();
}

bool CSelTrace::Read(const std::vector<BYTE>& bytes) {
  *this = CSelTrace();
  CSelTrace read;
  CByteReader in(bytes.data(), bytes.size());
  int32_t boxes = 0;
  uint32_t count = 0;
  if (!in.F64(read.m_grabPoint.x) || !in.F64(read.m_grabPoint.y) || !std::isfinite(read.m_grabPoint.x) ||
      !std::isfinite(read.m_grabPoint.y) || !ReadRect(in, read.m_bounds) || !in.I32(boxes) || !in.U32(count) ||
      in.Remaining() != size_t(count) * kTraceBytes)
    return false;
  read.m_bBoxes = boxes != 0;
  read.m_traces.resize(count);
  for (CObjTrace& trace : read.m_traces) {
    if (!in.I32(trace.m_kind) || !ReadRect(in, trace.m_rect)) return false;
  }
  *this = std::move(read);
  return true;
}

void CSelTrace::Move(const CDPoint& point, const CTraceArea* area) {
  m_offset = CDPoint(point.x - m_grabPoint.x, point.y - m_grabPoint.y);
  if (!area) return;
  if (area->grid > 0) {
    const double g = area->grid, h = g / 2;
    m_offset.x += h - std::fmod(m_bounds.left + m_offset.x - area->origin.x + h, g);
    m_offset.y += h - std::fmod(m_bounds.top + m_offset.y - area->origin.y + h, g);
  }
  if (area->chartSize && !m_bBoxes) {
    m_offset.x = KeptInside(m_offset.x, m_bounds.left, m_bounds.right, area->chartSize->cx);
    m_offset.y = KeptInside(m_offset.y, m_bounds.top, m_bounds.bottom, area->chartSize->cy);
  }
}

CDRect CSelTrace::MovedRect(const CObjTrace& trace) const {
  const CDRect& r = trace.m_rect;
  return {r.left + m_offset.x, r.top + m_offset.y, r.right + m_offset.x, r.bottom + m_offset.y};
}
