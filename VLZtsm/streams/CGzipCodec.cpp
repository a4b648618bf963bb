#include "streams/CGzipCodec.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>

#include "platform/ByteIO.h"

namespace {

constexpr size_t kPiece = 32768;
constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 8;
constexpr uint8_t kDeflateMethod = 8;
constexpr uint8_t kOsCode = 11;
// The empty stored block that a sync flush ends with; our writer always puts it last.
constexpr uint8_t kSyncMarker[] = {0x00, 0x00, 0xFF, 0xFF};

enum : uint8_t { kHeaderCrc = 0x02, kExtra = 0x04, kName = 0x08, kComment = 0x10, kReservedFlags = 0xE0 };

// Feeds zlib in pieces that fit its 32-bit counters.
void Feed(z_stream& z, std::span<const uint8_t>& rest) {
  const size_t count = std::min<size_t>(rest.size(), 1u << 30);
  z.next_in = const_cast<Bytef*>(rest.data());
  z.avail_in = static_cast<uInt>(count);
  rest = rest.subspan(count);
}

bool SkipZeroTerminated(CByteReader& reader) {
  uint8_t c = 1;
  while (c != 0)
    if (!reader.U8(c)) return false;
  return true;
}

bool ReadHeader(std::span<const uint8_t> data, size_t& position) {
  CByteReader reader(data.data() + position, data.size() - position);
  uint8_t id1 = 0, id2 = 0, method = 0, flags = 0;
  if (!reader.U8(id1) || !reader.U8(id2) || !reader.U8(method) || !reader.U8(flags) || !reader.Skip(6)) return false;
  if (id1 != 0x1F || id2 != 0x8B || method != kDeflateMethod || (flags & kReservedFlags)) return false;
  uint16_t extraLength = 0;
  if ((flags & kExtra) && !(reader.U16(extraLength) && reader.Skip(extraLength))) return false;
  if ((flags & kName) && !SkipZeroTerminated(reader)) return false;
  if ((flags & kComment) && !SkipZeroTerminated(reader)) return false;
  if (flags & kHeaderCrc) {
    const uLong crc = crc32(0, data.data() + position, static_cast<uInt>(reader.Position()));
    uint16_t stored = 0;
    if (!reader.U16(stored) || stored != (crc & 0xFFFF)) return false;
  }
  position += reader.Position();
  return true;
}

// The decoded content, written by zlib straight into pieces of room that double the room as it
// fills, so that no room is cleared or moved before it is filled: the pieces are joined once, at
// the end. Only the last piece has room left.
class CContent {
public:
  explicit CContent(size_t limit) : m_limit(limit) {}

  // Room after the filled part; none once the limit is reached.
  bool Grow() {
    if (m_length < m_room) return true;
    if (m_length >= m_limit) return false;
    const size_t size = std::min(m_limit, std::max(kPiece, 2 * m_room)) - m_room;
    m_pieces.push_back({std::make_unique_for_overwrite<uint8_t[]>(size), size});
    m_room += size;
    return true;
  }
  uint8_t* Free() const { return m_pieces.back().bytes.get() + m_pieces.back().size - Left(); }
  size_t Left() const { return m_room - m_length; }
  void Filled(size_t count) { m_length += count; }
  size_t Length() const { return m_length; }
  bool Full() const { return m_length >= m_limit; }

  // The check sum of what was filled from `from` on.
  uLong Crc(size_t from) const {
    uLong crc = crc32(0, nullptr, 0);
    size_t at = 0;
    for (const Piece& piece : m_pieces) {
      const size_t first = std::max(from, at), end = std::min(at + piece.size, m_length);
      if (end > first) crc = crc32_z(crc, piece.bytes.get() + (first - at), end - first);
      at += piece.size;
    }
    return crc;
  }
  void MoveInto(std::vector<uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(m_length);
    size_t left = m_length;
    for (const Piece& piece : m_pieces) {
      const size_t count = std::min(left, piece.size);
      bytes.insert(bytes.end(), piece.bytes.get(), piece.bytes.get() + count);
      left -= count;
    }
    m_pieces.clear();
  }

private:
  struct Piece {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size;
  };

  const size_t m_limit;
  size_t m_length = 0;
  size_t m_room = 0;
  std::vector<Piece> m_pieces;
};

class CInflater {
public:
  CInflater() {
    if (inflateInit2(&m_z, kRawWindowBits) != Z_OK) throw std::bad_alloc();
  }
  ~CInflater() { inflateEnd(&m_z); }
  CInflater(const CInflater&) = delete;
  CInflater& operator=(const CInflater&) = delete;

  enum EMember { eComplete, eOpen, eDamaged, eStopped };

