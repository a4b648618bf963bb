#include "platform/ui/ToolBarCustomizeKit.h"

#include <iterator>

#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Frame.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
constexpr DWORD kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;

using P = SECToolBarsPage;
constexpr DLGITEMTEMPLATE kToolBarsItems[] = {
    {EDlgItemKind::Text, -1, u"T&oolbars:", 7, 7, 150, 8, 0},
    {EDlgItemKind::ListBox, P::IDC_TOOLBAR_LIST, u"", 7, 17, 150, 100, kList},
    {EDlgItemKind::Button, P::IDC_NEW_TOOLBAR, u"&New...", 165, 17, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, P::IDC_COOL_LOOK, u"&Cool look", 165, 38, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Toolbar &name:", 7, 122, 150, 8, 0},
    {EDlgItemKind::Edit, P::IDC_TOOLBAR_NAME, u"", 7, 132, 150, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
};
constexpr DLGTEMPLATE kToolBarsTemplate{
    P::IDD, u"Toolbars", kPageStyle, 232, 150, u"MS Shell Dlg", 8, kToolBarsItems, std::size(kToolBarsItems)};

using C = SECToolBarCmdPage;
constexpr DLGITEMTEMPLATE kCommandItems[] = {
    {EDlgItemKind::Text, -1, u"Cate&gories:", 7, 7, 90, 8, 0},
    {EDlgItemKind::ListBox, C::IDC_GROUPS, u"", 7, 17, 90, 127, kList},
    {EDlgItemKind::Text, -1, u"Co&mmands:", 105, 7, 120, 8, 0},
    {EDlgItemKind::ListBox, C::IDC_COMMANDS, u"", 105, 17, 120, 127, kList},
};
constexpr DLGTEMPLATE kCommandTemplate{
    C::IDD, nullptr, kPageStyle, 232, 150, u"MS Shell Dlg", 8, kCommandItems, std::size(kCommandItems)};

CListBox List(const CWnd& page, int id) { return CListBox(page.GetDlgItem(id)->GetSafeHwnd()); }

}  // namespace

BEGIN_MESSAGE_MAP(SECToolBarsPage, CPropertyPage)
ON_BN_CLICKED(SECToolBarsPage::IDC_NEW_TOOLBAR, OnNewClicked)
ON_BN_CLICKED(SECToolBarsPage::IDC_COOL_LOOK, OnCoolLook)
ON_LBN_SELCHANGE(SECToolBarsPage::IDC_TOOLBAR_LIST, OnSelChange)
ON_CONTROL(CLBN_CHKCHANGE, SECToolBarsPage::IDC_TOOLBAR_LIST, OnCheckChange)
ON_CONTROL(EN_KILLFOCUS, SECToolBarsPage::IDC_TOOLBAR_NAME, OnNameKillFocus)
END_MESSAGE_MAP()

SECToolBarsPage::SECToolBarsPage() : CPropertyPage(kToolBarsTemplate) {}

BOOL SECToolBarsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (m_pManager) CButton(GetDlgItem(IDC_COOL_LOOK)->GetSafeHwnd()).SetCheck(m_pManager->IsCoolLookEnabled());
  FillToolBarList();
  return TRUE;
}

void SECToolBarsPage::FillToolBarList(SECCustomToolBar* select) {
  CCheckListBox list(GetDlgItem(IDC_TOOLBAR_LIST)->GetSafeHwnd());
  list.ResetContent();
  m_listed = m_pManager ? m_pManager->GetToolBars() : std::vector<SECCustomToolBar*>{};
  int selected = m_listed.empty() ? -1 : 0;
  for (size_t i = 0; i < m_listed.size(); ++i) {
    const int index = list.AddString(m_listed[i]->GetWindowText());
    list.SetCheck(index, m_listed[i]->IsWindowVisible() ? 1 : 0);
    if (m_listed[i] == select) selected = index;
  }
  list.SetCurSel(selected);
  OnSelChange();
}

