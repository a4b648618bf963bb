#include "expression/CExprReader.h"

#include "expression/ExprWriter.h"

namespace expression {


template <class T>
T CExprReader::Read(bool (CByteReader::*read)(T&)) {
  T value{};
  if (!(m_in.*read)(value)) throw CBufferOverflowExcept();
  return value;
}

BYTE CExprReader::Byte() { return Read(&CByteReader::U8); }
LONG CExprReader::Int32() { return Read(&CByteReader::I32); }
LONGLONG CExprReader::Int64() { return Read(&CByteReader::I64); }
double CExprReader::Double() { return Read(&CByteReader::F64); }

bool CExprReader::Flag() { return Byte() == 0; }

void CExprReader::Skip(size_t count) {
  if (!m_in.Skip(count)) throw CBufferOverflowExcept();
}

// A length byte, or kStoredLongLength and an int32 that must not be negative.
size_t CExprReader::Length(BYTE first) {
  if (first != kStoredLongLength) return first;
  const LONG length = Int32();
  if (length < 0) throw CBufferOverflowExcept();
  return static_cast<size_t>(length);
}

std::u16string CExprReader::Text() {
  const BYTE first = Byte();
  size_t units = first;
  bool wide = false;
  if (first == kStoredLongLength) {
    const LONG length = Int32();
    wide = length == kStoredWideMarker;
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
  if (++m_reader.m_depth <= kMaxDepth) return;
  m_reader.m_tooDeep = true;
  m_reader.Fail();
}

}  // namespace expression
