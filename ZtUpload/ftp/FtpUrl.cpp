#include "ZtUpload/FtpUrl.h"

bool ParseFtpUrl(const CString& text, CFtpUrl& url) {
  if (text.Left(6).CompareNoCase(u"ftp://") != 0) return false;
  CString rest = text.Mid(6);
  const int slash = rest.Find(u'/');
  CString authority = slash < 0 ? rest : rest.Left(slash);
  url.path = slash < 0 ? CString(u"/") : rest.Mid(slash);
  const int at = authority.ReverseFind(u'@');
  if (at >= 0) {
    const CString userInfo = authority.Left(at);
    const int colon = userInfo.Find(u':');
    url.user = colon < 0 ? userInfo : userInfo.Left(colon);
    url.password = colon < 0 ? CString() : userInfo.Mid(colon + 1);
    authority = authority.Mid(at + 1);
  }
  const int colon = authority.ReverseFind(u':');
  url.server = colon < 0 ? authority : authority.Left(colon);
  url.port = -1;
  if (colon >= 0) {
    const CString digits = authority.Mid(colon + 1);
    int port = 0;
    for (WCHAR c : digits.str()) {
      if (c < u'0' || c > u'9' || port > 65535) return false;
      port = port * 10 + (c - u'0');
    }
    if (port < 1 || port > 65535) return false;
    url.port = port;
  }
  return !url.server.IsEmpty();
}

CString HideFtpPassword(const CString& address) {
  const int scheme = address.Find(u"://");
  const int start = scheme < 0 ? 0 : scheme + 3;
  const int slash = address.Find(u'/', start);
  const CString authority = slash < 0 ? address.Mid(start) : address.Mid(start, slash - start);
  const int at = authority.ReverseFind(u'@');
  if (at < 0) return address;
  const int colon = authority.Left(at).Find(u':');
  if (colon < 0) return address;
  return address.Left(start + colon + 1) + u"***" + address.Mid(start + at);
}
