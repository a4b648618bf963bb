// The exports of the PowerPoint publisher plug-in.
#include <new>

#include "CSlidesOut.h"
#include "SlidesStrings.h"
#include "platform/ModuleDescription.h"
#include "preview/CPptTemplatePreview.h"
#include "vlx/IZTPreviewInterface.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Publisher");

namespace {

// Loaded once per process.
const CString& Text(UINT id) {
  static const CString name = SlidesString(IDS_PPT_PUBLISHER);
  static const CString filter = SlidesString(IDS_PPT_FILTER);
  return id == IDS_PPT_PUBLISHER ? name : filter;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t PublisherInfo(CPublisherInfoEx* info) {
  if (!info) return -1;
  info->targetKind = 4;
  info->officeVersion = GetPowerPointVersion();
  info->name = Text(IDS_PPT_PUBLISHER);
  info->stringId = IDS_PPT_FILTER;
  info->filter = Text(IDS_PPT_FILTER);
  info->extension = u".pptx";
  info->number = 50;
  return 0;
}

extern "C" __attribute__((visibility("default"))) IZTPublishInterface* CreateInterface(CDataInterfaceHolder* holder) {
  if (!holder || !*holder) return nullptr;
  return new (std::nothrow) CSlidesOut(*holder);
}

extern "C" __attribute__((visibility("default"))) IZTPreviewInterface* CreatePreview() {
  return new (std::nothrow) CPptTemplatePreview();
}
