#include <cstdio>

#include "pdf/Filters.h"

namespace {

// The modified Huffman codes of ITU-T T.4: terminating codes for runs 0 to 63, make-up codes for
// 64 to 1728, and the make-up codes both colours share from 1792 to 2560.
const char* const kWhiteTerm[64] = {
    "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
    "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
    "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
    "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100"};
const char* const kWhiteMakeup[27] = {
    "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
    "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
    "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
    "011011011", "010011000", "010011001", "010011010", "011000",    "010011011"};
const char* const kBlackTerm[64] = {
    "0000110111",   "010",          "11",           "10",           "011",          "0011",
    "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
    "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
    "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
    "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
    "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
    "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
    "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111"};
const char* const kBlackMakeup[27] = {
    "0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",  "000000110100",
    "000000110101",  "0000001101100", "0000001101101", "0000001001010", "0000001001011", "0000001001100",
    "0000001001101", "0000001110010", "0000001110011", "0000001110100", "0000001110101", "0000001110110",
    "0000001110111", "0000001010010", "0000001010011", "0000001010100", "0000001010101", "0000001011010",
    "0000001011011", "0000001100100", "0000001100101"};
const char* const kSharedMakeup[13] = {"00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
                                       "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
                                       "000000011101", "000000011110", "000000011111"};
const char* const kVertical[7] = {"0000010", "000010", "010", "1", "011", "000011", "0000011"};  // a1 - b1 = -3 ... 3
constexpr const char* kPass = "0001";
constexpr const char* kHorizontal = "001";
constexpr const char* kEndOfLine = "000000000001";

}  // namespace

CFaxFilter::CFaxFilter(CPdfHolder* holder, size_t bufferSize, int width, int height, int coding)
    : CFilter(holder, bufferSize), m_width(width), m_height(height), m_coding(coding) {
  m_reference = {m_width, m_width};
}

int CFaxFilter::K() const {
  const int k = m_height <= 100 ? 1 : 3;
  return m_coding == 2 ? -k : k;
}

std::string CFaxFilter::GetParms() const {
  char text[96];
  std::snprintf(text, sizeof text, "<</K %d /Columns %d /Rows %d>>", K(), m_width, m_height);
  return text;
}

void CFaxFilter::Bits(const char* code) {
  for (; *code; ++code) {
    m_byte = uint8_t(m_byte << 1 | (*code == '1'));
    if (++m_bitCount == 8) {
      Put(m_byte);
      m_byte = 0;
      m_bitCount = 0;
    }
  }
}

void CFaxFilter::PadByte() {
  while (m_bitCount) Bits("0");
}

void CFaxFilter::Run(int length, bool white) {
  while (length >= 2624) {
    Bits(kSharedMakeup[12]);
    length -= 2560;
  }
  if (length >= 64) {
    const int makeup = length / 64;
    if (makeup <= 27)
      Bits(white ? kWhiteMakeup[makeup - 1] : kBlackMakeup[makeup - 1]);
    else
      Bits(kSharedMakeup[makeup - 28]);
    length -= makeup * 64;
  }
  Bits(white ? kWhiteTerm[length] : kBlackTerm[length]);
}

// The positions where the colour changes, starting from white, closed by the width twice.
std::vector<int> CFaxFilter::Changes(const uint8_t* row) const {
  std::vector<int> changes;
  bool white = true;
  for (int x = 0; x < m_width; ++x) {
    const bool pixel = (row[x / 8] >> (7 - x % 8)) & 1;
    if (pixel != white) {
      changes.push_back(x);
      white = pixel;
    }
  }
  changes.push_back(m_width);
  changes.push_back(m_width);
  return changes;
}

void CFaxFilter::OneDimensional(const std::vector<int>& changes) {
  int at = 0;
  bool white = true;
  for (size_t i = 0; i + 1 < changes.size() && at < m_width; ++i) {
    Run(changes[i] - at, white);
    at = changes[i];
    white = !white;
  }
}

void CFaxFilter::TwoDimensional(const std::vector<int>& changes) {
  int a0 = -1;
  bool white = true;
  // The next change after `from` on a line; on the reference line also of the colour opposite to a0's.
  auto next = [](const std::vector<int>& line, int from, size_t& index) {
    index = 0;
    while (index + 2 < line.size() && line[index] <= from) ++index;
    return line[index];
  };
  while (a0 < m_width) {
    size_t ia1, ib1;
    const int a1 = next(changes, a0, ia1);
    next(m_reference, a0, ib1);
    // Changes to black stand at even places, to white at odd ones.
    if ((ib1 % 2 == 0) != white && ib1 + 2 < m_reference.size()) ++ib1;
    const int b1 = m_reference[std::min(ib1, m_reference.size() - 1)];
    const int b2 = m_reference[std::min(ib1 + 1, m_reference.size() - 1)];
    if (b2 < a1) {
      Bits(kPass);
      a0 = b2;
    } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
      Bits(kVertical[a1 - b1 + 3]);
      a0 = a1;
      white = !white;
    } else {
      const int a2 = changes[std::min(ia1 + 1, changes.size() - 1)];
      Bits(kHorizontal);
      Run(a1 - std::max(a0, 0), white);
      Run(a2 - a1, !white);
      a0 = a2;
    }
  }
}

void CFaxFilter::Write(const uint8_t* bytes, size_t count, bool) {
  if (m_row >= m_height || count < size_t(m_width + 7) / 8) return;
  const std::vector<int> changes = Changes(bytes);
  if (m_coding == 2) {
    TwoDimensional(changes);
  } else {
    const int every = m_height <= 100 ? 2 : 4;
    const bool oneDimensional = m_row % every == 0;
    // The end-of-line code and its tag bit end on a byte boundary.
    while ((m_bitCount + 12) % 8) Bits("0");
    Bits(kEndOfLine);
    Bits(oneDimensional ? "1" : "0");
    oneDimensional ? OneDimensional(changes) : TwoDimensional(changes);
  }
  m_reference = changes;
  ++m_row;
}

void CFaxFilter::End() {
  if (m_coding == 2) {
    Bits(kEndOfLine);
    Bits(kEndOfLine);
  }
  PadByte();
  Flush(true);
  CFilter::End();
}
