#include "view/ViewStrings.h"

#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_CREATE_COUNT, u"Create: %d"},
    {IDS_UNABLE_TO_OPEN_LINK, u"Unable to open link"},
    {IDS_PUBLISHER_FAILED, u"%s publisher failed to initialize"},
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
    {IDS_STEP_CREATE_ROOT_BOX, u"Create root box"},
    {IDS_STEP_INSERT_TEXT_OBJECT, u"Insert text object"},
    {IDS_STEP_INSERT_OCTAGON, u"Insert octagon"},
    {IDS_STEP_INSERT_RECTANGLE, u"Insert rectangle"},
    {IDS_STEP_INSERT_ROUND_RECT, u"Insert rounded rectangle"},
    {IDS_STEP_INSERT_TABLE_OBJECT, u"Insert table object"},
    {IDS_STEP_INSERT_SHAPE, u"Insert shape"},
    {IDS_STEP_INSERT_PICTURE, u"Insert picture"},
    {IDS_STEP_INSERT_LINE, u"Insert line"},
    {IDS_STEP_INSERT_HOR_LINE, u"Insert horizontal line"},
    {IDS_STEP_INSERT_VERT_LINE, u"Insert vertical line"},
    {IDS_NEW_TEXT_PROPERTIES, u"New Text Properties"},
    {IDS_NEW_OCTAGON_PROPERTIES, u"New Octagon Properties"},
    {IDS_NEW_RECTANGLE_PROPERTIES, u"New Rectangle Properties"},
    {IDS_NEW_ROUND_RECT_PROPERTIES, u"New Rounded Rectangle Properties"},
    {IDS_NEW_PICTURE_PROPERTIES, u"New Picture Properties"},
    {IDS_NEW_AUX_LINE_PROPERTIES, u"New Auxilary Line Properties"},
    {IDS_NEW_DIAGONAL_LINE_PROPERTIES, u"New Diagonal Line Properties"},
    {IDS_NEW_HOR_VERT_LINE_PROPERTIES, u"New Horizontal-Vertical Line Properties"},
    {IDS_STEP_INSERT_MANAGERS, u"Insert manager(s)"},
    {IDS_STEP_INSERT_ASSISTANTS, u"Insert assistant(s)"},
    {IDS_STEP_INSERT_SUBORDINATES, u"Insert subordinate(s)"},
    {IDS_STEP_INSERT_LEFT_PEER, u"Insert left co-worker"},
    {IDS_STEP_INSERT_RIGHT_PEER, u"Insert right co-worker"},
    {IDS_NEW_MANAGER_PROPERTIES, u"New Manager Properties"},
    {IDS_NEW_ASSISTANT_PROPERTIES, u"New Assistant Properties"},
    {IDS_NEW_SUBORDINATE_PROPERTIES, u"New Subordinate Properties"},
    {IDS_NEW_LEFT_PEER_PROPERTIES, u"New Left Peer Properties"},
    {IDS_NEW_RIGHT_PEER_PROPERTIES, u"New Right Peer Properties"},
    {IDS_STEP_FREE_FORM_LAYOUT, u"Free Form Layout"},
    {IDS_STEP_SNAP_TO_CHART, u"Snap to chart"},
    {IDS_STEP_SET_FREE_FORM_PROPERTIES, u"Set Free-Form Properties"},
    {IDS_STEP_DELETE_OBJECTS, u"Delete object(s)"},
    {IDS_STEP_DELETE_UNASSIGNED_PERSONS, u"Delete unassigned persons"},
    {IDS_STEP_RECONNECT_SUBCHARTS, u"Reconnect sub-chart(s)"},
    {IDS_STEP_ALIGN_FREE_OBJECTS, u"Align floating objects"},
    {IDS_STEP_MOVE_FREE_OBJECTS, u"Move floating object(s)"},
    {IDS_STEP_CHANGE_BINDING, u"Change binding"},
    {IDS_STEP_RESIZE_BOX, u"Resize box"},
    {IDS_STEP_RESIZE_OTHER_OBJECTS, u"Resize object(s)"},
    {IDS_STEP_RESIZE_OBJECT, u"Resize object"},
    {IDS_STEP_RESIZE_AUX_LINE, u"Resize auxiliary line"},
    {IDS_STEP_RESIZE_CONNECTOR, u"Resize connector"},
    {IDS_STEP_CHANGE_ORDER, u"Change order"},
    {IDS_STEP_SHOW_OBJECTS, u"Show object(s)"},
    {IDS_STEP_HIDE_OBJECTS, u"Hide object(s)"},
    {IDS_STEP_CHANGE_DATE_FORMAT, u"Change date format"},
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
