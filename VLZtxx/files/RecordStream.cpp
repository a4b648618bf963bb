#include "files/RecordStream.h"

#include <vector>

namespace ZTX {
namespace {

WORD word(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

// The rotor's turn, `steps` (0 to 15) to the left at once.
WORD TurnedBy(WORD value, int steps) { return static_cast<WORD>((value << steps) | (value >> (16 - steps))); }

constexpr WORD kLenientClose = 0x6020;  // accepted inside group 0x16, closing nothing
constexpr WORD kLenientGroup = 0x6016;

}  // namespace

// In locals: the bytes might be the counters' own, so stores to the members would be kept in each step.
// The rotor turns one step after each byte is xored in: over sixteen bytes it turns back to where it
// was, so a run of sixteen xors in each byte turned as far as the rest of the run turns it.
void CCounters::Add(const BYTE* data, size_t length) {
  count += static_cast<DWORD>(length);
  WORD s = sum, r = rotor;
  size_t i = 0;
  for (; i + 16 <= length; i += 16) {
    WORD run = 0;
    for (int k = 0; k < 16; ++k) {
      s = static_cast<WORD>(s + data[i + k]);
      run = static_cast<WORD>(run ^ TurnedBy(data[i + k], (16 - k) & 15));
    }
    r = static_cast<WORD>(r ^ run);
  }
  for (; i < length; ++i) {
    s = static_cast<WORD>(s + data[i]);
    r = static_cast<WORD>(r ^ data[i]);
    r = static_cast<WORD>((r << 1) | (r >> 15));
  }
  sum = s;
  rotor = r;
}

size_t CutTrailer(const BYTE* stream, size_t length) {
  if (length < kMinimumStream) return length;
  const BYTE* tail = stream + length - kTrailerSize;
  return (word(tail) & 0x0FFF) == 0x0FFF && word(tail + 2) == 10 ? length - kTrailerSize : length;
}

int CheckStructure(const BYTE* stream, size_t& length) {
  std::vector<WORD> expected;
  size_t at = 4;
  bool outerIsGroup1 = false;
  while (at < length) {
    if (length - at < 2) return kDamaged;
    const WORD tag = word(stream + at);
    if (!IsGroupWord(tag)) {
      if (length - at < 4 || length - at - 4 < word(stream + at + 2)) return kDamaged;
      at += 4 + word(stream + at + 2);
      continue;
    }
    at += 2;
    if (!IsGroupClose(tag)) {
      if (expected.empty()) outerIsGroup1 = tag == 0x4001;
      expected.push_back(static_cast<WORD>(tag + 0x2000));
      continue;
    }
    if (expected.empty()) return kDamaged;
    if (expected.back() == tag) {
      expected.pop_back();
    } else if (!(expected.back() == kLenientGroup && tag == kLenientClose)) {
      return kDamaged;
    }
    if (expected.empty() && outerIsGroup1 && tag == 0x6001) {
      length = at;  // nothing behind the outermost group 1 is read
      return 0;
    }
  }
  return 0;
}

bool CRecordWalk::Next(CRecord& record) {
  if (m_end - m_at < 2) return false;
  record.tag = word(m_at);
  if (IsGroupWord(record.tag)) {
    record.length = 0;
    record.body = nullptr;
    m_at += 2;
    return true;
  }
  if (m_end - m_at < 4 || static_cast<size_t>(m_end - m_at - 4) < word(m_at + 2)) {
    m_broken = true;
    return false;
  }
  record.length = word(m_at + 2);
  record.body = m_at + 4;
  m_at += 4 + record.length;
  return true;
}

}  // namespace ZTX
