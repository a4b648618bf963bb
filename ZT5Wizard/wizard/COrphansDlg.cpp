#include "wizard/COrphansDlg.h"

#include <iterator>

#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Dialog = COrphansDlg;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr UINT IDI_WIZARD_WARNING = 4102;

constexpr DLGITEMTEMPLATE kOrphansDlgItems[] = {
    {EDlgItemKind::Text, Dialog::IDC_ICON, u"", 7, 7, 21, 20, 0},
    {EDlgItemKind::Text, -1,
     u"Unassigned Positions (Orphan relationships) have been found. You can either fix your hierarchy \n"
     u"after completing the import process (recommended), use the hierarchy mapper to fix the hierarchy \n"
     u"right now, or ignore all unassigned positions.",
     34, 7, 330, 30, 0},
    {EDlgItemKind::Button, Dialog::IDC_FIX_AFTER, u"Fix After Import", 124, 44, 76, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, Dialog::IDC_MAPPER, u"Use Hierarchy Mapper...", 204, 44, 96, 14, kPush},
    {EDlgItemKind::Button, Dialog::IDC_IGNORE, u"Ignore", 304, 44, 60, 14, kPush},
};
constexpr DLGTEMPLATE kOrphansDlgTemplate{Dialog::IDD, u"Zentara 7", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 371, 65,
                                u"MS Shell Dlg", 8, kOrphansDlgItems, std::size(kOrphansDlgItems)};

}  // namespace

BEGIN_MESSAGE_MAP(COrphansDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, COrphansDlg::IDC_MAPPER, COrphansDlg::IDC_IGNORE, OnAnswer)
END_MESSAGE_MAP()

COrphansDlg::COrphansDlg(CWnd* parent)
    : CDialog(kOrphansDlgTemplate, parent), m_warning(LoadIcon(nullptr, MAKEINTRESOURCEW(IDI_WIZARD_WARNING))) {}

COrphansDlg::~COrphansDlg() {
  if (m_warning) DestroyIcon(m_warning);
}

BOOL COrphansDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_warning) CStatic(GetDlgItem(IDC_ICON)->GetSafeHwnd()).SetIcon(m_warning);
  return TRUE;
}

void COrphansDlg::OnAnswer(UINT id) {
  switch (id) {
    case IDC_FIX_AFTER:
      EndDialog(kFixAfterImport);
      break;
    case IDC_MAPPER:
      EndDialog(kUseMapper);
      break;
    default:
      EndDialog(kIgnore);
  }
}
