// Comparison of texts under an operator: ordering, the LIKE pattern match and the CONTAINS search.
// Case is mapped with ICU's locale-independent character mapping, never the process locale.
#include <unicode/uchar.h>

#include "expression/ExprNodes.h"
#include "platform/CString.h"

namespace expression {

namespace {

WCHAR upper(WCHAR c) { return static_cast<WCHAR>(u_toupper(c)); }
WCHAR lower(WCHAR c) { return static_cast<WCHAR>(u_tolower(c)); }

bool sameChar(WCHAR a, WCHAR b, bool caseSensitive) { return caseSensitive ? a == b : upper(a) == upper(b); }

// Words are runs of letters and "_"; digits and everything else separate them.
bool isWordChar(WCHAR c) { return c == u'_' || u_isalpha(c); }

bool equalAt(const std::u16string& text, size_t pos, const std::u16string& part, bool caseSensitive) {
  for (size_t i = 0; i < part.size(); ++i)
    if (!sameChar(text[pos + i], part[i], caseSensitive)) return false;
  return true;
}

bool contains(const std::u16string& text, const std::u16string& part, const CountOptions& options) {
  if (text.empty()) return false;
  for (size_t pos = 0; pos + part.size() <= text.size(); ++pos) {
    if (!equalAt(text, pos, part, options.m_bCaseSensitive)) continue;
    if (!options.m_bWholeWord) return true;
    const size_t after = pos + part.size();
    const bool startsWord = pos == 0 || !isWordChar(text[pos - 1]);
    const bool endsWord = after == text.size() || !isWordChar(text[after]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// A bracket set at pattern (just after "["), tested with the character as it is or, without
// case, with its upper-case and its lower-case form: a plain set needs one of them inside it, a
// negated set both of them outside it.
bool matchSet(const WCHAR*& pattern, WCHAR ch, bool caseSensitive) {
  const WCHAR* set = pattern;
  if (caseSensitive) return CExprBinaryNode::CompareSymbol(pattern, ch);
  const bool negated = *set == u'^';
  const WCHAR up = upper(ch);
  const bool matched = CExprBinaryNode::CompareSymbol(pattern, up);
  const WCHAR low = lower(up);
  if (low == up || matched != negated) return matched;
  pattern = set;
  return CExprBinaryNode::CompareSymbol(pattern, low);
}

}  // namespace

bool CExprBinaryNode::CompareSymbol(const WCHAR*& pattern, WCHAR ch) {
  const bool negated = *pattern == u'^';
  if (negated) ++pattern;
  bool matched = false;
  for (;;) {
    const WCHAR c = *pattern;
    if (c == 0) break;
    if (c == u']') {
      ++pattern;
      break;
    }
    if (pattern[1] == u'-') {
      const WCHAR* last = pattern + 1;
      while (*last == u'-') ++last;
      if (*last == 0 || *last == u']') {
        pattern = *last ? last + 1 : last;
        break;
      }
      pattern = last + 1;
      matched = c <= ch && ch <= *last;
    } else {
      ++pattern;
      matched = c == ch;
    }
    if (matched) {
      while (*pattern && *pattern != u']') ++pattern;
      if (*pattern) ++pattern;
      break;
    }
  }
  return matched != negated;
}

bool CExprBinaryNode::Compare(const WCHAR* text, const WCHAR* pattern, bool caseSensitive) {
  for (;;) {
    const WCHAR c = *pattern;
    if (c == u'%') {
      if (*text == 0) return pattern[1] == 0;
      for (; *text; ++text)
        if (Compare(text, pattern + 1, caseSensitive)) return true;
      return pattern[1] == 0;
    }
    if (c == u'_') {
      if (*text == 0) return false;
      ++text;
      ++pattern;
      continue;
    }
    if (c == u'[') {
      if (*text == 0) return false;
      ++pattern;
      if (!matchSet(pattern, *text, caseSensitive)) return false;
      ++text;
      continue;
    }
    if (!sameChar(*text, c, caseSensitive)) return false;
    if (*text == 0) return true;
    ++text;
    ++pattern;
  }
}

bool CExprBinaryNode::DoCompare(const std::u16string& left, const std::u16string& right, int oper, const CountOptions& options) {
  if (oper == opLike || oper == opNotLike) return Compare(left.c_str(), right.c_str(), options.m_bCaseSensitive) == (oper == opLike);
  if (oper == opContains) return contains(left, right, options);
  const int order = options.m_bCaseSensitive ? left.compare(right) : CString(std::u16string_view(left)).CompareNoCase(right.c_str());
  switch (oper) {
    case opEQ: return order == 0;
    case opNE: return order != 0;
    case opLE: return order <= 0;
    case opLT: return order < 0;
    case opGE: return order >= 0;
    case opGT: return order > 0;
    default: throw CExprGeneralError();
  }
}

}  // namespace expression
