#include "platform/IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdint>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

namespace {

bool SameName(std::u16string_view a, std::u16string_view b) {
  return CString(a).CompareNoCase(CString(b).GetString()) == 0;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

std::u16string_view Unquoted(std::u16string_view value) {
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
    return value.substr(1, value.size() - 2);
  return value;
}

// The file's text by its byte-order mark; false when the bytes are no text.
bool Decode(std::string_view bytes, std::u16string& text) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  text.clear();
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    const bool little = bytes[0] == '\xFF';
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) return false;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
      const auto low = uint8_t(bytes[i + (little ? 0 : 1)]), high = uint8_t(bytes[i + (little ? 1 : 0)]);
      text.push_back(char16_t(low | high << 8));
    }
  } else if (starts("\xEF\xBB\xBF")) {
    text = FromUtf8(bytes.substr(3)).str();
  } else {
    CString wide;
    if (!MultiByteToWide(bytes, CP_ACP, wide)) return false;
    text = wide.str();
  }
  return text.find(u'\0') == std::u16string::npos;
}

}  // namespace

bool CIniFile::Parse(std::string_view bytes) {
  m_sections.clear();
  std::u16string text;
  if (bytes.size() > kMaxBytes || !Decode(bytes, text)) return false;
  Section* section = nullptr;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line = TrimBlanks(std::u16string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == u';') continue;
    if (line.front() == u'[') {
      const std::u16string_view name = line.substr(1, line.find(u']') - 1);
      section = &m_sections.emplace_back(Section{std::u16string(TrimBlanks(name)), {}});
      continue;
    }
    const size_t equals = line.find(u'=');
    if (!section || equals == std::u16string_view::npos) continue;
    const std::u16string_view key = TrimBlanks(line.substr(0, equals));
    if (!key.empty())
      section->values.emplace_back(std::u16string(key), std::u16string(Unquoted(TrimBlanks(line.substr(equals + 1)))));
  }
  return true;
}

bool CIniFile::Load(const CString& path) {
  m_sections.clear();
  const std::string file = ToUtf8(path.str());
  struct stat info {};
  // Only regular files are opened, so that a pipe or a device cannot hold the reader.
  if (file.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::vector<uint8_t> bytes;
  if (CAtomicFile::Read(file, bytes, kMaxBytes) &&
      Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return true;
  std::fprintf(stderr, "settings: %s is damaged or too large; its settings are not used\n", file.c_str());
  return false;
}

const std::u16string* CIniFile::Find(std::u16string_view section, std::u16string_view key) const {
  for (const Section& candidate : m_sections) {
    if (!SameName(candidate.name, section)) continue;
    for (const auto& [name, value] : candidate.values)
      if (SameName(name, key)) return &value;
    return nullptr;
  }
  return nullptr;
}

DWORD CIniFile::GetString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer, DWORD size) const {
  if (!buffer || size == 0) return 0;
  const std::u16string* value = section && key ? Find(section, key) : nullptr;
  std::u16string_view text = value ? std::u16string_view(*value)
                           : section && key && defaultText ? std::u16string_view(defaultText)
                                                           : std::u16string_view();
  text = text.substr(0, size - 1);
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  return DWORD(text.size());
}

int CIniFile::GetInt(LPCWSTR section, LPCWSTR key, int defaultValue) const {
  const std::u16string* value = section && key ? Find(section, key) : nullptr;
  if (!value) return defaultValue;
  std::u16string_view digits = *value;
  const bool negative = !digits.empty() && digits.front() == u'-';
  if (negative || (!digits.empty() && digits.front() == u'+')) digits.remove_prefix(1);
  long long number = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') break;
    number = std::min<long long>(number * 10 + (c - u'0'), 1LL + INT_MAX);
  }
  if (negative) number = -number;
  return int(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  CIniFile file;
  if (fileName) file.Load(fileName);
  return file.GetString(section, key, defaultText, buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR fileName) {
  CIniFile file;
  if (fileName) file.Load(fileName);
  return UINT(file.GetInt(section, key, defaultValue));
}

namespace {

// Where a line of `text` starting at `start` ends (before its line break), and where the next begins.
std::pair<size_t, size_t> LineAt(const std::u16string& text, size_t start) {
  size_t end = text.find_first_of(u"\r\n", start);
  if (end == std::u16string::npos) return {text.size(), text.size()};
  size_t next = end + 1;
  if (text[end] == u'\r' && next < text.size() && text[next] == u'\n') ++next;
  return {end, next};
}

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

}  // namespace

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  if (!section || !key || !value || !fileName || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
    return FALSE;
  const std::string file = ToUtf8(fileName);
  std::vector<uint8_t> bytes;
  std::u16string text;
  struct stat info {};
  const bool exists = ::stat(file.c_str(), &info) == 0;
  if (exists && (!S_ISREG(info.st_mode) || !CAtomicFile::Read(file, bytes, CIniFile::kMaxBytes) ||
                 !Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), text)))
    return FALSE;
  const bool wide = bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
  const std::u16string entry = std::u16string(key) + u"=" + value;
  // The place to write: the key's line, or the end of the section's last key line.
  bool inSection = false, found = false;
  size_t replaceFrom = std::u16string::npos, replaceTo = 0, insertAt = std::u16string::npos;
  for (size_t start = 0; start < text.size() && !found;) {
    const auto [end, next] = LineAt(text, start);
    const std::u16string_view line = TrimBlanks(std::u16string_view(text).substr(start, end - start));
    if (!line.empty() && line.front() == u'[') {
      if (inSection) break;
      inSection = SameName(TrimBlanks(line.substr(1, line.find(u']') - 1)), section);
      if (inSection) insertAt = next;
    } else if (inSection && !line.empty() && line.front() != u';') {
      const size_t equals = line.find(u'=');
      if (equals != std::u16string_view::npos && SameName(TrimBlanks(line.substr(0, equals)), key)) {
        replaceFrom = start;
        replaceTo = end;
        found = true;
      }
      insertAt = next;
    }
    start = next;
  }
  if (found) {
    text.replace(replaceFrom, replaceTo - replaceFrom, entry);
  } else if (insertAt != std::u16string::npos) {
    const bool broken = insertAt > 0 && (text[insertAt - 1] == u'\n' || text[insertAt - 1] == u'\r');
    text.insert(insertAt, (broken ? u"" : u"\r\n") + entry + u"\r\n");
  } else {
    if (!text.empty() && text.back() != u'\n') text += u"\r\n";
    text += u"[" + std::u16string(section) + u"]\r\n" + entry + u"\r\n";
  }
  std::vector<uint8_t> out;
  if (wide) {
    out = {0xFF, 0xFE};
    for (const char16_t c : text) {
      out.push_back(uint8_t(c & 0xFF));
      out.push_back(uint8_t(c >> 8));
    }
  } else {
    const std::string utf8 = "\xEF\xBB\xBF" + ToUtf8(text);
    out.assign(utf8.begin(), utf8.end());
  }
  return CAtomicFile::Write(file, out) ? TRUE : FALSE;
}
