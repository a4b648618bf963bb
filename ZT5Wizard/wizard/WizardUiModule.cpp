// The wizard's dialogs, pictures and texts, in the resource chain behind the import engine's.
#include <iterator>

#include "ZT5Wizard/DottedLineSetup.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "wizard/CDMChartTemplate.h"
#include "wizard/CProgressDlg.h"
#include "wizard/CStatisticDlg.h"

namespace {

#include "res/MessageIcons.inc"
#include "res/PictureSample.inc"

constexpr DWORD kModeless = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

// The bar and the count share one place; Cancel ends where a wide bar ends.
constexpr DLGITEMTEMPLATE kProgressItems[] = {
    {EDlgItemKind::Progress, CProgressDlg::IDC_PROGRESS, u"", 7, 9, 118, 10, 0},
    {EDlgItemKind::Text, CProgressDlg::IDC_COUNT, u"", 7, 9, 118, 10, 0},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 129, 7, 50, 14, kPush},
};
constexpr DLGTEMPLATE kProgress{CProgressDlg::IDD, u"Progress", kModeless, 186, 28, u"MS Shell Dlg", 8,
                                kProgressItems, std::size(kProgressItems)};

constexpr DLGITEMTEMPLATE kStatisticItems[] = {
    {EDlgItemKind::ListView, CStatisticDlg::IDC_MESSAGES, u"", 7, 7, 246, 118,
     LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 203, 129, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kStatistic{CStatisticDlg::IDD, u"Statistic", kModal, 260, 150, u"MS Shell Dlg", 8,
                                 kStatisticItems, std::size(kStatisticItems)};

constexpr DLGITEMTEMPLATE kNewProjectItems[] = {
    {EDlgItemKind::ListView, CDMChartTemplate::IDC_TEMPLATES, u"", 7, 7, 200, 150,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CDMChartTemplate::IDC_NEW_FROM_FILE, u"&New from file...", 7, 162, 70, 14, kPush},
    {EDlgItemKind::Button, CDMChartTemplate::IDC_PREVIEW_GROUP, u"Preview", 214, 3, 130, 154, BS_GROUPBOX},
    {EDlgItemKind::Text, CDMChartTemplate::IDC_PREVIEW, u"", 220, 14, 118, 137, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 240, 162, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 294, 162, 50, 14, kPush},
};
constexpr DLGTEMPLATE kNewProject{CDMChartTemplate::IDD, u"New Project", kModal, 351, 183, u"MS Shell Dlg", 8,
                                  kNewProjectItems, std::size(kNewProjectItems)};

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kDuplicatesItems[] = {
    {EDlgItemKind::Button, CDottedLineSetup::IDC_IDENTIFY, u"&Identify duplicate records", 7, 7, 150, 10, kCheck},
    {EDlgItemKind::Text, CDottedLineSetup::IDC_KEY_LABEL, u"&Key:", 17, 22, 30, 8, 0},
    {EDlgItemKind::ComboBox, CDottedLineSetup::IDC_KEY, u"", 50, 20, 130, 80, kList},
    {EDlgItemKind::Button, CDottedLineSetup::IDC_AUTO_UPDATE, u"&Automatically update", 17, 38, 150, 10, kCheck},
    {EDlgItemKind::Button, CDottedLineSetup::IDC_SHOW, u"&Show alternate managers", 7, 54, 150, 10, kCheck},
    {EDlgItemKind::Button, CDottedLineSetup::IDC_SHOW_CALLOUT, u"As &callout", 17, 68, 80, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, CDottedLineSetup::IDC_SHOW_MANAGERS_BOX, u"As part of &box", 100, 68, 80, 10, kRadio},
    {EDlgItemKind::Text, -1, u"Show Fi&eld 1:", 17, 86, 50, 8, 0},
    {EDlgItemKind::ComboBox, CDottedLineSetup::IDC_SHOW_FIELD1, u"", 70, 84, 110, 80, kList},
    {EDlgItemKind::Text, -1, u"Show Fiel&d 2:", 17, 102, 50, 8, 0},
    {EDlgItemKind::ComboBox, CDottedLineSetup::IDC_SHOW_FIELD2, u"", 70, 100, 110, 80, kList},
    {EDlgItemKind::Button, CDottedLineSetup::IDC_FORMAT, u"&Format...", 17, 118, 50, 14, kPush},
    {EDlgItemKind::Button, IDOK, u"OK", 76, 140, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 130, 140, 50, 14, kPush},
};
constexpr DLGTEMPLATE kDuplicates{CDottedLineSetup::IDD, u"Duplicates", kModal, 188, 161, u"MS Shell Dlg", 8,
                                  kDuplicatesItems, std::size(kDuplicatesItems)};

constexpr char kXmlResponseMenu[] =
    "{ View XML Property\n"
    "  32785 &Open XML Response in Text Editor\n"
    "}\n";

constexpr ResString kStrings[] = {
    {4646, u"Format Duplicates Display Properties"},
    {4645, u"Please enter a profile name."},
    {5432, u"HTML files (*.htm;*.html)|*.htm;*.html||"},
    {5461, u"Save profile as"},
    {5067, u"Can't create file\n%s"},
    {4621, u"A profile name \"%s\" already exists, please enter a unique profile name."},
    {4510, u"Sort Criteria"},
    {4501, u"Combine"},
    {4630, u"Group"},
    {4622, u"Advanced Hierarchy Condition"},
    {4080, u"Specify any data filters for the data source."},
    {4085, u"Size of filtered data set: %d of %d records"},
    {4086, u"Are you sure you want to reset all settings?"},
    {4301, u"Filter Data"},
    {4582, u"OK"},
    {4065, u"Unassigned Positions"},
    {4012, u"Properties"},
    {4014, u"AaBbCc"},
    {4045, u"Box Properties"},
    {4399, u"[mm]"},
    {4625, u"Composite Profile Format"},
    {4289, u"This type of shadow can't be applied to text"},
    {4290, u"This type of shadow can't be applied to line"},
    {4448, u"Linked to Conditional Format"},
    {4439, u"Not Defined"},
    {4239, u"Background"},
    {4562, u"Co&lor:"},
    {4428, u"Format Legend Key Properties"},
    {4435, u"Text settings"},
    {4649, u"Legend Properties"},
    {4427, u"Table Properties"},
    {4447, u"Format Legend Entry Properties"},
    {4509, u"Cell Properties"},
    {4736, u"Font Properties"},
    {4021, u"Select Data Source"},
    {4022, u"All Data Sources"},
    {4023, u"S&elect source type:"},
    {4024, u"%s\nFile not found.\nPlease verify the correct file name was given."},
    {4025, u"Invalid import data source."},
    {4026, u"Connections to this kind of data source are not available yet."},
    {4050, u"Blank"},
    {4051, u"MB"},
    {4052, u"KB"},
    {4053, u"bytes"},
    {4054, u"Name"},
    {4055, u"Size"},
    {4056, u"Modified"},
    {4322, u"Select template or project at another location"},
    {4371, u"Project files (*.ztx)|*.ztx|Template files (*.ztxt; *.zts)|*.ztxt;*.zts||"},
    {4373, u"Please select chart or design template file."},
    {4374, u"The chart could not be made into a template."},
    {4375, u"The template \"%s\" cannot be read."},
    {4590, u"New from file"},
    {4082, u"Merge multiple fields into a single field."},
    {4083, u"Column name is empty"},
    {4084, u"Are you sure you want to remove all merged columns?"},
    {4087, u"Specify the data settings for the fields."},
    {4153, u"Open merge fields dialog"},
    {4505, u"Column name is already used."},
    {4032, u"Chart"},
    {4066, u"The password confirmation does not match."},
    {4543, u"Password"},
    {4145, u"Choose where the new chart is saved."},
    {4182, u"Browse for save location"},
    {4195, u"Protect"},
    {4201, u"Select unique field"},
    {4206, u"Select fields to refresh"},
    {4063, u"You will lose all Hierarchy information. Are you sure?"},
    {4081, u"Verify that the hierarchy is properly presented."},
    {4352, u"Changing the reporting relationship will remove all filtering.  Are you sure you want to do this?"},
    {4620, u"This field is used for a secondary relationship. Do you want to clear it?"},
    {4593, u"This selected data field does not match the Zentara data type."},
    {4348, u"Filter Chart Records"},
    {4495, u"Refresh Data Filter"},
    {4029, u"SAP(HR-OCI) Wizard"},
    {4357, u"In Chart"},
    {4358, u"In Data Source"},
    {4359, u"Unique field must be mapped to field in data source."},
    {4362, u"The unique field is not specified or invalid."},
    {4363, u"Chart doesn't contain any unique field required for import refresh."},
    {4405, u"Refresh Properties"},
    {4444, u"Consolidation"},
    {4068, u"&Finish"},
    {4069, u"&Publish"},
    {4379, u"Number of imported records: %d"},
    {4587, u"&Statistic..."},
    {4588, u"&Last >>"},
    {4168, u"Add selected fields to show list"},
    {4237, u"Remove selected fields from show list"},
    {4349, u"Embedded"},
    {4397, u"Unknown image source"},
    {4304, u"Photo Size"},
    {4300, u"Photo Manager"},
    {4302, u"Select target location:"},
    {4350, u"Link"},
    {4939, u"Last"},
    {4940, u"First"},
    {4941, u"FLast"},
    {4942, u"FirstL"},
    {4943, u"FirstLast"},
    {4638, u"Resize the frame to fit the picture"},
    {4639, u"Resize the picture to fit the frame"},
    {4640, u"Resize the frame and picture independently"},
    {4643, u"Size:"},
    {4518, u"Filter Data Show Fields"},
    {4596, u"Hierarchy Mapper Show Fields"},
    {4307, u"The selected field type does not match the type detected by the Import Wizard. An incorrect field type "
           u"can cause invalid records in your project. Do you want to change to the selected field type?"},
    {4308, u"The selected field type does not match the type detected by the Import Wizard. An incorrect field type "
           u"can cause invalid records in your project. Do you want to change to the selected field type?"},
};

const ResData kData[] = {
    DialogResource(kProgress),
    DialogResource(kStatistic),
    DialogResource(kNewProject),
    DialogResource(kDuplicates),
    MenuResource(4910, kXmlResponseMenu),
    {3, nullptr, 4102, nullptr, kWarningIconPng, DWORD(sizeof kWarningIconPng)},
    {3, nullptr, 4103, nullptr, kNoticeIconPng, DWORD(sizeof kNoticeIconPng)},
    {3, nullptr, 4104, nullptr, kFatalIconPng, DWORD(sizeof kFatalIconPng)},
    {3, nullptr, 4105, nullptr, kErrorIconPng, DWORD(sizeof kErrorIconPng)},
    {3, nullptr, 4260, nullptr, kChartIconPng, DWORD(sizeof kChartIconPng)},
    // The Picture page's preview without a picture of the user's.
    {10, nullptr, 4498, nullptr, kPictureSamplePng, DWORD(sizeof kPictureSamplePng)},
};

constinit CResModule g_module("ZT5WizardUi", kStrings, std::size(kStrings), kData, std::size(kData));
CLibraryResources g_entry(&g_module, u"ZT5WizUiRes");

}  // namespace

HINSTANCE getZT5WizardResHinstance() { return g_entry.GetResources(); }
