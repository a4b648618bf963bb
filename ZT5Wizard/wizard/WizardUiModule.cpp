// The wizard's dialogs, pictures and texts, in the resource chain behind the import engine's.
#include <iterator>

#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "wizard/CProgressDlg.h"
#include "wizard/CStatisticDlg.h"

namespace {

#include "res/MessageIcons.inc"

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

constexpr ResString kStrings[] = {
    {4068, u"&Finish"},
    {4069, u"&Publish"},
    {4379, u"Number of imported records: %d"},
    {4587, u"&Statistic..."},
    {4588, u"&Last >>"},
};

const ResData kData[] = {
    DialogResource(kProgress),
    DialogResource(kStatistic),
    {3, nullptr, 4102, nullptr, kWarningIconPng, DWORD(sizeof kWarningIconPng)},
    {3, nullptr, 4103, nullptr, kNoticeIconPng, DWORD(sizeof kNoticeIconPng)},
    {3, nullptr, 4104, nullptr, kFatalIconPng, DWORD(sizeof kFatalIconPng)},
    {3, nullptr, 4105, nullptr, kErrorIconPng, DWORD(sizeof kErrorIconPng)},
};

constinit CResModule g_module("ZT5WizardUi", kStrings, std::size(kStrings), kData, std::size(kData));
CLibraryResources g_entry(&g_module, u"ZT5WizUiRes");

}  // namespace
