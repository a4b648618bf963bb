#pragma once
// What the framework archive stores of numbers and strings: 32-bit little-endian values, and a
// string as a length prefix and its characters, written in UTF-16 and read in either width (a
// narrow one in the ANSI code page). A read past the end raises CArchiveException(endOfFile);
// a length is never trusted beyond what the file holds.
#include <cstdint>

#include "platform/Archive.h"
#include "platform/CString.h"

class CArchiveException {
public:
  enum ECause { none = 0, genericException = 1, endOfFile = 3 };
  explicit CArchiveException(int cause = none) : m_cause(cause) {}
  int m_cause;
};

void ArchiveWriteLong(CArchive& archive, int32_t value);
int32_t ArchiveReadLong(CArchive& archive);
void ArchiveWriteString(CArchive& archive, const CString& text);
CString ArchiveReadString(CArchive& archive);
