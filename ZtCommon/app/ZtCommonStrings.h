#pragma once
// The framework base's module and the ids of its strings.
#include "platform/ResModule.h"

HINSTANCE getZTCommonResHinstance();

constexpr UINT IDS_UNABLE_TO_SAVE_FILES = 6702;
constexpr UINT IDS_BOXES_SELECTED = 6703;
constexpr UINT IDS_FEATURES_LOST = 6709;
// The toolbar customisation: the Commands page's caption, a taken toolbar name ("%s") and the
// sheet's caption.
constexpr UINT IDS_TOOLBAR_COMMANDS = 6704, IDS_TOOLBAR_NAME_TAKEN = 6706, IDS_TOOLBAR_CUSTOMIZE = 6711;
// The level dialogs: the caption of the level check list, its items and the show-level items.
constexpr UINT IDS_SELECT_LEVELS_CAPTION = 6707, IDS_SELECT_LEVEL_ITEM = 6708, IDS_SHOW_LEVEL_ITEM = 6710;
// An item of the toolbar's level box.
constexpr UINT IDS_LEVEL_COMBO_ITEM = 6700;
constexpr UINT IDS_WELCOME_CAPTION = 6701;
constexpr UINT IDS_SAME_NAME_AS_OPEN_PROJECT = 6726;
constexpr UINT IDS_CLIPBOARD_NO_CHART = 6790;
// The titles of a save dialog that saves the document anew, or a copy of it.
constexpr UINT IDS_SAVE_AS_TITLE = 0xF001, IDS_SAVE_COPY_AS_TITLE = 0xF004;
// The save dialog's type list, each a filter entry "text|pattern|".
constexpr UINT IDS_FILTER_ZT6 = 6712, IDS_FILTER_ZT5 = 6713, IDS_FILTER_ZT6_TEMPLATE = 6714, IDS_FILTER_JPEG = 6716,
               IDS_FILTER_BMP = 6717, IDS_FILTER_WMF = 6718, IDS_FILTER_TIFF = 6719, IDS_FILTER_HTML = 6720,
               IDS_FILTER_EMF = 6721, IDS_FILTER_GIF = 6722, IDS_FILTER_PNG = 6723, IDS_FILTER_ZTML = 6724,
               IDS_FILTER_ZT5_TEMPLATE = 6725, IDS_FILTER_ZT7 = 6729, IDS_FILTER_ZT7_TEMPLATE = 6730;
