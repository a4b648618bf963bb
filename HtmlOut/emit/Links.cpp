// Which addresses become links on a published page, and the whole address they carry.
#include <string_view>

#include "HtmlOut/HtmlText.h"
#include "ZTChart/text/PublishedLinks.h"

namespace {

bool StartsWithNoCase(const CString& text, const WCHAR* prefix) {
  const int length = int(std::u16string_view(prefix).size());
  return text.GetLength() >= length && text.Left(length).CompareNoCase(prefix) == 0;
}

// "http:\\host" and the like, as people type them from a file path.
void RepairBackslashes(CString& address) {
  for (const WCHAR* scheme : {u"file:", u"http:", u"https:", u"ftp:"}) {
    const int at = int(std::u16string_view(scheme).size());
    if (StartsWithNoCase(address, scheme) && address.GetLength() >= at + 2 && address[at] == u'\\' &&
        address[at + 1] == u'\\') {
      address.SetAt(at, u'/');
      address.SetAt(at + 1, u'/');
    }
  }
}

// "scheme://host...", the host not empty.
bool HasHost(const CString& address, const CString& scheme) {
  const int start = scheme.GetLength() + 3;
  if (address.Mid(scheme.GetLength(), 3) != CString(u"://") || address.GetLength() <= start) return false;
  const WCHAR c = address[start];
  return c != u'/' && c != u'\\' && c != u'?' && c != u'#';
}

bool IsMailAddress(const CString& address) {
  const int at = address.Find(u'@');
  if (at <= 0 || at == address.GetLength() - 1) return false;
  return address[at + 1] != u'@';
}

CString Href(CString address) {
  EscapeHtml(address, false);
  return u"href='" + address + u"'";
}

}  // namespace

CString LinkHref(const WCHAR* text) {
  CString address(text);
  if (address.IsEmpty() || address.Find(u'\n') >= 0 || address.Find(u'\r') >= 0) return {};
  RepairBackslashes(address);
  const CString scheme(LinkScheme(address.str()));
  if (scheme == u"http" || scheme == u"https" || scheme == u"ftp") {
    if (HasHost(address, scheme)) return Href(address);
  }
  if (scheme == u"file" && StartsWithNoCase(address, u"file://")) return Href(address);
  if (!IsMailAddress(address)) return {};
  if (scheme == u"mailto") return Href(address);
  return Href(u"mailto:" + address);
}

CString ChartPageName(LONGLONG subChartId) {
  CString name = FormatText("Chart%lld.html", static_cast<long long>(subChartId));
  MakeSafeFileName(name);
  return name;
}

bool IsPictureAddress(const WCHAR* text) {
  const CString address = text ? text : u"";
  bool scheme = false;
  for (const WCHAR* prefix : {u"ftp://", u"http://", u"file:///", u"file://", u"file:\\\\"})
    scheme = scheme || StartsWithNoCase(address, prefix);
  if (!scheme) return false;
  CString four = address.Right(4), five = address.Right(5);
  four.MakeLower();
  five.MakeLower();
  for (const WCHAR* extension : {u".jpg", u".bmp", u".emf", u".wmf", u".gif", u".png", u".ico"})
    if (four == extension) return true;
  return five == u".jpeg" || five == u".tiff";
}
