#include "wizard/publish/CBannerDlg.h"

#include <iterator>
#include <string>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

// The file must exist; no read-only box.
constexpr DWORD kBannerOpenFlags = 4100;
constexpr DWORD kPathChars = 260, kBannerHelpId = 162;

constexpr DLGITEMTEMPLATE kBannerDlgItems[] = {
    {EDlgItemKind::Text, -1, u"&Banner HTML Location:", 3, 10, 137, 8, 0},
    {EDlgItemKind::Edit, CBannerDlg::IDC_LOCATION, u"", 3, 21, 203, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, CBannerDlg::IDC_BROWSE, u"...", 209, 21, 18, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 125, 49, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 177, 49, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kBannerDlgTemplate = {CBannerDlg::IDD, u"HTML Banner", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   233, 67, u"MS Shell Dlg", 8, kBannerDlgItems, std::size(kBannerDlgItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CBannerDlg, CHelpDlg)
ON_BN_CLICKED(CBannerDlg::IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CBannerDlg::CBannerDlg(CWnd* parent) : CHelpDlg(kBannerDlgTemplate, parent) {}

// A location typed by hand is kept too, not only a browsed one.
void CBannerDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_LOCATION, m_strBannerLocation); }

void CBannerDlg::OnBrowse() {
  std::u16string file(kPathChars, u'\0');
  tagXOFN request{};
  request.hwndOwner = this;
  request.Flags = kBannerOpenFlags;
  request.lpstrTitle = u"ttt";
  request.lpstrFilter = u"HTML files (*.htm;*.html)|*.htm;*.html||";
  request.lpstrFile = file.data();
  request.nMaxFile = kPathChars;
  request.nHelpID = kBannerHelpId;
  if (!CommonGetOpenFileName(&request)) return;
  m_strBannerLocation = CString(file.c_str());
  if (CWnd* location = GetDlgItem(IDC_LOCATION)) location->SetWindowText(m_strBannerLocation);
}
