#include "ZTChart/text/PublishedLinks.h"

#include <algorithm>
#include <iterator>

namespace {

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsSchemeChar(char16_t c) {
  return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

bool IsAbsolutePath(std::u16string_view address) {
  if (address.empty()) return false;
  if (address[0] == u'/' || address.substr(0, 2) == u"\\\\") return true;
  return address.size() >= 3 && IsLetter(address[0]) && address[1] == u':' && (address[2] == u'\\' || address[2] == u'/');
}

bool IsMailAddress(std::u16string_view address) {
  const size_t at = address.find(u'@');
  return at != std::u16string_view::npos && at != 0 && at + 1 != address.size() &&
         address.find(u'@', at + 1) == std::u16string_view::npos;
}

}  // namespace

std::u16string LinkScheme(std::u16string_view address) {
  const size_t colon = address.find(u':');
  if (colon == std::u16string_view::npos || colon < 2 || !IsLetter(address[0])) return {};
  std::u16string scheme;
  for (char16_t c : address.substr(0, colon)) {
    if (!IsSchemeChar(c)) return {};
    scheme += IsLetter(c) && c < u'a' ? char16_t(c - u'A' + u'a') : c;
  }
  return scheme;
}

EPublishedLink PublishedLinkKind(std::u16string_view address) {
  if (address.empty()) return EPublishedLink::None;
  const std::u16string scheme = LinkScheme(address);
  if (!scheme.empty()) {
    static const std::u16string_view kFollowed[] = {u"http", u"https", u"ftp", u"mailto", u"file"};
    const bool followed = std::find(std::begin(kFollowed), std::end(kFollowed), scheme) != std::end(kFollowed);
    return followed ? EPublishedLink::Address : EPublishedLink::None;
  }
  if (IsAbsolutePath(address)) return EPublishedLink::File;
  return IsMailAddress(address) ? EPublishedLink::Mail : EPublishedLink::None;
}
