// The exports of the PDF publisher plug-in.
#include <new>

#include "CPdfOut.h"
#include "PdfStrings.h"
#include "platform/ModuleDescription.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Publisher");

namespace {

// Loaded once per process.
const CString& Text(UINT id) {
  static const CString name = PdfString(IDS_PDF_PUBLISHER);
  static const CString filter = PdfString(IDS_PDF_FILTER);
  return id == IDS_PDF_PUBLISHER ? name : filter;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t PublisherInfo(CPublisherInfoEx* info) {
  if (!info) return -1;
  info->targetKind = 8;
  info->officeVersion = 0;
  info->name = Text(IDS_PDF_PUBLISHER);
  info->stringId = 10002;
  info->filter = Text(IDS_PDF_FILTER);
  info->extension = u".pdf";
  info->number = 50;
  return 0;
}

extern "C" __attribute__((visibility("default"))) IZTPublishInterface* CreateInterface(CDataInterfaceHolder* holder) {
  if (!holder || !*holder) return nullptr;
  return new (std::nothrow) CPdfOut(*holder);
}
