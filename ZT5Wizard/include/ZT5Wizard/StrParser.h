#pragma once
// Name-value texts such as a link's query: the percent escapes decoded, then the text split into
// pairs at separators the caller chooses. The separators are found by a matcher fed one
// character at a time, which watches several texts at once.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

struct tagParserSettings {
  CString nameValueSeparator;
  CString pairSeparator;
};

struct tagNameValuePar {
  CString name;
  CString value;
};

class ZT5WIZARD_API CStrComparer {
public:
  struct Entry {
    CString keyword;
    int matched = -1;  // the index of the last matched character
    int id = 0;
  };

  explicit CStrComparer(bool caseSensitive) : m_caseSensitive(caseSensitive) {}
  virtual ~CStrComparer() = default;
  void AddKeyword(const WCHAR* keyword, int id);
  // True when the character completes a keyword: its id and length (else both -1), and every
  // entry starts over.
  bool FeedChar(WCHAR c, int* id, int* length);

protected:
  virtual std::vector<Entry>& GetEntries() { return m_keywords; }
  virtual void Advance(std::vector<Entry>& list, size_t index) { ++list[index].matched; }
  // A mismatched entry may start again with a later character; this one is not retried. Gives
  // the index of the next entry to try.
  virtual size_t ResetEntry(std::vector<Entry>& list, size_t index) {
    list[index].matched = -1;
    return index + 1;
  }
  virtual void ResetAll();

  std::vector<Entry> m_keywords;

private:
  bool m_caseSensitive;
};

// Appends the pairs of the text: a name, the name-value separator, a value, the pair separator.
// A pair separator inside a name is skipped; a pair without a name or without its separator is
// dropped. Always true.
ZT5WIZARD_API bool SimpleStrParser(const CString& text, std::vector<tagNameValuePar>& pairs, const tagParserSettings& settings);
// The text with its %XX escapes decoded: runs of escaped bytes as UTF-8, a byte that is no part
// of UTF-8 in the ANSI code page; an escape cut short by the end is dropped, "+" is kept.
ZT5WIZARD_API void TranslateURIQuery(const CString& in, CString& out);
