#pragma once
// The definition file of a database or SAP HR source, as the connection wizards write it and the
// adapters read it: UTF-16 text of "[SECTION]" header lines and "key=value" lines, ";" starting a
// comment line. Section names compare exactly, keys without regard to case; values are literal.
//
// The classes have a namespace of their own: platform/IniFile.h's CIniFile reads INI files by
// other rules (keys and sections without case, quotes removed).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CString.h"

namespace dbadapter {

class CIniParameter {
public:
  CIniParameter() = default;
  CIniParameter(const CString& key, const CString& value) : key(key), value(value) {}
  // One line of a file: split at its first "=" when that stands at index 1 or later, key and value
  // trimmed; both empty otherwise.
  explicit CIniParameter(const CString& line);
  CString ToString() const { return key + u"=" + value; }

  CString key;
  CString value;
};

class CIniSection {
public:
  explicit CIniSection(const CString& name) : m_name(name) {}

  const CString& GetName() const { return m_name; }
  int GetCount() const { return static_cast<int>(m_parameters.size()); }
  // Copies; an empty pair when there is no such parameter. A key finds the first of its name.
  CIniParameter GetParameter(int index) const;
  CIniParameter GetParameter(const CString& key) const;
  CString GetValue(const CString& key) const { return GetParameter(key).value; }
  // An existing key gets the value as given; a new one is parsed as the line key=value, so that
  // its key and value are trimmed.
  void SetValue(const CString& key, const CString& value);
  void SetParameter(const CIniParameter& parameter) { SetValue(parameter.key, parameter.value); }
  void RemoveParameter(int index);
  void RemoveParameter(const CString& key);
  // A parameter line as read: kept after any others of the same key.
  void Append(const CIniParameter& parameter) { m_parameters.push_back(parameter); }

private:
  int IndexOf(const CString& key) const;

  CString m_name;
  std::vector<CIniParameter> m_parameters;
};

class CIniFile {
public:
  CIniFile() = default;
  explicit CIniFile(const CString& path) { Load(path); }

  // Empties the table, then reads the file; false for an empty path or a file that cannot be read.
  bool Load(const CString& path);
  // Writes every section in the table's order. False for an empty path, a failed write, or a name,
  // key or value holding a line break (it would read back as lines of its own); the file on disk
  // is then left as it was.
  bool Save(const CString& path) const;
  // The section of exactly that name, or null; the table keeps it.
  CIniSection* GetSection(const CString& name) const;
  // Takes the section, in place of one of the same name.
  void SetSection(std::unique_ptr<CIniSection> section);
  void RemoveAll() { m_sections.clear(); }

private:
  std::unordered_map<std::u16string, std::unique_ptr<CIniSection>> m_sections;
};

}  // namespace dbadapter
