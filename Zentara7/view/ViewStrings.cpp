#include "view/ViewStrings.h"

#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_CREATE_COUNT, u"Create: %d"},
    {IDS_UNABLE_TO_OPEN_LINK, u"Unable to open link"},
    {IDS_STEP_SHOW_LEVEL, u"Show level"},
    {IDS_SELECT_PICTURE_MENU, u"Select P&icture..."},
    {IDS_REPLACE_PICTURE_MENU, u"Replace P&icture..."},
    {IDS_STEP_UNANCHOR, u"Unanchor"},
    {IDS_STEP_ANCHOR, u"Anchor"},
    {IDS_STEP_CHANGE_TEXT, u"Change text"},
    {IDS_STEP_CHANGE_LINK, u"Change link"},
    {IDS_STEP_CUT, u"Cut"},
    {IDS_STEP_NEW_PERSON_ASSIGNED, u"New person assigned to box"},
    {IDS_TEXT_PROPERTIES, u"Text Properties"},
    {IDS_STEP_FIELD_FILL, u"field fill color"},
    {IDS_STEP_FIELD_BORDER, u"field border"},
    {IDS_STEP_REPLACE_SPELLING, u"Replace text on spelling"},
    {IDS_STEP_SET_BOX_VISIBLE, u"Set box visible"},
    {IDS_UNDO_MENU, u"&Undo %s\tCtrl+Z"},
    {IDS_REDO_MENU, u"&Redo %s\tCtrl+Y"},
    {IDS_SELECT_LEVELS_ITEM, u"Select..."},
    {IDS_SHOW_LEVELS_TITLE, u"Show Levels"},
    {IDS_STEP_GROUP_LEFT, u"Group Left"},
    {IDS_STEP_GROUP_RIGHT, u"Group Right"},
    {IDS_STEP_DEMOTE_LEFT, u"Demote Left"},
    {IDS_STEP_DEMOTE_RIGHT, u"Demote Right"},
    {IDS_STEP_PROMOTE, u"Promote"},
    {IDS_STEP_UNGROUP, u"Ungroup"},
    {IDS_STEP_DEMOTE_BOX, u"Demote Box"},
    {IDS_STEP_PROMOTE_BOX, u"Promote Box"},
    {IDS_STEP_CHANGE_PAGE_SETUP, u"Change page setup"},
};
constinit CResModule g_module("Zentara7View", kStrings, std::size(kStrings));

}  // namespace

CString ViewString(UINT id) {
  // The program's localised table answers first, as for the model's texts.
  static CLibraryResources entry(&g_module, u"ZT7Res");
  CString text;
  if (!entry.GetResources() || !entry.GetResources()->FindString(id, text)) g_module.FindString(id, text);
  return text;
}
