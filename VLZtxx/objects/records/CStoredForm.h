#pragma once
// The stored form of a record whose members all have fixed widths: the members in storage order,
// packed without gaps, little-endian. A record lists its members once; writing, reading and the
// size follow from the list.
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "VLZtxx/records/CArrowStyle.h"
#include "VLZtxx/records/CDoubleRect.h"
#include "platform/ByteIO.h"
#include "platform/FixedText.h"
#include "platform/LogFont.h"

namespace vlx::stored {

template <class T>
constexpr size_t Width() {
  if constexpr (std::is_enum_v<T>)
    return sizeof(std::underlying_type_t<T>);
  else if constexpr (std::is_same_v<T, std::pair<double, double>>)
    return 16;
  else if constexpr (std::is_same_v<T, CDoubleRect>)
    return 32;
  else if constexpr (std::is_same_v<T, CArrowStyle>)
    return 28;
  else if constexpr (std::is_same_v<T, LOGFONT>)
    return LOGFONT_BYTES;
  else if constexpr (std::is_array_v<T>)
    return sizeof(T);
  else {
    static_assert(std::is_arithmetic_v<T>);
    return sizeof(T);
  }
}

inline void Put(CByteWriter& out, int8_t v) { out.U8(static_cast<uint8_t>(v)); }
inline void Put(CByteWriter& out, uint8_t v) { out.U8(v); }
inline void Put(CByteWriter& out, int16_t v) { out.I16(v); }
inline void Put(CByteWriter& out, uint16_t v) { out.U16(v); }
inline void Put(CByteWriter& out, int32_t v) { out.I32(v); }
inline void Put(CByteWriter& out, uint32_t v) { out.U32(v); }
inline void Put(CByteWriter& out, double v) { out.F64(v); }
inline void Put(CByteWriter& out, const std::pair<double, double>& v) {
  out.F64(v.first);
  out.F64(v.second);
}
inline void Put(CByteWriter& out, const CDoubleRect& v) {
  for (double d : {v.left, v.top, v.right, v.bottom}) out.F64(d);
}
inline void Put(CByteWriter& out, const CArrowStyle& v) {
  out.I32(v.arrowKind);
  for (double d : {v.height, v.length, v.offset}) out.F64(d);
}
inline void Put(CByteWriter& out, const LOGFONT& v) { WriteLogFont(out, v); }
template <size_t N>
void Put(CByteWriter& out, const WCHAR (&v)[N]) {
  out.FixedText(FixedTextView(v), N);
}
template <class T>
requires std::is_enum_v<T>
void Put(CByteWriter& out, T v) { Put(out, static_cast<std::underlying_type_t<T>>(v)); }

inline bool Get(CByteReader& in, int8_t& v) {
  uint8_t u;
  if (!in.U8(u)) return false;
  v = static_cast<int8_t>(u);
  return true;
}
inline bool Get(CByteReader& in, uint8_t& v) { return in.U8(v); }
inline bool Get(CByteReader& in, int16_t& v) { return in.I16(v); }
inline bool Get(CByteReader& in, uint16_t& v) { return in.U16(v); }
inline bool Get(CByteReader& in, int32_t& v) { return in.I32(v); }
inline bool Get(CByteReader& in, uint32_t& v) { return in.U32(v); }
inline bool Get(CByteReader& in, double& v) { return in.F64(v); }
inline bool Get(CByteReader& in, std::pair<double, double>& v) { return in.F64(v.first) && in.F64(v.second); }
inline bool Get(CByteReader& in, CDoubleRect& v) {
  return in.F64(v.left) && in.F64(v.top) && in.F64(v.right) && in.F64(v.bottom);
}
inline bool Get(CByteReader& in, CArrowStyle& v) {
  return in.I32(v.arrowKind) && in.F64(v.height) && in.F64(v.length) && in.F64(v.offset);
}
inline bool Get(CByteReader& in, LOGFONT& v) { return ReadLogFont(in, v); }
// A stored buffer ends at its first terminator and is zero-filled after it, whatever it held.
template <size_t N>
bool Get(CByteReader& in, WCHAR (&v)[N]) {
  std::u16string text;
  if (!in.FixedText(text, N)) return false;
  SetFixedText(v, text);
  return true;
}
template <class T>
requires std::is_enum_v<T>
bool Get(CByteReader& in, T& v) {
  std::underlying_type_t<T> raw;
  if (!Get(in, raw)) return false;
  v = static_cast<T>(raw);
  return true;
}

template <class P>
struct MemberType;
template <class R, class T>
struct MemberType<T R::*> {
  using type = T;
};

}  // namespace vlx::stored

namespace vlx {

template <auto... Members>
struct CStoredForm {
  static constexpr size_t kSize = (stored::Width<typename stored::MemberType<decltype(Members)>::type>() + ...);

  template <class R>
  static void Write(CByteWriter& out, const R& record) {
    (stored::Put(out, record.*Members), ...);
  }

  // Exactly kSize bytes, or the record is left as it was.
  template <class R>
  static bool Read(const BYTE* data, size_t length, R& record) {
    if (!data || length != kSize) return false;
    CByteReader in(data, length);
    R read(record);
    if (!(stored::Get(in, read.*Members) && ...)) return false;
    record = read;
    return true;
  }
};

}  // namespace vlx
