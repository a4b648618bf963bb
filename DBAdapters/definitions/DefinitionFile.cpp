#include "DBAdapters/DefinitionFile.h"

#include <algorithm>
#include <string_view>

#include "definitions/Utf16TextFile.h"

namespace dbadapter {
namespace {

bool HasLineBreak(const CString& text) { return text.str().find_first_of(u"\r\n") != std::u16string::npos; }

// A header line: "[" first and its first "]" at index 2 or later; the name is the line without its
// leading "[" and trailing "]" characters, nothing else trimmed.
bool IsHeader(std::u16string_view line, std::u16string& name) {
  const size_t close = line.find(u']');
  if (line.empty() || line.front() != u'[' || close == std::u16string_view::npos || close < 2) return false;
  line.remove_prefix(line.find_first_not_of(u'['));
  name = std::u16string(line.substr(0, line.find_last_not_of(u']') + 1));
  return true;
}

}  // namespace

CIniParameter::CIniParameter(const CString& line) {
  const size_t equals = line.str().find(u'=');
  if (equals == std::u16string::npos || equals < 1) return;
  key = CString(Trimmed(std::u16string_view(line.str()).substr(0, equals)));
  value = CString(Trimmed(std::u16string_view(line.str()).substr(equals + 1)));
}

int CIniSection::IndexOf(const CString& key) const {
  for (size_t i = 0; i < m_parameters.size(); ++i)
    if (m_parameters[i].key.CompareNoCase(key.GetString()) == 0) return static_cast<int>(i);
  return -1;
}

CIniParameter CIniSection::GetParameter(int index) const {
  return index >= 0 && index < GetCount() ? m_parameters[size_t(index)] : CIniParameter();
}

CIniParameter CIniSection::GetParameter(const CString& key) const { return GetParameter(IndexOf(key)); }

void CIniSection::SetValue(const CString& key, const CString& value) {
  const int index = IndexOf(key);
  if (index >= 0)
    m_parameters[size_t(index)].value = value;
  else
    Append(CIniParameter(key + u"=" + value));
}

void CIniSection::RemoveParameter(int index) {
  if (index >= 0 && index < GetCount()) m_parameters.erase(m_parameters.begin() + index);
}

void CIniSection::RemoveParameter(const CString& key) { RemoveParameter(IndexOf(key)); }

bool CIniFile::Load(const CString& path) {
  RemoveAll();
  std::u16string text;
  if (!ReadUtf16Text(path, text)) return false;
  CIniSection* current = nullptr;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(u'\n', start), text.size());
    const std::u16string line = Trimmed(std::u16string_view(text).substr(start, end - start));
    start = end + 1;
    std::u16string name;
    if (line.empty() || line.front() == u';') continue;
    if (IsHeader(line, name)) {
      auto section = std::make_unique<CIniSection>(CString(name));
      current = section.get();
      SetSection(std::move(section));
    } else if (current && line.find(u'=') != std::u16string::npos && line.find(u'=') >= 1) {
      current->Append(CIniParameter(CString(line)));
    }
  }
  return true;
}

bool CIniFile::Save(const CString& path) const {
  std::u16string text;
  for (const auto& [name, section] : m_sections) {
    if (HasLineBreak(section->GetName())) return false;
    text += u"[" + name + u"]\n";
    for (int i = 0; i < section->GetCount(); ++i) {
      const CIniParameter parameter = section->GetParameter(i);
      if (HasLineBreak(parameter.key) || HasLineBreak(parameter.value)) return false;
      text += parameter.ToString().str() + u"\n";
    }
    text += u"\n";
  }
  return WriteUtf16Text(path, text);
}

CIniSection* CIniFile::GetSection(const CString& name) const {
  const auto found = m_sections.find(name.str());
  return found == m_sections.end() ? nullptr : found->second.get();
}

void CIniFile::SetSection(std::unique_ptr<CIniSection> section) {
  if (!section) return;
  const std::u16string name = section->GetName().str();
  m_sections[name] = std::move(section);
}

}  // namespace dbadapter
