#pragma once
// Stored settings blocks: numbers are written little-endian; the reader takes the fields in order
// and keeps count of what remains, so that a stored size is checked against the bytes left
// before anything is taken or allocated for it.
#include <cstdint>
#include <vector>

#include <string>

#include "ZTChart/elements/chart/CDataBuffer.h"
#include "platform/CString.h"
#include "platform/CodePage.h"

inline void AppendByte(CDataBuffer& block, BYTE value) { block.AppendData(&value, 1); }

inline void AppendLong(CDataBuffer& block, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  const BYTE bytes[] = {BYTE(u), BYTE(u >> 8), BYTE(u >> 16), BYTE(u >> 24)};
  block.AppendData(bytes, sizeof bytes);
}

class CBlockReader {
public:
  explicit CBlockReader(CDataBuffer& block) : m_block(block), m_left(block.GetSize()) { block.BeginRead(); }

  bool Byte(BYTE& value) { return Take(1) && m_block.ReadByte(value); }
  bool Long(int32_t& value) { return Take(4) && m_block.ReadLong(value); }
  bool Text(CString& value) {
    if (!m_block.ReadString(value)) return false;
    m_left -= (value.GetLength() + 1) * static_cast<int>(sizeof(WCHAR));
    return true;
  }
  // A text that older versions stored in the ANSI code page.
  bool NarrowText(CString& value) {
    std::string narrow;
    if (!m_block.ReadString(narrow)) return false;
    m_left -= static_cast<int>(narrow.size()) + 1;
    return MultiByteToWide(narrow, GetAnsiCodePage(), value);
  }
  // `count` bytes, refused when fewer remain.
  bool Bytes(int32_t count, std::vector<BYTE>& bytes) {
    if (count < 0 || !Take(count)) return false;
    bytes.resize(count);
    return count == 0 || m_block.ReadData(bytes.data(), count);
  }
  int Left() const { return m_left; }

private:
  bool Take(int count) {
    if (count > m_left) return false;
    m_left -= count;
    return true;
  }

  CDataBuffer& m_block;
  int m_left;
};
