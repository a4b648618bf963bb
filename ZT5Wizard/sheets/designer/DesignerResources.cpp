// The box-layout designer's texts, in the resource chain of the wizard library.
#include <iterator>

#include "platform/ResModule.h"
#include "platform/ui/Menu.h"

namespace {

constexpr ResString kDesignerStrings[] = {
    {4312, u"Picture"},
    {4368, u"Text Box"},
    {4366, u"Please, enter a value between 0 and %s"},
    {4453, u"Margins (in mm):"},
    {4454, u"Si&ze (in mm):"},
    {4476, u"Cell Format"},
    {4481, u"Please, enter a value not greater than %s"},
    {4511, u"<Field Name>"},
    {4650, u"Right Margin"},
    {4651, u"Left Margin"},
    {4652, u"Top Margin"},
    {4653, u"Bottom Margin"},
    {4654, u"Column %d: "},
    {4655, u"[in inches]"},
    {4656, u"Ctrl + Click - resize last column"},
    {4657, u"Single Click - resize right margin"},
};

// The canvas's context menu; its format commands come with the cell-format sheet.
constexpr char kBoxLayoutContextMenu[] =
    "{ Box Layout Context\n"
    "  32787 &Clear\n"
    "}\n";

const ResData kDesignerData[] = {MenuResource(4915, kBoxLayoutContextMenu)};

constinit CResModule g_designerModule("ZT5WizardDesigner", kDesignerStrings, std::size(kDesignerStrings), kDesignerData,
                                      std::size(kDesignerData));
CLibraryResources g_designerEntry(&g_designerModule, u"ZT5WizDesignerRes");

}  // namespace
