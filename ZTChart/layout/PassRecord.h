#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

namespace nsLayout {

// What one full pass of the makers told the boxes of a packed tree and their pieces, call by call
// in the order made, with the box sizes the pass read; read back from the start to tell it again.
class CPassRecord {
public:
  // The calls, each on a node or a piece of the pass (by index).
  enum EOp : uint8_t {
    kTell,           // what a node kept for its box: the told flags, then their values
    kNewSegment,     // other node, kind
    kOwnSegment,     // the box's own piece at an index
    kGrowWidth,      // width
    kGrowHeight,     // height
    kStartArrowAt,   // index, on
    kEndArrowAt,     // index, on
    kFieldsRight,    // on
    kPrevSegment,    // piece
    kSegment,        // x1, y1, x2, y2
    kStartCap,       // cap
    kEndCap,         // cap
    kAutoHide,       // on
    kAutoStartArrow, // on
    kAutoEndArrow,   // on
    kFlags,          // flags, on
    kLineCond,       // node, piece
    kNextCond,       // node, piece
  };

  void Clear() {
    m_ops.clear();
    m_ints.clear();
    m_reals.clear();
    m_sizes.clear();
    Rewind();
  }

  void Put(EOp op, int32_t target, std::initializer_list<int32_t> values = {}) {
    m_ops.push_back(op);
    m_ints.push_back(target);
    for (int32_t value : values) m_ints.push_back(value);
  }
  void PutInt(int32_t value) { m_ints.push_back(value); }
  void PutReals(std::initializer_list<double> values) {
    for (double value : values) m_reals.push_back(value);
  }
  void PutLong(int64_t value) {
    PutInt(static_cast<int32_t>(value >> 32));
    PutInt(static_cast<int32_t>(static_cast<uint32_t>(value)));
  }

  // Reading back, from the start.
  void Rewind() {
    m_nextOp = m_ops.begin();
    m_nextInt = m_ints.begin();
    m_nextReal = m_reals.begin();
  }
  bool Next(EOp& op, int32_t& target) {
    if (m_nextOp == m_ops.end()) return false;
    op = static_cast<EOp>(*m_nextOp++);
    target = Int();
    return true;
  }
  int32_t Int() { return *m_nextInt++; }
  int64_t Long() {
    const int64_t high = Int();
    return static_cast<int64_t>(static_cast<uint64_t>(high) << 32 | static_cast<uint32_t>(Int()));
  }
  double Real() { return *m_nextReal++; }

  // The sizes the pass read, two a node.
  std::vector<double>& Sizes() { return m_sizes; }

  size_t HeldBytes() const {
    return m_ops.size() + m_ints.size() * sizeof(int32_t) + (m_reals.size() + m_sizes.capacity()) * sizeof(double);
  }

private:
  // In blocks, so that a long pass grows its record without copying it.
  std::deque<uint8_t> m_ops;
  std::deque<int32_t> m_ints;
  std::deque<double> m_reals;
  std::vector<double> m_sizes;
  std::deque<uint8_t>::const_iterator m_nextOp = m_ops.begin();
  std::deque<int32_t>::const_iterator m_nextInt = m_ints.begin();
  std::deque<double>::const_iterator m_nextReal = m_reals.begin();
};

}  // namespace nsLayout
