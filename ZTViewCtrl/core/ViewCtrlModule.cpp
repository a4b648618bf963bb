#include "core/ViewCtrlModule.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <iterator>

#include "controls/DirComboDlg.h"
#include "ZTViewCtrl/PageSetupDlg.h"
#include "ZTViewCtrl/PgMarginsCtl.h"
#include "ZTViewCtrl/XFindByPhoto.h"
#include "ZTViewCtrl/FontFaceNameHelper.h"
#include "core/FormatPages.h"
#include "dialogs/GridPageSetupDlg.h"
#include "panels/ProfileCtl.h"
#include "panels/directory/IdxCtl.h"
#include "platform/Registry.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBarKit.h"
#include "res/ConstantIcons.inc"
#include "res/DirBarPicture.inc"
#include "res/DirectoryPictures.inc"
#include "res/SearchPictures.inc"
#include "res/OrientationIcons.inc"
#include "res/PhotoPictures.inc"
#include "res/PrintPictures.inc"
#include "res/NoPicture.inc"
#include "res/ProfilePictures.inc"
#include "res/CommentPictures.inc"
#include "res/ReportPictures.inc"
#include "res/SubchartPictures.inc"
#include "res/TreePictures.inc"
#include "res/TrueTypeMark.inc"
#include "view/PrintPreview.h"

