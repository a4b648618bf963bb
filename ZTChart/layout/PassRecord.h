#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace nsLayout {

// Bytes kept in blocks, so that a long record grows without copying what it holds. A number is
// written whole into one block, which is checked for room once a number, and read back in order
// through a pointer into the block at hand.
class CRecordBytes {
public:
  // The most bytes one number takes.
  static constexpr size_t kMaxNumber = 10;

  void Clear() {
    m_blocks.clear();
    m_put = m_putEnd = nullptr;
    Rewind();
  }
  // Room for a number of up to n bytes, written through the pointer given back.
  uint8_t* Room(size_t n) {
    if (static_cast<size_t>(m_putEnd - m_put) < n) AddBlock();
    return m_put;
  }
  void Wrote(uint8_t* end) { m_put = end; }
  void Rewind() {
    m_nextBlock = 0;
    m_take = m_takeEnd = nullptr;
  }
  bool AtEnd() {
    while (m_take == m_takeEnd) {
      if (m_nextBlock == m_blocks.size()) return true;
      EnterNext();
    }
    return false;
  }
  // The next number's bytes; only while numbers are left.
  const uint8_t*& Next() {
    while (m_take == m_takeEnd) EnterNext();
    return m_take;
  }
  size_t HeldBytes() const { return m_blocks.size() * kBlock; }

private:
  static constexpr size_t kBlock = 4096;
  struct CBlock {
    std::unique_ptr<uint8_t[]> bytes;
    size_t used;
  };
  // Rare, so kept out of the writing of every number.
  [[gnu::noinline]] void AddBlock() {
    if (!m_blocks.empty()) m_blocks.back().used = static_cast<size_t>(m_put - m_blocks.back().bytes.get());
    m_blocks.push_back({std::make_unique_for_overwrite<uint8_t[]>(kBlock), 0});
    m_put = m_blocks.back().bytes.get();
    m_putEnd = m_put + kBlock;
  }
  void EnterNext() {
    CBlock& b = m_blocks[m_nextBlock++];
    m_take = b.bytes.get();
    m_takeEnd = m_take + (m_nextBlock < m_blocks.size() ? b.used : static_cast<size_t>(m_put - m_take));
  }

  std::vector<CBlock> m_blocks;
  uint8_t* m_put = nullptr;
  uint8_t* m_putEnd = nullptr;
  size_t m_nextBlock = 0;
  const uint8_t* m_take = nullptr;
  const uint8_t* m_takeEnd = nullptr;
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

  // Out of line, so that the steps of a pass that only may record stay small; one for each count
  // of values, which the loop over them then unrolls.
  [[gnu::noinline]] void Put(EOp op, int32_t target) { PutCall<0>(op, target, nullptr); }
  template <size_t N>
  [[gnu::noinline]] void Put(EOp op, int32_t target, const int32_t (&values)[N]) {
    PutCall<N>(op, target, values);
  }

  [[gnu::noinline]] void PutInt(int32_t value) { PutLong(value); }
  [[gnu::noinline]] void PutLong(int64_t value) {
    uint8_t* at = m_bytes.Room(CRecordBytes::kMaxNumber);
    Write(at, Zigzag(value));
    m_bytes.Wrote(at);
  }
  template <size_t N>
  [[gnu::noinline]] void PutReals(const double (&values)[N]) {
    uint8_t* at = m_bytes.Room(CRecordBytes::kMaxNumber * N);
    for (double value : values) PutReal(at, value);
    m_bytes.Wrote(at);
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
    // the value's own bits follow the mark in the same block
    const uint8_t*& at = m_bytes.Next();
    uint64_t raw = 0;
    for (int shift = 0; shift < 64; shift += 8) raw |= uint64_t{*at++} << shift;
    return std::bit_cast<double>(raw);
  }

  // The sizes the pass read, two a node.
  std::vector<double>& Sizes() { return m_sizes; }

  size_t HeldBytes() const { return m_bytes.HeldBytes() + m_sizes.capacity() * sizeof(double); }

private:
  template <size_t N>
  [[gnu::always_inline]] void PutCall(EOp op, int32_t target, const int32_t* values) {
    uint8_t* at = m_bytes.Room(CRecordBytes::kMaxNumber * (1 + N));
    int32_t& last = m_put.targets[OnPiece(op)];
    Write(at, Zigzag(int64_t{target} - last) << kOpBits | op);
    last = target;
    for (size_t position = 0; position < N; ++position) {
      const int32_t value = values[position];
      const int named = Named(op, static_cast<int>(position));
      // a node or piece: 0 for none, else one more than the distance
      Write(at, named < 0 ? Zigzag(value) : value < 0 ? 0 : Zigzag(int64_t{value} - m_put.targets[named]) + 1);
    }
    m_bytes.Wrote(at);
  }

  // Layout units are 1/144 inch, and half a unit is the finest step the makers take.
  static constexpr double kRealScale = 288.0;

  static int OnPiece(EOp op) { return op >= kPrevSegment ? 1 : 0; }
  // Whether the value at a position of a call names a node (0) or a piece (1), or neither (-1).
  static int Named(EOp op, int position) {
    static constexpr int8_t kNamed[kNextCond + 1][2] = {
        {-1, -1}, {0, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {1, -1},
        {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {0, 1},   {0, 1},
    };
    static_assert(kNewSegment == 1 && kPrevSegment == 8 && kLineCond == 16 && kNextCond == 17);
    return position < 2 ? kNamed[op][position] : -1;
  }
  static uint64_t Zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
  static int64_t Unzigzag(uint64_t u) { return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1); }
  // Into room taken before.
  static void Write(uint8_t*& at, uint64_t u) {
    for (; u >= 0x80; u >>= 7) *at++ = static_cast<uint8_t>(u | 0x80);
    *at++ = static_cast<uint8_t>(u);
  }
  uint64_t TakeBits() {
    const uint8_t*& at = m_bytes.Next();
    uint64_t u = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = *at++;
      u |= uint64_t{static_cast<uint8_t>(b & 0x7f)} << shift;
      if (!(b & 0x80)) return u;
    }
  }
  // A whole number of steps where it reads back bit for bit (not -0.0, a NaN or an infinity),
  // else a mark and the value's own bits.
  void PutReal(uint8_t*& at, double v) {
    const double scaled = v * kRealScale;
    if (std::abs(scaled) < 0x1p40) {
      // the nearest whole number, or one beside it, which the check below turns down
      const auto n = static_cast<int64_t>(scaled + (scaled < 0.0 ? -0.5 : 0.5));
      if (std::bit_cast<uint64_t>(static_cast<double>(n) / kRealScale) == std::bit_cast<uint64_t>(v)) {
        Write(at, Zigzag(n - m_put.steps[0]) << 1);
        m_put.steps[0] = m_put.steps[1];
        m_put.steps[1] = n;
        return;
      }
    }
    *at++ = 1;
    const auto raw = std::bit_cast<uint64_t>(v);
    for (int shift = 0; shift < 64; shift += 8) *at++ = static_cast<uint8_t>(raw >> shift);
  }

  CRecordBytes m_bytes;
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
