#include <iterator>

#include "app/ZtCommonStrings.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_LEVEL_COMBO_ITEM, u"Level: %d"},
    {IDS_WELCOME_CAPTION, u"Welcome"},
    {IDS_UNABLE_TO_SAVE_FILES, u"Error - unable to save file(s)"},
    {IDS_BOXES_SELECTED, u"%d of %d boxes selected"},
    {IDS_TOOLBAR_COMMANDS, u"Commands"},
    {IDS_TOOLBAR_NAME_TAKEN, u"A toolbar named '%s' already exists. Type another name."},
    {IDS_TOOLBAR_CUSTOMIZE, u"Toolbar Customize"},
    {IDS_FEATURES_LOST,
     u"Found features that are not compatible with earlier versions of Zentara files - they will be lost"},
    {IDS_SELECT_LEVELS_CAPTION, u"Select Levels"},
    {IDS_SELECT_LEVEL_ITEM, u"Level %d"},
    {IDS_SHOW_LEVEL_ITEM, u"Level: %d"},
    {IDS_FILTER_ZT6, u"Zentara 6 File (*.ztx)|*.ztx|"},
    {IDS_FILTER_ZT5, u"Zentara 5 File (*.ztx)|*.ztx|"},
    {IDS_FILTER_ZT6_TEMPLATE, u"Zentara 6 Template File (*.ztxt)|*.ztxt|"},
    {IDS_FILTER_JPEG, u"JPEG File (*.jpg)|*.jpg|"},
    {IDS_FILTER_BMP, u"Windows Bitmap (*.bmp)|*.bmp|"},
    {IDS_FILTER_WMF, u"Windows Metafile (*.wmf)|*.wmf|"},
    {IDS_FILTER_TIFF, u"TIFF File (*.tiff)|*.tiff|"},
    {IDS_FILTER_HTML, u"HTML Document (*.html)|*.html|"},
    {IDS_FILTER_EMF, u"Windows Enhanced Metafile (*.emf)|*.emf|"},
    {IDS_FILTER_GIF, u"GIF File (*.gif)|*.gif|"},
    {IDS_FILTER_PNG, u"PNG File (*.png)|*.png|"},
    {IDS_FILTER_ZTML, u"Zentara XML (*.ztml)|*.ztml|"},
    {IDS_FILTER_ZT5_TEMPLATE, u"Zentara 5 Template File (*.ztxt)|*.ztxt|"},
    {IDS_SAME_NAME_AS_OPEN_PROJECT,
     u"Zentara can not give a project the same name as an opened project.\nType a different name for the project you "
     u"want to save."},
    {IDS_CLIPBOARD_NO_CHART, u"The clipboard does not hold chart contents that Zentara can paste."},
    {IDS_FILTER_ZT7, u"Zentara 7 File (*.ztx)|*.ztx|"},
    {IDS_FILTER_ZT7_TEMPLATE, u"Zentara 7 Template File (*.ztxt)|*.ztxt|"},
    {IDS_SAVE_AS_TITLE, u"Save As"},
    {IDS_SAVE_COPY_AS_TITLE, u"Save a Copy As"},
};
constinit CResModule g_module("ZtCommon", kStrings, std::size(kStrings));
CLibraryResources g_entry(&g_module, u"ZtCommonRes");

}  // namespace

HINSTANCE getZTCommonResHinstance() { return g_entry.GetResources(); }
