#include "document/ModelStrings.h"

#include <iterator>

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_CANT_OPEN_FILE, u"Can't open file: %s"},
    {IDS_CHART_NAME_PATTERN, u"Chart%d"},
    {IDS_NAME_EMPTY, u"Name is empty"},
    {IDS_CHART_NAME_EXISTS, u"This Chart Name already exists."},
    {IDS_LAST_CHART, u"A project must contain at least one chart. To\ndelete the selected chart, you must first add\nanother chart to your Zentara project."},
    {IDS_INSERT_CHART, u"Insert chart"},
    {IDS_DELETE_CHART, u"Delete chart"},
    {IDS_RENAME_CHART, u"Rename chart"},
    {IDS_BAD_CHART_NAME, u"Cannot rename chart - bad name."},
    {IDS_SAVE_MENU, u"&Save\tCtrl+S"},
    {IDS_DUPLICATE, u"Duplicate"},
    {IDS_PASSWORD_MISMATCH, u"The password confirmation does not match."},
    {IDS_PASSWORD_EMPTY, u"The password cannot be empty."},
    {IDS_PROTECT_PROJECT_MENU, u"P&rotect Project..."},
    {IDS_UNPROTECT_PROJECT_MENU, u"Unp&rotect Project..."},
    {IDS_PASSWORD_INCORRECT, u"The password is incorrect."},
    {IDS_OLDER_VERSION_SAVE,
     u"You are choosing to save a file created in a previous version of Zentara.\nThis file may become "
     u"incompatible with earlier versions.\nTo prevent this, Select 'File|Save As...' and save your file in the "
     u"version of Zentara it was created in.\n* Click Yes to save your file as new version\n* Click No to cancel"},
    {IDS_TEMPLATE_READ_ONLY,
     u"%s file is read only.\r\nTo save a copy, click YES, then give the project a new name in the Save As dialog box."},
    {IDS_SUBCHART_NAME, u"Sub-chart%d"},
    {IDS_CANNOT_SPLIT_AT_LEVEL, u"The chart cannot be split at this level"},
    {IDS_NO_SPLIT_POSITIONS, u"Cannot split - no positions have been found"},
    {IDS_APPLY_TEMPLATE, u"Apply template"},
    {IDS_APPLY_TEMPLATE_TITLE, u"Apply Template"},
    {IDS_UNCHECK_ALL, u"Unchec&k All"},
    {IDS_CHECK_ALL, u"Chec&k All"},
    {IDS_OPTIMIZE_BRANCH_STYLE, u"Optimize Branch Style"},
    {IDS_PROJECT_PROPERTIES, u"Project properties"},
    {IDS_DEFINE_FIELDS, u"Define Fields"},
    {IDS_ADD_FIELDS_TO_BOXES, u"Add your new field(s) to all the boxes in your chart?\n\n"},
    {IDS_FORMULA_CYCLE, u"The formulas of these fields refer to each other in a circle and were saved without those "
                        u"references: %s"},
    {IDS_RECALCULATE_FORMULAS, u"Recalculate formulas"},
    {IDS_AUTO_RECALCULATE, u"Change autorecalculate state"},
    {IDS_UNABLE_TO_SAVE, u"Error - unable to save file(s)"},
    {IDS_SAVE_CHANGES, u"Do you want to save the changes to %1?"},
    {IDS_MARKUP_FEATURES,
     u"%s may contain features that cannot be saved in ZTML format.\r\n* To save click Yes.\r\n* To preserve "
     u"formatting, click No and save as an Zentara (*.ztx) file. "},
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
    {IDS_INSERT_COMMENT, u"Insert comment"},
    {IDS_INSERT_SUBCHART_BREAK, u"Insert sub-chart break(s)"},
    {IDS_RECONNECT_SUBCHARTS, u"Reconnect sub-chart(s)"},
    {IDS_CHANGE_COLUMN_WIDTH, u"Change column width"},
    {IDS_CHANGE_DATE_FORMAT, u"Change date format"},
    {IDS_CHANGE_OBJECT_PLACEMENT, u"Change object placement"},
    {IDS_UNANCHOR_OBJECTS, u"Unanchor object(s)"},
    {IDS_SHOW_HIDDEN_BOXES, u"Show hidden boxes"},
    {IDS_HIDE_HIDDEN_BOXES, u"Do not show hidden boxes"},
    {IDS_SHOW_HIDDEN_LINES, u"Show hidden lines"},
    {IDS_HIDE_HIDDEN_LINES, u"Do not show hidden lines"},
    {IDS_SHOW_PAGE_LINES, u"Show page lines"},
    {IDS_HIDE_PAGE_LINES, u"Hide page lines"},
    {IDS_SHOW_HIDDEN_FIELDS, u"Show hidden fields"},
    {IDS_HIDE_HIDDEN_FIELDS, u"Do not show hidden fields"},
    {IDS_SHOW_GRID, u"Show Grid"},
    {IDS_SHOW_RULER, u"Show Ruler"},
    {IDS_SHOW_COMMENTS, u"Show Comments"},
    {IDS_NOT_AVAILABLE, u"This feature is not available yet."},
    {IDS_EDIT_GROUP, u"Edit group"},
    {IDS_CHANGE_GROUPS, u"Change groups"},
    {IDS_PHOTO_MANAGER_CHANGES, u"Photo manager changes"},
    {IDS_REFRESH_PROPERTIES_STEP, u"Refresh Properties"},
    {IDS_PHOTO_FIELD, u"Photo"},
    {IDS_NEW_PROFILE, u"New profile"},
    {IDS_EDIT_PROFILE_DIALOG, u"Edit profile"},
    {IDS_PROFILE_CHANGES, u"Profile changes"},
    {IDS_EDIT_PROFILE, u"Edit Profile"},
    {IDS_DELETE_FIELD, u"Delete field"},
    {IDS_ORGUNIT_FIELD, u"OrgUnit Field"},
    {IDS_HEADCOUNT, u"Headcount"},
    {IDS_CONFIRM_DELETE_REPORT, u"Are you sure you want to delete the report \"%s\"?"},
    {IDS_CREATE_REPORT, u"Create report"},
    {IDS_EDIT_REPORT, u"Edit report"},
    {IDS_DELETE_REPORT, u"Delete report"},
    {IDS_SET_REPORT, u"Set report"},
    {IDS_REPORT_NAME_EXISTS, u"A report name \"%s\" already exists, please enter a unique report name."},
    {IDS_REPORT_NAME_EMPTY, u"Please enter a report name"},
    {IDS_MAIL_NO_SERVER,
     u"The mail was not sent: no outgoing mail server (SMTP) is set. Enter one on the SMTP page of Tools > Options."},
    {IDS_MAIL_NO_SENDER,
     u"The mail was not sent: no e-mail address of the sender is set. Enter one on the SMTP page of Tools > Options."},
    {IDS_MAIL_NO_ATTACHMENT, u"The chart could not be saved for the mail. The mail is sent without it."},
    {IDS_KEEP_PROTECTION,
     u"%s was opened from a protected file.\r\n* Click Yes to save it without the protection.\r\n* Click No to "
     u"keep the protection in the saved file."},
    {IDS_CHANGE_PICTURE, u"Change picture properties"},
    {IDS_NEW_DIRECTORY, u"New directory"},
    {IDS_MODIFY_DIRECTORY, u"Modify directory"},
    {IDS_DIRECTORY_CHANGES, u"Directory changes"},
    {IDS_SET_DIRECTORY, u"Set directory"},
    {IDS_DELETE_PERSONS, u"Delete person(s)"},
    {IDS_MODIFY_SEARCH_PANEL, u"Modify Search panel"},
    {IDS_MODIFY_TREE_PANEL, u"Modify Tree panel"},
    {IDS_CONFIRM_DELETE_ORPHANS, u"Are you sure you want to delete Orphans?"},
    {IDS_CONFIRM_DELETE_RECORDS, u"Are you sure you want to delete the selected record(s)?"},
    {IDS_NO_DIRECTORY_FIELDS, u"No fields for directory are available."},
    {IDS_SELECT_PICTURE, u"Select Picture"},
    {IDS_PICTURE_UNREADABLE, u"The picture cannot be read."},
    {IDS_PICTURE_FILTER,
     u"All Picture Files (*.bmp;*.dib;*.emf;*.gif;*.ico;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.tiff;*.wmf)|*.bmp;*.dib;"
     u"*.emf;*.gif;*.ico*;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.tiff;*.wmf|Windows Bitmap (*.bmp;*.dib)|*.bmp;*.dib|"
     u"Graphics Interchange Format (*.gif)|*.gif|Enhanced Metafile(*.emf)|*.emf|JPEG File Interchange Format "
     u"(*.jpg;*.jpeg)|*.jpg;*.jpeg|PC Paintbrush (*.pcx)|*.pcx|Portable Network Graphics (*.png)|*.png|Icons(*.ico)|"
     u"*.ico|TARGA Image File (*.tga)|*.tga|Windows Metafile(*.wmf)|*.wmf|Tagged Image File Format (*.tif;*.tiff)|"
     u"*.tif;*.tiff||"},
};
constinit CResModule g_module("Zentara7", kStrings, std::size(kStrings));

}  // namespace

CString ModelString(UINT id) {
  // Made on first use: a static library's globals are not always linked. The program's own
  // table (or its localised one) answers, whatever other modules number alike.
  static CLibraryResources entry(&g_module, u"ZT7Res");
  CString text;
  if (!entry.GetResources() || !entry.GetResources()->FindString(id, text)) g_module.FindString(id, text);
  return text;
}
