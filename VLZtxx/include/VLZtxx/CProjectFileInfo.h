#pragma once
// What a reader tells of a project file without opening it: for file dialogs and probing. The
// password of a protected file is never part of a probe; the flags say only that it is protected.
// Only a whole-file read of an earliest-layout stream fills the password, from its header.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/CHierarchyRange.h"
#include "vlx/XDataIO.h"

class CProjectFileInfo {
public:
  static constexpr DWORD kMissing = 1, kWritable = 2, kReadable = 4;
  // Mask bits of the copy: the flags, the file type and the product name always go.
  static constexpr int kMaskVersion = 1, kMaskKeys = 2, kMaskThirdKey = 4, kMaskPreview = 8, kMaskTexts = 32;

  struct Preview {
    DWORD kind = 0, width = 0, height = 0;
    std::vector<BYTE> bytes;
  };
  using Range = CHierarchyRange;

  DWORD flags = kMissing;
  LONG fileType = eflAny;
  DWORD fileVersion = 0xF2;
  LONG key1 = -1, key2 = -1, key3 = -1;
  Preview preview;
  Range range;
  CString texts[5];
  CString productName;
  CString password;

  // Back to the values of a file that could not be read (flags and texts kept).
  void ResetHead();
  // Copies the fields the mask selects.
  void CopyTo(CProjectFileInfo& out, int mask) const;

  // The product version a version word belongs to: the first entry not below it. The kinds, when
  // given, receive its project, template, viewer and fourth kinds.
  static const WCHAR* GetProdName(CString& name, DWORD version, EFileType kinds[4]);
};
