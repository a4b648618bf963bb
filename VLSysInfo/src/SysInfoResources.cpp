#include "SysInfoResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_WRITE_OK, u"(ok)  "},
    {IDS_WRITE_FAILED, u"(failed)  "},
    {IDS_SYSTEM_MEMORY, u"System Memory:\t\t"},
    {IDS_OPERATING_SYSTEM, u"Operating System:\t\t"},
    {IDS_CORE_LIBRARIES, u"Core Libraries:\t\t"},
    {IDS_WEB_BROWSER, u"Web Browser:\t\t"},
    {IDS_DISK_SPACE, u"Disk Space:\t\t"},
    {IDS_MB_FREE, u" MB Free\t"},
    {IDS_MB_TOTAL, u" MB Total"},
    {IDS_DISPLAY, u"Display:\t\t\t"},
    {IDS_BIT_COLOR, u" Bit Color\n"},
    {IDS_PRINTERS, u"Printers:"},
    {IDS_PROGRAM_FOLDER, u"Program Folder:\t\t"},
    {IDS_LOCALE_INFO, u"Locale Info:\t\t"},
    {IDS_TEMP_FOLDER, u"System Temp Folder:\t"},
    {IDS_CHARTS_FOLDER, u"Charts Folder:\t\t"},
    {IDS_APPDATA_FOLDER, u"Application Data Folder:\t"},
    {IDS_MAIL_SUBJECT, u"Zentara System Information"},
    {IDS_ODBC_VERSION, u"ODBC Version:\t\t"},
    {IDS_DEFAULT_PRINTER, u"(Default)"},
    {IDS_OFFICE_PROGRAMS, u"Office Programs:\t\t"},
    {IDS_PDF_READER, u"PDF Reader:\t"},
    {IDS_MY_CHARTS, u"My Charts"},
    {IDS_ZENTARA7, u"Zentara7"},
};

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Edit, IDC_REPORT, u"", 7, 6, 364, 245, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDC_EMAIL, u"E-Mail", 376, 215, 52, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 376, 237, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, IDC_SYSINFO_ICON, u"", 407, 7, 20, 20, 0},
};

constexpr DLGTEMPLATE kDialog{IDD_SYSINFO, u"Zentara System Information",
                              DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 433, 258, u"MS Shell Dlg", 8,
                              kItems, std::size(kItems)};

const ResData kData[] = {DialogResource(kDialog)};

constinit CResModule g_module("VLSysInfo", kStrings, std::size(kStrings), kData, std::size(kData));

}  // namespace

HINSTANCE SysInfoModule() { return &g_module; }

CString SysInfoString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_module.FindString(id, text);
  return text;
}

const DLGTEMPLATE& SysInfoDialogTemplate() {
  const DLGTEMPLATE* found = AfxFindDialogTemplate(IDD_SYSINFO);
  return found ? *found : kDialog;
}
