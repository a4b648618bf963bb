// The exports of the HTML publisher plug-in; the publisher program finds it by its marker.
#include <new>

#include "HtmlStrings.h"
#include "platform/ModuleDescription.h"
#include "publisher/CHtmlOut.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Publisher");

namespace {

// Loaded once per process.
const CString& Text(UINT id) {
  static const CString name = HtmlString(IDS_HTML_PUBLISHER);
  static const CString filter = HtmlString(IDS_HTML_FILTER);
  return id == IDS_HTML_PUBLISHER ? name : filter;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t PublisherInfo(CPublisherInfoEx* info) {
  if (!info) return -1;
  info->targetKind = 7;
  info->officeVersion = 0;
  info->name = Text(IDS_HTML_PUBLISHER);
  info->stringId = 9001;
  info->filter = Text(IDS_HTML_FILTER);
  info->extension = u".html";
  info->number = 50;
  return 0;
}

extern "C" __attribute__((visibility("default"))) IZTPublishInterface* CreateInterface(CDataInterfaceHolder* holder) {
  if (!holder || !*holder) return nullptr;
  return new (std::nothrow) CHtmlOut(*holder);
}
