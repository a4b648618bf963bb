#include "controls/TableTemplate.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"

namespace {

constexpr const WCHAR* kMetadata = u"metadata";
constexpr const WCHAR* kLabels = u"labels";
constexpr const WCHAR* kKeyOrders = u"keyorders";
constexpr const WCHAR* kUtf8Format = u"CF_UTF8";
constexpr const WCHAR* kDescendingOrder = u"Descending";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

CString Numbered(const WCHAR* key, size_t number) { return CString(key) + FromUtf8(std::to_string(number)); }

// A value on one line: a line break would start a line of its own.
std::string Value(const CString& text) {
  std::string value = ToUtf8(text.str());
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return value;
}

class CProfileText {
public:
  void Section(const WCHAR* name) { m_text += "[" + ToUtf8(std::u16string_view(name)) + "]\r\n"; }
  void Entry(const CString& key, const CString& value) { m_text += ToUtf8(key.str()) + "=" + Value(value) + "\r\n"; }
  void Entry(const CString& key, int value) { Entry(key, FromUtf8(std::to_string(value))); }
  const std::string& Text() const { return m_text; }

private:
  std::string m_text;
};

CString ValueOf(const CIniFile& file, const WCHAR* section, const CString& key) {
  WCHAR buffer[CTableTemplate::kMaxValue] = {};
  file.GetString(section, key.GetString(), u"", buffer, CTableTemplate::kMaxValue);
  return CString(buffer);
}

bool Has(const CIniFile& file, const WCHAR* section, const CString& key) { return file.Find(section, key.str()) != nullptr; }

}  // namespace

bool CTableTemplate::Write(const CString& path) const {
  CProfileText out;
  out.Section(kMetadata);
  out.Entry(u"format", kUtf8Format);
  if (!labels.empty()) out.Entry(u"numLabels", int(labels.size()));
  if (headers) out.Entry(u"headers", 1);
  if (reporting != kNoReporting) out.Entry(u"reporting", reporting);
  out.Entry(u"apply", apply);
  if (!manager.IsEmpty()) out.Entry(u"manager", manager);
  out.Section(kLabels);
  for (size_t i = 0; i < labels.size(); ++i) out.Entry(Numbered(u"label", i + 1), labels[i]);
  out.Section(kKeyOrders);
  for (size_t i = 0; i < keys.size() && i < 3; ++i) {
    out.Entry(Numbered(u"type", i + 1), u"REGULAR");
    out.Entry(Numbered(u"key", i + 1), keys[i].name);
    out.Entry(Numbered(u"order", i + 1), keys[i].ascending ? u"Ascending" : kDescendingOrder);
  }
  const std::string& text = out.Text();
  return !path.IsEmpty() && CAtomicFile::Write(ToUtf8(path.str()), std::vector<uint8_t>(text.begin(), text.end()));
}

bool CTableTemplate::Read(const CString& path) {
  std::vector<uint8_t> bytes;
  if (path.IsEmpty() || !CAtomicFile::Read(ToUtf8(path.str()), bytes, CIniFile::kMaxBytes)) return false;
  std::string text(bytes.begin(), bytes.end());
  CIniFile file;
  if (!file.Parse(text)) return false;
  // The values are UTF-8 bytes in a file without a mark: read again as UTF-8.
  const bool marked = text.starts_with(kUtf8Mark) || text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
  if (ValueOf(file, kMetadata, u"format").CompareNoCase(kUtf8Format) == 0 && !marked &&
      !file.Parse(std::string(kUtf8Mark) + text))
    return false;
  CTableTemplate read;
  // Each label takes a line of its own: no file holds more labels than bytes.
  const size_t count = size_t(std::clamp<int64_t>(file.GetInt(kMetadata, u"numLabels", 0), 0, int64_t(text.size())));
  for (size_t i = 1; i <= count; ++i) {
    const CString label = ValueOf(file, kLabels, Numbered(u"label", i));
    if (!label.IsEmpty()) read.labels.push_back(label);
  }
  read.headers = file.GetInt(kMetadata, u"headers", 0) != 0;
  read.reporting = file.GetInt(kMetadata, u"reporting", 0);
  read.apply = file.GetInt(kMetadata, u"apply", 0);
  read.manager = ValueOf(file, kMetadata, u"manager");
  for (size_t i = 1; i <= 3 && Has(file, kKeyOrders, Numbered(u"key", i)); ++i)
    read.keys.push_back({ValueOf(file, kKeyOrders, Numbered(u"key", i)), ValueOf(file, kKeyOrders, Numbered(u"order", i)) != kDescendingOrder});
  *this = std::move(read);
  return true;
}

std::vector<CString> CTableTemplate::KnownLabels(const std::vector<CString>& fieldNames) const {
  std::vector<CString> known;
  for (const CString& label : labels)
    if (std::any_of(fieldNames.begin(), fieldNames.end(), [&](const CString& name) { return name.CompareNoCase(label) == 0; }))
      known.push_back(label);
  return known;
}
