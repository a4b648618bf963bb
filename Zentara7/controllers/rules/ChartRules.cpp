#include "controllers/rules/ChartRules.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CTypeChange.h"
#include "VLZtxx/records/CGroupLayout.h"
#include "ZT5Wizard/ChartStyleChooser.h"
#include "controllers/conditions/CondFormatHlper.h"
#include "controllers/conditions/CondStrings.h"
#include "controllers/rules/GroupActions.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DrawDevice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBarKit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MsgMap.h"
#include "view/ZentaraView.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

namespace {

using Rules = CChartRules;
constexpr DWORD kRulePush = BS_PUSHBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kChartRulesItems[] = {
    {EDlgItemKind::ListView, Rules::IDC_RULES, u"", 7, 7, 150, 126,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, Rules::IDC_UP, u"", 161, 7, 18, 14, BS_OWNERDRAW | WS_TABSTOP},
    {EDlgItemKind::Button, Rules::IDC_DOWN, u"", 161, 25, 18, 14, BS_OWNERDRAW | WS_TABSTOP},
    {EDlgItemKind::Button, Rules::IDC_ADD, u"&Add...", 185, 7, 70, 14, kRulePush},
    {EDlgItemKind::Button, Rules::IDC_EDIT, u"&Edit...", 185, 25, 70, 14, kRulePush},
    {EDlgItemKind::Button, Rules::IDC_DELETE, u"&Delete", 185, 43, 70, 14, kRulePush},
    {EDlgItemKind::Button, Rules::IDC_CLEAR, u"C&lear", 185, 61, 70, 14, kRulePush},
    {EDlgItemKind::Text, Rules::IDC_STYLE_PREVIEW, u"", 161, 81, 34, 34, WS_BORDER},
    {EDlgItemKind::Text, Rules::IDC_ACTION_PREVIEW, u"", 199, 81, 56, 34, WS_BORDER},
    {EDlgItemKind::Button, Rules::IDC_CHART_STYLE, u"Chart &Style...", 161, 119, 46, 14, kRulePush},
    {EDlgItemKind::Button, Rules::IDC_ACTION, u"A&ction...", 209, 119, 46, 14, kRulePush},
    {EDlgItemKind::Button, IDOK, u"OK", 151, 141, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 205, 141, 50, 14, kRulePush},
};
constexpr DLGTEMPLATE kChartRulesTemplate{Rules::IDD, u"Chart Rules", WS_POPUP | WS_CAPTION | WS_SYSMENU, 262, 162,
                                          u"MS Shell Dlg", 8, kChartRulesItems, std::size(kChartRulesItems)};

constexpr CConditionRows::Texts kRuleTexts{IDS_RULE_NAME_PATTERN, IDS_RULE_EMPTY_NAME, IDS_RULE_NAME_EXISTS,
                                           IDS_RULE_DELETE, CGroupDialog::ehmChartRule};

struct RuleTip {
  int control;
  const WCHAR* text;
};
constexpr RuleTip kRuleTips[] = {
    {Rules::IDC_ADD, u"Add new chart rule"},
    {Rules::IDC_EDIT, u"Modify selected chart rule"},
    {Rules::IDC_DELETE, u"Delete selected chart rule"},
    {Rules::IDC_UP, u"Move selected chart rule up"},
    {Rules::IDC_DOWN, u"Move selected chart rule down"},
    {Rules::IDC_CLEAR, u"Clear selected chart rule"},
    {Rules::IDC_CHART_STYLE, u"Format chart style for selected chart rule"},
    {Rules::IDC_ACTION, u"Format chart style action for selected chart rule"},
};

constexpr LONG kLayoutFields = CGroupLayout::M_GROUP_STYLE | CGroupLayout::M_GROUP_PARAM1 | CGroupLayout::M_GROUP_PARAM2;
constexpr int kBandingLow = 22;

// The menu command of the style; 0 for none.
UINT CommandOfStyle(IChartStyleHelper* helper, int style) {
  for (UINT id = Rules::kFirstStyleCommand; helper && id <= Rules::kLastStyleCommand; ++id) {
    int shown = -1;
    if (helper->GetItemStyle(shown, id, nullptr) && shown == style) return id;
  }
  return 0;
}

// The layout set as a whole, so that the apply writes each of its fields.
CGroupLayout* EditedLayout(CCondItem& record) {
  CGroupLayout* layout = CCondRuleCatcher::LayoutOf(record);
  if (layout) layout->members = kLayoutFields;
  return layout;
}

}  // namespace

void CBranchStaticPreview::SetStyle(int style, bool empty) {
  m_style = style;
  m_empty = empty;
  if (GetSafeHwnd()) Invalidate();
}

