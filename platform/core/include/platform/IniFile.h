#pragma once
// INI files and the private-profile functions that read them. A file is UTF-16 (with its byte-order
// mark), UTF-8 (with its mark) or ANSI text of "[section]" lines and "key=value" lines below them;
// lines starting with ";" are comments. Section and key names compare without regard to case, the
// first section and the first key of a name count, and a value loses its surrounding blanks and one
// pair of matching quotes.
//
// Reading opens the file for reading only and creates nothing. A file that is no text (an odd
// length of UTF-16, a zero character), or larger than 4 MiB, reads as empty, with a warning on
// stderr, so every caller takes its defaults.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CIniFile {
public:
  static constexpr size_t kMaxBytes = 4u << 20;

  // Replaces the file's sections with those of the bytes; false, leaving none, when they are no text.
  bool Parse(std::string_view bytes);
  // False, leaving no sections, for a missing, unreadable or damaged file.
  bool Load(const CString& path);

  // The value of the key; null when the section or the key is missing.
  const std::u16string* Find(std::u16string_view section, std::u16string_view key) const;
  // The value, or the default when missing, copied into the buffer as the private-profile functions
  // do: at most size - 1 units and a terminator. Answers the units copied.
  DWORD GetString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer, DWORD size) const;
  // The value's leading decimal number (0 without digits, clamped to the range of int), or the
  // default when missing.
  int GetInt(LPCWSTR section, LPCWSTR key, int defaultValue) const;

private:
  struct Section {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> values;
  };
  std::vector<Section> m_sections;
};

// The Windows private-profile readers over one file. Listing sections or keys (a null section or
// key) is not offered: the buffer is emptied.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName);
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR fileName);
// Sets the key's value in place of its first line, at the end of its section, or in a new section
// at the end; the file keeps its other lines and is written whole, atomically (UTF-16 when it was,
// else UTF-8 with its mark). False for a damaged file, a failed write, or a name or value holding a
// line break (it would read back as lines of its own).
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
inline DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer, DWORD size,
                                     LPCWSTR fileName) {
  return GetPrivateProfileStringW(section, key, defaultText, buffer, size, fileName);
}
inline UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR fileName) {
  return GetPrivateProfileIntW(section, key, defaultValue, fileName);
}
