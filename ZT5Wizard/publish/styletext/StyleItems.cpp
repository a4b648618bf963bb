#include "ZT5Wizard/styletext/StyleItems.h"

#include <string>

namespace styletext {

namespace {

constexpr std::u16string_view kItemTrim = u"\n \"\u201C\u201D,";

bool IsQuote(char16_t ch) { return ch == u'"' || ch == u'\u201C' || ch == u'\u201D'; }

enum class EState { kName, kAfterEquals, kInQuotes, kInBrackets, kAfterItem };

struct CItemReader {
  std::vector<StyleItem>& items;
  EState state = EState::kName;
  std::u16string name, value, option;

  void Store() {
    items.push_back({TrimChars(CString(name), kItemTrim), TrimChars(CString(option), kItemTrim),
                     TrimChars(CString(value), kItemTrim)});
  }
  void Clear() { name.clear(), value.clear(), option.clear(); }

  void Feed(char16_t ch) {
    switch (state) {
      case EState::kName:
        if (IsQuote(ch)) break;
        if (ch == u',') {
          if (!name.empty()) Store();
          name.clear();
        } else if (ch == u'=') {
          if (!name.empty()) state = EState::kAfterEquals;
        } else {
          name += ch;
        }
        break;
      case EState::kAfterEquals:
        if (IsQuote(ch)) {
          value.clear();
          state = EState::kInQuotes;
        } else if (ch == u',') {
          name.clear(), value.clear();
          state = EState::kName;
        }
        break;
      case EState::kInQuotes:
        if (IsQuote(ch)) {
          if (!name.empty() && !value.empty()) Store();
          Clear();
          state = EState::kAfterItem;
        } else if (ch == u'[') {
          state = EState::kInBrackets;
        } else {
          value += ch;
        }
        break;
      case EState::kInBrackets:
        if (ch == u']') {
          state = EState::kInQuotes;
        } else if (IsQuote(ch)) {
          // The bracket never closed: the item is dropped whole, so nothing of it reaches the next.
          Clear();
          state = EState::kAfterItem;
        } else {
          option += ch;
        }
        break;
      case EState::kAfterItem:
        if (ch == u',') state = EState::kName;
        break;
    }
  }
};

}  // namespace

bool ParseStyleItems(const CString& text, std::vector<StyleItem>& items) {
  CItemReader reader{items, EState::kName, {}, {}, {}};
  for (const char16_t ch : text.str()) reader.Feed(ch);
  return true;
}

CString TrimChars(const CString& text, std::u16string_view chars) {
  const std::u16string& s = text.str();
  const size_t first = s.find_first_not_of(chars);
  if (first == std::u16string::npos) return CString();
  return CString(s.substr(first, s.find_last_not_of(chars) - first + 1));
}

std::vector<CString> SplitWords(const CString& text, std::u16string_view chars) {
  std::vector<CString> words;
  const std::u16string& s = text.str();
  for (size_t start = 0;;) {
    const size_t comma = s.find(u',', start);
    words.push_back(TrimChars(CString(s.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start)), chars));
    if (comma == std::u16string::npos) return words;
    start = comma + 1;
  }
}

}  // namespace styletext
