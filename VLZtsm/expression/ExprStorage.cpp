#include "expression/ExprStorage.h"

#include <algorithm>

namespace expression {

namespace {

constexpr BYTE kLongLength = 0xFF;   // the length follows as an int32
constexpr LONG kWideMarker = -1;     // after kLongLength: the text is stored in UTF-16 units

bool isNarrow(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 256; });
}

void writeLength(CByteWriter& out, size_t length) {
  if (length < kLongLength) {
    out.U8(static_cast<BYTE>(length));
  } else {
    out.U8(kLongLength);
    out.I32(static_cast<LONG>(length));
  }
}

long lengthSize(size_t length) { return length < kLongLength ? 1 : 5; }

}  // namespace

BYTE CExprReader::Byte() {
  uint8_t v;
  if (!m_in.U8(v)) throw CBufferOverflowExcept();
  return v;
}

LONG CExprReader::Int32() {
  int32_t v;
  if (!m_in.I32(v)) throw CBufferOverflowExcept();
  return v;
}

LONGLONG CExprReader::Int64() {
  int64_t v;
  if (!m_in.I64(v)) throw CBufferOverflowExcept();
  return v;
}

double CExprReader::Double() {
  double v;
  if (!m_in.F64(v)) throw CBufferOverflowExcept();
  return v;
}

bool CExprReader::Flag() { return Byte() == 0; }

void CExprReader::Skip(size_t count) {
  if (!m_in.Skip(count)) throw CBufferOverflowExcept();
}

// A length byte, or kLongLength and an int32 that must not be negative.
size_t CExprReader::Length(BYTE first) {
  if (first != kLongLength) return first;
  const LONG length = Int32();
  if (length < 0) throw CBufferOverflowExcept();
  return static_cast<size_t>(length);
}

std::u16string CExprReader::Text() {
  const BYTE first = Byte();
  size_t units = first;
  bool wide = false;
  if (first == kLongLength) {
    const LONG length = Int32();
    wide = length == kWideMarker;
    if (!wide && length < 0) throw CBufferOverflowExcept();
    units = wide ? Length(Byte()) : static_cast<size_t>(length);
  }
  // Checked before anything is allocated for it.
  if (units > m_in.Remaining() / (wide ? 2 : 1)) throw CBufferOverflowExcept();
  std::u16string text(units, u'\0');
  for (char16_t& c : text) {
    uint16_t unit = 0;
    uint8_t byte = 0;
    if (wide) m_in.U16(unit);
    else m_in.U8(byte);
    c = wide ? unit : byte;
  }
  return text;
}

CExprReader::CNesting::CNesting(CExprReader& reader) : m_reader(reader) {
  if (++m_reader.m_depth > kMaxDepth) {
    --m_reader.m_depth;
    throw CBufferOverflowExcept();
  }
}

void WriteFlag(CByteWriter& out, bool value) { out.U8(value ? 0 : 1); }

void WriteText(CByteWriter& out, const std::u16string& text) {
  if (isNarrow(text)) {
    writeLength(out, text.size());
    for (char16_t c : text) out.U8(static_cast<BYTE>(c));
    return;
  }
  out.U8(kLongLength);
  out.I32(kWideMarker);
  writeLength(out, text.size());
  for (char16_t c : text) out.U16(c);
}

long TextSize(const std::u16string& text) {
  const long n = static_cast<long>(text.size());
  return isNarrow(text) ? lengthSize(text.size()) + n : 5 + lengthSize(text.size()) + 2 * n;
}

}  // namespace expression