SECCustomToolBar* SECToolBarsPage::GetSelectedToolBar() const {
  const int index = List(*this, IDC_TOOLBAR_LIST).GetCurSel();
  return index >= 0 && size_t(index) < m_listed.size() ? m_listed[size_t(index)] : nullptr;
}

void SECToolBarsPage::OnSelChange() {
  SECCustomToolBar* bar = GetSelectedToolBar();
  CEdit name(NameField()->GetSafeHwnd());
  name.SetWindowText(bar ? bar->GetWindowText() : CString());
  name.SetModify(FALSE);
  name.EnableWindow(m_pManager && m_pManager->IsUserToolBar(bar));
}

void SECToolBarsPage::OnCheckChange() {
  CFrameWnd* frame = m_pManager ? m_pManager->GetFrameWnd() : nullptr;
  if (!frame) return;
  CCheckListBox list(GetDlgItem(IDC_TOOLBAR_LIST)->GetSafeHwnd());
  for (size_t i = 0; i < m_listed.size(); ++i) {
    const bool shown = list.GetCheck(int(i)) == 1;
    if (shown != bool(m_listed[i]->IsWindowVisible())) frame->ShowControlBar(m_listed[i], shown, FALSE);
  }
}

void SECToolBarsPage::OnCoolLook() {
  if (!m_pManager) return;
  const bool on = CButton(GetDlgItem(IDC_COOL_LOOK)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  m_pManager->EnableCoolLook(on, m_pManager->GetCoolLookStyle());
}

void SECToolBarsPage::OnNameKillFocus() {
  CEdit name(NameField()->GetSafeHwnd());
  if (!name.GetModify()) return;
  RenameSelectedToolBar(name.GetWindowText());
}

void SECToolBarsPage::RenameSelectedToolBar(const CString& name) {
  SECCustomToolBar* bar = GetSelectedToolBar();
  if (!bar) return;
  bar->SetWindowText(name);
  FillToolBarList(bar);
}

BEGIN_MESSAGE_MAP(SECToolBarCmdPage, CPropertyPage)
ON_LBN_SELCHANGE(SECToolBarCmdPage::IDC_GROUPS, OnGroupChange)
END_MESSAGE_MAP()

SECToolBarCmdPage::SECToolBarCmdPage(UINT captionId)
    : SECToolBarCmdPage(captionId, std::make_unique<DLGTEMPLATE>(kCommandTemplate)) {}

// The page's template is the kit's with the caption of the id; the dialog keeps a pointer to it.
SECToolBarCmdPage::SECToolBarCmdPage(UINT captionId, std::unique_ptr<DLGTEMPLATE> pageTemplate)
    : CPropertyPage(*pageTemplate), m_template(std::move(pageTemplate)) {
  AfxLoadString(captionId, m_caption);
  m_template->caption = m_caption.GetString();
}

void SECToolBarCmdPage::DefineBtnGroup(LPCWSTR name, int count, const UINT* ids) {
  BtnGroup group{name ? name : u"", {}};
  for (int i = 0; ids && i < count; ++i)
    if (ids[i]) group.ids.push_back(ids[i]);
  m_groups.push_back(std::move(group));
}

BOOL SECToolBarCmdPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CListBox groups = List(*this, IDC_GROUPS);
  for (const BtnGroup& group : m_groups) groups.AddString(group.name);
  groups.SetCurSel(m_groups.empty() ? -1 : 0);
  OnGroupChange();
  return TRUE;
}

void SECToolBarCmdPage::OnGroupChange() {
  CListBox commands = List(*this, IDC_COMMANDS);
  commands.ResetContent();
  const int group = List(*this, IDC_GROUPS).GetCurSel();
  if (group < 0 || size_t(group) >= m_groups.size()) return;
  for (const UINT id : m_groups[size_t(group)].ids) {
    CString text = SECToolTipText(id);
    if (text.IsEmpty()) text = FromUtf8(std::to_string(id));
    commands.AddString(text);
  }
}