void CBranchStaticPreview::DrawItem(CDC* dc, const RECT& rect) {
  dc->FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
  const int style = (m_style & 0x1F) == kBandingLow ? kBandingLow : m_style;
  const UINT command = m_empty ? 0 : CommandOfStyle(m_helper, style);
  if (!command) return;
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_MENU;
  item.itemID = command;
  item.hDC = dc;
  const int x = (rect.left + rect.right - 40) / 2, y = (rect.top + rect.bottom - 40) / 2;
  item.rcItem = RECT{x, y, x + 40, y + 40};
  m_helper->DrawItem(&item);
}

void CActionStaticPreview::SetAction(int action, int levels, bool empty) {
  m_action = action;
  m_levels = levels;
  m_empty = empty;
  if (GetSafeHwnd()) Invalidate();
}

void CActionStaticPreview::DrawItem(CDC* dc, const RECT& rect) {
  dc->FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
  const QImage picture = m_empty ? QImage() : GroupActionPicture(m_action);
  if (picture.isNull()) return;
  const float x = float(rect.left + rect.right - picture.width()) / 2, y = float(rect.top + rect.bottom - picture.height()) / 2;
  if (IDrawDevice* device = dc->Device())
    device->DrawImage(picture, Gdiplus::RectF(0, 0, float(picture.width()), float(picture.height())),
                      Gdiplus::RectF(x, y, float(picture.width()), float(picture.height())), 1.0f, false);
}

BEGIN_MESSAGE_MAP(CChartRules, CHelpDlg)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_EDIT, OnEdit)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_UP, OnMoveUp)
ON_BN_CLICKED(IDC_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_CHART_STYLE, OnChartStyle)
ON_BN_CLICKED(IDC_ACTION, OnAction)
ON_BN_CLICKED(IDC_CLEAR, OnClear)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_RULES, OnRulesChanged)
END_MESSAGE_MAP()

CChartRules::CChartRules(CZentaraView* view, XChart* chart, CWnd* parent)
    : CHelpDlg(kChartRulesTemplate, parent),
      m_view(view),
      m_catcher(view ? static_cast<vlx::XObj*>(view->GetXProject()) : nullptr, chart),
      m_rows(kRuleTexts) {
  m_counter = m_catcher.GetCount();
  XIFHolder* host = m_catcher.GetProject() ? m_catcher.GetProject()->GetIFHolder() : nullptr;
  if (XChartApp* app = host ? host->getApp() : nullptr) RegisterIn(app, false);
}

CChartRules::~CChartRules() {
  if (XChartApp* app = GetRegisteredApp()) UnregisterFrom(app);
  for (CCondItem* record : m_records) delete record;
}

int CChartRules::GetHelpID() { return m_rows.List().GetSafeHwnd() && m_rows.List().GetItemCount() > 0 ? 271 : 270; }

void CChartRules::drawStatusString(const CString& text) {
  if (m_view) m_view->drawStatusString(text);
}

BOOL CChartRules::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_styles.reset(g_fnCreateIChartStyleHelper(this, kFirstStyleCommand, 622, kLastStyleCommand));
  m_rows.Attach(this, IDC_RULES);
  m_up.SubclassDlgItem(IDC_UP, this);
  m_down.SubclassDlgItem(IDC_DOWN, this);
  m_stylePreview.SubclassDlgItem(IDC_STYLE_PREVIEW, this);
  m_actionPreview.SubclassDlgItem(IDC_ACTION_PREVIEW, this);
  m_stylePreview.SetHelper(m_styles.get());
  m_catcher.LoadItems(&m_records);
  m_rows.Fill(m_records);
  m_rows.Select(0);
  m_rows.FitColumn();
  UpdateControls();
  if (m_tips.Create(this)) {
    for (const RuleTip& tip : kRuleTips)
      if (CWnd* control = GetDlgItem(tip.control)) m_tips.AddTool(control, tip.text);
    m_tips.Activate(TRUE);
  }
  return TRUE;
}

bool CChartRules::GetSelectedLayout(int& style, int& action, int& levels) {
  CCondItem* record = m_rows.SelectedRecord();
  const CGroupLayout* layout = record ? CCondRuleCatcher::LayoutOf(*record) : nullptr;
  if (!layout) return false;
  style = layout->groupStyle;
  action = layout->groupParam1;
  levels = std::clamp(int(layout->groupParam2), 1, m_catcher.GetLargestLevel());
  return true;
}

void CChartRules::UpdateControls() {
  int style = CCondRuleCatcher::kNoStyle, action = 0, levels = 1;
  const bool selected = GetSelectedLayout(style, action, levels);
  m_actionPreview.SetAction(action, levels, !selected);
  m_stylePreview.SetStyle(style, !selected || style == CCondRuleCatcher::kNoStyle);
  for (int id : {IDC_EDIT, IDC_DELETE, IDC_UP, IDC_DOWN, IDC_CHART_STYLE, IDC_ACTION, IDC_CLEAR})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(selected);
  if (CWnd* clear = GetDlgItem(IDC_CLEAR))
    clear->EnableWindow(selected && (action != 0 || style != CCondRuleCatcher::kNoStyle));
}

