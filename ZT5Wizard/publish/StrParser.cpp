#include "ZT5Wizard/StrParser.h"

#include <string>

#include "platform/CodePage.h"

namespace {

WCHAR ToLowerChar(WCHAR c) {
  if (c == 0) return c;
  CString one(&c, 1);
  one.MakeLower();
  return one.GetLength() == 1 ? one[0] : c;
}

// Any character but a hexadecimal digit counts as 0.
int HexValue(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

constexpr int kPairSeparator = 0, kNameValueSeparator = 1;

}  // namespace

void CStrComparer::AddKeyword(const WCHAR* keyword, int id) {
  m_keywords.push_back(Entry{CString(keyword), -1, id});
  ResetAll();
}

bool CStrComparer::FeedChar(WCHAR c, int* id, int* length) {
  if (id) *id = -1;
  if (length) *length = -1;
  std::vector<Entry>& list = GetEntries();
  const Entry* completed = nullptr;
  for (size_t i = 0; i < list.size() && !completed;) {
    Entry& entry = list[i];
    const int next = entry.matched + 1;
    WCHAR expected = next < entry.keyword.GetLength() ? entry.keyword[next] : 0;
    WCHAR fed = c;
    if (!m_caseSensitive) {
      expected = ToLowerChar(expected);
      fed = ToLowerChar(fed);
    }
    if (expected != 0 && expected == fed) {
      Advance(list, i);
      if (entry.matched + 1 >= entry.keyword.GetLength()) completed = &entry;
      ++i;
    } else {
      i = ResetEntry(list, i);
    }
  }
  if (!completed) return false;
  if (id) *id = completed->id;
  if (length) *length = completed->keyword.GetLength();
  ResetAll();
  return true;
}

void CStrComparer::ResetAll() {
  for (Entry& entry : m_keywords) entry.matched = -1;
}

bool SimpleStrParser(const CString& text, std::vector<tagNameValuePar>& pairs, const tagParserSettings& settings) {
  CStrComparer separators(true);
  separators.AddKeyword(settings.pairSeparator, kPairSeparator);
  separators.AddKeyword(settings.nameValueSeparator, kNameValueSeparator);
  tagNameValuePar pair;
  bool inValue = false;
  const auto endPair = [&] {
    pairs.push_back(pair);
    pair = {};
    inValue = false;
  };
  for (int i = 0, count = text.GetLength(); i < count; ++i) {
    const WCHAR c = text[i];
    int id = -1;
    separators.FeedChar(c, &id, nullptr);
    if (!inValue) {
      if (id == -1) pair.name += c;
      else if (id == kNameValueSeparator && !pair.name.IsEmpty()) inValue = true;
    } else if (id == kPairSeparator) {
      endPair();
    } else {
      pair.value += c;
      if (i == count - 1) endPair();
    }
  }
  return true;
}

namespace {

// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when there is none.
size_t Utf8Sequence(const std::string& bytes, size_t at, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || at + length > bytes.size()) return 0;
  code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Escaped bytes in UTF-8, as links are written; a byte that is no part of UTF-8 is a character
// of the ANSI code page, as older links wrote them.
void AppendEscapedBytes(const std::string& bytes, CString& out) {
  for (size_t at = 0; at < bytes.size();) {
    char32_t code = 0;
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      out += static_cast<WCHAR>(bytes[at++]);
    } else if (const size_t length = Utf8Sequence(bytes, at, code)) {
      if (code >= 0x10000) {
        out += static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
        out += static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        out += static_cast<WCHAR>(code);
      }
      at += length;
    } else {
      CString decoded;
      if (MultiByteToWide(std::string_view(&bytes[at], 1), CP_ACP, decoded)) out += decoded;
      ++at;
    }
  }
}

}  // namespace

void TranslateURIQuery(const CString& in, CString& out) {
  out.Empty();
  std::string bytes;
  for (int i = 0, count = in.GetLength(); i < count; ++i) {
    if (in[i] != u'%') {
      AppendEscapedBytes(bytes, out);
      bytes.clear();
      out += in[i];
      continue;
    }
    if (i + 2 >= count) break;
    const char byte = static_cast<char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
    i += 2;
    if (byte != 0) bytes += byte;
  }
  AppendEscapedBytes(bytes, out);
}
