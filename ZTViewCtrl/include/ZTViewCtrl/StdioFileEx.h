#pragma once
// A text file that writes UTF-16 (little-endian, with a byte-order mark), UTF-8 or the ANSI code
// page, chosen by extra open flags. Like every file written anew, it replaces its target only
// when it is closed.
#include "platform/StdioFile.h"

// How a text file is written: 0 the ANSI code page, 1 UTF-16, 2 UTF-8.
enum EPEncoding { EP_ANSI = 0, EP_UNICODE = 1, EP_UTF8 = 2 };

class CStdioFileEx : public CStdioFile {
public:
  static constexpr UINT modeWriteUnicode = 0x100000, modeWriteUTF8 = 0x200000;

  CStdioFileEx() = default;
  CStdioFileEx(LPCWSTR path, UINT flags) { Open(path, flags); }

  BOOL Open(LPCWSTR path, UINT flags, void* exception = nullptr) override;
  // UTF-16: the byte-order mark first in the file, and in text mode each LF without a CR before it
  // (in this text) as CR LF. Otherwise the text converted to UTF-8 or the ANSI code page.
  void WriteString(LPCWSTR text) override;
  // The open flags of an encoding.
  static UINT GetOpenMode(EPEncoding encoding, UINT flags);

private:
  UINT m_openFlags = 0;
};
