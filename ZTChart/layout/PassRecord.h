#pragma once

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
    m_ops.Clear();
    m_ints.Clear();
    m_reals.Clear();
    m_sizes.clear();
  }

  void Put(EOp op, int32_t target, std::initializer_list<int32_t> values = {}) {
    m_ops.Push(op);
    m_ints.Push(target);
    for (int32_t value : values) m_ints.Push(value);
  }
  void PutInt(int32_t value) { m_ints.Push(value); }
  void PutReals(std::initializer_list<double> values) {
    for (double value : values) m_reals.Push(value);
  }
  void PutLong(int64_t value) {
    PutInt(static_cast<int32_t>(value >> 32));
    PutInt(static_cast<int32_t>(static_cast<uint32_t>(value)));
  }

  // Reading back, from the start.
  void Rewind() {
    m_ops.Rewind();
    m_ints.Rewind();
    m_reals.Rewind();
  }
  bool Next(EOp& op, int32_t& target) {
    if (m_ops.AtEnd()) return false;
    op = static_cast<EOp>(m_ops.Take());
    target = Int();
    return true;
  }
  int32_t Int() { return m_ints.Take(); }
  int64_t Long() {
    const int64_t high = Int();
    return static_cast<int64_t>(static_cast<uint64_t>(high) << 32 | static_cast<uint32_t>(Int()));
  }
  double Real() { return m_reals.Take(); }

  // The sizes the pass read, two a node.
  std::vector<double>& Sizes() { return m_sizes; }

  size_t HeldBytes() const {
    return m_ops.HeldBytes() + m_ints.HeldBytes() + m_reals.HeldBytes() + m_sizes.capacity() * sizeof(double);
  }

private:
  CRecordBlocks<uint8_t> m_ops;
  CRecordBlocks<int32_t> m_ints;
  CRecordBlocks<double> m_reals;
  std::vector<double> m_sizes;
};

}  // namespace nsLayout
