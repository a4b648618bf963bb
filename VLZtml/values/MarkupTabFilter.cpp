#include "values/MarkupTabFilter.h"

namespace ZT4 {

namespace {

WCHAR escapeOf(WCHAR c) {
  switch (c) {
    case u'\\': return u'\\';
    case u'\n': return u'n';
    case u'\r': return u'r';
    case u'\t': return u't';
    case u' ': return u's';
    default: return 0;
  }
}

WCHAR unescapeOf(WCHAR c) {
  switch (c) {
    case u'\\': return u'\\';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u't': return u'\t';
    case u's': return u' ';
    default: return 0;
  }
}

bool isRawSpace(WCHAR c) { return c == u'\r' || c == u'\n' || c == u'\t' || c == u' '; }

}  // namespace

CString EscapeTabText(std::u16string_view text, bool& escaped) {
  escaped = false;
  CString out;
  for (WCHAR c : text) {
    if (const WCHAR e = escapeOf(c)) {
      out += u'\\';
      out += e;
      escaped = true;
    } else {
      out += c;
    }
  }
  return out;
}

CString UnescapeTabText(std::u16string_view text) {
  std::u16string kept;
  for (WCHAR c : text)
    if (!isRawSpace(c)) kept += c;
  CString out;
  for (size_t i = 0; i < kept.size(); ++i) {
    const WCHAR next = kept[i] == u'\\' && i + 1 < kept.size() ? unescapeOf(kept[i + 1]) : 0;
    if (next) {
      out += next;
      ++i;
    } else {
      out += kept[i];
    }
  }
  return out;
}

}  // namespace ZT4
