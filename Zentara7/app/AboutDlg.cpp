#include "app/AboutDlg.h"

#include <QWidget>
#include <iterator>
#include <string>
#include <vector>

#include "ZTChart/text/LinkOpener.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZtCommon/AppData.h"
#include "platform/gdi/Bitmap.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/WinApp.h"

namespace {

// The items of the read-only fields' menu.
constexpr UINT IDS_MENU_UNDO = 702, IDS_MENU_CUT = 549, IDS_MENU_COPY = 703, IDS_MENU_PASTE = 411, IDS_MENU_DELETE = 718,
               IDS_MENU_SELECT_ALL = 726;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, CAboutDlg::IDC_PICTURE, u"", 7, 7, 100, 60, 0},
    {EDlgItemKind::Text, -1, u"Build :", 115, 9, 40, 8, 0},
    {EDlgItemKind::Edit, CAboutDlg::IDC_BUILD, u"", 160, 7, 60, 12, ES_READONLY | ES_AUTOHSCROLL},
    {EDlgItemKind::Text, -1, u"For more information, visit :", 115, 26, 120, 8, 0},
    {EDlgItemKind::Text, CAboutDlg::IDC_VISIT_LINK, u"", 115, 37, 150, 10, 0},
    {EDlgItemKind::Button, CAboutDlg::IDC_SUPPORT, u"Support", 7, 76, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CAboutDlg::IDC_ACKNOWLEDGMENTS, u"Acknowledgments", 71, 76, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 215, 76, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate = {CAboutDlg::IDD, u"About ", kDialogStyle, 272, 97, u"MS Sans Serif", 8,
                                   kItems, std::size(kItems)};

CString Escaped(const CString& text) {
  CString escaped;
  for (const WCHAR c : text.str()) {
    switch (c) {
      case u'&': escaped += u"&amp;"; break;
      case u'<': escaped += u"&lt;"; break;
      case u'>': escaped += u"&gt;"; break;
      case u'"': escaped += u"&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

CString ProgramFolder() {
  const int length = CommonGetAppPath(nullptr, 0);
  if (length <= 0) return CString();
  std::vector<WCHAR> buffer(size_t(length) + 1);
  CommonGetAppPath(buffer.data(), length + 1);
  return CString(buffer.data());
}

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CHelpDlg)
ON_COMMAND(IDC_SUPPORT, OnSupport)
ON_COMMAND(IDC_ACKNOWLEDGMENTS, OnAcknowledgments)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg()
    : CHelpDlg(kTemplate, nullptr),
      m_link([](UINT, CString& page) { return page = VisitPage(), true; }, 0, nullptr, nullptr) {}

CAboutDlg::~CAboutDlg() { delete m_pImage; }

CString CAboutDlg::LinkPage(const CString& address, const CString& text) {
  return u"<a href=\"" + Escaped(address) + u"\">" + Escaped(text) + u"</a>";
}

CString CAboutDlg::VisitPage() {
  CString address = CAppData::GetSetting(CAppData::VisitLink);
  if (address.IsEmpty()) address = kDefaultVisitLink;
  CString text = CAppData::GetSetting(CAppData::VisitLinkText);
  if (text.IsEmpty()) text = address;
  return LinkPage(address, text);
}

BOOL CAboutDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  GetDlgItem(IDC_BUILD)->SetWindowText(FromUtf8(std::to_string(kBuild)));
  const CWinApp* app = AfxGetApp();
  SetWindowText(GetWindowText() + (app && !app->m_pszAppName.IsEmpty() ? app->m_pszAppName : CString(u"Zentara 7")));
  LoadAboutImage();
  m_link.SubclassDlgItem(IDC_VISIT_LINK, this);
  m_build.SubclassDlgItem(IDC_BUILD, this);
  return TRUE;
}

bool CSilentEdit::SubclassDlgItem(UINT id, CWnd* parent) {
  m_pEdit = parent ? parent->GetDlgItem(int(id)) : nullptr;
  QWidget* widget = m_pEdit ? m_pEdit->GetSafeHwnd() : nullptr;
  if (!widget) return false;
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [this, widget](const QPoint& at) {
    CMenu menu;
    menu.CreatePopupMenu();
    FillMenu(menu);
    const QPoint screen = widget->mapToGlobal(at);
    OnCommand(UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x(), screen.y(), m_pEdit)));
  });
  return true;
}

void CSilentEdit::FillMenu(CMenu& menu) {
  const auto text = [](UINT id) {
    CString loaded;
    AfxLoadString(id, loaded);
    return loaded;
  };
  menu.AppendMenu(MF_STRING | MF_GRAYED, ID_EDIT_UNDO, text(IDS_MENU_UNDO).GetString());
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, ID_EDIT_CUT, text(IDS_MENU_CUT).GetString());
  menu.AppendMenu(MF_STRING, ID_EDIT_COPY, text(IDS_MENU_COPY).GetString());
  menu.AppendMenu(MF_STRING | MF_GRAYED, ID_EDIT_PASTE, text(IDS_MENU_PASTE).GetString());
  menu.AppendMenu(MF_STRING | MF_GRAYED, ID_EDIT_CLEAR, text(IDS_MENU_DELETE).GetString());
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_EDIT_SELECT_ALL, text(IDS_MENU_SELECT_ALL).GetString());
}

void CSilentEdit::OnCommand(UINT id) {
  if (!m_pEdit || !m_pEdit->GetSafeHwnd()) return;
  CEdit edit(m_pEdit->GetSafeHwnd());
  if (id == ID_EDIT_COPY) {
    edit.Copy();
  } else if (id == ID_EDIT_SELECT_ALL) {
    edit.SetSel(0, -1);
  }
}

void CAboutDlg::LoadAboutImage() {
  const CString path = CAppData::GetSetting(CAppData::AboutImage);
  if (path.IsEmpty()) return;
  Gdiplus::Bitmap picture(path);
  HBITMAP bitmap = nullptr;
  if (picture.GetLastStatus() != Gdiplus::Ok || picture.GetHBITMAP(Gdiplus::Color::White, &bitmap) != Gdiplus::Ok)
    return;
  auto* control = dynamic_cast<CStatic*>(GetDlgItem(IDC_PICTURE));
  if (!control) {
    delete bitmap;
    return;
  }
  control->SetBitmap(bitmap);
  delete m_pImage;
  m_pImage = bitmap;
}

void CAboutDlg::OnSupport() {
  const CString link = CAppData::GetWebLink(CAppData::SupportLink, CString());
  if (!link.IsEmpty()) ExShellExecute(link, 1, 0, nullptr);
}

void CAboutDlg::OnAcknowledgments() {
  const CString folder = ProgramFolder();
  if (folder.IsEmpty()) return;
  AfxOpenWithDesktop(folder + u"/LicenseFiles/" + CAppData::GetLanguageCode() + u"/acknowledgments.htm");
}
