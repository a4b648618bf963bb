#pragma once
// The program's own resources: its dialog and texts. A localised resource library, when one is
// installed, takes their place.
#include "platform/CString.h"
#include "platform/ResModule.h"
#include "platform/Types.h"

enum : UINT {
  IDS_WRITE_OK = 16801,
  IDS_WRITE_FAILED = 16802,
  IDS_SYSTEM_MEMORY = 16806,
  IDS_OPERATING_SYSTEM = 16807,
  IDS_CORE_LIBRARIES = 16808,
  IDS_WEB_BROWSER = 16809,
  IDS_DISK_SPACE = 16810,
  IDS_MB_FREE = 16811,
  IDS_MB_TOTAL = 16812,
  IDS_DISPLAY = 16813,
  IDS_BIT_COLOR = 16814,
  IDS_PRINTERS = 16815,
  IDS_PROGRAM_FOLDER = 16816,
  IDS_LOCALE_INFO = 16817,
  IDS_TEMP_FOLDER = 16818,
  IDS_CHARTS_FOLDER = 16819,
  IDS_APPDATA_FOLDER = 16820,
  IDS_MAIL_SUBJECT = 16828,
  IDS_ODBC_VERSION = 16843,
  IDS_DEFAULT_PRINTER = 16844,
  IDS_OFFICE_PROGRAMS = 16845,
  IDS_PDF_READER = 16846,
  IDS_MY_CHARTS = 16847,
  IDS_ZENTARA7 = 16848,
  IDD_SYSINFO = 16850,
  IDI_SYSINFO = 16851,
};

enum : int { IDC_REPORT = 1000, IDC_EMAIL = 1001, IDC_SYSINFO_ICON = 1005 };

// The program's module, whose resources serve when no localised module is installed.
HINSTANCE SysInfoModule();
// A localised module's text first, else the program's own; empty when neither has it.
CString SysInfoString(UINT id);
struct DLGTEMPLATE;
const DLGTEMPLATE& SysInfoDialogTemplate();