  // Decodes one deflate body starting at `position`. A body without the end of its deflate data
  // is accepted only when its last block is the empty stored block of a sync flush: that is the
  // form our writer leaves. Anything else that stops short is a cut stream.
  EMember Run(std::span<const uint8_t> data, size_t& position, CContent& content) {
    std::span<const uint8_t> rest = data.subspan(position);
    const size_t tailLength = std::min(rest.size(), sizeof kSyncMarker);
    std::span<const uint8_t> body = rest.first(rest.size() - tailLength);
    std::span<const uint8_t> tail = rest.last(tailLength);
    EMember state = Pump(body, content);
    if (state == eOpen) {
      const size_t before = content.Length();
      const bool markerLast = std::equal(tail.begin(), tail.end(), kSyncMarker, kSyncMarker + sizeof kSyncMarker);
      state = Pump(tail, content);
      if (state == eOpen && !(m_atBoundary && content.Length() == before && markerLast)) state = eDamaged;
    }
    if (state == eComplete) position = data.size() - body.size() - tail.size() - m_z.avail_in;
    return state;
  }

private:
  // Decodes `input` to its end (eOpen), to the end of the deflate data (eComplete; `input` keeps
  // what was not handed to zlib), or to damage or the content's limit.
  EMember Pump(std::span<const uint8_t>& input, CContent& content) {
    Feed(m_z, input);
    for (;;) {
      if (!content.Grow()) return eStopped;
      const uInt inputBefore = m_z.avail_in;
      const uInt room = static_cast<uInt>(std::min<size_t>(content.Left(), 1u << 30));
      m_z.next_out = content.Free();
      m_z.avail_out = room;
      const int result = inflate(&m_z, Z_BLOCK);
      const size_t produced = room - m_z.avail_out;
      if (result == Z_MEM_ERROR) throw std::bad_alloc();
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return eDamaged;
      content.Filled(produced);
      if (content.Full()) return eStopped;
      if (result == Z_STREAM_END) return eComplete;
      // A call that moves nothing says nothing about block boundaries: keep the last answer.
      const bool progress = produced || m_z.avail_in != inputBefore;
      if (progress) m_atBoundary = m_z.data_type & 128;
      if (m_z.avail_in == 0 && !input.empty()) Feed(m_z, input);
      else if (m_z.avail_in == 0 && (m_z.avail_out != 0 || !progress)) return eOpen;
      else if (!progress) return eDamaged;
    }
  }

  bool m_atBoundary = false;
  z_stream m_z{};
};

bool TrailerMatches(std::span<const uint8_t> data, size_t& position, uLong crc, uLong length) {
  CByteReader reader(data.data() + position, data.size() - position);
  uint32_t storedCrc = 0, storedLength = 0;
  if (!reader.U32(storedCrc) || !reader.U32(storedLength)) return false;
  position += reader.Position();
  return storedCrc == crc && storedLength == static_cast<uint32_t>(length);
}

}  // namespace

CGzipCodec::CGzipCodec(int level) : m_z(new z_stream{}), m_out{0x1F, 0x8B, kDeflateMethod, 0, 0, 0, 0, 0, 0, kOsCode} {
  if (deflateInit2(m_z, level, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    delete m_z;
    throw std::bad_alloc();
  }
}

CGzipCodec::~CGzipCodec() {
  deflateEnd(m_z);
  delete m_z;
}

void CGzipCodec::Add(const uint8_t* data, size_t length) {
  std::span<const uint8_t> rest(data, length);
  while (!rest.empty()) {
    Feed(*m_z, rest);
    Run(Z_NO_FLUSH);
  }
}

// The sync flush ends the data on a byte boundary without a final block, so the stream
// holds no trailer and a reader stops cleanly at its end.
std::vector<uint8_t> CGzipCodec::Finish() {
  Run(Z_SYNC_FLUSH);
  return std::move(m_out);
}

void CGzipCodec::Run(int flush) {
  uint8_t piece[kPiece];
  do {
    m_z->next_out = piece;
    m_z->avail_out = sizeof piece;
    deflate(m_z, flush);  // after a good start it fails only on misuse
    m_out.insert(m_out.end(), piece, piece + (sizeof piece - m_z->avail_out));
  } while (m_z->avail_out == 0 || m_z->avail_in != 0);
}

CGzipCodec::EInflate CGzipCodec::Inflate(std::span<const uint8_t> data, std::vector<uint8_t>& bytes, size_t limit) {
  CContent content(limit);
  const auto result = [&](EInflate answer) {
    content.MoveInto(bytes);
    return answer;
  };
  size_t position = 0;
  do {
    if (!ReadHeader(data, position)) return result(eDamaged);
    const size_t start = content.Length();
    switch (CInflater().Run(data, position, content)) {
      case CInflater::eOpen: return result(eDone);
      case CInflater::eDamaged: return result(eDamaged);
      case CInflater::eStopped: return result(eStopped);
      case CInflater::eComplete: break;
    }
    // Only a complete member has a trailer to check: the check sum is taken over it then.
    if (!TrailerMatches(data, position, content.Crc(start), content.Length() - start)) return result(eDamaged);
  } while (HasMagic(data.subspan(position)));
  return result(eDone);
}
