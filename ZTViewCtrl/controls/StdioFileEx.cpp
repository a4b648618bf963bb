#include "ZTViewCtrl/StdioFileEx.h"

#include <string>

BOOL CStdioFileEx::Open(LPCWSTR path, UINT flags, void* exception) {
  m_openFlags = flags;
  return CStdioFile::Open(path, flags & ~(modeWriteUnicode | modeWriteUTF8), exception);
}

void CStdioFileEx::WriteString(LPCWSTR text) {
  if (!text) return;
  const std::u16string_view units(text);
  if (!(m_openFlags & modeWriteUnicode)) {
    if (!(m_openFlags & modeWriteUTF8)) {
      CStdioFile::WriteString(text);
      return;
    }
    WriteText(ToUtf8(units));
    return;
  }
  std::string bytes;
  if (GetPosition() == 0) bytes = "\xFF\xFE";
  const auto unit = [&bytes](char16_t c) {
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
  };
  for (size_t i = 0; i < units.size(); ++i) {
    if (units[i] == u'\n' && IsTextMode() && (i == 0 || units[i - 1] != u'\r')) unit(u'\r');
    unit(units[i]);
  }
  Write(bytes.data(), UINT(bytes.size()));
}

UINT CStdioFileEx::GetOpenMode(EPEncoding encoding, UINT flags) {
  if (encoding == EP_UNICODE) return flags | modeWriteUnicode;
  if (encoding == EP_UTF8) return flags | modeWriteUTF8;
  return flags;
}
