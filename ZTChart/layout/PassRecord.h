#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace nsLayout {

// Values kept in blocks, so that a long record grows without copying what it holds, and read back
// in order through a pointer into the block at hand.
template <class T>
class CRecordBlocks {
public:
  void Clear() {
    m_blocks.clear();
    m_size = 0;
    Rewind();
  }
  void Push(T value) {
    if (m_size % kBlock == 0) AddBlock();
    m_blocks.back()[m_size++ % kBlock] = value;
  }
  void Rewind() {
    m_nextBlock = 0;
    m_next = m_end = nullptr;
  }
  bool AtEnd() const { return m_next == m_end && m_nextBlock == m_blocks.size(); }
  // Only while values are left.
  T Take() {
    if (m_next == m_end) enterNext();
    return *m_next++;
  }
  size_t HeldBytes() const { return m_blocks.size() * kBlock * sizeof(T); }

private:
  static constexpr size_t kBlock = 4096 / sizeof(T);
  // Rare, so kept out of Push, which every recorded call makes.
  [[gnu::noinline]] void AddBlock() { m_blocks.push_back(std::make_unique_for_overwrite<T[]>(kBlock)); }
  void enterNext() {
    m_next = m_blocks[m_nextBlock].get();
    ++m_nextBlock;
    m_end = m_next + (m_nextBlock < m_blocks.size() ? kBlock : m_size - (m_nextBlock - 1) * kBlock);
  }

  std::vector<std::unique_ptr<T[]>> m_blocks;
  size_t m_size = 0;
  size_t m_nextBlock = 0;
  const T* m_next = nullptr;
  const T* m_end = nullptr;
};

// What one full pass of the makers told the boxes of a packed tree and their pieces, call by call
// in the order made, with the box sizes the pass read; read back from the start to tell it again.
// Everything goes into one stream of variable-length whole numbers: a call as its kind with its
// target's distance from the last call on a node (on a piece), a node or piece it names by its
// distance from that last one too, and a real that is a whole number of half layout units as its
// distance in them from the real two before (reals come in x and y pairs, and the ends of a piece
// or the sides of a box lie near each other), so that a pass records few bytes a box.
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
  static constexpr int kOpBits = 5;
  static_assert(kNextCond < (1 << kOpBits));

  void Clear() {
    m_bytes.Clear();
    m_sizes.clear();
    m_put = m_take = {};
  }

  // Out of line, so that the steps of a pass that only may record stay small.
  [[gnu::noinline]] void Put(EOp op, int32_t target, std::initializer_list<int32_t> values = {}) {
    int32_t& last = m_put.targets[OnPiece(op)];
    PutBits(Zigzag(int64_t{target} - last) << kOpBits | op);
    last = target;
    int position = 0;
    for (int32_t value : values) {
      const int named = Named(op, position++);
      if (named < 0) {
        PutBits(Zigzag(value));
        continue;
      }
      // 0 for none, else one more than the distance
      PutBits(value < 0 ? 0 : Zigzag(int64_t{value} - m_put.targets[named]) + 1);
    }
  }
  [[gnu::noinline]] void PutInt(int32_t value) { PutBits(Zigzag(value)); }
  [[gnu::noinline]] void PutLong(int64_t value) { PutBits(Zigzag(value)); }
  [[gnu::noinline]] void PutReals(std::initializer_list<double> values) {
    for (double value : values) PutReal(value);
  }

  // Reading back, from the start.
  void Rewind() {
    m_bytes.Rewind();
    m_take = {};
  }
  bool Next(EOp& op, int32_t& target) {
    if (m_bytes.AtEnd()) return false;
    const uint64_t bits = TakeBits();
    op = static_cast<EOp>(bits & ((1u << kOpBits) - 1));
    int32_t& last = m_take.targets[OnPiece(op)];
    last = static_cast<int32_t>(last + Unzigzag(bits >> kOpBits));
    target = last;
    m_take.op = op;
    m_take.position = 0;
    return true;
  }
  int32_t Int() {
    const int named = Named(m_take.op, m_take.position++);
    if (named < 0) return static_cast<int32_t>(Long());
    const uint64_t bits = TakeBits();
    return bits == 0 ? -1 : static_cast<int32_t>(m_take.targets[named] + Unzigzag(bits - 1));
  }
  int64_t Long() { return Unzigzag(TakeBits()); }
  double Real() {
    const uint64_t bits = TakeBits();
    if (!(bits & 1)) {
      const int64_t n = m_take.steps[0] + Unzigzag(bits >> 1);
      m_take.steps[0] = m_take.steps[1];
      m_take.steps[1] = n;
      return static_cast<double>(n) / kRealScale;
    }
    uint64_t raw = 0;
    for (int shift = 0; shift < 64; shift += 8) raw |= uint64_t{m_bytes.Take()} << shift;
    return std::bit_cast<double>(raw);
  }

  // The sizes the pass read, two a node.
  std::vector<double>& Sizes() { return m_sizes; }

  size_t HeldBytes() const { return m_bytes.HeldBytes() + m_sizes.capacity() * sizeof(double); }

private:
  // Layout units are 1/144 inch, and half a unit is the finest step the makers take.
  static constexpr double kRealScale = 288.0;

  static int OnPiece(EOp op) { return op >= kPrevSegment ? 1 : 0; }
  // Whether the value at a position of a call names a node (0) or a piece (1), or neither (-1).
  static int Named(EOp op, int position) {
    switch (op) {
      case kNewSegment: return position == 0 ? 0 : -1;
      case kPrevSegment: return position == 0 ? 1 : -1;
      case kLineCond:
      case kNextCond: return position < 2 ? position : -1;
      default: return -1;
    }
  }
  static uint64_t Zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
  static int64_t Unzigzag(uint64_t u) { return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1); }
  void PutBits(uint64_t u) {
    while (u >= 0x80) {
      m_bytes.Push(static_cast<uint8_t>(u | 0x80));
      u >>= 7;
    }
    m_bytes.Push(static_cast<uint8_t>(u));
  }
  uint64_t TakeBits() {
    uint64_t u = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = m_bytes.Take();
      u |= uint64_t{static_cast<uint8_t>(b & 0x7f)} << shift;
      if (!(b & 0x80)) return u;
    }
  }
  // A whole number of steps where it reads back bit for bit (not -0.0, a NaN or an infinity),
  // else a mark and the value's own bits.
  void PutReal(double v) {
    const double steps = std::round(v * kRealScale);
    if (std::abs(steps) < 0x1p40) {
      const auto n = static_cast<int64_t>(steps);
      if (std::bit_cast<uint64_t>(static_cast<double>(n) / kRealScale) == std::bit_cast<uint64_t>(v)) {
        PutBits(Zigzag(n - m_put.steps[0]) << 1);
        m_put.steps[0] = m_put.steps[1];
        m_put.steps[1] = n;
        return;
      }
    }
    PutBits(1);
    const auto raw = std::bit_cast<uint64_t>(v);
    for (int shift = 0; shift < 64; shift += 8) m_bytes.Push(static_cast<uint8_t>(raw >> shift));
  }

  CRecordBlocks<uint8_t> m_bytes;
  std::vector<double> m_sizes;
  // Where writing and reading stand: the targets of the last calls on a node and on a piece, the
  // steps of the last two reals (the earlier first), and the call whose values are read.
  struct CPlace {
    int32_t targets[2] = {};
    int64_t steps[2] = {};
    EOp op = kTell;
    int position = 0;
  };
  CPlace m_put, m_take;
};

}  // namespace nsLayout
