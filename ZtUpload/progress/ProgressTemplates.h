#pragma once
// The frames and controls of the three progress dialogs.
#include "platform/ui/DialogTemplate.h"

namespace DProgress {

constexpr UINT IDD_PROGRESS = 5441, IDD_FTP_PROGRESS = 5446, IDD_MAIL_PROGRESS = 1001;
constexpr UINT IDC_PROGRESS = 5416, IDC_MAIL_PROGRESS = 1211, IDC_TEXT = 5417;

// The template of that id; the plain progress dialog's for an id it does not know.
const DLGTEMPLATE& ProgressTemplate(UINT dialogId);

}  // namespace DProgress
