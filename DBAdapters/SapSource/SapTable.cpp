#include "SapSource/SapTable.h"

#include <sys/stat.h>


bool CSapTableFile::Open(const std::string& path) {
  m_file.reset(std::fopen(path.c_str(), "rb"));
  struct stat info {};
  if (m_file && (fstat(fileno(m_file.get()), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size % 2 != 0)) m_file.reset();
  return m_file != nullptr;
}

bool CSapTableFile::ReadLine(std::u16string& line) {
  line.clear();
  if (!m_file) return false;
  unsigned char unit[2];
  bool any = false;
  while (std::fread(unit, 1, 2, m_file.get()) == 2) {
    any = true;
    const char16_t c = char16_t(unit[0] | unit[1] << 8);
    if (c == u'\n') break;
    if (line.size() == kMaxLineUnits) {
      m_file.reset();
      return false;
    }
    line += c;
  }
  while (!line.empty() && (line.back() == u'\r' || line.back() == u'\n')) line.pop_back();
  return any;
}

ESapStatus CSapTableFile::ReadStatus() {
  std::u16string line;
  if (!ReadLine(line) || line.size() < 2 || line[0] != u'\xFEFF' || line[1] < u'0' || line[1] > u'9') return kSapUnreadable;
  long status = 0;
  for (size_t i = 1; i < line.size() && line[i] >= u'0' && line[i] <= u'9'; ++i) {
    status = status * 10 + (line[i] - u'0');
    if (status > kSapUnreadable) return kSapUnreadable;
  }
  return ESapStatus(status);
}

bool CSapTableFile::ReadNames(std::vector<CString>& names) {
  std::u16string line;
  if (!ReadLine(line) || line.empty()) return false;
  names = SplitSapLine(line, kMaxColumns + 1);
  return !names.empty() && names.size() <= kMaxColumns;
}

bool CSapTableFile::ReadTypes(size_t columns, std::vector<ESapColumnType>& types) {
  std::u16string line;
  if (!ReadLine(line)) return false;
  types.assign(columns, kSapText);
  const std::vector<CString> named = SplitSapLine(line, columns);
  for (size_t column = 0; column < named.size(); ++column) types[column] = SapColumnType(named[column]);
  return true;
}

bool CSapTableFile::ReadRecord(size_t columns, std::vector<CString>& values) {
  std::u16string line;
  if (!ReadLine(line)) return false;
  values = SplitSapLine(line, columns);
  return true;
}

std::vector<CString> SplitSapLine(const std::u16string& line, size_t limit) {
  std::vector<CString> parts;
  size_t start = 0;
  while (start < line.size() && parts.size() < limit) {
    const size_t tab = line.find(u'\t', start);
    const size_t end = tab == std::u16string::npos ? line.size() : tab;
    parts.emplace_back(line.substr(start, end - start).c_str());
    if (tab == std::u16string::npos) break;
    start = tab + 1;
  }
  return parts;
}

ESapColumnType SapColumnType(const CString& type) {
  CString lower = type;
  lower.MakeLower();
  const std::u16string text(lower.GetString());
  if (text.rfind(u"int", 0) == 0) return kSapNumber;
  return text.rfind(u"datetime", 0) == 0 ? kSapDate : kSapText;
}
