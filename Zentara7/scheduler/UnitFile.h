#pragma once
// A systemd unit file as this program writes and reads it: "[Section]" lines followed by
// "Key=Value" lines, comments and blank lines. Values are written and read by the service
// manager's own rules, so that what a value holds reaches the program unchanged and nothing in
// it is expanded or run: specifiers ("%") are doubled, command-line arguments are double-quoted
// with their backslashes, quotes and control characters escaped and "$" doubled (the program's
// path keeps its "$": the manager expands no variables there).
#include <string>
#include <string_view>
#include <vector>

class CUnitFile {
public:
  struct CEntry {
    std::string section, key, value;
  };

  // False for text that is not such a file: a zero byte, a continued line, an assignment before
  // the first section or a line that is none of the kinds above. Text is UTF-8.
  bool Parse(std::string_view text);
  std::string Write() const;

  void Add(const std::string& section, const std::string& key, const std::string& value);
  // Every value of the key in the section, in file order.
  std::vector<std::string> Values(std::string_view section, std::string_view key) const;
  // The last value (the one the manager uses); empty without one.
  std::string Value(std::string_view section, std::string_view key) const;
  bool Has(std::string_view section, std::string_view key) const;
  const std::vector<CEntry>& Entries() const { return m_entries; }

private:
  std::vector<std::string> m_sections;
  std::vector<CEntry> m_entries;
};

// ExecStart= of the arguments, the program first.
std::string FormatCommandLine(const std::vector<std::string>& arguments);
// The arguments of an ExecStart= value; false for one this program would not write (an unclosed
// quote, an escape or specifier other than its own, a variable) or one without arguments.
bool ParseCommandLine(std::string_view value, std::vector<std::string>& arguments);

// A one-line text setting (Description=): line breaks and other control characters become
// blanks, blanks at either end and a trailing backslash go, "%" is doubled.
std::string FormatSettingText(std::string_view text);
// False when the value holds a specifier other than "%%".
bool ParseSettingText(std::string_view value, std::string& text);

// Environment= of one variable, quoted as a command-line argument is (but "$" stays: the manager
// expands no variables there).
std::string FormatEnvironment(std::string_view name, std::string_view value);
// False unless the value is one quoted "NAME=value" as FormatEnvironment writes it.
bool ParseEnvironment(std::string_view setting, std::string& name, std::string& value);
