#include "ZtUpload/FtpUrl.h"

#include <string>

namespace {

int HexValue(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

CString DecodeFtpUrlPart(const CString& text) {
  const std::u16string& in = text.str();
  std::u16string out;
  for (size_t i = 0; i < in.size();) {
    std::string bytes;
    while (i + 2 < in.size() && in[i] == u'%' && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
      bytes.push_back(char(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2])));
      i += 3;
    }
    if (!bytes.empty()) {
      out += FromUtf8(bytes).str();
      continue;
    }
    out.push_back(in[i++]);
  }
  return CString(std::u16string_view(out));
}

CString EncodeFtpUserInfo(const CString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  CString out;
  for (WCHAR c : text.str()) {
    if (c < 0x20 || c == 0x7F || std::u16string_view(u"%@:/\\?#").find(c) != std::u16string_view::npos) {
      out += u'%';
      out += WCHAR(kHex[c >> 4]);
      out += WCHAR(kHex[c & 15]);
    } else {
      out += c;
    }
  }
  return out;
}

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
    url.user = DecodeFtpUrlPart(colon < 0 ? userInfo : userInfo.Left(colon));
    url.password = colon < 0 ? CString() : DecodeFtpUrlPart(userInfo.Mid(colon + 1));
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
