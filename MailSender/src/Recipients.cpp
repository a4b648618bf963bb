#include "Recipients.h"

namespace mailsender {

namespace {

bool IsAddressCharacter(char16_t unit) {
  return unit > 0x20 && unit < 0x7F && unit != u'<' && unit != u'>';
}

CString WithoutMailto(const CString& entry) {
  const int at = entry.Find(u"mailto:");
  return at < 0 ? entry : entry.Mid(at + 7);
}

}  // namespace

bool BareAddress(const CString& entry, CString& address) {
  address.Empty();
  // An entry of several lines is no recipient, whatever address it holds.
  if (HasLineBreak(entry)) return false;
  const CString text = WithoutMailto(entry);
  const int open = text.Find(u'<');
  int close = text.Find(u'>');
  if (close < 0) close = text.GetLength();
  // The text between the brackets, or before a stray ">".
  address = open < close ? text.Mid(open + 1, close - open - 1) : CString();
  address.Trim();
  const int at = address.Find(u'@');
  if (address.IsEmpty() || address[0] == u'-' || at <= 0 || at == address.GetLength() - 1) return false;
  for (char16_t unit : address.str())
    if (!IsAddressCharacter(unit)) return false;
  return true;
}

CString DisplayName(const CString& entry) {
  const CString text = WithoutMailto(entry);
  const int open = text.Find(u'<');
  if (open <= 0) return CString();
  CString name = text.Left(open);
  name.Trim();
  if (name.GetLength() >= 2 && name[0] == u'"' && name[name.GetLength() - 1] == u'"')
    name = name.Mid(1, name.GetLength() - 2);
  return name;
}

bool HasLineBreak(const CString& text) { return text.Find(u'\r') >= 0 || text.Find(u'\n') >= 0; }

}  // namespace mailsender
