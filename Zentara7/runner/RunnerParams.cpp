#include "runner/RunnerParams.h"

#include <algorithm>
#include <limits>

#include "vlx/IPidMgr.h"

CString RunnerParamText(IPidMgr& source, int key, LONG index, const WCHAR* fallback) {
  return source.IsPidExists(key, index) ? source.GetParamStringW(key, index) : CString(fallback ? fallback : u"");
}

LONG RunnerParamNumber(IPidMgr& source, int key, LONG index, const WCHAR* fallback) {
  return LeadingNumber(RunnerParamText(source, key, index, fallback));
}

LONG LeadingNumber(const CString& text) {
  const std::u16string& s = text.str();
  size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r'))) ++i;
  const bool negative = i < s.size() && s[i] == u'-';
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
  constexpr long long kLimit = std::numeric_limits<LONG>::max() + 1LL;
  long long value = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) value = std::min(value * 10 + (s[i] - u'0'), kLimit);
  value = negative ? -value : std::min(value, kLimit - 1);
  return LONG(value);
}

bool IsRunKind(int kind) { return kind == 1 || kind == 3 || kind == 4 || kind == 5; }

CString FileExtension(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  const int separator = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  return dot > separator ? path.Mid(dot + 1) : CString();
}
