// The exports of the Word publisher plug-in.
#include <new>

#include "CDocOut.h"
#include "DocStrings.h"
#include "platform/ModuleDescription.h"
#include "preview/CWordTemplatePreview.h"

ZT_MODULE_DESCRIPTION("Zentara 7 Publisher");

extern "C" __attribute__((visibility("default"))) int32_t PublisherInfo(CPublisherInfoEx* info) {
  if (!info) return -1;
  info->targetKind = 3;
  info->officeVersion = GetWordVersion();
  info->name = DocString(IDS_WORD_PUBLISHER);
  info->stringId = IDS_WORD_FILTER;
  info->filter = DocString(IDS_WORD_FILTER);
  info->extension = u".docx";
  info->number = 50;
  return 0;
}

extern "C" __attribute__((visibility("default"))) IZTPublishInterface* CreateInterface(CDataInterfaceHolder* holder) {
  if (!holder || !*holder) return nullptr;
  return new (std::nothrow) CDocOut(*holder);
}

extern "C" __attribute__((visibility("default"))) IZTPreviewInterface* CreatePreview() {
  return new (std::nothrow) CWordTemplatePreview();
}
