#include "Widgetry/GroupDialog.h"

#include <iterator>
#include <map>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CTypeChange.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "Widgetry/XGroup.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kExpressionItems[] = {
    {EDlgItemKind::Text, CGroupExprPg::IDC_NAME_LABEL, u"&Group Name:", 7, 9, 62, 8, 0},
    {EDlgItemKind::Edit, CGroupExprPg::IDC_NAME, u"", 70, 7, 180, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, CGroupExprPg::IDC_EDITOR_PLACE, u"", 7, 26, 316, 146, 0},
    {EDlgItemKind::Button, CGroupExprPg::IDC_VIEW_GROUP, u"&View Group", 7, 178, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kExpressionTemplate{CGroupExprPg::IDD,     u"Define Group Expression", kPageStyle, 330, 194,
                                          u"MS Shell Dlg",       8, kExpressionItems, std::size(kExpressionItems)};

constexpr DLGITEMTEMPLATE kDisplayItems[] = {
    {EDlgItemKind::Button, CGroupDispOptsDlg::IDC_BOXES, u"Boxes:", 7, 7, 230, 54, BS_GROUPBOX},
    {EDlgItemKind::Button, CGroupDispOptsDlg::IDC_GRAY_BOXES, u"&Gray boxes not in group", 14, 20, 215, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, CGroupDispOptsDlg::IDC_KEEP_HIERARCHY, u"Hide boxes not in group (&preserve hierarchy)", 14, 32,
     215, 10, kRadio},
    {EDlgItemKind::Button, CGroupDispOptsDlg::IDC_HIDE_BOXES, u"&Hide boxes not in group ", 14, 44, 215, 10, kRadio},
    {EDlgItemKind::Button, CGroupDispOptsDlg::IDC_CONTENT, u"Content:", 7, 66, 230, 42, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CGroupDispOptsDlg::IDC_HIDE_CONTENT, u"H&ide content if not in group", 14, 79, 215, 10,
     kRadio | WS_GROUP},
    {EDlgItemKind::Button, CGroupDispOptsDlg::IDC_GRAY_CONTENT, u"G&ray content if not in group", 14, 91, 215, 10, kRadio},
};
constexpr DLGTEMPLATE kDisplayTemplate{CGroupDispOptsDlg::IDD, u"Group Display Options", kPageStyle, 244, 115,
                                       u"MS Shell Dlg",         8, kDisplayItems, std::size(kDisplayItems)};

struct Header {
  const WCHAR* title;
  const WCHAR* tab;
  const WCHAR* nameLabel;
  int helpId;
  bool displayPage;
};

const Header kHeaders[] = {
    {u"Manage Groups Properties", u"Define Group Expression", u"&Group Name:", 262, true},
    {u"Edit Group", u"Define Group Expression", u"&Group Name:", 262, true},
    {u"Conditional Formatting Properties", u"Define Condition", u"Con&dition Name:", 35, false},
    {u"Chart Rules Properties", u"Define Chart Rule", u"Chart R&ule Name:", 270, false},
};
// Any other mode keeps the sheet's own caption.
const Header kOtherHeader{u"", u"", u"", 262, true};

const Header& HeaderOf(int mode) { return mode >= 0 && mode < int(std::size(kHeaders)) ? kHeaders[mode] : kOtherHeader; }

// Where the editor goes when the page has no placeholder.
constexpr RECT kDefaultEditorPlace{0, 0, 734, 238};

XPtr<CExpression> CopyOf(CExpression* expression) { return expression ? expression->Copy() : XPtr<CExpression>(); }

}  // namespace

// ---- the criterion page

CGroupExprPg::CGroupExprPg(XProject* project, CExpression* expression, bool groupCondition, IConstantEdit* constants,
                           const CString& tabCaption, const CString& nameLabel)
    : CAutoSavePropertyPage(kExpressionTemplate, tabCaption),
      m_editor(std::make_unique<CExpressionCtrl>(project, eecmFull, expression, groupCondition, constants, nullptr)),
      m_nameLabel(nameLabel) {}

CGroupExprPg::~CGroupExprPg() = default;

