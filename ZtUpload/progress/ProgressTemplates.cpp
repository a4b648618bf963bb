#include "ProgressTemplates.h"

namespace DProgress {
namespace {

constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

constexpr DLGITEMTEMPLATE kPlainItems[] = {
    {EDlgItemKind::Text, IDC_TEXT, u"", 7, 3, 193, 9, 0},
    {EDlgItemKind::Progress, IDC_PROGRESS, nullptr, 7, 14, 193, 11, WS_BORDER},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 150, 32, 50, 14, 0},
};
constexpr DLGITEMTEMPLATE kFtpItems[] = {
    {EDlgItemKind::Progress, IDC_PROGRESS, nullptr, 7, 6, 209, 12, WS_BORDER | PBS_SMOOTH},
    {EDlgItemKind::Text, IDC_TEXT, u"", 7, 20, 209, 10, 0},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 168, 32, 50, 14, 0},
};
constexpr DLGITEMTEMPLATE kMailItems[] = {
    {EDlgItemKind::Text, IDC_TEXT, u"", 7, 4, 229, 9, 0},
    {EDlgItemKind::Progress, IDC_MAIL_PROGRESS, nullptr, 7, 15, 229, 11, WS_BORDER},
};

constexpr DLGTEMPLATE kPlain{IDD_PROGRESS, nullptr, kPopup, 207, 53, u"MS Shell Dlg", 8, kPlainItems, 3};
constexpr DLGTEMPLATE kFtp{IDD_FTP_PROGRESS, nullptr, kPopup, 223, 48, u"MS Shell Dlg", 8, kFtpItems, 3};
constexpr DLGTEMPLATE kMail{IDD_MAIL_PROGRESS, u"Sending E-mail", WS_CAPTION | DS_MODALFRAME, 243, 47, u"MS Shell Dlg", 8,
                            kMailItems, 2};

}  // namespace

const DLGTEMPLATE& ProgressTemplate(UINT dialogId) {
  switch (dialogId) {
    case IDD_FTP_PROGRESS:
      return kFtp;
    case IDD_MAIL_PROGRESS:
      return kMail;
    default:
      return kPlain;
  }
}

}  // namespace DProgress
