#pragma once
// The head of a viewer file: magic, file type word, versions, the current-hierarchy keys, the
// range block and the protection; the payload size follows it.
#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "platform/ByteIO.h"

namespace GV5 {

constexpr DWORD kExtendedVersion = 0x700F2;
constexpr size_t kFixedHead = 48;

struct CHeader {
  DWORD fileTypeWord = 0;
  DWORD version = 0;
  LONG key1 = -1, key2 = -1, key3 = -1;
  CProjectFileInfo::Range range;
  DWORD protection = 0;
  CString userList;  // kind 0x30 only

  static bool IsGlx(const BYTE* bytes, size_t length);
  static bool IsHeaderless(const BYTE* bytes, size_t length);
  static bool Acceptable(DWORD version);
  void Write(CByteWriter& out) const;
  // Reads from the byte after the magic; false when the head is cut short or its user list is
  // malformed.
  bool Read(CByteReader& in);
  void FillInfo(CProjectFileInfo& info) const;
};

}  // namespace GV5
