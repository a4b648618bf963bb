#include "platform/RegistryHive.h"

#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kHeader = "Zentara7 Registry 1";
constexpr std::string_view kEnd = "; end";

char16_t FoldUnit(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

void Quote(std::string& out, std::u16string_view text) {
  out += '"';
  for (char16_t c : text) {
    if (c == u'\\' || c == u'"') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
      out += escape;
    }
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the text of a line step by step; every step fails cleanly at the line's end.
class CLineReader {
public:
  explicit CLineReader(std::string_view line) : m_line(line) {}
  bool AtEnd() const { return m_pos == m_line.size(); }
  bool Skip(std::string_view expected) {
    if (m_line.substr(m_pos, expected.size()) != expected) return false;
    m_pos += expected.size();
    return true;
  }
  bool Quoted(std::u16string& text) {
    text.clear();
    if (!Skip("\"")) return false;
    while (m_pos < m_line.size()) {
      const char c = m_line[m_pos++];
      if (c == '"') return true;
      if (c != '\\') {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
        text += char16_t(c);
      } else if (Skip("\\") || Skip("\"")) {
        text += char16_t(m_line[m_pos - 1]);
      } else if (Skip("u")) {
        unsigned unit = 0;
        if (!Hex(4, unit)) return false;
        text += char16_t(unit);
      } else {
        return false;
      }
    }
    return false;
  }
  bool Hex(int digits, unsigned& value) {
    if (m_line.size() - m_pos < size_t(digits)) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
      const int digit = HexDigit(m_line[m_pos++]);
      if (digit < 0) return false;
      value = value * 16 + unsigned(digit);
    }
    return true;
  }
  bool Bytes(std::vector<BYTE>& bytes) {
    bytes.clear();
    while (!AtEnd()) {
      if (!bytes.empty() && !Skip(",")) return false;
      unsigned byte = 0;
      if (!Hex(2, byte)) return false;
      bytes.push_back(BYTE(byte));
    }
    return true;
  }

private:
  std::string_view m_line;
  size_t m_pos = 0;
};

// The text a value's bytes hold when they are UTF-16 with one terminator at their end.
bool AsText(const std::vector<BYTE>& data, std::u16string& text) {
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  text.clear();
  for (size_t i = 0; i + 2 < data.size(); i += 2) {
    const char16_t unit = char16_t(data[i] | data[i + 1] << 8);
    if (unit == 0) return false;
    text += unit;
  }
  return data[data.size() - 2] == 0 && data[data.size() - 1] == 0;
}

std::vector<BYTE> TextBytes(std::u16string_view text) {
  std::vector<BYTE> bytes;
  for (char16_t unit : text) {
    bytes.push_back(BYTE(unit & 0xFF));
    bytes.push_back(BYTE(unit >> 8));
  }
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

void WriteValue(std::string& out, const CRegHive::Value& value) {
  Quote(out, value.name);
  out += '=';
  std::u16string text;
  if (value.type == REG_SZ && AsText(value.data, text)) {
    Quote(out, text);
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    char number[16];
    const unsigned dword = unsigned(value.data[0]) | unsigned(value.data[1]) << 8 | unsigned(value.data[2]) << 16 |
                           unsigned(value.data[3]) << 24;
    std::snprintf(number, sizeof number, "dword:%08x", dword);
    out += number;
  } else {
    char prefix[24];
    if (value.type == REG_BINARY) {
      std::snprintf(prefix, sizeof prefix, "hex:");
    } else {
      std::snprintf(prefix, sizeof prefix, "hex(%x):", unsigned(value.type));
    }
    out += prefix;
    for (size_t i = 0; i < value.data.size(); ++i) {
      char byte[4];
      std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", unsigned(value.data[i]));
      out += byte;
    }
  }
  out += '\n';
}

bool ReadValue(std::string_view line, CRegHive::Value& value) {
  CLineReader reader(line);
  if (!reader.Quoted(value.name) || !reader.Skip("=")) return false;
  std::u16string text;
  if (reader.Quoted(text)) {
    value.type = REG_SZ;
    value.data = TextBytes(text);
    return reader.AtEnd();
  }
  unsigned number = 0;
  if (reader.Skip("dword:")) {
    if (!reader.Hex(8, number) || !reader.AtEnd()) return false;
    value.type = REG_DWORD;
    value.data = {BYTE(number), BYTE(number >> 8), BYTE(number >> 16), BYTE(number >> 24)};
    return true;
  }
  if (reader.Skip("hex:")) {
    value.type = REG_BINARY;
  } else if (reader.Skip("hex(")) {
    // A type of one to eight hex digits, as written.
    value.type = 0;
    int digits = 0;
    while (!reader.Skip(")")) {
      if (++digits > 8 || !reader.Hex(1, number)) return false;
      value.type = value.type * 16 + number;
    }
    if (digits == 0 || !reader.Skip(":")) return false;
  } else {
    return false;
  }
  return reader.Bytes(value.data);
}

}  // namespace

CRegHive::CRegHive() { m_keys.emplace(u"", Key{}); }

std::u16string CRegHive::Fold(std::u16string_view path) {
  std::u16string folded(path);
  for (char16_t& c : folded) c = FoldUnit(c);
  return folded;
}

bool CRegHive::Parse(std::string_view text) {
  *this = CRegHive();
  const auto damaged = [this] {
    *this = CRegHive();
    return false;
  };
  bool ended = false;
  bool headed = false;
  Key* key = nullptr;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    if (newline == std::string_view::npos) break;  // a last line without its end is cut short
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    if (ended) return damaged();
    if (!headed) {
      if (line != kHeader) return damaged();
      headed = true;
    } else if (line == kEnd) {
      ended = true;
    } else if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      CLineReader reader(line.substr(1, line.size() - 2));
      std::u16string path;
      if (!reader.Quoted(path) || !reader.AtEnd()) return damaged();
      key = &CreateKey(path);
    } else {
      Value value;
      if (!key || !ReadValue(line, value)) return damaged();
      SetValue(*key, std::move(value));
    }
  }
  return ended && text.empty() ? true : damaged();
}