namespace {

// The library's strings and pages; the unit names come from the units and page sizes.
constexpr ResString kStrings[] = {
    // The Search panel.
    {12056, u"Entire Chart"}, {12398, u"Active sub-chart"}, {12147, u"Orphans w/ Mgr"}, {12162, u"Orphans w/o Mgr"},
    {12556, u"Advanced"}, {12547, u"Basic"}, {12406, u"Sub-charts panel"}, {12223, u"Drag & Drop"},
    {12397, u"Click here to define Search results"}, {12455, u"No search defined"},
    {12261, u"There are no results to display"}, {12454, u"Headcount (Branch+Mgr): %d"}, {12391, u"Search"},
    {12385, u"Click here to search in advanced mode"}, {12386, u"Click here to search in standard mode"},
    {12407, u"Click here to show Sub-charts panel below the Search panel"}, {12420, u"Click here to hide Sub-charts panel"},
    {12222, u"Click here to view drag &&& drop information"}, {12387, u"Print Search Results"}, {12388, u"Print Preview"},
    {12390, u"Copy Search Results"}, {12389, u"Send Search Results to Excel"}, {12393, u"Modify Search Settings"},
    {12392, u"Icon Search Control"},
    // The Profile panel's commands: the prompt, then the tip.
    {12153, u"Print the profile\nPrint Profile"},
    {12514, u"Preview the printed profile\nPrint Preview"},
    {12154, u"Copy the profile to the clipboard\nCopy Profile"},
    {12155, u"Send the profile to Excel\nSend Profile to Excel"},
    {12665, u"Send the profile to the browser\nSend to IE"},
    {12158, u"Create, edit and delete profiles\nManage Profiles"},
    {12883, u"Edit the shown profile\nEdit Current Profile"},
    {13024, u"Show the previous box\nPrevious"},
    {13026, u"Show the next box\nNext"},
    {13047, u"Edit the current cell\nEdit Current Cell"},
    {13046, u"Edit the link of the current cell\nEdit Link"},
    {13048, u"Open the link of the current cell\nGo To URL"},
    // The Reports panel: its commands (the prompt, then the tip), modes and cell texts.
    {12197, u"Reports"},
    {12182, u"Create a new report\nNew Report"},
    {12826, u"Create, edit and delete reports\nManage Reports"},
    {12888, u"Edit the shown report\nEdit Current Report"},
    {12185, u"Delete the shown report\nDelete Report"},
    {12179, u"Print the report\nPrint Report"},
    {12597, u"Preview the printed report\nPrint Preview"},
    {12830, u"Set the report's paper and orientation\nPage Setup"},
    {12180, u"Copy the report to the clipboard\nCopy Report"},
    {12181, u"Send the report to Excel\nSend Report to Excel"},
    {12829, u"Select the whole report\nSelect All"},
    {12195, u"Directory"}, {12224, u"Click here to create a Directory"}, {12395, u"No directories defined"},
    {12225, u"That command cannot be used on multiple selections."},
    {12229, u"The text is not a value of the field \"%s\"."},
    {12172, u"Print the directory\nPrint Directory"}, {12513, u"Preview the directory\nPrint Preview"},
    {12173, u"Copy the directory\nCopy Directory"}, {12174, u"Send the directory to Excel\nSend Directory to Excel"},
    {12702, u"Send the directory to the browser\nSend To IE"},
    {12504, u"Select the person in the chart\nNavigate To Person"}, {12509, u"Sort the directory\nSort..."},
    {12809, u"Select the whole directory\nSelect All"}, {12178, u"Manage the directories\nManage Directories"},
    {12879, u"Edit the current directory\nEdit Current Directory"}, {12716, u"Edit the current cell\nEdit Current Cell"},
    {12811, u"Edit the cell's link\nEdit Hyperlink"}, {12814, u"Open the cell's link\nGo To URL"},
    {12508, u"Add a new person\nNew Person"}, {12503, u"Delete the selected persons\nDelete Person(s)"},
    {12507, u"Delete every unassigned person\nDelete All Orphans"},
    {12201, u"Dynamic"}, {12202, u"Selection only"}, {12203, u"All Orphans"}, {12204, u"Entire chart"},
    {12205, u"All Records"}, {12206, u"Dynamic (Limit to sub-chart)"},
    {12076, u"Level %d"}, {12078, u"Top"}, {12079, u"Self"}, {12080, u"Subordinate"}, {12081, u"Manager"},
    {12082, u"Relationship"}, {12091, u"Selection"}, {12094, u"Peers"}, {12096, u"No manager"},
    {12160, u"Total"}, {12161, u"Count"},
    {12240, u"Group Totals"}, {12241, u"Group Maximum"}, {12242, u"Group Minimum"}, {12243, u"Group Average"},
    {12244, u"Totals"}, {12245, u"Maximum"}, {12246, u"Minimum"}, {12247, u"Average"},
    {12248, u"Report is empty"}, {12249, u"Total count: "}, {12250, u"change column width"},
    {12251, u"Change report settings"}, {12252, u"Select report"},
    {12228, u"Click here to create a Report"}, {12394, u"No reports defined"},
    {12221, u"Click here to create a Profile"},
    {12396, u"No profiles defined"},
    {12085, u"ZT Plus Minus Button"}, {12092, u"ZT+ Photo Control"}, {13017, u"Name"}, {13018, u"Value"},
    {12086, u"URL"}, {12087, u"First"}, {12088, u"Middle"}, {12089, u"Last"},
    {12103, u"cm"}, {12104, u"pc"}, {12105, u"pt"}, {12106, u"mm"}, {12107, u"in"},
    {12047, u"&Open"},
    {12048, u"&Save"},
    {12057, u"This is not a valid measurement."},
    {12058, u"The number must be between %d and %d."},
    {12066, u"Fit to Window"},
    {12067, u"Fit to Width"},
    {12111, u"This file is not Zentara file"},
    // The condition language's errors.
    {12114, u"Expected field name"},
    {12115, u"Expected expression"},
    {12116, u"Could not find a field with the given name"},
    {12117, u"Expected a closing bracket"},
    {12118, u"Unexpected symbol"},
    {12148, u"The AnyField operator can be used only in sub-expressions like \"AnyField LIKE \"120 %\" and can not be used "
            u"with mathematical operators."},
    {12149, u"Type mismatch"},
    {12215, u"Can not use this formula field for groups"},
    {12226, u"Wrong date format"},
    // The warning about conditions that a change breaks.
    {12113, u"Item name"},
    {12127, u"Conditional formatting group \"%s\""},
    {12128, u"Group \"%s\""},
    {12133, u"Report \"%s\""},
    {12134, u"(will be deleted)"},
    {12135, u"%s will be deleted from %s"},
    {12264, u"Chart rule \"%s\""},
    {12265, u"Conditional sub-charting"},
    {13105, u"formula field \"%s\""},
    // The Define Constants dialog.
    {12263, u"ZT Combobox Constant"},
    {12429, u"Constant name is empty."},
    {12430, u"UnnamedConstant"},
    {12431, u"Name"},
    {12432, u"Type"},
    {12433, u"Value"},
    {12434, u"Invalid numeric format."},
    {12435, u"Invalid date format."},
    {12436, u"Do you want to permanently delete this constant?"},
    {12437, u"Do you want to permanently delete selected constants?"},
    {12438, u"Please enter a unique constant name."},
    {12439, u"ZT Constant Icon Control"},
    {12440, u"Please enter correct constant name."},
    {52512, u"Edit Control"},
    // The condition editor.
    {12059, u"contains"},
    {12073, u"and"},
    {12074, u"or"},
    {12075, u"Any Field"},
    {12120, u"Your expression is not standard and needs to be translated. Would you like to proceed with the translation?"},
    {12126, u"sub-chart"},
    {12150, u"Wrong expression"},
    {12151, u"Please select a field with text value for this operation"},
    {12152, u"Please enter a number"},
    {12159, u"Please enter a valid date"},
    {12170, u"chart"},
    {12171, u"Please enter valid level(s)"},
    {12213, u"is hidden"},
    {12214, u"is not hidden"},
    {12238, u"is empty"},
    {12239, u"is not empty"},
    {12253, u"Internal error. Please select another field."},
    {12254, u"Please select one of the existing fields."},
    {12845, u"equal to"},
    {12846, u"not equal to"},
    {12847, u"greater than"},
    {12849, u"greater than or equal to"},
    {12850, u"less than or equal to"},
    {12851, u"less than"},
    {13106, u"like"},
    {13107, u"not like"},
    {12177, u"Save &what:"},
    {12186, u"&Encoding:"},
    {12194, u"The print range is not valid."},
    {12216, u"My Charts"},
    {12217, u"Templates"},
    {12227, u"Image not found."},
    {12231, u"Close"},
    {12233, u"Project"},
    {12234, u"Chart"},
    {12235, u"Sub-chart"},
    {12236, u"Selection"},
    {12255, u"Copy Shortcut"},
    {12256, u"Open In Browser"},
    {12083, u"Open In Browser"},
    {12084, u"Open In Text Editor"},
    {12598, u"File creating error:\r\n%s"},
    {12627, u"Default printer is absent"},
    // The table export.
    {12167, u"<Manager>"},
    {12124, u"<Level by Level>"},
    {12125, u"<Hierarchy Order>"},
    {12168, u"ReportsTo"},
    {12169, u"Table Files (*.ztt)|*.ztt|All Files (*.*)|*.*||"},
    {12218, u"Send to Excel"},
    {12219, u"Send to Word"},
    {12266, u"Push Data Select Fields"},
    {12313, u"Export Data"},
    {12613, u"Nothing to copy"},
    {12816, u"Clipboard"},
    {12663, u"File"},
    {12109, u"Export Data Sort"},
    {13108, u"Push Data Sort"},
    {12191, u"Microsoft Excel Workbook (*.xls)|*.xls|Microsoft Excel 2007 Workbook (*.xlsx)|*.xlsx|"},
    {12192, u"Microsoft Word Document (*.doc)|*.doc|Microsoft Word 2007 Document (*.docx)|*.docx|"},
    {12193, u"Comma Separated (*.csv)|*.csv|Tab Separated (*.txt)|*.txt||"},
    {12818, u"Zentara Sub-chart Tree"},
    // The Sub-charts palette.
    {12097, u"No sub-charts were selected, please check the desired sub-charts to print."},
    {12098, u"No sub-charts were selected, please check the desired sub-charts to copy."},
    {12099, u"No sub-charts were selected, please check the desired sub-charts to Send to Excel."},
    {12199, u"Tab Separated (*.txt)|*.txt||"},
    {12211, u"Sub-charts"},
    {12230, u"Chart Palette"},
    {12817, u"Chart"},
    {12831, u"Sub-chart"},
    {12187, u"Check all sub-charts\nCheck All"},
    {12538, u"Uncheck all sub-charts\nUncheck All"},
    {12188, u"Print the checked sub-charts\nPrint Sub-charts"},
    {12815, u"Export the data of the checked sub-charts\nExport Data"},
    {12190, u"Send the checked sub-charts to Excel\nSend Sub-charts to Excel"},
    {12500, u"Split the chart into sub-charts\nCreate Sub-charts"},
    {12501, u"Reconnect the sub-charts to the chart above\nReconnect Sub-chart(s)"},
    {12622, u"Insert a new chart\nNew Chart"},
    {13023, u"Create an org-unit chart of the sub-charts\nOrgUnit Chart"},
    {12623, u"Copy the sub-chart tree to the clipboard\nTree Info"},
    {12624, u"Print the sub-chart tree\nPrint sub-chart tree"},
    {12625, u"Copy the sub-chart tree to the clipboard\nCopy sub-chart tree to clipboard"},
    {12626, u"Export the sub-chart tree to a text file\nExport sub-chart tree"},
    // The Directory bar.
    {CDirComboDlg::IDS_MODE_TIP, u"Display Mode"},
    // The Tree panel.
    {12448, u"Tree"},
    {12447, u"Comments"},
    {12450, u"Comment Header"},
    {12451, u"Comment Edit"},
    {13109, u"Print\nPrint"},
    {13110, u"Print Preview\nPrint Preview"},
    {13111, u"Copy\nCopy"},
    {13112, u"Send To Excel\nSend To Excel"},
    {13113, u"Insert Comment\nInsert Comment"},
    {13114, u"Delete Comment\nDelete Comment"},
    {13115, u"Previous Comment\nPrevious Comment"},
    {13116, u"Next Comment\nNext Comment"},
    {13118, u"Page Setup\nPage Setup"},
    {4623, u"Can't open Excel application"},
    {12340, u"Unable to open link"},
    {13052, u"Print the tree\nPrint Tree"},
    {13053, u"Preview the printed tree\nPrint Preview Tree"},
    {13054, u"Send the tree to Excel\nSend Tree to Excel"},
    {13055, u"Add a position under the selected one\nAdd Position"},
    {13056, u"Delete the selected positions\nDelete Position"},
    {13057, u"Move the position before its previous sibling\nMove Up"},
    {13058, u"Move the position after its next sibling\nMove Down"},
    {13059, u"Choose the columns of the tree\nModify Tree Settings"},
    {12345, u"black"},
    {12346, u"brown"},
    {12347, u"dark olive green"},
    {12348, u"dark green"},
    {12349, u"dark teal"},
    {12350, u"dark blue"},
    {12351, u"indigo"},
    {12352, u"dark grey"},
    {12353, u"dark red"},
    {12354, u"orange"},
    {12355, u"dark yellow"},
    {12356, u"green"},
    {12357, u"teal"},
    {12358, u"blue"},
    {12359, u"blue-grey"},
    {12360, u"grey-40"},
    {12361, u"red"},
    {12362, u"light orange"},
    {12363, u"lime"},
    {12364, u"sea green"},
    {12365, u"aqua"},
    {12366, u"light blue"},
    {12367, u"violet"},
    {12368, u"grey-50"},
    {12369, u"pink"},
    {12370, u"gold"},
    {12371, u"yellow"},
    {12372, u"bright green"},
    {12373, u"turquoise"},
    {12374, u"skyblue"},
    {12375, u"plum"},
    {12376, u"light grey"},
    {12377, u"rose"},
    {12378, u"tan"},
    {12379, u"light yellow"},
    {12380, u"pale green"},
    {12381, u"pale turquoise"},
    {12382, u"pale blue"},
    {12383, u"lavender"},
    {12384, u"white"},
    {12628, u"was not found."},
    {12660, u"Printed %d of %d"},
    {12637, u"Page %u of %u\nPages %u-%u of %u"},
    {12631, u"Page"},
    {12146, u"Margins"},
    {12207, u"The number must be between %g and %g. Try again by entering a number in this range."},
    {12337, u"Master page element scaling must be between 1 and 999 percent actual size."},
    {12338, u"Letter (8.5 x 11 in)"},
    {12344, u"A4 (21 x 29.7 cm)"},
    {12441, u"Legal (8.5 x 14 in)"},
    {12442, u"A3 (29.7 x 42 cm)"},
    {12443, u"B4 (25 x 35.4 cm)"},
    {12444, u"B5 (18.2 x 25.7 cm)"},
    {12607, u"Integer is not valid."},
    {12608, u"The number must be between %d and %d. Try again by entering a number in this range."},
    {12666, u"Also reports to:"},
    {12819, u" - Preview"},
    {20535, u"Press the Ctrl key to prevent docking."},
    // The second spellings of the style-text keywords and section names.
    {12070, u"SingleSingle"}, {12071, u"fittobox"}, {12259, u"chart"}, {12260, u"title"}, {12267, u"italic"},
    {12268, u"underline"}, {12269, u"strikeout"}, {12270, u"left"}, {12271, u"right"}, {12272, u"center"},
    {12273, u"top"}, {12274, u"bottom"}, {12275, u"vcenter"}, {12276, u"wordwrap"}, {12277, u"bold"},
    {12278, u"normal"}, {12279, u"solid"}, {12280, u"dotted"}, {12281, u"dashed"}, {12282, u"hair"},
    {12283, u"single"}, {12284, u"double"}, {12285, u"triple"}, {12286, u"quad"}, {12288, u"doublesingle"},
    {12289, u"triplesingle"}, {12290, u"quadsingle"}, {12291, u"singledouble"}, {12292, u"singletriple"},
    {12293, u"singlequad"}, {12294, u"in"}, {12295, u"out"}, {12296, u"rect"}, {12297, u"roundrect"},
    {12298, u"octagon"}, {12299, u"triangle"}, {12300, u"circle"}, {12301, u"triangleinrectangle"},
    {12302, u"circleinsquare"}, {12303, u"circleintriangle"}, {12304, u"invtriangleinrectangle"},
    {12305, u"rhombus"}, {12306, u"nobackground"}, {12307, u"transparent"}, {12308, u"solidfill"},
    {12309, u"gradient"}, {12310, u"texture"}, {12311, u"picture"}, {12312, u"fittochart"},
    {12314, u"horizontal"}, {12315, u"vertical"}, {12316, u"diagonalup"}, {12317, u"diagonaldown"},
    {12318, u"fromcorner"}, {12319, u"fromcenter"}, {12320, u"drop"}, {12321, u"continuousdrop"},
    {12322, u"diffuselightfrontdrop"}, {12323, u"pointlightfrontdrop"}, {12324, u"raisedline"},
    {12325, u"sunkenline"}, {12326, u"raised"}, {12327, u"sunken"}, {12328, u"lineshadow"},
    {12336, u"connector"},
    // The mail dialogs.
    {12343, u"The chart does not contain a defined e-mail field.  To select e-mail recipients from the chart, the "
            u"chart must contain a defined e-mail field."},
    {12445, u"Attach ZTX Settings"},
    {12446, u"Entire Chart"},
    {12449, u"The maximum number of recipients has been exceeded."},
    // The password dialog of protected files.
    {7032, u"Password cannot be empty."},
    {7033, u"Invalid password.\nPlease check your password and\ntry again."},
    {7043, u"Invalid user name and/or password.\nPlease check your user name and\npassword and try again."},
    // The framework's printing texts; a print to file writes a PDF file.
    {0xF043, u"Page %d"},
    {0xF044, u"Page %u\nPages %u-%u\n"},
    {0xF045, u"pdf"},
    {0xF046, u"Output.pdf"},
    {0xF047, u"PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"},
    {0xF048, u"Print to File"},
    {0xF106, u"Failed to start print job."},
    {0xF109, u"Command failed."},
};
// The preview commands' images, in the order of the strip.
constexpr WORD kPreviewCommands[] = {ID_PREVIEW_PRINT, ID_FILE_PAGE_SETUP, ID_PREVIEW_NEXT,    ID_PREVIEW_PREV,
                                     ID_PREVIEW_NUMPAGE, ID_PREVIEW_ZOOMIN, ID_PREVIEW_ZOOMOUT, ID_PREVIEW_CLOSE};
constexpr auto kPreviewToolBar = MakeToolBarResource(16, 15, kPreviewCommands);
// The Sub-charts palette's context menu.
constexpr char kSubchartsMenu[] = R"(
{ Sub-charts
  12881 &Create Sub-charts...
  12501 &Reconnect Sub-charts
}
)";
constexpr char kSubchartTreeMenu[] = R"(
{ Tree Popup
  12625 &Copy Sub-chart Tree to Clipboard
  12626 Export Sub-chart Tree...
  12624 &Print Sub-chart Tree...
}
)";
// The Sub-charts palette's buttons, in the order of their images.
constexpr WORD kSubchartsCommands[] = {12187, 12538, 12500, 12190, 12815, 12501, 12188, 12623, 13023};
constexpr auto kSubchartsToolBar = MakeToolBarResource(16, 16, kSubchartsCommands);
// The Profile panel's buttons, in the order of their images; the viewer's layout has no editing.
constexpr WORD kProfileCommands[] = {12153, 12514, 12154, 12155, 12665, 0, 12158, 12883, 0, 13024, 13026};
constexpr auto kProfileToolBar = MakeToolBarResource(16, 16, kProfileCommands);
constexpr WORD kProfileViewerCommands[] = {12153, 12514, 12154, 12155, 12665, 0, 13024, 13026};
constexpr auto kProfileViewerToolBar = MakeToolBarResource(16, 16, kProfileViewerCommands);
// The Profile panel's context menus: the viewers', and the editing program's.
constexpr char kProfileViewerMenu[] = R"(
{ Profile
  12153 &Print...
  12514 Print Pre&view
  12154 &Copy
  12155 Send To E&xcel
}
)";
constexpr char kProfileMenu[] = R"(
{ Profile
  12153 &Print...
  12514 Print Pre&view
  12154 &Copy
  12155 Send To E&xcel
  -
  12158 &Manage Profile...
  12883 &Edit Current Profile...
  13047 E&dit Current Cell
  13046 Edit &Hyperlink...
  13048 &Go to URL
}
)";
// The Reports panel's buttons, in the order of their images; the viewers' have no report editing.
constexpr WORD kReportCommands[] = {12182, 12826, 12888, 12185, 0, 12179, 12597, 12830, 0, 12180, 12181};
constexpr auto kReportToolBar = MakeToolBarResource(16, 16, kReportCommands);
constexpr WORD kReportViewerCommands[] = {12179, 12597, 12830, 0, 12180, 12181};
constexpr auto kReportViewerToolBar = MakeToolBarResource(16, 16, kReportViewerCommands);
// The Reports panel's menus: the editing program's, the viewers', and the display modes (second).
constexpr char kReportMenu[] = R"(
{ Report
  12179 &Print...
  12597 Print Pre&view
  12180 &Copy
  12181 Send To E&xcel
  -
  12826 &Manage Reports...
  12888 &Edit Current Report...
  12829 Select &All
}
)";
constexpr char kReportViewerMenu[] = R"(
{ Report
  12179 &Print...
  12597 Print Pre&view
  12180 &Copy
  12181 Send To E&xcel
  -
  12829 Select &All
}
)";
constexpr char kDisplayModeMenu[] = R"(
{ Display Mode (directory)
  12707 &Dynamic
  12713 &Selection Only
  12709 &Orphans
  12710 &Entire chart
  12711 &All Records
  -
  12712 &Limit to sub-chart
}
{ Display Mode (reports)
  12707 &Dynamic
  12713 &Selection Only
  12710 &Entire chart
  12711 &All Records
  -
  12712 &Limit to sub-chart
}
)";
// The Directory panel's buttons, in the order of their images; the viewers' have no editing.
constexpr WORD kDirectoryCommands[] = {12172, 12513, 12173, 12174, 12702, 12504, 12509, 0, 12178,
                                       12879, 12716, 12811, 0, 12508, 12503, 12507};
