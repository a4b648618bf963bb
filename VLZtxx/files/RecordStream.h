#pragma once
// The framing of the project record stream: "UOCF", records of a tag, a length and a body, bare
// group words, and the trailer with its counters.
#include <cstddef>

#include "platform/Types.h"

namespace ZTX {

constexpr int kTooShort = 135;
constexpr int kDamaged = 136;
constexpr WORD kTrailerTag = 0x0FFF;
constexpr size_t kTrailerSize = 14;
constexpr size_t kMinimumStream = 18;

constexpr bool IsGroupWord(WORD tag) { return (tag & 0x4000) != 0; }
constexpr bool IsGroupClose(WORD tag) { return (tag & 0x6000) == 0x6000; }

// The three counters of the trailer, over every byte from the magic up to the trailer.
struct CCounters {
  DWORD count = 0;
  WORD sum = 0;
  WORD rotor = 0;
  void Add(const BYTE* data, size_t length);
};

// The stream's length without its trailer, when it has one.
size_t CutTrailer(const BYTE* stream, size_t length);

// Checks the records and groups after the magic. 0, with the length cut behind the close of an
// outermost group 1; or 136.
int CheckStructure(const BYTE* stream, size_t& length);

// One record or group word of a checked stream.
struct CRecord {
  WORD tag = 0;
  WORD length = 0;
  const BYTE* body = nullptr;
};

// Walks a checked stream from the byte after the magic.
class CRecordWalk {
public:
  CRecordWalk(const BYTE* stream, size_t length) : m_at(stream + 4), m_end(stream + length) {}
  // False at the end, or when a record does not fit what is left.
  bool Next(CRecord& record);
  bool Broken() const { return m_broken; }

private:
  const BYTE* m_at;
  const BYTE* m_end;
  bool m_broken = false;
};

}  // namespace ZTX
