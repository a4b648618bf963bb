#include "PubDataStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_REMOVING_EXCLUDED_OBJECTS, u"Removing excluded objects..."},
    {IDS_COLLECTING_EXCLUDE_INFO, u"Collecting exclude info..."},
    {IDS_COPYING_SHARED_CHARTS, u"Copying shared hierarchy charts..."},
    {IDS_REMOVING_EXCLUDED_SUBCHARTS, u"Removing excluded subcharts..."},
};

constinit CResModule g_pubDataModule("PubDataPort", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString PubString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_pubDataModule.FindString(id, text);
  return text;
}
