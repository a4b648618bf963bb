#include <iterator>

#include "Widgetry/GridButtons.h"
#include "dialogs/WidgetryStrings.h"

namespace {

#include "dialogs/res/FieldPictures.inc"

constexpr ResString kStrings[] = {
    {IDS_UNNAMED_FIELD, u"UnnamedField"},
    {IDS_CANNOT_ASSIGN_FIELDS, u"Can not assign, fields must match"},
    {IDS_MAP_FIELDS_NOT_AVAILABLE, u"Pairing the fields of two charts by hand is not available yet: the copied "
                                   u"contents use fields that this chart does not have."},
};
constexpr ResData kPictures[] = {
    {3, nullptr, IDI_BROWSE_BUTTON, nullptr, kBrowseIconPng, DWORD(sizeof kBrowseIconPng)},
    {2, nullptr, IDB_FIELD_TYPE_ICONS, nullptr, kFieldTypeIconsPng, DWORD(sizeof kFieldTypeIconsPng)},
};
constinit CResModule g_module("Widgetry", kStrings, std::size(kStrings), kPictures, std::size(kPictures));
CLibraryResources g_entry(&g_module, u"WidgetryRes");

}  // namespace
