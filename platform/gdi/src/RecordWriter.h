#pragma once
// Writes metafile records one after the other into one buffer: each record starts with its type
// and a size that End fills in, padded to a multiple of `align` bytes. Sizes count bytes (EMF) or
// 16-bit words (WMF). A writer given a sink hands the finished records over in blocks instead of
// keeping them all.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ByteIO.h"

class CRecordWriter {
public:
  enum class Layout { Emf, Wmf };
  // Takes a block of finished records; false when they could not be kept.
  using Sink = std::function<bool(const uint8_t* data, size_t size)>;
  explicit CRecordWriter(Layout layout = Layout::Emf) : m_layout(layout) {}
  // The record's bytes go to Current until End; records are aligned, so the record's own padding
  // can be reckoned from Current().Size().
  CByteWriter& Begin(uint32_t type);
  void End();
  CByteWriter& Current() { return m_out; }
  // The records not handed to a sink.
  const std::vector<uint8_t>& Bytes() const { return m_out.Data(); }
  // From now on the finished records go to the sink, those kept so far with the first block.
  void StreamTo(Sink sink) { m_sink = std::move(sink); }
  // Hands the records kept to the sink; false when the sink failed at any block.
  bool Flush();
  // Appends the finished records of `from`, a writer of the same layout without a sink, and
  // empties it.
  void Take(CRecordWriter& from);
  // Drops the finished records kept; for a writer without a sink.
  void Discard();
  bool Empty() const { return m_out.Size() == 0; }
  // All the record bytes written, handed over or kept.
  uint64_t Size() const { return m_handed + m_out.Size(); }
  uint32_t Count() const { return m_count; }
  uint32_t Largest() const { return m_largest; }

private:
  // Big enough that a block costs one write call, small enough to stay in the cache.
  static constexpr size_t kBlockBytes = size_t(1) << 16;
  Layout m_layout;
  CByteWriter m_out;
  size_t m_start = 0;  // where the open record begins
  uint32_t m_count = 0;
  uint32_t m_largest = 0;
  Sink m_sink;
  uint64_t m_handed = 0;
  bool m_sinkFailed = false;
};
