#include "controllers/rules/GroupActions.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "controllers/conditions/CondStrings.h"
#include "res/MainResources.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"

namespace {

constexpr DLGITEMTEMPLATE kGroupActionItems[] = {
    {EDlgItemKind::Text, -1, u"&Actions:", 7, 9, 40, 8, 0},
    {EDlgItemKind::ComboBox, CGroupActions::IDC_ACTIONS, u"", 50, 7, 100, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, CGroupActions::IDC_LEVELS_LABEL, u"&Levels:", 7, 27, 40, 8, 0},
    {EDlgItemKind::ComboBox, CGroupActions::IDC_LEVELS, u"", 50, 25, 100, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Actions cannot be combined with Assistant, Co-Manager, or Advanced styles.", 7, 45, 143,
     18, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 46, 68, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 100, 68, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kGroupActionsTemplate{CGroupActions::IDD, u"Chart Rules Action", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                            157, 89, u"MS Shell Dlg", 8, kGroupActionItems,
                                            std::size(kGroupActionItems)};

struct ActionText {
  int action;
  UINT text;
};
constexpr ActionText kActionTexts[] = {
    {egaNone, 0},
    {egaGroupLeft, IDS_RULE_GROUP_LEFT},
    {egaGroupRight, IDS_RULE_GROUP_RIGHT},
    {egaDemoteLeft, IDS_RULE_DEMOTE_LEFT},
    {egaDemoteRight, IDS_RULE_DEMOTE_RIGHT},
};

bool IsDemote(int action) { return action == egaDemoteLeft || action == egaDemoteRight; }

CString Digits(int number) {
  const std::string text = std::to_string(number);
  return CString(std::u16string(text.begin(), text.end()).c_str());
}

}  // namespace

bool StyleAllowsActions(int style) { return style < 20 || style == 23 || style == 24; }

BEGIN_MESSAGE_MAP(CGroupActions, CHelpDlg)
ON_CBN_SELCHANGE(IDC_ACTIONS, OnActionChanged)
END_MESSAGE_MAP()

CGroupActions::CGroupActions(int action, int levels, int largestLevel, int style, CWnd* parent)
    : CHelpDlg(kGroupActionsTemplate, parent),
      m_action(action),
      m_levels(std::max(levels, 1)),
      m_largest(std::max(largestLevel, 1)),
      m_style(style) {}

int CGroupActions::GetLevels() const { return std::clamp(m_levels, 1, m_largest); }

BOOL CGroupActions::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CComboBox actions(GetDlgItem(IDC_ACTIONS)->GetSafeHwnd());
  for (const ActionText& entry : kActionTexts) {
    const int index = actions.AddString(entry.text ? CondString(entry.text).GetString() : u"");
    actions.SetItemData(index, DWORD_PTR(entry.action));
    if (entry.action == m_action) actions.SetCurSel(index);
  }
  CComboBox levels(GetDlgItem(IDC_LEVELS)->GetSafeHwnd());
  for (int level = 1; level <= m_largest; ++level) levels.AddString(Digits(level).GetString());
  levels.SetCurSel(GetLevels() - 1);
  EnableLevels();
  return TRUE;
}

void CGroupActions::EnableLevels() {
  CComboBox actions(GetDlgItem(IDC_ACTIONS)->GetSafeHwnd());
  const int selected = actions.GetCurSel();
  const bool demote = selected >= 0 && IsDemote(int(actions.GetItemData(selected)));
  for (int id : {int(IDC_LEVELS), int(IDC_LEVELS_LABEL)}) GetDlgItem(id)->EnableWindow(demote);
}

void CGroupActions::OnActionChanged() { EnableLevels(); }

void CGroupActions::OnOK() {
  CComboBox actions(GetDlgItem(IDC_ACTIONS)->GetSafeHwnd());
  CComboBox levels(GetDlgItem(IDC_LEVELS)->GetSafeHwnd());
  const int selected = actions.GetCurSel();
  m_action = selected >= 0 ? int(actions.GetItemData(selected)) : egaNone;
  m_levels = levels.IsWindowEnabled() ? levels.GetCurSel() + 1 : 1;
  if (m_action != egaNone && !StyleAllowsActions(m_style) && m_style != 256) {
    if (AfxShowMessageBox(this, CondString(IDS_RULE_NO_ACTIONS).GetString(), nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION) !=
        IDOK) {
      EndDialog(IDCANCEL);
      return;
    }
    m_action = egaNone;
  }
  EndDialog(IDOK);
}

QImage GroupActionPicture(int action) {
  constexpr UINT kFirstPicture = 731;
  QImage picture;
  if (action < egaGroupLeft || action > egaDemoteRight) return picture;
  // A dialog made before the first window still finds them.
  GetMainResources();
  LoadResourceImage(nullptr, MAKEINTRESOURCEW(kFirstPicture + UINT(action - egaGroupLeft)), RT_BITMAP, picture);
  return picture;
}
