#include "XlStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_XL_ERROR, u"Excel Error:\nCode = %08lx\nCode meaning = %s\nSource = %s\nDescription = %s\n"},
    {IDS_XL_UNKNOWN_ERROR, u"Unknown Error"},
};

constinit CResModule g_xlModule("XlBridge", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString XlBridgeString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_xlModule.FindString(id, text);
  return text;
}