BOOL CGroupExprPg::OnInitDialog() {
  CAutoSavePropertyPage::OnInitDialog();
  CRect place(kDefaultEditorPlace);
  if (CWnd* placeholder = GetDlgItem(IDC_EDITOR_PLACE)) {
    placeholder->GetWindowRect(&place);
    CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    place = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    Layout().AddItem(IDC_EDITOR_PLACE, 0, 0, 1, 1);
  }
  m_editor->Create(place, this, true);
  Layout().AddItem(m_editor->GetSafeHwnd(), 0, 0, 1, 1);
  Layout().AddItem(IDC_NAME, 0, 0, 1, 0);
  Layout().AddItem(IDC_VIEW_GROUP, 0, 1, 0, 1);
  if (CWnd* viewGroup = GetDlgItem(IDC_VIEW_GROUP)) viewGroup->ShowWindow(m_showViewGroup ? SW_SHOW : SW_HIDE);
  if (CWnd* label = GetDlgItem(IDC_NAME_LABEL); label && !m_nameLabel.IsEmpty()) label->SetWindowText(m_nameLabel);
  return TRUE;
}

void CGroupExprPg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_NAME, m_name);
  DDX_Check(dx, IDC_VIEW_GROUP, m_viewGroup);
}

BOOL CGroupExprPg::OnKillActive() {
  XPtr<CExpression> checked;
  if (m_editor->GetSafeHwnd() && !m_editor->getExpression(&checked, true)) return FALSE;
  return CAutoSavePropertyPage::OnKillActive();
}

bool CGroupExprPg::StoreToGroup(XGroup* group) {
  XPtr<CExpression> edited;
  if (!group || !m_editor->getExpression(&edited, true)) return false;
  if (!edited || edited->IsEmpty()) {
    XPtr<expression::IExprNode> always;
    CExpression::New(true)->GetRootNode(&always);
    const CExpression* replaced = edited ? edited.get() : group->expression.get();
    edited = replaced ? XPtr<CExpression>(new CExpression(always.get(), &replaced->GetOptions())) : CExpression::New(true);
  } else {
    edited = edited->Copy();
  }
  group->expression = edited;
  group->name = m_name;
  group->SetModified();
  return true;
}

// ---- the display-options page

CGroupDispOptsDlg::CGroupDispOptsDlg() : CAutoSavePropertyPage(kDisplayTemplate) {}

bool CGroupDispOptsDlg::IsChecked(int id) {
  CWnd* button = GetDlgItem(id);
  return button && CButton(button->GetSafeHwnd()).GetCheck() == 1;
}

void CGroupDispOptsDlg::Check(int id, bool on) {
  if (CWnd* button = GetDlgItem(id)) CButton(button->GetSafeHwnd()).SetCheck(on ? 1 : 0);
}

void CGroupDispOptsDlg::EnableContent(bool on) {
  for (int id : {IDC_HIDE_CONTENT, IDC_GRAY_CONTENT})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(on);
}

void CGroupDispOptsDlg::ExchangeOptions(bool store) {
  using E = CExpGroupStyle::EDisplay;
  if (!store) {
    const bool hide = m_value & E::F_HIDE_BOXES, keep = !hide && (m_value & E::F_HIDE_KEEP_HIERARCHY);
    Check(IDC_HIDE_BOXES, hide);
    Check(IDC_KEEP_HIERARCHY, keep);
    Check(IDC_GRAY_BOXES, !hide && !keep);
    Check(IDC_HIDE_CONTENT, m_value & E::F_HIDE_CONTENTS);
    Check(IDC_GRAY_CONTENT, !(m_value & E::F_HIDE_CONTENTS));
    return;
  }
  DWORD boxes = 0;
  if (IsChecked(IDC_KEEP_HIERARCHY)) boxes = E::F_HIDE_KEEP_HIERARCHY;
  // The hidden button stands for the stored value it was checked for, which may carry bit 2 too.
  else if (IsChecked(IDC_HIDE_BOXES))
    boxes = (m_value & E::F_HIDE_BOXES) ? m_value & (E::F_HIDE_BOXES | E::F_HIDE_KEEP_HIERARCHY) : DWORD(E::F_HIDE_BOXES);
  m_value = boxes | (IsChecked(IDC_HIDE_CONTENT) ? DWORD(E::F_HIDE_CONTENTS) : 0);
}

