#include "PublisherResources.h"

#include "platform/ui/DialogTemplate.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_STEPS_DONE, u"%s:%d of %d step(s) completed"},
    {IDS_INITIALIZE, u"Initialize publisher"},
    {IDS_TRAY_TIP, u"Publisher"},
    {IDS_OK, u"OK"},
    {IDS_CANCEL, u"Cancel"},
    {IDS_TERMINATING, u"Terminating publisher"},
    {IDS_RELEASING, u"Releasing interface"},
    {IDS_COMPLETE, u"Publish complete"},
    {IDS_UPLOAD_FAILED, u"Upload failed"},
    {IDS_LIBRARY_NOT_LOADED, u"The publisher library could not be loaded"},
    {IDS_EXPORTS_MISSING, u"The publisher library lacks PublisherInfo or CreateInterface"},
    {IDS_PROJECT_NOT_OPENED, u"The project could not be opened"},
    {IDS_NOT_A_PUBLISHER, u"The publisher could not be created"},
    {IDS_UNKNOWN_EXCEPTION, u"Unknown exception"},
};

constexpr DWORD kSunken = WS_BORDER;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, IDC_GLOBAL_TEXT, u"", 7, 7, 191, 23, kSunken},
    {EDlgItemKind::Progress, IDC_GLOBAL_PROGRESS, nullptr, 6, 36, 192, 14, PBS_SMOOTH},
    {EDlgItemKind::Text, IDC_LOCAL_TEXT, u"", 6, 54, 192, 24, kSunken},
    {EDlgItemKind::Progress, IDC_LOCAL_PROGRESS, nullptr, 6, 84, 192, 14, PBS_SMOOTH},
    {EDlgItemKind::Text, IDC_ERROR_ICON, u"", 6, 6, 20, 20, 0},
    {EDlgItemKind::Edit, IDC_MESSAGES, u"", 36, 6, 162, 90, ES_MULTILINE | ES_READONLY | WS_VSCROLL},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 78, 102, 50, 16, BS_PUSHBUTTON},
};

constexpr DLGTEMPLATE kDialog{IDD_PUBLISHER, nullptr, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              202, 125, u"MS Shell Dlg", 8, kItems, sizeof kItems / sizeof kItems[0]};

const ResData kData[] = {DialogResource(kDialog)};

constinit CResModule g_module("Publisher", kStrings, sizeof kStrings / sizeof kStrings[0], kData, 1);

}  // namespace

HINSTANCE PublisherModule() { return &g_module; }

CString PublisherString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_module.FindString(id, text);
  return text;
}

const DLGTEMPLATE& PublisherDialogTemplate() {
  const DLGTEMPLATE* found = AfxFindDialogTemplate(IDD_PUBLISHER);
  return found ? *found : kDialog;
}
