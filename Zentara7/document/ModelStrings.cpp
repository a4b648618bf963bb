#include "document/ModelStrings.h"

#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_PASSWORD_MISMATCH, u"The password confirmation does not match."},
    {IDS_PASSWORD_EMPTY, u"The password cannot be empty."},
    {IDS_SUBCHART_NAME, u"Sub-chart%d"},
    {IDS_CHANGE_PROPERTIES, u"Change properties"},
    {IDS_CHANGE_CONTENTS, u"Change contents"},
    {IDS_CREATE_NEW_BOX, u"Create new box"},
    {IDS_SET_CURRENT_PROFILE, u"Set current profile"},
    {IDS_SET_CURRENT_DIRECTORY, u"Set current directory"},
    {IDS_RENAME_SUBCHART, u"Rename sub-chart"},
    {IDS_CHANGE_ORDER, u"Change order"},
    {IDS_CHANGE_BOX_SIZE, u"Change box size"},
    {IDS_CHANGE_PERSON, u"Change person"},
    {IDS_CHANGE_CHART_OFFSET, u"Change chart offset"},
    {IDS_NEW_PERSON, u"New person"},
    {IDS_INSERT_AUX_LINE, u"Insert auxiliary line"},
    {IDS_DELETE_OBJECTS, u"Delete object(s)"},
    {IDS_MOVE_SELECTED_OBJECTS, u"Move selected objects"},
    {IDS_COLLAPSE, u"Collapse"},
    {IDS_UNCOLLAPSE, u"Uncollapse"},
    {IDS_SHOW_BRANCH, u"Show branch"},
    {IDS_SHOW_SYMBOLS, u"Show symbols"},
    {IDS_HIDE_SYMBOLS, u"Do not show symbols"},
    {IDS_CHANGE_PAGE_SIZE, u"Change page size"},
    {IDS_INSERT_FLOATING_OBJECT, u"Insert floating object"},
    {IDS_INSERT_SUBCHART_BREAK, u"Insert sub-chart break(s)"},
    {IDS_CHANGE_COLUMN_WIDTH, u"Change column width"},
    {IDS_CHANGE_DATE_FORMAT, u"Change date format"},
};
constinit CResModule g_module("Zentara7", kStrings, std::size(kStrings));

}  // namespace

CString ModelString(UINT id) {
  // Joined to the resource chain on first use: a static library's globals are not always linked.
  static CLibraryResources entry(&g_module, u"ZT7Res");
  CString text;
  if (!AfxLoadString(id, text)) g_module.FindString(id, text);
  return text;
}