BOOL CGroupDispOptsDlg::OnInitDialog() {
  CAutoSavePropertyPage::OnInitDialog();
  if (CWnd* hidden = GetDlgItem(IDC_HIDE_BOXES)) hidden->ShowWindow(SW_HIDE);
  ExchangeOptions(false);
  EnableContent(!(m_value & CExpGroupStyle::F_HIDE_BOXES));
  return TRUE;
}

BOOL CGroupDispOptsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_HIDE_BOXES: EnableContent(false); break;
      case IDC_GRAY_BOXES:
      case IDC_KEEP_HIERARCHY: EnableContent(true); break;
      default: break;
    }
  }
  return CAutoSavePropertyPage::OnCommand(wParam, lParam);
}

void CGroupDispOptsDlg::OnOK() {
  ExchangeOptions(true);
  CAutoSavePropertyPage::OnOK();
}

// ---- the sheet

BEGIN_MESSAGE_MAP(CGroupDialog, CConstantsSheet)
ON_MESSAGE(UM_OK, OnUmOK)
END_MESSAGE_MAP()

CGroupDialog::CGroupDialog(XProject* project, XGroup* group, bool groupCondition, CWnd* parent,
                           IConstantEdit* constants, bool showViewGroup, EHeaderMode mode)
    : CConstantsSheet(u"Group Options", parent, CString()),

      m_group(group),
      m_constants(constants),
      m_title(HeaderOf(mode).title),
      m_expression(project, CopyOf(group ? group->expression.get() : nullptr).get(), groupCondition, constants,
                   HeaderOf(mode).tab, HeaderOf(mode).nameLabel) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_expression.m_showViewGroup = showViewGroup;
  if (m_group) {
    m_expression.m_name = m_group->name;
    m_display.m_value = m_group->displayOptions;
  }
  AddPage(&m_expression);
  if (HeaderOf(mode).displayPage) AddPage(&m_display);
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  if (XChartApp* app = host ? host->getApp() : nullptr) RegisterIn(app, false);
}

CGroupDialog::~CGroupDialog() {
  if (XChartApp* app = GetRegisteredApp()) UnregisterFrom(app);
}

int CGroupDialog::GetHelpID() {
  for (const Header& header : {kHeaders[ehmCondition], kHeaders[ehmChartRule]})
    if (m_title == header.title) return header.helpId;
  return kOtherHeader.helpId;
}

BOOL CGroupDialog::OnInitDialog() {
  const BOOL result = CConstantsSheet::OnInitDialog();
  if (!m_title.IsEmpty()) SetWindowText(m_title);
  return result;
}

BOOL CGroupDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != IDOK) return CConstantsSheet::OnCommand(wParam, lParam);
  if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive()) return TRUE;
  StorePages();
  EndDialog(IDOK);
  return TRUE;
}

void CGroupDialog::StorePages() {
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CAutoSavePropertyPage*>(GetPage(i)); page && page->GetSafeHwnd()) page->OnOK();
}

LRESULT CGroupDialog::OnUmOK(WPARAM, LPARAM) {
  if (!m_expression.StoreToGroup(m_group.get())) return 0;
  if (m_display.m_value != m_group->displayOptions) {
    m_group->displayOptions = m_display.m_value;
    m_group->members |= CExpGroupStyle::M_DISPLAY_OPTIONS;
  }
  return 1;
}

void CGroupDialog::OnItemsChanged(XUpdator* updator) {
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  if (!updator || !m_group || !m_group->expression || updator->GetProject() != m_expression.Editor().getXProject() ||
      !updator->GetTypeChanges(changes) || changes.empty())
    return;
  // A copy: the group itself changes only on OK.
  const XPtr<CExpression> retyped = m_group->expression->Copy();
  retyped->ChangeTypes(std::map<vlx::XObj*, expression::ITypeChange*>(changes.begin(), changes.end()));
  m_expression.Editor().setExpression(retyped.get(), true);
}
