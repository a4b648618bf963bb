#pragma once
// The program's own resources: its dialog, texts and window messages. A localised resource
// library, when one is installed, takes their place.
#include "platform/CString.h"
#include "platform/ResModule.h"
#include "platform/Types.h"

enum : UINT {
  IDD_PUBLISHER = 18000,
  IDS_STEPS_DONE = 18001,  // "%s:%d of %d step(s) completed"
  IDS_INITIALIZE = 18002,
  IDS_TRAY_TIP = 18003,
  IDS_OK = 18004,
  IDS_CANCEL = 18005,
  IDS_TERMINATING = 18006,
  IDS_RELEASING = 18007,
  IDS_COMPLETE = 18008,
  IDS_UPLOAD_FAILED = 18009,
  IDS_LIBRARY_NOT_LOADED = 18010,
  IDS_EXPORTS_MISSING = 18011,
  IDS_PROJECT_NOT_OPENED = 18012,
  IDS_NOT_A_PUBLISHER = 18013,
  IDS_UNKNOWN_EXCEPTION = 18014,
};

enum : int {
  IDC_GLOBAL_PROGRESS = 1000,
  IDC_GLOBAL_TEXT = 1001,
  IDC_LOCAL_PROGRESS = 1002,
  IDC_LOCAL_TEXT = 1003,
  IDC_MESSAGES = 1004,
  IDC_ERROR_ICON = 1005,
};

// The worker has ended (wParam 1 when the run was cancelled or failed); the notification icon's
// callback.
constexpr UINT WM_PUBLISH_ENDED = 1278, WM_TRAY_NOTIFY = 1279;

// The program's module, whose resources serve when no localised module is installed.
HINSTANCE PublisherModule();
// A localised module's text or dialog first, else the program's own.
CString PublisherString(UINT id);
struct DLGTEMPLATE;
const DLGTEMPLATE& PublisherDialogTemplate();
