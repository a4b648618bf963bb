#include <iterator>

#include "dialogs/WidgetryStrings.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_VARIANT, u"variant"},
    {IDS_CANNOT_ASSIGN_FIELDS, u"Can not assign, fields must match"},
    {IDS_MF_PROJECT_WORDING,
     u"Use drag & drop to map, add or exclude fields from the project to the defined fields in your chart."},
    {IDS_MF_COPY_DEPENDANT, u"Formula is dependant on other unmapped fields. Click OK to copy dependant fields."},
    {IDS_MF_REMOVE_DEPENDANT,
     u"One or more formulas are dependant on the selected field. Click OK to remove dependant formulas."},
    {IDS_MF_REQUIRED_FIELD,
     u"Elements in your chart such as directories and profiles use this field,\nremoving this field from your chart "
     u"will also remove it from these elements.\nAre you sure you want to remove this field?"},
    {IDS_MF_NOT_CREATED, u"These fields could not be added to the chart and are left out:"},
};
constinit CResModule g_module("Widgetry", kStrings, std::size(kStrings));
CLibraryResources g_entry(&g_module, u"WidgetryRes");

}  // namespace
