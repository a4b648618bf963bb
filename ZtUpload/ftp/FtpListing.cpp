#include "ZtUpload/FtpListing.h"

#include <array>
#include <cctype>

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigits(std::string_view field) {
  if (field.empty()) return false;
  for (char c : field)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsMonth(std::string_view field) {
  for (std::string_view month : kMonths)
    if (field == month) return true;
  return false;
}

// A time "12:34" or a year "2024".
bool IsTimeOrYear(std::string_view field) {
  const std::size_t colon = field.find(':');
  if (colon == std::string_view::npos) return IsDigits(field);
  return IsDigits(field.substr(0, colon)) && IsDigits(field.substr(colon + 1));
}

struct CField {
  std::string_view text;
  std::size_t end;  // just after the field in the line
};

std::vector<CField> SplitFields(std::string_view line) {
  std::vector<CField> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) fields.push_back({line.substr(start, i - start), i});
  }
  return fields;
}

// The date is the month, the day and the time or year; the name follows it after one run of
// blanks. The month is looked for from the fourth field on, so that an owner or a group named
// like a month does not count.
bool ParseLine(std::string_view line, CFtpListEntry& entry) {
  if (line.empty() || (line[0] != 'd' && line[0] != '-' && line[0] != 'l')) return false;
  const std::vector<CField> fields = SplitFields(line);
  for (std::size_t m = 3; m + 2 < fields.size(); ++m) {
    if (!IsMonth(fields[m].text) || !IsDigits(fields[m + 1].text) || !IsTimeOrYear(fields[m + 2].text)) continue;
    std::size_t start = fields[m + 2].end;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) return false;
    entry.name.assign(line.substr(start));
    entry.isFolder = line[0] == 'd';
    return true;
  }
  return false;
}

}  // namespace

std::vector<CFtpListEntry> ParseFtpListing(std::string_view listing) {
  std::vector<CFtpListEntry> entries;
  // Lines end at CR LF; a bare LF or CR ends one too, so that no name holds a line end.
  std::size_t start = 0;
  while (start < listing.size()) {
    std::size_t end = listing.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = listing.size();
    const std::string_view line = listing.substr(start, end - start);
    CFtpListEntry entry;
    if (ParseLine(line, entry)) entries.push_back(std::move(entry));
    start = end + 1;
  }
  return entries;
}
