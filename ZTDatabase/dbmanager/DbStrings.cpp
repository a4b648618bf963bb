#include "dbmanager/DbStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_CANNOT_DELETE_TEMPLATE, u"Cannot delete Template <%s>."},
    {IDS_CANNOT_CREATE_SHORTCUT, u"Cannot create Shortcut <%s>."},
    {IDS_CANNOT_DELETE_SHORTCUT, u"Cannot delete shortcut."},
    {IDS_ASK_DELETE_SHORTCUT, u"Are you sure you want to delete the shortcut \"%s\"?"},
    {IDS_CANNOT_UPDATE_RECORD, u"Cannot update record <%s>"},
};

constinit CResModule g_databaseModule("ZTDatabase", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString DbString(UINT id, const CString& argument) {
  CString text;
  if (!AfxLoadString(id, text)) g_databaseModule.FindString(id, text);
  const int at = text.Find(u"%s");
  if (at >= 0) text = text.Left(at) + argument + text.Mid(at + 2);
  return text;
}