std::string CRegHive::Write() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [folded, key] : m_keys) {
    if (folded.empty() && key.values.empty()) continue;
    out += '[';
    Quote(out, key.path);
    out += "]\n";
    for (const Value& value : key.values) WriteValue(out, value);
  }
  out += kEnd;
  out += '\n';
  return out;
}

const CRegHive::Key* CRegHive::FindKey(std::u16string_view path) const {
  const auto found = m_keys.find(Fold(path));
  return found == m_keys.end() ? nullptr : &found->second;
}

CRegHive::Key* CRegHive::FindKey(std::u16string_view path) {
  return const_cast<Key*>(std::as_const(*this).FindKey(path));
}

CRegHive::Key& CRegHive::CreateKey(std::u16string_view path, bool* created) {
  if (created) *created = false;
  size_t end = 0;
  Key* key = &m_keys[u""];
  while (end < path.size()) {
    end = path.find(u'\\', end + 1);
    if (end == std::u16string_view::npos) end = path.size();
    const std::u16string_view prefix = path.substr(0, end);
    auto [place, inserted] = m_keys.try_emplace(Fold(prefix), Key{std::u16string(prefix), {}});
    if (inserted && created) *created = true;
    key = &place->second;
  }
  return *key;
}

bool CRegHive::DeleteKey(std::u16string_view path) {
  const std::u16string folded = Fold(path);
  if (folded.empty() || !m_keys.erase(folded)) return false;
  const std::u16string below = folded + u'\\';
  for (auto it = m_keys.lower_bound(below); it != m_keys.end() && it->first.starts_with(below);) it = m_keys.erase(it);
  return true;
}

std::vector<std::u16string> CRegHive::SubKeys(std::u16string_view path) const {
  std::vector<std::u16string> names;
  std::u16string below = Fold(path);
  if (!below.empty()) below += u'\\';
  for (auto it = m_keys.lower_bound(below); it != m_keys.end() && it->first.starts_with(below); ++it) {
    const std::u16string_view rest = std::u16string_view(it->second.path).substr(below.size());
    if (!rest.empty() && rest.find(u'\\') == std::u16string_view::npos) names.emplace_back(rest);
  }
  return names;
}

const CRegHive::Value* CRegHive::FindValue(const Key& key, std::u16string_view name) {
  const std::u16string folded = Fold(name);
  for (const Value& value : key.values) {
    if (Fold(value.name) == folded) return &value;
  }
  return nullptr;
}

void CRegHive::SetValue(Key& key, Value value) {
  if (auto* existing = const_cast<Value*>(FindValue(key, value.name))) {
    existing->type = value.type;
    existing->data = std::move(value.data);
  } else {
    key.values.push_back(std::move(value));
  }
}

bool CRegHive::DeleteValue(Key& key, std::u16string_view name) {
  const Value* value = FindValue(key, name);
  if (!value) return false;
  key.values.erase(key.values.begin() + (value - key.values.data()));
  return true;
}
