// The box-layout designer's texts, cursors and pictures and those of the cell-format sheet it
// opens, in the resource chain of the wizard library.
#include <array>
#include <iterator>

#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Menu.h"

namespace {

#include "res/DesignerPictures.inc"

constexpr ResString kDesignerStrings[] = {
    {4312, u"Picture"},
    {4449, u"Layout Options"},
    {4487, u"Cell Format"},
    {4591, u"Select"},
    {4592, u"Insert centered line"},
    {4595, u"Insert line"},
    {4635, u"Hotspot Format"},
    {4368, u"Text Box"},
    {4366, u"Please, enter a value between 0 and %s"},
    {4453, u"Margins (in mm):"},
    {4454, u"Si&ze (in mm):"},
    {4475, u"Field &Label"},
    {4476, u"Cell Format"},
    {4481, u"Please, enter a value not greater than %s"},
    {4511, u"<Field Name>"},
    {4512, u"Top Border"},
    {4513, u"Bottom Border"},
    {4514, u"Left Border"},
    {4515, u"Right Border"},
    {4516, u"None"},
    {4517, u"Outline"},
    {4650, u"Right Margin"},
    {4651, u"Left Margin"},
    {4652, u"Top Margin"},
    {4653, u"Bottom Margin"},
    {4654, u"Column %d: "},
    {4655, u"[in inches]"},
    {4656, u"Ctrl + Click - resize last column"},
    {4657, u"Single Click - resize right margin"},
};

// The canvas's context menu.
constexpr char kBoxLayoutContextMenu[] =
    "{ Box Layout Context\n"
    "  32786 &Options...\n"
    "  32788 Format &Text Box...\n"
    "  32789 Format &Image...\n"
    "  32787 &Clear\n"
    "}\n";

// The menu, then every cursor, then every bitmap.
const auto kDesignerData = [] {
  std::array<ResData, 1 + std::size(kDesignerCursorIds)
#define ZT_COUNT_BITMAP(id) +1
                          ZT_DESIGNER_BITMAPS(ZT_COUNT_BITMAP)>
      made{};
#undef ZT_COUNT_BITMAP
  size_t next = 0;
  made[next++] = MenuResource(4915, kBoxLayoutContextMenu);
  for (size_t i = 0; i < std::size(kDesignerCursorIds); ++i) made[next++] = CursorResource(kDesignerCursorIds[i], kDesignerCursors[i]);
#define ZT_BITMAP_ENTRY(id) made[next++] = ResData{2, nullptr, id, nullptr, kDesignerBitmap##id, DWORD(sizeof kDesignerBitmap##id)};
  ZT_DESIGNER_BITMAPS(ZT_BITMAP_ENTRY)
#undef ZT_BITMAP_ENTRY
  return made;
}();

CResModule g_designerModule("ZT5WizardDesigner", kDesignerStrings, std::size(kDesignerStrings), kDesignerData.data(),
                             kDesignerData.size());
CLibraryResources g_designerEntry(&g_designerModule, u"ZT5WizDesignerRes");

}  // namespace
