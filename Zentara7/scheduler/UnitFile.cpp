#include "scheduler/UnitFile.h"

#include <algorithm>

namespace {

// The manager's white space, around lines and values and between words.
constexpr std::string_view kUnitBlanks = " \t\r\n";

std::string_view TrimUnit(std::string_view text) {
  const size_t first = text.find_first_not_of(kUnitBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kUnitBlanks) - first + 1);
}

bool IsUnitKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
  });
}

// The C escapes the manager reads inside a quoted word, written for the characters that need one.
void AppendEscaped(std::string& out, char c, bool doubleDollar) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '\\': out += "\\\\"; return;
    case '"': out += "\\\""; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '%': out += "%%"; return;
    case '$': out += doubleDollar ? "$$" : "$"; return;
    default: break;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  } else {
    out += c;
  }
}

std::string Quote(std::string_view text, bool doubleDollar) {
  std::string out = "\"";
  for (const char c : text) AppendEscaped(out, c, doubleDollar);
  return out + "\"";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%%" as "%"; false for any other specifier, which the manager would expand.
bool ResolveSpecifiers(std::string_view value, std::string& out) {
  out.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    if (i + 1 >= value.size() || value[i + 1] != '%') return false;
    out += '%';
    ++i;
  }
  return true;
}

// The escape after a backslash at `at`; false for one this program never writes.
bool ReadEscape(std::string_view text, size_t& at, std::string& out) {
  if (at + 1 >= text.size()) return false;
  const char c = text[++at];
  switch (c) {
    case '\\': case '"': case '\'': out += c; return true;
    case 'n': out += '\n'; return true;
    case 't': out += '\t'; return true;
    case 'x': {
      if (at + 2 >= text.size()) return false;
      const int high = HexDigit(text[at + 1]), low = HexDigit(text[at + 2]);
      if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
      out += char(high * 16 + low);
      at += 2;
      return true;
    }
    default: return false;
  }
}

// One quoted or plain word from `at` on; false for an unclosed quote or a bad escape.
bool ReadWord(std::string_view text, size_t& at, std::string& word) {
  word.clear();
  const char quote = text[at] == '"' || text[at] == '\'' ? text[at] : 0;
  if (quote) ++at;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (quote && c == quote) {
      ++at;
      // A closing quote ends the word.
      return at == text.size() || kUnitBlanks.find(text[at]) != std::string_view::npos;
    }
    if (!quote && kUnitBlanks.find(c) != std::string_view::npos) return true;
    if (!quote && (c == '"' || c == '\'')) return false;
    if (c == '\\') {
      if (!ReadEscape(text, at, word)) return false;
    } else {
      word += c;
    }
  }
  return !quote;
}

// "$$" as "$"; false for a variable, which the manager would expand when it starts the program.
bool ResolveDollars(std::string& word) {
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '$') {
      out += word[i];
      continue;
    }
    if (i + 1 >= word.size() || word[i + 1] != '$') return false;
    out += '$';
    ++i;
  }
  word = std::move(out);
  return true;
}

}  // namespace

bool CUnitFile::Parse(std::string_view text) {
  m_sections.clear();
  m_entries.clear();
  if (text.find('\0') != std::string_view::npos) return false;
  std::string section;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    line = TrimUnit(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.back() == '\\') return false;
    if (line[0] == '[') {
      if (line.back() != ']' || line.size() < 3) return false;
      section = std::string(line.substr(1, line.size() - 2));
      m_sections.push_back(section);
      continue;
    }
    const size_t equals = line.find('=');
    if (section.empty() || equals == std::string_view::npos) return false;
    const std::string_view key = TrimUnit(line.substr(0, equals));
    if (!IsUnitKey(key)) return false;
    m_entries.push_back({section, std::string(key), std::string(TrimUnit(line.substr(equals + 1)))});
  }
  return true;
}

std::string CUnitFile::Write() const {
  std::string out;
  for (const std::string& section : m_sections) {
    if (!out.empty()) out += '\n';
    out += '[' + section + "]\n";
    for (const CEntry& entry : m_entries)
      if (entry.section == section) out += entry.key + '=' + entry.value + '\n';
  }
  return out;
}

void CUnitFile::Add(const std::string& section, const std::string& key, const std::string& value) {
  if (std::find(m_sections.begin(), m_sections.end(), section) == m_sections.end()) m_sections.push_back(section);
  m_entries.push_back({section, key, value});
}

std::vector<std::string> CUnitFile::Values(std::string_view section, std::string_view key) const {
  std::vector<std::string> values;
  for (const CEntry& entry : m_entries)
    if (entry.section == section && entry.key == key) values.push_back(entry.value);
  return values;
}

std::string CUnitFile::Value(std::string_view section, std::string_view key) const {
  const std::vector<std::string> values = Values(section, key);
  return values.empty() ? std::string() : values.back();
}

bool CUnitFile::Has(std::string_view section, std::string_view key) const { return !Values(section, key).empty(); }

std::string FormatCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    // The manager expands variables in the arguments only, never in the program's path.
    line += Quote(argument, !line.empty());
  }
  return line;
}

bool ParseCommandLine(std::string_view value, std::vector<std::string>& arguments) {
  arguments.clear();
  std::string text;
  if (!ResolveSpecifiers(value, text)) return false;
  for (size_t at = 0; at < text.size();) {
    if (kUnitBlanks.find(text[at]) != std::string_view::npos) {
      ++at;
      continue;
    }
    std::string word;
    if (!ReadWord(text, at, word) || (!arguments.empty() && !ResolveDollars(word))) return false;
    arguments.push_back(std::move(word));
  }
  return !arguments.empty();
}

std::string FormatSettingText(std::string_view text) {
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    line += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
  std::string_view kept = TrimUnit(line);
  while (!kept.empty() && kept.back() == '\\') kept = TrimUnit(kept.substr(0, kept.size() - 1));
  std::string out;
  for (const char c : kept) out += c == '%' ? std::string("%%") : std::string(1, c);
  return out;
}

bool ParseSettingText(std::string_view value, std::string& text) { return ResolveSpecifiers(value, text); }

std::string FormatEnvironment(std::string_view name, std::string_view value) {
  return Quote(std::string(name) + '=' + std::string(value), false);
}

bool ParseEnvironment(std::string_view setting, std::string& name, std::string& value) {
  std::string text;
  if (!ResolveSpecifiers(setting, text) || text.empty() || text[0] != '"') return false;
  size_t at = 0;
  std::string word;
  if (!ReadWord(text, at, word) || at != text.size()) return false;
  const size_t equals = word.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  name = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}
