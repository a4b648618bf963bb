#include "files/ObjectStream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/CLoadStorage.h"
#include "files/PackedInt.h"

namespace GV5 {
namespace {

// The shape of each value type, looked up rather than switched on for every value.
const std::array<ValueShape, 16> kShapes = [] {
  std::array<ValueShape, 16> shapes{};
  for (LONG type = 0; type < 16; ++type) shapes[static_cast<size_t>(type)] = ShapeOf(type);
  return shapes;
}();

// Made for a storage type: the read's own storage is final, so that its calls go straight to it
// and its first checks of a value come inline.
template <class Storage>
class CDecoder {
public:
  CDecoder(const BYTE* data, size_t size, Storage& storage, const StopQuery& stop)
      : m_at(data), m_end(data + size), m_storage(storage), m_stop(stop), m_every(std::max<size_t>(stop.stepsPerQuestion, 1)) {}

  int Run() {
    std::vector<std::pair<LONG, LONG>> open;
    do {
      if (stops()) return kAborted;
      LONG a = 0, b = 0;
      if (!packed(a) || !packed(b)) return kDamagedStream;
      if (a == -1 && b == -1) {
        if (open.empty()) return kDamagedStream;
        m_storage.EndObject(open.back().first, open.back().second, true);
        open.pop_back();
        continue;
      }
      m_storage.BeginObject(a, b, true);
      open.emplace_back(a, b);
      if (!values()) return kDamagedStream;
    } while (!open.empty());
    return 0;
  }

private:
  // The question is put when the count of steps left before it has run out.
  bool stops() {
    if (m_stop.stopped && *m_stop.stopped) return true;
    if (!m_stop.aborted || m_untilQuestion-- != 0) return false;
    m_untilQuestion = m_every - 1;
    return m_stop.aborted(m_stop.context);
  }

  bool packed(LONG& value) {
    if (m_at >= m_end) return false;
    const BYTE first = *m_at++;
    switch (first >> 6) {
      case 3: value = -1 - (first & 0x3F); return true;
      case 2:
        if (m_at >= m_end) return false;
        value = ((first & 0x3F) << 8) | *m_at++;
        return true;
      case 0: {
        if (m_end - m_at < 3) return false;
        DWORD v = first;
        for (int i = 0; i < 3; ++i) v = (v << 8) | *m_at++;
        value = static_cast<LONG>(v + 16384);
        return true;
      }
      default: return false;  // never written
    }
  }

  bool count(size_t& bytes) {
    LONG coded = 0;
    if (!packed(coded) || coded < -64) return false;
    bytes = static_cast<size_t>(coded + 64);
    return bytes <= static_cast<size_t>(m_end - m_at);
  }

  bool values() {
    for (;;) {
      LONG code = 0;
      if (!packed(code)) return false;
      const LONG key = code + 63;
      if (key == -1) {
        m_storage.PutValue(-1, nullptr, 0);
        return true;
      }
      if (!value(key)) return false;
    }
  }

  bool value(LONG key) {
    const LONG type = key & 15;
    if (type == 10) {
      LONG v = 0;
      if (!packed(v)) return false;
      m_storage.PutValue(key, &v, 1);
      return true;
    }
    size_t bytes = 0;
    const ValueShape shape = kShapes[static_cast<size_t>(type)];
    if (shape.counted) {
      if (!count(bytes)) return false;
    } else {
      bytes = static_cast<size_t>(shape.size);
      if (bytes > static_cast<size_t>(m_end - m_at)) return false;
    }
    const BYTE* body = m_at;
    m_at += bytes;
    if (type == 11) return narrowText(key, body, bytes);
    if (!shape.counted) return fixedValue(key, body, bytes);
    // Objects read their values in place: the body goes to an aligned copy, its last word
    // cleared past the body. The buffer only grows, so most values copy without a fill.
    const size_t words = (bytes + 7) / 8;
    if (m_aligned.size() < words) m_aligned.resize(words);
    if (bytes) {
      m_aligned[words - 1] = 0;
      std::memcpy(m_aligned.data(), body, bytes);
    }
    m_storage.PutValue(key, bytes ? m_aligned.data() : nullptr, static_cast<LONG>(bytes / shape.size));
    return true;
  }

  // A body of at most one word, copied by its known size rather than through a call.
  bool fixedValue(LONG key, const BYTE* body, size_t bytes) {
    uint64_t word = 0;
    switch (bytes) {
      case 1: std::memcpy(&word, body, 1); break;
      case 2: std::memcpy(&word, body, 2); break;
      case 4: std::memcpy(&word, body, 4); break;
      case 8: std::memcpy(&word, body, 8); break;
      default: m_storage.PutValue(key, nullptr, 0); return true;
    }
    m_storage.PutValue(key, &word, 1);
    return true;
  }

  bool narrowText(LONG key, const BYTE* body, size_t bytes) {
    if (bytes == 0) return false;
    // Widened in the kept buffer: assigning the byte range would build each text aside first.
    m_text.resize(bytes);
    std::copy(body, body + bytes, m_text.begin());
    m_storage.PutValue((key & ~12) | 3, m_text.data(), static_cast<LONG>(m_text.size()));
    return true;
  }

  const BYTE* m_at;
  const BYTE* const m_end;
  Storage& m_storage;
  const StopQuery m_stop;  // a copy: the storage's calls cannot change it
  const size_t m_every;
  size_t m_untilQuestion = 0;  // steps before the next question
  std::vector<uint64_t> m_aligned;
  // Not a string: its inline buffer would let the storage's calls reach the decoder's position.
  std::vector<char16_t> m_text;
};

template <class Storage>
int Decode(const BYTE* data, size_t size, Storage& storage, const StopQuery& stop) {
  if (!data) return kDamagedStream;
  return CDecoder<Storage>(data, size, storage, stop).Run();
}

}  // namespace

int DecodeObjectStream(const BYTE* data, size_t size, vlx::XStorage& storage, const StopQuery& stop) {
  return Decode(data, size, storage, stop);
}

int DecodeObjectStream(const BYTE* data, size_t size, CLoadStorage& storage, const StopQuery& stop) {
  return Decode(data, size, storage, stop);
}

}  // namespace GV5
