#include <iterator>

#include "Widgetry/GridButtons.h"
#include "Widgetry/SelectFieldsDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "dialogs/WidgetryStrings.h"

namespace {

#include "dialogs/res/FieldPictures.inc"

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kPredefinedItems[] = {
    {EDlgItemKind::ListView, CSelectFieldsDlg::IDC_FIELDS, u"", 7, 7, 236, 150,
     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"&Add", 139, 162, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Close", 193, 162, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPredefined{CSelectFieldsDlg::IDD, u"Predefined Fields", kModal, 250, 183, u"MS Shell Dlg", 8,
                                  kPredefinedItems, std::size(kPredefinedItems)};

constexpr ResString kStrings[] = {
    {IDS_UNNAMED_FIELD, u"UnnamedField"},
    {IDS_CANNOT_ASSIGN_FIELDS, u"Can not assign, fields must match"},
    {IDS_MAP_FIELDS_NOT_AVAILABLE, u"Pairing the fields of two charts by hand is not available yet: the copied "
                                   u"contents use fields that this chart does not have."},
};
const ResData kPictures[] = {
    {3, nullptr, IDI_BROWSE_BUTTON, nullptr, kBrowseIconPng, DWORD(sizeof kBrowseIconPng)},
    {2, nullptr, IDB_FIELD_TYPE_ICONS, nullptr, kFieldTypeIconsPng, DWORD(sizeof kFieldTypeIconsPng)},
    DialogResource(kPredefined),
};
constinit CResModule g_module("Widgetry", kStrings, std::size(kStrings), kPictures, std::size(kPictures));
CLibraryResources g_entry(&g_module, u"WidgetryRes");

}  // namespace
