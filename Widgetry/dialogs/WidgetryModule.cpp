#include <iterator>

#include "dialogs/WidgetryStrings.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_UNNAMED_FIELD, u"UnnamedField"},
    {IDS_CANNOT_ASSIGN_FIELDS, u"Can not assign, fields must match"},
    {IDS_MAP_FIELDS_NOT_AVAILABLE, u"Pairing the fields of two charts by hand is not available yet: the copied "
                                   u"contents use fields that this chart does not have."},
};
constinit CResModule g_module("Widgetry", kStrings, std::size(kStrings));
CLibraryResources g_entry(&g_module, u"WidgetryRes");

}  // namespace
