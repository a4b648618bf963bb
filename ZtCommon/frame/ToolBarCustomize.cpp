#include "frame/ToolBarCustomize.h"

#include <iterator>

#include "ZtCommon/MainFrameBase.h"
#include "ZtCommon/TextMarks.h"
#include "app/ZtCommonStrings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Frame.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// The New Toolbar dialog's OK ends this far above the bottom of the dialog window.
constexpr int kOkBottomGap = 10;

using D = CNewToolbarDlg;
constexpr DLGITEMTEMPLATE kNewToolbarItems[] = {
    {EDlgItemKind::Text, -1, u"&Toolbar name:", 7, 7, 150, 8, 0},
    {EDlgItemKind::Edit, D::IDC_TOOLBAR_NAME, u"", 7, 18, 150, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {EDlgItemKind::Button, IDOK, u"OK", 164, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 164, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kNewToolbarTemplate{
    D::IDD, u"New Toolbar", kDialogStyle, 221, 45, u"MS Shell Dlg", 8, kNewToolbarItems, std::size(kNewToolbarItems)};

// The window's place in its parent's client coordinates (the dialog's, for its controls).
CRect PlaceInParent(const CWnd& wnd) {
  CRect place;
  wnd.GetWindowRect(&place);
  if (const CWnd* parent = wnd.GetParent()) {
    CPoint topLeft = place.TopLeft();
    parent->ScreenToClient(&topLeft);
    place.OffsetRect(topLeft.x - place.left, topLeft.y - place.top);
  }
  return place;
}

}  // namespace

bool ToolBarNameExists(const CFrameWnd& frame, const CString& name, const CControlBar* excluded) {
  for (const CControlBar* bar : frame.GetControlBars()) {
    if (bar == excluded || !dynamic_cast<const SECCustomToolBar*>(bar)) continue;
    if (bar->GetWindowText().CompareNoCase(name.GetString()) == 0) return true;
  }
  return false;
}

CZTToolBarSheet::CZTToolBarSheet(UINT captionId, CWnd* parent, UINT startPage)
    : CHelpPropertySheet(captionId, parent, startPage, CMainFrameBase::kCustomizeHelpId) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

BEGIN_MESSAGE_MAP(CNewToolbarDlg, CHelpDlg)
ON_EN_CHANGE(CNewToolbarDlg::IDC_TOOLBAR_NAME, OnNameChange)
END_MESSAGE_MAP()

CNewToolbarDlg::CNewToolbarDlg(const CFrameWnd& frame, CWnd* parent)
    : CHelpDlg(kNewToolbarTemplate, parent), m_frame(frame) {}

int CNewToolbarDlg::GetHelpID() { return CMainFrameBase::kCustomizeHelpId; }

void CNewToolbarDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_TOOLBAR_NAME, m_strName); }

BOOL CNewToolbarDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CEdit(GetDlgItem(IDC_TOOLBAR_NAME)->GetSafeHwnd()).LimitText(kNameLimit);
  PlaceButtons();
  UpdateOk();
  return TRUE;
}

void CNewToolbarDlg::PlaceButtons() {
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CRect window;
  GetWindowRect(&window);
  CRect okScreen;
  ok->GetWindowRect(&okScreen);
  const int shift = (window.bottom - kOkBottomGap) - okScreen.bottom;
  for (CWnd* button : {ok, cancel}) {
    CRect place = PlaceInParent(*button);
    place.OffsetRect(0, shift);
    button->MoveWindow(place);
  }
}

void CNewToolbarDlg::UpdateOk() {
  GetDlgItem(IDOK)->EnableWindow(!GetDlgItem(IDC_TOOLBAR_NAME)->GetWindowText().IsEmpty());
}

void CNewToolbarDlg::OnNameChange() { UpdateOk(); }

void CNewToolbarDlg::OnOK() {
  if (!UpdateData(TRUE) || m_strName.IsEmpty()) return;
  if (ToolBarNameExists(m_frame, m_strName)) {
    CString text;
    AfxLoadString(IDS_TOOLBAR_NAME_TAKEN, text);
    MessageBox(FillMark(text, u"%s", m_strName), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

BOOL SECToolBarsPageZT::OnInitDialog() {
  SECToolBarsPage::OnInitDialog();
  GetDlgItem(IDC_COOL_LOOK)->ShowWindow(SW_HIDE);
  CEdit(NameField()->GetSafeHwnd()).LimitText(kNameFieldLimit);
  return TRUE;
}

CPoint SECToolBarsPageZT::NewToolbarPoint() const {
  CFrameWnd* frame = GetManager()->GetFrameWnd();
  if (const CDockBar* top = frame->GetDockBar(AFX_IDW_DOCKBAR_TOP)) {
    CRect place;
    top->GetWindowRect(&place);
    return CPoint(place.left + kNewToolbarOffset, place.bottom + kNewToolbarOffset);
  }
  CRect client;
  frame->GetClientRect(&client);
  CPoint corner(client.right, client.bottom);
  frame->ClientToScreen(&corner);
  return CPoint(corner.x + kNewToolbarOffset, corner.y + kNewToolbarOffset);
}

void SECToolBarsPageZT::OnNewToolbar() {
  SECToolBarManager* manager = GetManager();
  CFrameWnd* frame = manager ? manager->GetFrameWnd() : nullptr;
  if (!frame) return;
  CNewToolbarDlg dialog(*frame, this);
  manager->DisableMainFrame();
  const INT_PTR answer = dialog.DoModal();
  manager->EnableMainFrame();
  if (answer != IDOK) return;
  SECCustomToolBar* bar = manager->CreateUserToolBar(dialog.m_strName);
  if (!bar) return;
  frame->FloatControlBar(bar, NewToolbarPoint(), CBRS_ALIGN_TOP);
  FillToolBarList(bar);
}

void SECToolBarsPageZT::OnNameKillFocus() {
  CEdit field(NameField()->GetSafeHwnd());
  if (!field.IsWindowEnabled() || !field.GetModify()) {
    SECToolBarsPage::OnNameKillFocus();
    return;
  }
  const CString name = field.GetWindowText();
  SECCustomToolBar* bar = GetSelectedToolBar();
  CFrameWnd* frame = GetManager() ? GetManager()->GetFrameWnd() : nullptr;
  if (!bar || !frame || name.IsEmpty() || ToolBarNameExists(*frame, name, bar)) return;
  RenameSelectedToolBar(name);
}
