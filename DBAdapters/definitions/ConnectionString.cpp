#include "DBAdapters/ConnectionString.h"

#include <algorithm>
#include <string>

#include "DBAdapters/DefinitionFile.h"

namespace dbadapter {
namespace {

// Where a braced value that starts at `open` ends (after its "}"), or npos when it is not closed.
size_t BracedEnd(const std::u16string& text, size_t open) {
  for (size_t at = open + 1; at < text.size(); ++at) {
    if (text[at] != u'}') continue;
    if (at + 1 < text.size() && text[at + 1] == u'}') ++at;
    else return at + 1;
  }
  return std::u16string::npos;
}

bool IsPasswordKey(const CString& key) { return key.CompareNoCase(u"PWD") == 0 || key.CompareNoCase(u"PASSWORD") == 0; }

void Store(const std::u16string& pair, std::map<CString, CString>& pairs) {
  const CIniParameter parameter{CString(pair)};
  if (!parameter.key.IsEmpty() && !parameter.value.IsEmpty()) pairs[parameter.key] = parameter.value;
}

}  // namespace

bool SplitConnectionString(const CString& text, std::map<CString, CString>& pairs) {
  pairs.clear();
  std::u16string rest = text.str();
  for (size_t end = rest.find(u';'); end != std::u16string::npos; end = rest.find(u';')) {
    // The pair runs on over every ";" that comes before the next "=".
    for (size_t next = rest.find(u';', end + 1), equals = rest.find(u'=', end + 1);
         next != std::u16string::npos && equals != std::u16string::npos && next < equals;
         next = rest.find(u';', end + 1), equals = rest.find(u'=', end + 1))
      end = next;
    if (rest.find(u'=', end + 1) == std::u16string::npos) break;
    Store(rest.substr(0, end), pairs);
    rest.erase(0, end + 1);
  }
  rest.erase(rest.find_last_not_of(u';') + 1);
  Store(rest, pairs);
  return true;
}

CString QuoteConnectionValue(const CString& value) {
  const std::u16string& text = value.str();
  if (!text.empty() && text.front() == u'{' && BracedEnd(text, 0) == text.size()) return value;
  const bool plain = text.find_first_of(u";{}") == std::u16string::npos &&
                     (text.empty() || (text.front() != u' ' && text.back() != u' ' && text.front() != u'\t' && text.back() != u'\t'));
  if (plain) return value;
  std::u16string braced = u"{";
  for (char16_t c : text) {
    braced += c;
    if (c == u'}') braced += u'}';
  }
  return CString(braced + u"}");
}

CString HideConnectionPasswords(const CString& text) {
  constexpr size_t npos = std::u16string::npos;
  const std::u16string& in = text.str();
  std::u16string out;
  for (size_t at = 0; at < in.size();) {
    const size_t equals = in.find(u'=', at), semicolon = in.find(u';', at);
    if (equals == npos || semicolon < equals) {
      // A piece without a value goes as it is.
      const size_t end = semicolon == npos ? in.size() : semicolon + 1;
      out.append(in, at, end - at);
      at = end;
      continue;
    }
    size_t start = equals + 1;
    while (start < in.size() && in[start] == u' ') ++start;
    size_t end = start < in.size() && in[start] == u'{' ? BracedEnd(in, start) : in.find(u';', start);
    if (end == npos) end = in.size();
    CString key(in.substr(at, equals - at));
    key.Trim();
    out.append(in, at, start - at);
    if (IsPasswordKey(key)) out += u"****";
    else out.append(in, start, end - start);
    at = end;
  }
  return CString(out);
}

}  // namespace dbadapter
