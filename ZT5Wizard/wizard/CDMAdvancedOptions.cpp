#include "wizard/CDMAdvancedOptions.h"

#include <iterator>

#include "ZTViewCtrl/ExpressionCtrl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Advanced = CDMAdvancedOptions;
constexpr DWORD kAdvancedList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kAdvancedRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kAdvancedItems[] = {
    {EDlgItemKind::Text, -1, u"Primary &Position:", 7, 9, 70, 8, 0},
    {EDlgItemKind::ComboBox, Advanced::IDC_POSITION, u"", 80, 7, 130, 100, kAdvancedList},
    {EDlgItemKind::Text, -1, u"Primary &Reports To:", 7, 27, 70, 8, 0},
    {EDlgItemKind::ComboBox, Advanced::IDC_REPORTS_TO, u"", 80, 25, 130, 100, kAdvancedList},
    {EDlgItemKind::Button, -1, u"Secondary Relationship:", 7, 45, 210, 100, BS_GROUPBOX},
    {EDlgItemKind::Button, Advanced::IDC_NONE, u"&None", 14, 58, 100, 10, kAdvancedRadio | WS_GROUP},
    {EDlgItemKind::Button, Advanced::IDC_SECONDARY, u"Secondary &Hierarchy:", 14, 72, 100, 10, kAdvancedRadio},
    {EDlgItemKind::Text, -1, u"Po&sition:", 24, 88, 50, 8, 0},
    {EDlgItemKind::ComboBox, Advanced::IDC_SECOND_POSITION, u"", 80, 86, 130, 100, kAdvancedList},
    {EDlgItemKind::Text, -1, u"Reports &To:", 24, 104, 50, 8, 0},
    {EDlgItemKind::ComboBox, Advanced::IDC_SECOND_REPORTS_TO, u"", 80, 102, 130, 100, kAdvancedList},
    {EDlgItemKind::Button, Advanced::IDC_CHIEF, u"&Define Chief  Position:", 14, 122, 100, 10, kAdvancedRadio},
    {EDlgItemKind::Button, Advanced::IDC_CONDITION, u"&Condition...", 120, 120, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 113, 152, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 167, 152, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kAdvancedTemplate{Advanced::IDD, u"Advanced Hierarchy Options",
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 224, 173, u"MS Shell Dlg", 8,
                                        kAdvancedItems, std::size(kAdvancedItems)};
constexpr UINT IDS_ADVANCED_CONDITION = 4622;
constexpr int kAdvancedHelp = 293;

}  // namespace

BEGIN_MESSAGE_MAP(CDMAdvancedOptions, CHelpDlg)
ON_CBN_SELCHANGE(CDMAdvancedOptions::IDC_POSITION, OnPrimaryChanged)
ON_CBN_SELCHANGE(CDMAdvancedOptions::IDC_REPORTS_TO, OnPrimaryChanged)
ON_BN_CLICKED(CDMAdvancedOptions::IDC_NONE, OnNone)
ON_BN_CLICKED(CDMAdvancedOptions::IDC_SECONDARY, OnSecondary)
ON_BN_CLICKED(CDMAdvancedOptions::IDC_CHIEF, OnChief)
ON_CBN_SELCHANGE(CDMAdvancedOptions::IDC_SECOND_POSITION, OnSecondPosition)
ON_CBN_SELCHANGE(CDMAdvancedOptions::IDC_SECOND_REPORTS_TO, OnSecondReportsTo)
ON_BN_CLICKED(CDMAdvancedOptions::IDC_CONDITION, OnCondition)
END_MESSAGE_MAP()

CDMAdvancedOptions::CDMAdvancedOptions(IAdvancedOptions* source, const CAdvancedOptionsInfo& settings, CWnd* parent)
    : CHelpDlg(kAdvancedTemplate, parent), m_pSource(source), m_settings(settings) {}

CComboBox CDMAdvancedOptions::Combo(int id) const { return CComboBox(GetDlgItem(id)->GetSafeHwnd()); }

LONG CDMAdvancedOptions::Selected(int id) const {
  const CComboBox combo = Combo(id);
  const int at = combo.GetCurSel();
  return at < 0 ? -1 : LONG(combo.GetItemData(at));
}

void CDMAdvancedOptions::Enable(int id, bool on) { GetDlgItem(id)->EnableWindow(on); }

void CDMAdvancedOptions::SelectField(int id, LONG field) {
  CComboBox combo = Combo(id);
  for (int i = 0; i < combo.GetCount(); ++i)
    if (LONG(combo.GetItemData(i)) == field) combo.SetCurSel(i);
}

BOOL CDMAdvancedOptions::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (!m_pSource) return TRUE;
  CComboBox position = Combo(IDC_POSITION), reportsTo = Combo(IDC_REPORTS_TO);
  m_pSource->CopyPositionCombo(&position);
  m_pSource->CopyReportsToCombo(&reportsTo);
  DeriveSecondaryLists();
  switch (m_settings.m_kind) {
    case kSecondaryHierarchy:
      SelectField(IDC_SECOND_POSITION, m_settings.m_first);
      SelectField(IDC_SECOND_REPORTS_TO, m_settings.m_second);
      CButton(GetDlgItem(IDC_SECONDARY)->GetSafeHwnd()).SetCheck(BST_CHECKED);
      OnSecondary();
      break;
    case kChiefPosition:
      CButton(GetDlgItem(IDC_CHIEF)->GetSafeHwnd()).SetCheck(BST_CHECKED);
      OnChief();
      break;
    default:
      CButton(GetDlgItem(IDC_NONE)->GetSafeHwnd()).SetCheck(BST_CHECKED);
      OnNone();
  }
  SeparateSecondaryLists();
  return TRUE;
}