constexpr auto kDirectoryToolBar = MakeToolBarResource(16, 16, kDirectoryCommands);
constexpr WORD kDirectoryViewerCommands[] = {12172, 12513, 12173, 12174, 12702, 12504, 12509};
constexpr auto kDirectoryViewerToolBar = MakeToolBarResource(16, 16, kDirectoryViewerCommands);
constexpr char kDirectoryMenu[] = R"(
{ Directory
  12172 &Print...
  12513 Print Pre&view
  12173 &Copy
  12174 Send To E&xcel
  -
  12504 &Navigate
  12509 &Sort...
  -
  12178 &Manage Directories...
  12879 &Edit Current Directory...
  12716 E&dit Current Cell
  12811 Edit &Hyperlink...
  12814 &Go To URL
  12809 Select &All
  -
  12508 Ne&w Person
  12503 De&lete Person
}
)";
constexpr char kDirectoryViewerMenu[] = R"(
{ Directory
  12172 &Print...
  12513 Print Pre&view
  12173 &Copy
  12174 Send To E&xcel
  -
  12504 &Navigate
  12509 &Sort...
  12809 Select &All
}
)";
// The Tree panel's buttons and context menu.
constexpr WORD kTreeCommands[] = {13052, 13053, 13054, 13055, 13056, 13057, 13058, 13059, 33095};
constexpr auto kTreeToolBar = MakeToolBarResource(16, 16, kTreeCommands);
constexpr char kTreeMenu[] = R"(
{ Tree
  13052 &Print Tree
  13053 Print Pre&view Tree
  13054 &Send Tree to Excel
  -
  13055 &Add Position
  13056 &Delete Position
  13057 Move &Up
  13058 Move Do&wn
  -
  13059 &Modify Tree Settings...
}
)";
// The Search panel's buttons, in the order of their images.
constexpr WORD kSearchCommands[] = {13029, 13031, 13032, 13033, 13038};
constexpr auto kSearchToolBar = MakeToolBarResource(16, 16, kSearchCommands);
// The Search panel's context menu.
constexpr char kSearchMenu[] =
    "{ Search\n"
    "  13029 &Print Search Results...\n"
    "  13031 Search Results Print Pre&view\n"
    "  13032 Copy &Search Results\n"
    "  13033 Send Search Results to E&xcel\n"
    "  -\n"
    "  13038 &Modify Search Settings...\n"
    "}\n";
