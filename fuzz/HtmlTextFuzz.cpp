// Names, texts and addresses of a project reach published pages inside quoted attributes: what the
// escaping and the links make of any text never ends its quotes or opens markup.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "HtmlOut/HtmlText.h"

namespace {

bool HasMarkup(const CString& text) {
  for (WCHAR c : text.str()) {
    if (c == u'<' || c == u'>' || c == u'"' || c == u'\'') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text(std::u16string_view(reinterpret_cast<const char16_t*>(data), size / 2));
  CString escaped = text;
  EscapeHtml(escaped, size % 2 == 1);
  FuzzCheck(!HasMarkup(escaped), "escaped text holds markup");

  const CString link = LinkHref(text);
  if (!link.IsEmpty()) {
    FuzzCheck(link.Left(6) == CString(u"href='") && link.Right(1) == CString(u"'"), "link is not one attribute");
    FuzzCheck(!HasMarkup(link.Mid(6, link.GetLength() - 7)), "link address holds markup");
  }

  CString name = text;
  MakeSafeFileName(name);
  for (WCHAR c : name.str()) FuzzCheck(c >= 32 && c != u'/' && c != u'\\' && c != u'\'' && c != u'"', "unsafe file name");
  FuzzCheck(name.IsEmpty() || (name[0] != u'.' && name[name.GetLength() - 1] != u'.'), "file name ends in a full stop");
  return 0;
}