void CChartRules::OnRulesChanged(NMHDR* notice, LRESULT*) {
  if (m_rows.IsFilling()) return;
  const auto* change = reinterpret_cast<NMLISTVIEW*>(notice);
  if ((change->uChanged & LVIF_STATE) && (change->uOldState & LVIS_STATEIMAGEMASK) &&
      (change->uNewState & LVIS_STATEIMAGEMASK))
    m_rows.Select(change->iItem);
  UpdateControls();
}

void CChartRules::OnAdd() {
  m_rows.Add(this, &m_catcher, m_view, m_records, m_counter);
  UpdateControls();
}

void CChartRules::OnEdit() { m_rows.EditSelected(this, m_catcher.GetProject(), m_view); }

void CChartRules::OnDelete() {
  m_rows.DeleteSelected(this, m_records, m_counter);
  UpdateControls();
}

void CChartRules::OnChartStyle() {
  if (!m_rows.SelectedRecord() || !m_styles) return;
  CMenu menu;
  menu.CreatePopupMenu();
  for (UINT id = kFirstStyleCommand; id <= kLastStyleCommand; ++id) {
    int style = -1;
    CString name;
    if (m_styles->GetItemStyle(style, id, &name) && style >= 0) menu.AppendMenu(MF_STRING, id, name.GetString());
  }
  menu.AppendMenu(MF_STRING, kAdvancedStyleCommand, u"Advanced...");
  CRect button;
  GetDlgItem(IDC_CHART_STYLE)->GetWindowRect(&button);
  menu.TrackPopupMenu(TPM_LEFTALIGN, button.left, button.bottom + 1, this);
}

BOOL CChartRules::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstStyleCommand && id <= kAdvancedStyleCommand && lParam == 0) {
    OnStyleCommand(id);
    return TRUE;
  }
  return CHelpDlg::OnCommand(wParam, lParam);
}

void CChartRules::SetStyle(CCondItem& record, int style) {
  if (CGroupLayout* layout = EditedLayout(record)) layout->groupStyle = style;
  drawStatusString(CString());
}

void CChartRules::ClearAction(CCondItem& record) {
  CGroupLayout* layout = EditedLayout(record);
  if (!layout) return;
  layout->groupParam1 = 0;
  layout->groupParam2 = 1;
}

void CChartRules::OnStyleCommand(UINT id) {
  CCondItem* record = m_rows.SelectedRecord();
  const CGroupLayout* layout = record ? CCondRuleCatcher::LayoutOf(*record) : nullptr;
  if (!layout) return;
  int style = -1;
  if (id == kAdvancedStyleCommand) {
    style = int(ChooseAdvChartStl(layout->groupStyle, this));
    if (style == -1) return;
  } else if (!m_styles || !m_styles->GetItemStyle(style, id, nullptr) || style < 0) {
    return;
  }
  SetStyle(*record, style);
  // An advanced style never takes an action; the message says so whenever one was set.
  const bool refused = id == kAdvancedStyleCommand || !StyleAllowsActions(style);
  if (refused && layout->groupParam1 != 0) {
    AfxShowMessageBox(this, CondString(IDS_RULE_NO_ACTIONS).GetString(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    ClearAction(*record);
  }
  UpdateControls();
}

void CChartRules::OnAction() {
  CCondItem* record = m_rows.SelectedRecord();
  int style = CCondRuleCatcher::kNoStyle, action = 0, levels = 1;
  if (!record || !GetSelectedLayout(style, action, levels)) return;
  CGroupActions dialog(action, levels, m_catcher.GetLargestLevel(), style, this);
  if (dialog.DoModal() != IDOK) return;
  CGroupLayout* layout = EditedLayout(*record);
  layout->groupParam1 = dialog.GetAction();
  layout->groupParam2 = dialog.GetLevels();
  UpdateControls();
}

void CChartRules::OnClear() {
  CCondItem* record = m_rows.SelectedRecord();
  if (!record) return;
  SetStyle(*record, CCondRuleCatcher::kNoStyle);
  ClearAction(*record);
  UpdateControls();
}

void CChartRules::OnOK() {
  m_rowOrder = m_rows.TakeRowOrder();
  EndDialog(IDOK);
}

bool CChartRules::ApplyRules(const CondCommandRunner& run) {
  return CCondFormatHlper::ApplyChanges(&m_catcher, m_records, m_rowOrder, run);
}

void CChartRules::OnItemsChanged(XUpdator* updator) {
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  if (!updator || updator->GetProject() != m_catcher.GetProject() || !updator->GetTypeChanges(changes) || changes.empty())
    return;
  const std::map<vlx::XObj*, expression::ITypeChange*> retypes(changes.begin(), changes.end());
  for (CCondItem* record : m_records)
    if (record->formats && record->formats->condition && record->formats->condition->expression)
      record->formats->condition->expression->ChangeTypes(retypes);
}
