// The icons of the five sub-chart arrow looks, in the resource chain for the chart sheet's radios.
#include <iterator>

#include "platform/ResModule.h"

namespace {

#include "pickers/res/SubchartArrowIcons.inc"

const ResData kSubchartArrowIcons[] = {
    {3, nullptr, 5432, nullptr, kSubchartArrowIconPng0, DWORD(sizeof kSubchartArrowIconPng0)},
    {3, nullptr, 5433, nullptr, kSubchartArrowIconPng1, DWORD(sizeof kSubchartArrowIconPng1)},
    {3, nullptr, 5434, nullptr, kSubchartArrowIconPng2, DWORD(sizeof kSubchartArrowIconPng2)},
    {3, nullptr, 5435, nullptr, kSubchartArrowIconPng3, DWORD(sizeof kSubchartArrowIconPng3)},
    {3, nullptr, 5436, nullptr, kSubchartArrowIconPng4, DWORD(sizeof kSubchartArrowIconPng4)},
};

constinit CResModule g_subchartArrowModule("WidgetrySubchartArrows", nullptr, 0, kSubchartArrowIcons,
                                           std::size(kSubchartArrowIcons));
CLibraryResources g_subchartArrowEntry(&g_subchartArrowModule, u"WidgetryArrowRes");

}  // namespace
