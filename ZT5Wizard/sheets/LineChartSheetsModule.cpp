// The texts and the arrow previews of the line and chart sheets, in the resource chain.
#include <iterator>

#include "platform/ResModule.h"

namespace {

#include "res/SubchartArrowBitmaps.inc"

constexpr ResString kLineChartStrings[] = {
    {4067, u"Line Properties"},
    {4291, u"Chart Properties"},
    {4353, u"Orientation"},
    {4636, u"Sub-chart Arrow Font Properties"},
};

// Styles 0 to 4 have the pictures 4934 to 4937, then 4933.
const ResData kLineChartPictures[] = {
    {2, nullptr, 4934, nullptr, kSubchartArrowBitmapPng0, DWORD(sizeof kSubchartArrowBitmapPng0)},
    {2, nullptr, 4935, nullptr, kSubchartArrowBitmapPng1, DWORD(sizeof kSubchartArrowBitmapPng1)},
    {2, nullptr, 4936, nullptr, kSubchartArrowBitmapPng2, DWORD(sizeof kSubchartArrowBitmapPng2)},
    {2, nullptr, 4937, nullptr, kSubchartArrowBitmapPng3, DWORD(sizeof kSubchartArrowBitmapPng3)},
    {2, nullptr, 4933, nullptr, kSubchartArrowBitmapPng4, DWORD(sizeof kSubchartArrowBitmapPng4)},
};

constinit CResModule g_lineChartModule("ZT5WizardLineChartSheets", kLineChartStrings, std::size(kLineChartStrings),
                                       kLineChartPictures, std::size(kLineChartPictures));
CLibraryResources g_lineChartEntry(&g_lineChartModule, u"ZT5WizLineChartRes");

}  // namespace
