#pragma once
// Field reads of one record body: a field, point or count that does not fit the record throws
// CEmfDamaged before anything is allocated for it.
#include <array>
#include <cstring>
#include <vector>

#include "emf/Emf.h"
#include "platform/LogFont.h"

class CFields {
public:
  explicit CFields(CByteReader& in) : m_in(in) {}
  uint32_t U32() { return Read<uint32_t>(); }
  int32_t I32() { return Read<int32_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  int16_t I16() { return Read<int16_t>(); }
  uint8_t U8() { return Read<uint8_t>(); }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::array<int32_t, 4> Rect() { return {I32(), I32(), I32(), I32()}; }
  void Skip(size_t bytes) {
    if (!m_in.Skip(bytes)) throw CEmfDamaged();
  }
  // `count` items of `itemBytes` each must remain.
  void Need(uint64_t count, size_t itemBytes) const {
    if (count > m_in.Remaining() / itemBytes) throw CEmfDamaged();
  }
  // Points of 32-bit or, for the 16-bit record forms, 16-bit coordinates.
  std::vector<std::array<int32_t, 2>> Points(uint32_t count, bool small) {
    Need(count, small ? 4 : 8);
    std::vector<std::array<int32_t, 2>> points(count);
    for (auto& p : points) p = small ? std::array<int32_t, 2>{I16(), I16()} : std::array<int32_t, 2>{I32(), I32()};
    return points;
  }
  size_t Remaining() const { return m_in.Remaining(); }
  // Everything the body holds from here.
  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> bytes(m_in.Remaining());
    if (!m_in.Bytes(bytes.data(), bytes.size())) throw CEmfDamaged();
    return bytes;
  }
  LOGFONTW LogFont() {
    LOGFONTW font{};
    if (!ReadLogFont(m_in, font)) throw CEmfDamaged();
    return font;
  }

private:
  template <class T>
  T Read() {
    T v{};
    bool ok;
    if constexpr (sizeof(T) == 1)
      ok = m_in.U8(reinterpret_cast<uint8_t&>(v));
    else if constexpr (sizeof(T) == 2)
      ok = m_in.U16(reinterpret_cast<uint16_t&>(v));
    else
      ok = m_in.U32(reinterpret_cast<uint32_t&>(v));
    if (!ok) throw CEmfDamaged();
    return v;
  }
  CByteReader& m_in;
};

std::unique_ptr<CEmfRecord> CreateStateRecord(uint32_t type, CFields& in, uint32_t handles);
std::unique_ptr<CEmfRecord> CreatePathRecord(uint32_t type, CFields& in);
std::unique_ptr<CEmfRecord> CreateClipRecord(uint32_t type, CFields& in);
std::unique_ptr<CEmfRecord> CreateTextRecord(uint32_t type, CFields& in);
std::unique_ptr<CEmfRecord> CreateBitmapRecord(uint32_t type, CFields& in);
std::unique_ptr<CEmfRecord> CreateCommentRecord(uint32_t type, CFields& in);
std::unique_ptr<CEmfRecord> CreateRegionRecord(uint32_t type, CFields& in);
std::unique_ptr<CEmfRecord> CreatePatternRecord(uint32_t type, CFields& in, uint32_t handles);

// A handle index below the header's count, or a stock object; a damaged record otherwise.
uint32_t CheckedHandle(uint32_t index, uint32_t handles);
// A block (a BITMAPINFO, its bits) at its offset from the record's start in the record's body
// (which starts after the type and size); none when the size is 0, damaged when it lies outside.
std::vector<uint8_t> RecordBlock(const std::vector<uint8_t>& body, uint32_t offset, uint32_t size);