// The Comments panel's buttons, in the order of their images; the viewers' insert and delete none.
constexpr WORD kCommentCommands[] = {13109, 13110, 13118, 0, 13111, 13112, 0, 13113, 13114, 0, 13115, 13116};
constexpr auto kCommentToolBar = MakeToolBarResource(16, 16, kCommentCommands);
constexpr WORD kCommentViewerCommands[] = {13109, 13110, 13118, 0, 13111, 13112, 0, 13115, 13116};
constexpr auto kCommentViewerToolBar = MakeToolBarResource(16, 16, kCommentViewerCommands);
// The comment editor's context menu.
constexpr char kCommentEditMenu[] =
    "{ Comment\n"
    "  13070 Cu&t\tCtrl+X\n"
    "  13071 &Copy\tCtrl+C\n"
    "  13072 &Paste\tCtrl+V\n"
    "  -\n"
    "  13069 &Font...\n"
    "}\n";
constexpr CURSORRESOURCE kMoveAcross{16, 16, kMoveAcrossCursorPng, DWORD(sizeof kMoveAcrossCursorPng)};
constexpr CURSORRESOURCE kMoveUpDown{16, 16, kMoveUpDownCursorPng, DWORD(sizeof kMoveUpDownCursorPng)};
constexpr CURSORRESOURCE kPhotoCursor{10, 10, kPhotoCursorPng, DWORD(sizeof kPhotoCursorPng)};
constexpr CURSORRESOURCE kDirectoryDragCursor{0, 0, kDirectoryDragCursorPng, DWORD(sizeof kDirectoryDragCursorPng)};
constexpr CURSORRESOURCE kSearchMoveCursor{0, 0, kSearchMoveCursorPng, DWORD(sizeof kSearchMoveCursorPng)};
constexpr CURSORRESOURCE kLinkCursor{6, 0, kProfileLinkCursorPng, DWORD(sizeof kProfileLinkCursorPng)};