void CDMAdvancedOptions::DeriveSecondaryLists() {
  DeriveList(IDC_SECOND_POSITION, IDC_POSITION);
  DeriveList(IDC_SECOND_REPORTS_TO, IDC_REPORTS_TO);
  SeparateSecondaryLists();
}

void CDMAdvancedOptions::DeriveList(int secondary, int primary) {
  const LONG kept = Selected(secondary), position = Selected(IDC_POSITION), reportsTo = Selected(IDC_REPORTS_TO);
  CComboBox target = Combo(secondary), source = Combo(primary);
  target.ResetContent();
  int selected = 0;
  for (int i = 0; i < source.GetCount(); ++i) {
    const LONG field = LONG(source.GetItemData(i));
    if (field == position || field == reportsTo) continue;
    CString text;
    source.GetLBText(i, text);
    const int item = target.AddString(text.GetString());
    target.SetItemData(item, DWORD_PTR(field));
    if (field == kept && kept != -1) selected = item;
  }
  if (target.GetCount() > 0) target.SetCurSel(selected);
}

void CDMAdvancedOptions::SeparateSecondaryLists() {
  CComboBox position = Combo(IDC_SECOND_POSITION), reportsTo = Combo(IDC_SECOND_REPORTS_TO);
  const int at = position.GetCurSel();
  if (at < 0 || at != reportsTo.GetCurSel()) return;
  for (int i = reportsTo.GetCount() - 1; i >= 0; --i)
    if (i != at) return void(reportsTo.SetCurSel(i));
}

void CDMAdvancedOptions::KeepApart(int changed, int other) {
  const LONG field = Selected(changed);
  if (field == -1 || Selected(other) != field) return;
  CComboBox list = Combo(other);
  for (int i = 0; i < list.GetCount(); ++i)
    if (LONG(list.GetItemData(i)) != field) return void(list.SetCurSel(i));
}

void CDMAdvancedOptions::OnNone() {
  for (int id : {IDC_SECOND_POSITION, IDC_SECOND_REPORTS_TO, IDC_CONDITION}) Enable(id, false);
}

void CDMAdvancedOptions::OnSecondary() {
  Enable(IDC_SECOND_POSITION, true);
  Enable(IDC_CONDITION, false);
  Enable(IDC_SECOND_REPORTS_TO, Combo(IDC_SECOND_REPORTS_TO).GetCount() > 1);
}

void CDMAdvancedOptions::OnChief() {
  Enable(IDC_SECOND_POSITION, false);
  Enable(IDC_SECOND_REPORTS_TO, false);
  Enable(IDC_CONDITION, true);
}

void CDMAdvancedOptions::OnCondition() {
  const bool made = !m_settings.m_criterion;
  if (made) m_settings.m_criterion = TrueCondition();
  CCombineInfo holder;
  holder.criteria = m_settings.m_criterion;
  holder.criteriaOn = holder.mainShown = true;
  CCombineSheet sheet(IDS_ADVANCED_CONDITION, this, kAdvancedHelp);
  CAdvOptionsCriteria page(&sheet, m_pSource ? m_pSource->GetProject() : nullptr, &holder);
  sheet.AddPage(&page);
  const INT_PTR result = sheet.DoModal();
  if (result == IDOK || result == ID_WIZFINISH) m_settings.m_criterion = holder.criteria;
  else if (made) m_settings.m_criterion = nullptr;
}

void CDMAdvancedOptions::OnOK() {
  m_settings.m_reserved[0] = Selected(IDC_POSITION);
  m_settings.m_reserved[1] = Selected(IDC_REPORTS_TO);
  m_settings.m_first = m_settings.m_second = -1;
  if (CButton(GetDlgItem(IDC_NONE)->GetSafeHwnd()).GetCheck() == BST_CHECKED) {
    m_settings.m_kind = kNone;
  } else if (CButton(GetDlgItem(IDC_SECONDARY)->GetSafeHwnd()).GetCheck() == BST_CHECKED) {
    m_settings.m_kind = kSecondaryHierarchy;
    m_settings.m_first = Selected(IDC_SECOND_POSITION);
    m_settings.m_second = Selected(IDC_SECOND_REPORTS_TO);
  } else {
    m_settings.m_kind = kChiefPosition;
  }
  CHelpDlg::OnOK();
}

CAdvOptionsCriteria::CAdvOptionsCriteria(CPropertySheet* sheet, XProject* project, CCombineInfo* holder)
    : CCombineCriteriaPage(project, nullptr, sheet, holder) {}

BOOL CAdvOptionsCriteria::OnInitDialog() {
  CCombineCriteriaPage::OnInitDialog();
  CWnd* define = GetDlgItem(IDC_DEFINE);
  define->ShowWindow(SW_HIDE);
  // The editor takes the switch's place as well.
  if (CWnd* editor = m_editor->GetSafeHwnd() ? m_editor.get() : nullptr) {
    CRect top, place;
    define->GetWindowRect(&top);
    editor->GetWindowRect(&place);
    CPoint topLeft(place.left, top.top), bottomRight(place.right, place.bottom);
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    editor->MoveWindow(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
  }
  return TRUE;
}
