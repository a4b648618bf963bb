#include "values/TitleFieldCodes.h"

#include <algorithm>
#include <array>

namespace ZT4 {

namespace {

struct CFieldCode {
  std::u16string_view name;
  LONG field;
};

// In the order tried.
constexpr std::array<CFieldCode, 10> kCodes{{{u"PageNumber", 0},
                                             {u"Today", 2},
                                             {u"Created", 3},
                                             {u"Modified", 4},
                                             {u"E-Mail", 10},
                                             {u"Author", 9},
                                             {u"Path", 7},
                                             {u"File", 8},
                                             {u"Current Time", 6},
                                             {u"Pages", 1}}};

constexpr std::u16string_view kOpen = u"&[";
constexpr char16_t kTagMark = u'\u0001';

// The length of the code or tag of that name at the position; 0 when there is none.
size_t matchAt(std::u16string_view text, size_t at, std::u16string_view name, bool tag) {
  const std::u16string_view rest = text.substr(at);
  if (rest.substr(0, kOpen.size()) != kOpen || rest.substr(kOpen.size(), name.size()) != name) return 0;
  size_t end = kOpen.size() + name.size();
  if (tag && (end >= rest.size() || rest[end++] != kTagMark)) return 0;
  return end < rest.size() && rest[end] == u']' ? end + 1 : 0;
}

// A date field's format tag: "&[" five digits U+0001 "]".
constexpr size_t kFormatDigits = 5, kFormatTagSize = 9;

size_t formatTagAt(std::u16string_view text, size_t at) {
  const std::u16string_view rest = text.substr(at);
  if (rest.size() < kFormatTagSize || rest.substr(0, 2) != kOpen || rest[7] != kTagMark || rest[8] != u']') return 0;
  for (size_t i = 2; i < 7; ++i)
    if (rest[i] < u'0' || rest[i] > u'9') return 0;
  return kFormatTagSize;
}

}  // namespace

std::u16string TakeFieldCodes(std::u16string_view text, std::vector<CTitleField>& fields) {
  std::u16string plain;
  for (size_t at = 0; at < text.size();) {
    bool found = false;
    for (const CFieldCode& code : kCodes)
      if (const size_t length = matchAt(text, at, code.name, false)) {
        fields.push_back({plain.size(), code.field, {}});
        at += length;
        found = true;
        break;
      }
    if (!found) plain += text[at++];
  }
  return plain;
}

std::u16string WithEngineTags(std::u16string_view plain, const std::vector<CTitleField>& fields) {
  std::u16string text(plain);
  for (auto field = fields.rbegin(); field != fields.rend(); ++field)
    for (const CFieldCode& code : kCodes)
      if (code.field == field->field && field->position <= text.size()) {
        std::u16string tag = std::u16string(kOpen) + std::u16string(code.name) + kTagMark + u']';
        if (!field->format.empty()) tag += std::u16string(kOpen) + field->format + kTagMark + u']';
        text.insert(field->position, tag);
        break;
      }
  return text;
}

std::u16string FieldCodesOf(std::u16string_view engineText, std::vector<std::u16string>* formats) {
  std::u16string written;
  for (size_t at = 0; at < engineText.size();) {
    bool found = false;
    for (const CFieldCode& code : kCodes)
      if (const size_t length = matchAt(engineText, at, code.name, true)) {
        written.append(kOpen).append(code.name) += u']';
        at += length;
        const size_t format = formatTagAt(engineText, at);
        if (formats) formats->emplace_back(format ? engineText.substr(at + kOpen.size(), kFormatDigits) : std::u16string_view());
        at += format;
        found = true;
        break;
      }
    if (!found) written += engineText[at++];
  }
  return written;
}

std::string FormatList(const std::vector<std::u16string>& formats) {
  if (std::all_of(formats.begin(), formats.end(), [](const std::u16string& format) { return format.empty(); })) return {};
  std::string list;
  for (const std::u16string& format : formats) {
    if (!list.empty()) list += ' ';
    if (format.empty()) list += '-';
    for (char16_t digit : format) list += static_cast<char>(digit);
  }
  return list;
}

std::vector<std::u16string> FormatsOf(std::string_view list) {
  std::vector<std::u16string> formats;
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find(' ', at), list.size());
    const std::string_view word = list.substr(at, end - at);
    const bool digits = word.size() == kFormatDigits && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!word.empty()) formats.push_back(digits ? std::u16string(word.begin(), word.end()) : std::u16string());
    at = end + 1;
  }
  return formats;
}

std::u16string WithFormat(std::u16string_view tag, std::u16string_view format) {
  std::u16string text(tag);
  const size_t at = text.size() >= kFormatTagSize ? text.size() - kFormatTagSize : 0;
  if (format.size() == kFormatDigits && formatTagAt(text, at) == kFormatTagSize && at > 0)
    text.replace(at + kOpen.size(), kFormatDigits, format);
  return text;
}

}  // namespace ZT4
