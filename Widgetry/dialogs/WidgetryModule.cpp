#include <iterator>

#include "Widgetry/DefineFieldsDlg.h"
#include "dialogs/fields/GridButtons.h"
#include "Widgetry/MappingDlg.h"
#include "dialogs/fields/PrimaryEmailDlg.h"
#include "Widgetry/SelectFieldsDlg.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "dialogs/WidgetryStrings.h"
#include "dialogs/items/ItemStrings.h"
#include "dialogs/reports/ReportFieldPages.h"
#include "dialogs/reports/ReportFormatPage.h"
#include "pickers/PickerIcons.h"

namespace {

#include "dialogs/res/FieldPictures.inc"
#include "dialogs/res/ReportPagePictures.inc"
#include "pickers/res/ColourPictures.inc"
#include "pickers/res/PickerIcons.inc"

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kPredefinedItems[] = {
    {EDlgItemKind::ListView, CSelectFieldsDlg::IDC_FIELDS, u"", 7, 7, 236, 150,
     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"&Add", 139, 162, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Close", 193, 162, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPredefined{CSelectFieldsDlg::IDD, u"Predefined Fields", kModal, 250, 183, u"MS Shell Dlg", 8,
                                  kPredefinedItems, std::size(kPredefinedItems)};

constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kDefineFieldsItems[] = {
    {EDlgItemKind::Text, CCGridDefineLabels::IDC_GRID, u"", 7, 7, 386, 170, WS_BORDER},
    {EDlgItemKind::Button, CCGridDefineLabels::IDC_ADD, u"&Add", 7, 183, 50, 14, kPush},
    {EDlgItemKind::Button, CCGridDefineLabels::IDC_ADD_MAPPED, u"Add &Mapped Field", 61, 183, 70, 14, kPush},
    {EDlgItemKind::Button, CCGridDefineLabels::IDC_DELETE, u"&Delete", 135, 183, 50, 14, kPush},
    {EDlgItemKind::Button, CCGridDefineLabels::IDC_PREDEFINED, u"&Predefined...", 189, 183, 56, 14, kPush},
    {EDlgItemKind::Button, CCGridDefineLabels::IDC_DUPLICATES, u"D&uplicates...", 249, 183, 56, 14, kPush},
    {EDlgItemKind::Button, IDOK, u"OK", 7, 203, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 61, 203, 50, 14, kPush},
};
constexpr DLGTEMPLATE kDefineFields{CCGridDefineLabels::IDD, u"Define Fields", kModal, 400, 224, u"MS Shell Dlg", 8,
                                    kDefineFieldsItems, std::size(kDefineFieldsItems)};

constexpr DLGITEMTEMPLATE kPrimaryEmailItems[] = {
    {EDlgItemKind::Text, -1, u"&Select Primary E-mail Address:", 7, 7, 170, 8, 0},
    {EDlgItemKind::ComboBox, CPrimaryEmail::IDC_FIELDS, u"", 7, 18, 170, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 73, 38, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 127, 38, 50, 14, kPush},
};
constexpr DLGTEMPLATE kPrimaryEmail{CPrimaryEmail::IDD, u"E-mail Format", kModal, 184, 59, u"MS Shell Dlg", 8,
                                    kPrimaryEmailItems, std::size(kPrimaryEmailItems)};

constexpr DLGITEMTEMPLATE kMappingItems[] = {
    {EDlgItemKind::Text, -1, u"Map &using:", 7, 9, 40, 8, 0},
    {EDlgItemKind::ComboBox, CMappingDlg::IDC_KEY_FIELD, u"", 50, 7, 150, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, CMappingDlg::IDC_MATCH_CASE, u"&Match Case", 210, 8, 70, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, CMappingDlg::IDC_GRID, u"", 7, 24, 290, 140, WS_BORDER},
    {EDlgItemKind::Button, CMappingDlg::IDC_UP, u"^", 301, 60, 16, 16, kPush},
    {EDlgItemKind::Button, CMappingDlg::IDC_DOWN, u"v", 301, 80, 16, 16, kPush},
    {EDlgItemKind::Button, CMappingDlg::IDC_ADD, u"&Add", 7, 170, 50, 14, kPush},
    {EDlgItemKind::Button, CMappingDlg::IDC_DELETE, u"&Delete", 61, 170, 50, 14, kPush},
    {EDlgItemKind::Button, CMappingDlg::IDC_EXPORT, u"&Export...", 115, 170, 50, 14, kPush | WS_DISABLED},
    {EDlgItemKind::Button, CMappingDlg::IDC_IMPORT, u"&Import...", 169, 170, 50, 14, kPush},
    {EDlgItemKind::Button, IDOK, u"OK", 213, 190, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 267, 190, 50, 14, kPush},
};
constexpr DLGTEMPLATE kMapping{CMappingDlg::IDD, u"Mapping", kModal, 324, 211, u"MS Shell Dlg", 8, kMappingItems,
                               std::size(kMappingItems)};

constexpr DLGITEMTEMPLATE kImportItems[] = {
    {EDlgItemKind::Button, -1, u"Data", 7, 7, 170, 90, BS_GROUPBOX},
    {EDlgItemKind::Button, CMapImport::IDC_FROM_FILE, u"From &Excel File", 14, 19, 100, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, CMapImport::IDC_FROM_CHART, u"From &Chart", 14, 33, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CMapImport::IDC_IGNORE_FIRST, u"&Ignore first row", 14, 49, 120, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, CMapImport::IDC_DELETE_EXISTING, u"&Delete existing entries", 14, 63, 120, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, CMapImport::IDC_REPLACE, u"&Replace duplicate values", 14, 77, 120, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 73, 103, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 127, 103, 50, 14, kPush},
};
constexpr DLGTEMPLATE kImport{CMapImport::IDD, u"Import", kModal, 184, 124, u"MS Shell Dlg", 8, kImportItems,
                              std::size(kImportItems)};
constexpr DLGITEMTEMPLATE kChartImportItems[] = {
    {EDlgItemKind::Text, -1, u"&Choose mapped field:", 7, 7, 80, 8, 0},
    {EDlgItemKind::ComboBox, CMapChartImport::IDC_FIELD, u"", 7, 18, 170, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Preview:", 7, 36, 80, 8, 0},
    {EDlgItemKind::ListView, CMapChartImport::IDC_PREVIEW, u"", 7, 46, 170, 100, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"&Import", 73, 152, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 127, 152, 50, 14, kPush},
};
constexpr DLGTEMPLATE kChartImport{CMapChartImport::IDD, u"Import from chart", kModal, 184, 173, u"MS Shell Dlg", 8,
                                   kChartImportItems, std::size(kChartImportItems)};

constexpr ResString kStrings[] = {
    {IDS_VARIANT, u"variant"},
    {IDS_CANNOT_ASSIGN_FIELDS, u"Can not assign, fields must match"},
    {IDS_MF_PROJECT_WORDING,
     u"Use drag & drop to map, add or exclude fields from the project to the defined fields in your chart."},
    {IDS_MF_COPY_DEPENDANT, u"Formula is dependant on other unmapped fields. Click OK to copy dependant fields."},
    {IDS_MF_REMOVE_DEPENDANT,
     u"One or more formulas are dependant on the selected field. Click OK to remove dependant formulas."},
    {IDS_MF_REQUIRED_FIELD,
     u"Elements in your chart such as directories and profiles use this field,\nremoving this field from your chart "
     u"will also remove it from these elements.\nAre you sure you want to remove this field?"},
    {IDS_MF_NOT_CREATED, u"These fields could not be added to the chart and are left out:"},
    {4623, u"Can't open Excel application"},
    {5054, u"Select Picture"},
    {5062, u"Value"},
    {5063, u"Maps To"},
    {5065, u"Default"},
    {5066, u"Microsoft Excel Workbook (*.xls)|*.xls|Microsoft Excel 2007 Workbook (*.xlsx)|*.xlsx||"},
    {5069, u"Cannot format %s as %s"},
    {5081, u"Invalid picture path or URL"},
    {5115, u"Value must be unique"},
    {5148, u"Value cannot be empty"},
    {5149, u"Do you want to permanently delete this map value?"},
    {5177, u"Move selected map item up"},
    {5178, u"Move selected map item down"},
    {5179, u"Contains"},
    {5180, u"Comparator"},
    {5349, u"All Picture Files (*.bmp;*.dib;*.emf;*.gif;*.ico;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.tiff;*.wmf)|"
           u"*.bmp;*.dib;*.emf;*.gif;*.ico*;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.tiff;*.wmf|Windows Bitmap (*.bmp;*.dib)|"
           u"*.bmp;*.dib|Graphics Interchange Format (*.gif)|*.gif|Enhanced Metafile(*.emf)|*.emf|JPEG File Interchange "
           u"Format (*.jpg;*.jpeg)|*.jpg;*.jpeg|PC Paintbrush (*.pcx)|*.pcx|Portable Network Graphics (*.png)|*.png|"
           u"Icons(*.ico)|*.ico|TARGA Image File (*.tga)|*.tga|Windows Metafile(*.wmf)|*.wmf|Tagged Image File Format "
           u"(*.tif;*.tiff)|*.tif;*.tiff||"},
    {IDS_FORMAT_TIP_NUMBER, u"Click here to change number format"},
    {IDS_FORMAT_TIP_MONEY, u"Click here to change money format"},
    {IDS_FORMAT_TIP_PERCENT, u"Click here to change percentage format"},
    {IDS_FORMAT_TIP_NAME, u"Click here to change name format"},
    {IDS_FORMAT_TIP_DATE, u"Click here to change date format"},
    {IDS_FORMULA_TIP, u"Click here to change formula properties"},
    {IDS_DOTTED_FORMULA, u"This field used as duplicate key and can't be formula at the same time. Are you sure, you "
                         u"want to clear this field as duplicate key?"},
    {IDS_MAP_TYPE_CHANGE, u"Changing the field type of a Mapped Field may result in removal of some or all of the "
                          u"Mapping definitions. Do you want to continue?"},
    {IDS_TYPE_REMOVES_MAP, u"Changing field type to %s will remove %s field. Do you want to continue?"},
    {IDS_MAP_TIP, u"Click here to change map properties"},
    {IDS_TYPE_FORMULA, u"Formula"},
    {IDS_CATEGORY_GENERAL, u"General"},
    {IDS_HEADER_FORMAT, u"Format"},
    {IDS_KEY_TYPE_CHANGE, u"Changing the field type can remove some Map Table entries in %s. This field is a key for "
                          u"%s field. Do you want to continue?"},
    {IDS_DELETE_FIELD, u"Do you want to permanently delete this field?"},
    {IDS_FORMAT_TIP_EMAIL, u"Click here to select primary e-mail address"},
    {IDS_DEFINE_FIELDS, u"Define Fields"},
    {IDS_UNNAMED_FIELD, u"UnnamedField"},
    {IDS_UNIQUE_NAME, u"Please enter a unique field name."},
    {IDS_PERCENT_PATTERNS, u"(1.1%)\t4\n-1.1%\t5\n1.1-%\t6\n1.1%-\t7\n-1.1 %\t8\n1.1 %-\t10\n1.1- %\t13\n(1.1 %)\t15\n"},
    {IDS_HEADER_NAME, u"Name"},
    {IDS_HEADER_TYPE, u"Type"},
    {IDS_HEADER_CATEGORY, u"Category"},
    {IDS_HEADER_LINK, u"Hyperlinked"},
    {IDS_TYPE_CHANGE, u"Changing the field type may cause conditional formats, reports and groups to become invalid. "
                      u"Do you want to continue?"},
    {IDS_ICON_CONTROL, u"ZT Field Icon Control"},
    {IDS_FORMAT_CONTROL, u"ZT Fld Fmt Control"},
    {IDS_EMPTY_NAME, u"Field name is empty."},
    {IDS_DELETE_FIELDS, u"Do you want to permanently delete selected fields?"},
    {IDS_COMBO_CONTROL, u"ZT Combobox Define Fields"},
    {IDS_HEADER_OPTIONS, u"Options"},
#include "pickers/PickerStrings.inc"
#include "pickers/LineStrings.inc"
#include "pickers/propinfo/PropInfoStrings.inc"
#include "pickers/chartstyles/ChartStyleStrings.inc"
#include "dialogs/items/ItemStrings.inc"
};
const ResData kPictures[] = {
    {3, nullptr, IDI_BROWSE_BUTTON, nullptr, kBrowseIconPng, DWORD(sizeof kBrowseIconPng)},
    {2, nullptr, IDB_FIELD_TYPE_ICONS, nullptr, kFieldTypeIconsPng, DWORD(sizeof kFieldTypeIconsPng)},
    {2, nullptr, CSortingPage::IDB_DIRECTIONS, nullptr, kSortDirectionsPng, DWORD(sizeof kSortDirectionsPng)},
    {2, nullptr, CGroupFntTree::IDB_PARTS, nullptr, kReportPartsPng, DWORD(sizeof kReportPartsPng)},
    {2, nullptr, 5045, nullptr, kHsbWheelPng, DWORD(sizeof kHsbWheelPng)},
    {2, nullptr, 5046, nullptr, kRgbCubePng, DWORD(sizeof kRgbCubePng)},
#define ZT_PICKER_ICON_ENTRY(id) {3, nullptr, id, nullptr, kPickerIcon##id, DWORD(sizeof kPickerIcon##id)},
    ZT_PICKER_ICONS(ZT_PICKER_ICON_ENTRY)
#undef ZT_PICKER_ICON_ENTRY
    DialogResource(kPredefined),
    DialogResource(kDefineFields),
    DialogResource(kPrimaryEmail),
    DialogResource(kMapping),
    DialogResource(kImport),
    DialogResource(kChartImport),
};
constinit CResModule g_module("Widgetry", kStrings, std::size(kStrings), kPictures, std::size(kPictures));
CLibraryResources g_entry(&g_module, u"WidgetryRes");

}  // namespace

// The library's own texts first (a localised module in front of them), so that no other
// module's ids shadow them.
bool WidgetryPicture(UINT id, QImage& picture) {
  return LoadResourceImage(&g_module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2), picture);
}

HICON PickerIcon(UINT id, int cx, int cy) {
  return id ? LoadImage(&g_module, MAKEINTRESOURCEW(id), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR) : nullptr;
}

CString WidgetryString(UINT id) {
  CString text;
  if (HINSTANCE own = g_entry.GetResources(); own && own->FindString(id, text)) return text;
  if (g_module.FindString(id, text)) return text;
  AfxLoadString(id, text);
  return text;
}