// Not constant: a cursor's entry points at its record.
const ResData kData[] = {
    {23, nullptr, 13056, nullptr, ViewCtrlPages::kLostFormat, DWORD(sizeof ViewCtrlPages::kLostFormat)},
    {23, nullptr, 13057, nullptr, ViewCtrlPages::kWarningFormat, DWORD(sizeof ViewCtrlPages::kWarningFormat)},
    {23, nullptr, 13058, nullptr, ViewCtrlPages::kWarningFormatReader, DWORD(sizeof ViewCtrlPages::kWarningFormatReader)},
    {23, nullptr, 13059, nullptr, ViewCtrlPages::kLostFormatReader, DWORD(sizeof ViewCtrlPages::kLostFormatReader)},
    {2, nullptr, 11195, nullptr, kConstantIconsPng, DWORD(sizeof kConstantIconsPng)},
    {2, nullptr, CFontFaceNameHelper::IDB_TRUETYPE, nullptr, kTrueTypeMarkPng, DWORD(sizeof kTrueTypeMarkPng)},
    {3, nullptr, CGridPageSetupDlg::IDI_PORTRAIT, nullptr, kPortraitIconPng, DWORD(sizeof kPortraitIconPng)},
    {3, nullptr, CGridPageSetupDlg::IDI_LANDSCAPE, nullptr, kLandscapeIconPng, DWORD(sizeof kLandscapeIconPng)},
    {2, nullptr, CPageSetupPage::IDB_DOWN_OVER, nullptr, kDownThenOverPng, DWORD(sizeof kDownThenOverPng)},
    {2, nullptr, CPageSetupPage::IDB_OVER_DOWN, nullptr, kOverThenDownPng, DWORD(sizeof kOverThenDownPng)},
    {2, nullptr, CMFC6PreviewView::IDR_COMMANDS, nullptr, kPreviewCommandsPng, DWORD(sizeof kPreviewCommandsPng)},
    {241, nullptr, CMFC6PreviewView::IDR_COMMANDS, nullptr, kPreviewToolBar.data(), DWORD(kPreviewToolBar.size())},
    {2, nullptr, 13026, nullptr, kSubchartsToolbarPng, DWORD(sizeof kSubchartsToolbarPng)},
    {241, nullptr, 12192, nullptr, kSubchartsToolBar.data(), DWORD(kSubchartsToolBar.size())},
    MenuResource(12168, kSubchartsMenu),
    MenuResource(12664, kSubchartTreeMenu),
    {2, nullptr, 13031, nullptr, kProfileToolbarPng, DWORD(sizeof kProfileToolbarPng)},
    {241, nullptr, 12193, nullptr, kProfileToolBar.data(), DWORD(kProfileToolBar.size())},
    {241, nullptr, 12197, nullptr, kProfileViewerToolBar.data(), DWORD(kProfileViewerToolBar.size())},
    {10, nullptr, 12884, nullptr, kNoPictureGif, DWORD(sizeof kNoPictureGif)},
    // The menus' pictures: the toolbar's strip under the toolbar's id.
    {2, nullptr, 12193, nullptr, kProfileToolbarPng, DWORD(sizeof kProfileToolbarPng)},
    MenuResource(12170, kProfileViewerMenu),
    MenuResource(12172, kProfileMenu),
    {2, nullptr, 13029, nullptr, kReportToolbarPng, DWORD(sizeof kReportToolbarPng)},
    {241, nullptr, 12194, nullptr, kReportToolBar.data(), DWORD(kReportToolBar.size())},
    {241, nullptr, 12198, nullptr, kReportViewerToolBar.data(), DWORD(kReportViewerToolBar.size())},
    {2, nullptr, 12194, nullptr, kReportToolbarPng, DWORD(sizeof kReportToolbarPng)},
    {3, nullptr, 12653, nullptr, kReportPaletteIconPng, DWORD(sizeof kReportPaletteIconPng)},
    {2, nullptr, 12826, nullptr, kAssignIconsPng, DWORD(sizeof kAssignIconsPng)},
    MenuResource(12820, kReportMenu),
    MenuResource(12821, kReportViewerMenu),
    MenuResource(12667, kDisplayModeMenu),
    {2, nullptr, 13033, nullptr, kDirectoryToolbarPng, DWORD(sizeof kDirectoryToolbarPng)},
    {241, nullptr, 12195, nullptr, kDirectoryToolBar.data(), DWORD(kDirectoryToolBar.size())},
    {241, nullptr, 12196, nullptr, kDirectoryViewerToolBar.data(), DWORD(kDirectoryViewerToolBar.size())},
    {2, nullptr, 12195, nullptr, kDirectoryToolbarPng, DWORD(sizeof kDirectoryToolbarPng)},
    {3, nullptr, 12652, nullptr, kDirectoryPaletteIconPng, DWORD(sizeof kDirectoryPaletteIconPng)},
    {2, nullptr, 12199, nullptr, kDirectoryAssignIconsPng, DWORD(sizeof kDirectoryAssignIconsPng)},
    {2, nullptr, 12638, nullptr, kDirectoryDragPng, DWORD(sizeof kDirectoryDragPng)},
    MenuResource(12171, kDirectoryMenu),
    MenuResource(13026, kSearchMenu),
    {2, nullptr, 13027, nullptr, kSearchToolbarPng, DWORD(sizeof kSearchToolbarPng)},
    {241, nullptr, 13024, nullptr, kSearchToolBar.data(), DWORD(kSearchToolBar.size())},
    // The menu's pictures: the toolbar's strip under the toolbar's id.
    {2, nullptr, 13024, nullptr, kSearchToolbarPng, DWORD(sizeof kSearchToolbarPng)},
    {2, nullptr, 13047, nullptr, kSearchDragHandlePng, DWORD(sizeof kSearchDragHandlePng)},
    {2, nullptr, 13048, nullptr, kSearchMarkPng, DWORD(sizeof kSearchMarkPng)},
    {2, nullptr, 13049, nullptr, kSearchOrphanPng, DWORD(sizeof kSearchOrphanPng)},
    {2, nullptr, 13050, nullptr, kSearchOrphanWithManagerPng, DWORD(sizeof kSearchOrphanWithManagerPng)},
    MenuResource(12169, kDirectoryViewerMenu),
    {2, nullptr, 13075, nullptr, kTreeToolbarPng, DWORD(sizeof kTreeToolbarPng)},
    {241, nullptr, 13074, nullptr, kTreeToolBar.data(), DWORD(kTreeToolBar.size())},
    MenuResource(13098, kTreeMenu),
    {2, nullptr, 13071, nullptr, kCommentToolbarPng, DWORD(sizeof kCommentToolbarPng)},
    {241, nullptr, 13070, nullptr, kCommentToolBar.data(), DWORD(kCommentToolBar.size())},
    {241, nullptr, 13072, nullptr, kCommentViewerToolBar.data(), DWORD(kCommentViewerToolBar.size())},
    {2, nullptr, 13076, nullptr, kCommentHeaderPng, DWORD(sizeof kCommentHeaderPng)},
    MenuResource(13077, kCommentEditMenu),
    {2, nullptr, CDirComboDlg::IDB_MODE, nullptr, kDisplayModePng, DWORD(sizeof kDisplayModePng)},
    CursorResource(CPgMarginsCtl::IDC_MOVE_ACROSS, kMoveAcross),
    CursorResource(CPgMarginsCtl::IDC_MOVE_UP_DOWN, kMoveUpDown),
    {3, nullptr, CXFindByPhoto::IDI_PALETTE, nullptr, kPhotoPaletteIconPng, DWORD(sizeof kPhotoPaletteIconPng)},
    CursorResource(CMyListCtrl::IDC_PHOTO_CURSOR, kPhotoCursor),
    CursorResource(CProfileCtl::IDC_LINK_CURSOR, kLinkCursor),
    CursorResource(CIdxCtl::IDC_DRAG_CURSOR, kDirectoryDragCursor),
    CursorResource(12095, kSearchMoveCursor),
    // The display-mode buttons' hand is the link cursor.
    CursorResource(CDirComboDlg::IDC_MODE_CURSOR, kLinkCursor),
};
constinit CResModule g_module("ZTViewCtrl", kStrings, std::size(kStrings), kData, std::size(kData));
CLibraryResources g_entry(&g_module, u"ZT7Res");

constexpr const char* kProgram = "/Zentara7";

bool IsFile(const CString& path) {
  struct stat info {};
  return ::stat(ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength()))).c_str(), &info) == 0 &&
         S_ISREG(info.st_mode);
}

}  // namespace

HINSTANCE getZTViewCtrlResHinstance() { return g_entry.GetResources(); }

BOOL g_fnGetZt5EXEPath(CString& path) {
  Dl_info info{};
  if (!dladdr(&g_module, &info) || !info.dli_fname) return FALSE;
  std::string file = info.dli_fname;
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return FALSE;
  path = FromUtf8(file.substr(0, slash) + kProgram);
  if (IsFile(path)) return TRUE;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Velmora\\Zentara 7", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return FALSE;
  WCHAR folder[4096] = {};
  DWORD size = sizeof folder - sizeof(WCHAR);
  DWORD type = 0;
  const bool read = RegQueryValueExW(key, u"InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_SZ;
  RegCloseKey(key);
  if (!read) return FALSE;
  std::u16string text(folder);
  while (!text.empty() && (text.back() == u'/' || text.back() == u'\\')) text.pop_back();
  path = CString(text.c_str());
  path += FromUtf8(kProgram);
  return IsFile(path);
}
