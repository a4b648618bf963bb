#include "options/OptionsSheet.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "PubKit/MailHandOver.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/XChartApp.h"
#include "app/ZTOptions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"
#include "res/MainResources.h"
#include "vlx/XBacking.h"
#include "vlx/XPropAgent.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT IDS_OFFICE_NOTE = 661, IDS_TEST_SUBJECT = 727, IDS_TEST_BODY = 729, IDS_PORT_RANGE = 730,
               IDS_LABEL_FONT = 733;
constexpr int kHelpTopic = 242;
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr const WCHAR* kLabelTexts[] = {u"Sub-chart Name", u"Sub-chart #", u"Sub-chart Name | Sub-chart #",
                                        u"Sub-chart # | Sub-chart Name "};

CString OptionsText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

std::string OptionsUtf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

using P = COptionsMainPropPage;
constexpr DLGITEMTEMPLATE kMainItems[] = {
    {EDlgItemKind::Button, -1, u"Start:", 7, 7, 236, 40, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_OPEN_LAST, u"&On application start, open the last project saved", 14, 18, 220, 10, kCheck},
    {EDlgItemKind::Text, -1, u"&Recently used file list :", 14, 32, 90, 8, 0},
    {EDlgItemKind::ComboBox, P::IDC_RECENT_COUNT, u"", 106, 30, 30, 80, CBS_DROPDOWN | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"entries", 140, 32, 40, 8, 0},
    {EDlgItemKind::Button, -1, u"Format:", 7, 51, 236, 26, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_OPTIMIZE_LAYOUT, u"Optimize Layout for &New Sub-charts", 14, 62, 220, 10, kCheck},
    {EDlgItemKind::Button, -1, u"Microsoft\u00AE Office Options:", 7, 81, 236, 112, BS_GROUPBOX},
    {EDlgItemKind::Button, P::IDC_ADDIN_WORD, u"Enable Zentara toolbar in &Word", 14, 92, 220, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_ADDIN_WORD + 1, u"Enable Zentara toolbar in &Excel", 14, 104, 220, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_ADDIN_WORD + 2, u"Enable Zentara toolbar in &PowerPoint", 14, 116, 220, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_ADDIN_WORD + 3, u"Enable Zentara toolbar in &Visio", 14, 128, 220, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_MS_ORGCHART, u"Use Zentara to edit embedded charts created with &MS OrgChart", 14, 140,
     225, 10, kCheck},
    {EDlgItemKind::Button, P::IDC_FIXED_WIDTHS, u"&Use fixed line widths for embedded objects", 14, 152, 220, 10, kCheck},
    {EDlgItemKind::Text, P::IDC_NOTE, u"", 14, 166, 222, 22, 0},
};
constexpr DLGTEMPLATE kMainTemplate = {P::IDD, u"Preferences", kPageStyle, 250, 200, u"MS Shell Dlg", 8, kMainItems,
                                       std::size(kMainItems)};

using N = COptionsNewChartPropPage;
constexpr DLGITEMTEMPLATE kNewChartItems[] = {
    {EDlgItemKind::Button, -1, u"Properties:", 7, 7, 236, 92, BS_GROUPBOX},
    {EDlgItemKind::Button, N::IDC_DEFAULT, u"&Default", 14, 18, 100, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, N::IDC_CURRENT, u"Take from &Current Chart", 14, 30, 100, 10, kRadio},
    {EDlgItemKind::Button, N::IDC_TEMPLATE, u"Apply &Template", 14, 42, 100, 10, kRadio},
    {EDlgItemKind::Text, N::IDC_SELECT_LABEL, u"&Select Template:", 24, 56, 90, 8, 0},
    {EDlgItemKind::ComboBox, N::IDC_TEMPLATES, u"", 24, 66, 90, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, N::IDC_PREVIEW, u"", 124, 18, 112, 76, 0},
    {EDlgItemKind::Button, -1, u"Sub-c&hart Arrows:", 7, 103, 236, 92, BS_GROUPBOX},
    {EDlgItemKind::Button, N::IDC_ARROW_FIRST, u"", 14, 114, 30, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, N::IDC_ARROW_FIRST + 1, u"", 58, 114, 30, 10, kRadio},
    {EDlgItemKind::Button, N::IDC_ARROW_FIRST + 2, u"", 102, 114, 30, 10, kRadio},
    {EDlgItemKind::Button, N::IDC_ARROW_FIRST + 3, u"", 146, 114, 30, 10, kRadio},
    {EDlgItemKind::Button, N::IDC_ARROW_FIRST + 4, u"", 190, 114, 30, 10, kRadio},
    {EDlgItemKind::Button, N::IDC_USE_BOX_COLORS, u"&Use Box Colors", 14, 128, 80, 10, kCheck},
    {EDlgItemKind::Text, -1, u"&Fill Color:", 14, 142, 40, 8, 0},
    {EDlgItemKind::Button, N::IDC_FILL_COLOR, u"", 56, 140, 36, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Border Color:", 100, 142, 46, 8, 0},
    {EDlgItemKind::Button, N::IDC_BORDER_COLOR, u"", 148, 140, 36, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, N::IDC_SHOW_LABEL, u"Show L&abel", 14, 158, 60, 10, kCheck},
    {EDlgItemKind::ComboBox, N::IDC_LABEL_TYPE, u"", 78, 156, 110, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, N::IDC_FONT, u"F&ont...", 192, 155, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, N::IDC_POS_LEFT, u"Position &Left", 14, 176, 70, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, N::IDC_POS_RIGHT, u"Position &Right", 90, 176, 70, 10, kRadio},
};
constexpr DLGTEMPLATE kNewChartTemplate = {N::IDD, u"New Projects", kPageStyle, 250, 200, u"MS Shell Dlg", 8,
                                           kNewChartItems, std::size(kNewChartItems)};

using S = COptionsSMTPPropPage;
constexpr DLGITEMTEMPLATE kSmtpItems[] = {
    {EDlgItemKind::Button, -1, u"User Information:", 7, 7, 236, 44, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"&Name:", 14, 20, 90, 8, 0},
    {EDlgItemKind::Edit, S::IDC_NAME, u"", 110, 18, 126, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&E-mail address:", 14, 34, 90, 8, 0},
    {EDlgItemKind::Edit, S::IDC_ADDRESS, u"", 110, 32, 126, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, -1, u"Server Information:", 7, 55, 236, 58, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"&Outgoing mail server (SMTP):", 14, 68, 94, 8, 0},
    {EDlgItemKind::Edit, S::IDC_SERVER, u"", 110, 66, 126, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Outgoing server &port (SMTP):", 14, 82, 94, 8, 0},
    {EDlgItemKind::Edit, S::IDC_PORT, u"", 110, 80, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Maximum Number &Recipients:", 14, 96, 94, 8, 0},
    {EDlgItemKind::Edit, S::IDC_RECIPIENTS, u"", 110, 94, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, -1, u"Logon Information:", 7, 117, 236, 58, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"&User Name:", 14, 130, 90, 8, 0},
    {EDlgItemKind::Edit, S::IDC_USER, u"", 110, 128, 126, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Password:", 14, 144, 90, 8, 0},
    {EDlgItemKind::Edit, S::IDC_PASSWORD, u"", 110, 142, 126, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP},
    {EDlgItemKind::Button, S::IDC_REMEMBER, u"&Remember Password", 14, 158, 90, 10, kCheck},
    {EDlgItemKind::Button, S::IDC_TEST, u"&Test Settings...", 170, 180, 66, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSmtpTemplate = {S::IDD, u"SMTP", kPageStyle, 250, 200, u"MS Shell Dlg", 8, kSmtpItems,
                                       std::size(kSmtpItems)};

bool IsChecked(const CWnd* page, int id) {
  CWnd* item = page->GetDlgItem(id);
  return item && CButton(item->GetSafeHwnd()).GetCheck() == 1;
}

void SetChecked(const CWnd* page, int id, bool on) {
  if (CWnd* item = page->GetDlgItem(id)) CButton(item->GetSafeHwnd()).SetCheck(on ? 1 : 0);
}

void Enable(const CWnd* page, int id, bool on) {
  if (CWnd* item = page->GetDlgItem(id)) item->EnableWindow(on);
}

}  // namespace

// --- Preferences

COptionsMainPropPage::COptionsMainPropPage(CZTOptions* options) : CPropertyPage(kMainTemplate), m_options(options) {}

int COptionsMainPropPage::RecentCountOf(const CString& text) {
  const int count = std::atoi(OptionsUtf8(text).c_str());
  return std::clamp(count, 1, CZTOptions::kMaxRecentListCount);
}

BOOL COptionsMainPropPage::OnInitDialog() {
  m_opened = true;
  if (m_options) {
    m_options->RefreshAddinSwitches();
    m_openLast = !m_options->m_bPreventOpenDocument;
    m_optimize = m_options->m_bOptimizeLayoutMode;
    for (int app = 0; app < CZTOptions::OfficeAppCount; ++app) m_addins[app] = m_options->m_bAddin[size_t(app)];
    m_orgChart = m_options->m_bCntrlMSOrgChart;
    m_fixedWidths = m_options->m_bFixedWidths;
    m_launchAnotherProcess = m_options->m_bLaunchAnotherProcess;
    m_recentCount = FromUtf8(std::to_string(m_options->m_nRecentListCount));
  }
  if (CWnd* combo = GetDlgItem(IDC_RECENT_COUNT)) {
    CComboBox list(combo->GetSafeHwnd());
    for (int count = 1; count <= CZTOptions::kMaxRecentListCount; ++count) list.AddString(FromUtf8(std::to_string(count)).GetString());
  }
  if (CWnd* note = GetDlgItem(IDC_NOTE)) note->SetWindowText(OptionsText(IDS_OFFICE_NOTE));
  UpdateData(FALSE);
  return TRUE;
}

void COptionsMainPropPage::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_OPEN_LAST, m_openLast);
  DDX_Check(dx, IDC_OPTIMIZE_LAYOUT, m_optimize);
  for (int app = 0; app < CZTOptions::OfficeAppCount; ++app) DDX_Check(dx, IDC_ADDIN_WORD + app, m_addins[app]);
  DDX_Check(dx, IDC_MS_ORGCHART, m_orgChart);
  DDX_Check(dx, IDC_FIXED_WIDTHS, m_fixedWidths);
  DDX_CBString(dx, IDC_RECENT_COUNT, m_recentCount);
}

void COptionsMainPropPage::NormaliseRecentCount() {
  CWnd* combo = GetDlgItem(IDC_RECENT_COUNT);
  if (!combo) return;
  CString text;
  combo->GetWindowText(text);
  m_recentCount = FromUtf8(std::to_string(RecentCountOf(text)));
  combo->SetWindowText(m_recentCount);
}

BOOL COptionsMainPropPage::OnKillActive() {
  NormaliseRecentCount();
  return CPropertyPage::OnKillActive();
}

void COptionsMainPropPage::Store() {
  if (!m_options || !m_opened) return;
  m_options->m_bBatch = true;
  m_options->SetOpenLastProject(m_openLast != 0);
  m_options->SetFieldDragDropInSelectMode(false);
  m_options->SetFieldDragDropInFieldsMode(false);
  m_options->SetOptimizeLayoutMode(m_optimize != 0);
  m_options->SetLocalResources(true);
  m_options->m_bBatch = false;
  m_options->SetGoToSelectOnInsert(true);
  m_options->SetLaunchAnotherProcess(m_launchAnotherProcess);
  for (int app = 0; app < CZTOptions::OfficeAppCount; ++app) m_options->m_bAddin[size_t(app)] = m_addins[app] != 0;
  m_options->m_bCntrlMSOrgChart = m_orgChart != 0;
  m_options->m_bFixedWidths = m_fixedWidths != 0;
  m_options->ApplyOfficeIntegration();
  m_options->SetRecentListCount(RecentCountOf(m_recentCount));
}

// --- New Projects

COptionsNewChartPropPage::COptionsNewChartPropPage(CZTOptions* options, XChartApp* app)
    : CPropertyPage(kNewChartTemplate), m_options(options), m_app(app) {}

COptionsNewChartPropPage::~COptionsNewChartPropPage() = default;

BOOL COptionsNewChartPropPage::OnInitDialog() {
  m_opened = true;
  CComboBox templates(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd());
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  if (backing && backing->GetTemplatesPath(ettDesign, m_folder, false)) {
    std::error_code error;
    for (fs::directory_iterator it(OptionsUtf8(m_folder), error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      std::error_code kindError;
      if (!it->is_regular_file(kindError) || name.empty() || name[0] == '.') continue;
      if (FromUtf8(it->path().extension().string()).CompareNoCase(u".ztxt") != 0) continue;
      templates.AddString((FromUtf8(it->path().stem().string()) + u".ztxt").GetString());
    }
  } else {
    m_folder.Empty();
  }
  if (m_options) {
    m_properties = std::clamp(m_options->m_nChartPropType, 0, 2);
    m_arrowStyle = std::clamp(m_options->m_nArrowStyle, 0, 4);
    m_useBoxColors = m_options->m_bUseBoxColor;
    m_fillColor = m_options->m_clrArrowFillColor;
    m_borderColor = m_options->m_clrArrowBorderColor;
    m_showLabel = m_options->m_bAddLabel;
    m_posRight = m_options->m_bPosRight;
    m_labelType = m_options->m_nLabelType;
    if (m_options->m_pLabelFont) m_options->m_pLabelFont->Duplicate(&m_labelBackup);
  }
  if (templates.GetCount() > 0) {
    const int found = m_options ? templates.FindStringExact(-1, m_options->m_strTemplateName.GetString()) : -1;
    templates.SetCurSel(found >= 0 && m_options && !m_options->m_strTemplateName.IsEmpty() ? found : 0);
  }
  CComboBox labels(GetDlgItem(IDC_LABEL_TYPE)->GetSafeHwnd());
  for (const WCHAR* text : kLabelTexts) labels.AddString(text);
  if (m_labelType >= 0 && m_labelType < int(std::size(kLabelTexts))) labels.SetCurSel(m_labelType);
  for (int style = 0; style < 5; ++style) SetChecked(this, IDC_ARROW_FIRST + style, style == m_arrowStyle);
  SetChecked(this, IDC_DEFAULT, m_properties == 0);
  SetChecked(this, IDC_CURRENT, m_properties == 1);
  SetChecked(this, IDC_TEMPLATE, m_properties == 2);
  SetChecked(this, IDC_USE_BOX_COLORS, m_useBoxColors);
  m_fillPicker.SubclassDlgItem(IDC_FILL_COLOR, this);
  m_borderPicker.SubclassDlgItem(IDC_BORDER_COLOR, this);
  // With the boxes' colours the pickers show plain white and black; the stored colours stay.
  m_fillPicker.SetColor(m_useBoxColors ? 0xFFFFFF : m_fillColor);
  m_borderPicker.SetColor(m_useBoxColors ? 0 : m_borderColor);
  EnablePickers(!m_useBoxColors);
  SetChecked(this, IDC_SHOW_LABEL, m_showLabel);
  SetChecked(this, IDC_POS_LEFT, !m_posRight);
  SetChecked(this, IDC_POS_RIGHT, m_posRight);
  UpdatePropertiesGroup();
  UpdateLabelGroup();
  return TRUE;
}

// The pickers stand in the buttons' places under the same ids; the hidden buttons stay disabled.
void COptionsNewChartPropPage::EnablePickers(bool on) {
  for (CColorPicker* picker : {&m_fillPicker, &m_borderPicker})
    if (picker->GetSafeHwnd()) picker->EnableWindow(on);
}

int COptionsNewChartPropPage::ChosenProperties() const {
  if (IsChecked(this, IDC_TEMPLATE)) return 2;
  return IsChecked(this, IDC_CURRENT) ? 1 : 0;
}

void COptionsNewChartPropPage::UpdatePropertiesGroup() {
  CComboBox templates(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd());
  const bool any = templates.GetCount() > 0;
  Enable(this, IDC_TEMPLATE, any);
  if (!any && IsChecked(this, IDC_TEMPLATE)) {
    SetChecked(this, IDC_TEMPLATE, false);
    SetChecked(this, IDC_CURRENT, true);
  }
  const bool chosen = IsChecked(this, IDC_TEMPLATE);
  Enable(this, IDC_SELECT_LABEL, chosen);
  Enable(this, IDC_TEMPLATES, chosen);
  if (CWnd* preview = GetDlgItem(IDC_PREVIEW)) preview->ShowWindow(chosen ? SW_SHOW : SW_HIDE);
  UpdatePreview();
}

CString COptionsNewChartPropPage::GetTemplatePath() const {
  CComboBox templates(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd());
  CString name;
  if (templates.GetCurSel() >= 0) templates.GetLBText(templates.GetCurSel(), name);
  if (name.IsEmpty() || m_folder.IsEmpty()) return CString();
  return m_folder + name;
}

void COptionsNewChartPropPage::UpdatePreview() {
  m_preview.reset();
  CWnd* area = GetDlgItem(IDC_PREVIEW);
  const CString path = GetTemplatePath();
  if (area && IsChecked(this, IDC_TEMPLATE) && !path.IsEmpty()) {
    CRect rect;
    area->GetClientRect(&rect);
    CWaitCursor wait;
    m_preview.reset(CZTChart::createThumbnail(m_app, path.GetString(), ettDesign, CSize(rect.Width(), rect.Height()), false));
  }
  if (area) {
    CStatic picture(area->GetSafeHwnd());
    picture.SetBitmap(m_preview.get());
  }
}

void COptionsNewChartPropPage::UpdateLabelGroup() {
  const bool show = IsChecked(this, IDC_SHOW_LABEL);
  CComboBox labels(GetDlgItem(IDC_LABEL_TYPE)->GetSafeHwnd());
  if (show && labels.GetCurSel() < 0) labels.SetCurSel(0);
  const int type = labels.GetCurSel();
  Enable(this, IDC_LABEL_TYPE, show);
  Enable(this, IDC_FONT, show);
  Enable(this, IDC_POS_LEFT, show && type < 2);
  Enable(this, IDC_POS_RIGHT, show && type < 2);
}

BOOL COptionsNewChartPropPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_DEFAULT || id == IDC_CURRENT || id == IDC_TEMPLATE) UpdatePropertiesGroup();
  else if (id == IDC_TEMPLATES && code == CBN_SELCHANGE) UpdatePreview();
  else if (id == IDC_SHOW_LABEL || (id == IDC_LABEL_TYPE && code == CBN_SELCHANGE)) UpdateLabelGroup();
  else if (id == IDC_USE_BOX_COLORS) EnablePickers(!IsChecked(this, IDC_USE_BOX_COLORS));
  else if (id == IDC_FONT && code == BN_CLICKED) EditLabelFont();
  return CPropertyPage::OnCommand(wParam, lParam);
}

// The wizard library's font sheet edits the label style in place; Cancel of the options puts the
// copy taken on opening back.
void COptionsNewChartPropPage::EditLabelFont() {
  if (!m_options || !m_options->m_pLabelFont) return;
  CStdPropList list;
  list.Add(m_options->m_pLabelFont.get());
  DoXPropSheetModal(&list, this, 0, IDS_LABEL_FONT, nullptr, 0, false, false);
}

void COptionsNewChartPropPage::DoDataExchange(CDataExchange* dx) {
  if (!dx->m_bSaveAndValidate) return;
  m_properties = ChosenProperties();
  CComboBox templates(GetDlgItem(IDC_TEMPLATES)->GetSafeHwnd());
  m_templateName.Empty();
  if (templates.GetCurSel() >= 0) templates.GetLBText(templates.GetCurSel(), m_templateName);
  m_arrowStyle = 0;
  for (int style = 0; style < 5; ++style)
    if (IsChecked(this, IDC_ARROW_FIRST + style)) {
      m_arrowStyle = style;
      break;
    }
  m_useBoxColors = IsChecked(this, IDC_USE_BOX_COLORS);
  DDX_ColorPicker(dx, IDC_FILL_COLOR, m_fillColor);
  DDX_ColorPicker(dx, IDC_BORDER_COLOR, m_borderColor);
  m_showLabel = IsChecked(this, IDC_SHOW_LABEL);
  m_posRight = IsChecked(this, IDC_POS_RIGHT);
  CComboBox labels(GetDlgItem(IDC_LABEL_TYPE)->GetSafeHwnd());
  m_labelType = labels.GetCurSel();
}

void COptionsNewChartPropPage::Store() {
  if (!m_options || !m_opened) return;
  m_options->m_bBatch = true;
  m_options->SetChartPropType(m_properties);
  if (!m_templateName.IsEmpty()) m_options->SetTemplateName(m_templateName.GetString());
  m_options->SetArrowStyle(m_arrowStyle);
  m_options->m_bUseBoxColor = m_useBoxColors != 0;
  if (!m_useBoxColors) {
    m_options->m_clrArrowBorderColor = m_borderColor;
    m_options->m_clrArrowFillColor = m_fillColor;
  }
  m_options->m_bAddLabel = m_showLabel != 0;
  m_options->m_bPosRight = m_posRight != 0;
  m_options->m_nLabelType = m_labelType;
  m_options->m_bBatch = false;
}

void COptionsNewChartPropPage::RestoreLabelStyle() {
  if (!m_opened || !m_options || !m_options->m_pLabelFont || !m_labelBackup) return;
  m_options->m_pLabelFont->CopyFrom(*m_labelBackup);
  m_options->m_pLabelFont->SetMembers(m_labelBackup->GetMembers());
}

// --- SMTP

COptionsSMTPPropPage::COptionsSMTPPropPage(CZTOptions* options) : CPropertyPage(kSmtpTemplate), m_options(options) {}

BOOL COptionsSMTPPropPage::OnInitDialog() {
  m_opened = true;
  if (m_options) {
    const CSMTPSettingsStrings& smtp = m_options->m_smtp;
    m_name = smtp.m_senderName;
    m_address = smtp.m_senderAddress;
    m_server = smtp.m_server;
    m_user = smtp.m_userName;
    m_password = smtp.m_password;
    m_port = smtp.m_port;
    m_remember = smtp.m_rememberPassword;
    m_recipients = smtp.m_second > 0 ? FromUtf8(std::to_string(smtp.m_second)) : CString();
  }
  UpdateData(FALSE);
  return TRUE;
}

void COptionsSMTPPropPage::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_NAME, m_name);
  DDX_Text(dx, IDC_ADDRESS, m_address);
  DDX_Text(dx, IDC_SERVER, m_server);
  DDX_Text(dx, IDC_PORT, m_port);
  DDX_Text(dx, IDC_RECIPIENTS, m_recipients);
  DDX_Text(dx, IDC_USER, m_user);
  DDX_Text(dx, IDC_PASSWORD, m_password);
  DDX_Check(dx, IDC_REMEMBER, m_remember);
}

BOOL COptionsSMTPPropPage::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (m_port < 1 || m_port > 65535) {
    AfxMessageBox(IDS_PORT_RANGE, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* port = GetDlgItem(IDC_PORT)) port->SetFocus();
    return FALSE;
  }
  return TRUE;
}

void COptionsSMTPPropPage::Store() {
  if (!m_options || !m_opened) return;
  CSMTPSettingsStrings& smtp = m_options->m_smtp;
  smtp.m_senderName = m_name;
  smtp.m_senderAddress = m_address;
  smtp.m_server = m_server;
  smtp.m_userName = m_user;
  smtp.m_password = m_password;
  smtp.m_rememberPassword = m_remember != 0;
  smtp.m_port = m_port;
  const int recipients = std::atoi(OptionsUtf8(m_recipients).c_str());
  smtp.m_second = recipients > 0 ? recipients : -1;
}

uint32_t COptionsSMTPPropPage::SendTestMail() {
  if (!OnKillActive()) return 0;
  CSMTPSettingsStrings test;
  test.m_senderName = m_name;
  test.m_senderAddress = m_address;
  test.m_server = m_server;
  test.m_userName = m_user;
  test.m_password = m_password;
  test.m_port = m_port;
  test.m_second = 2;
  test.m_rememberPassword = true;
  const CString settings = CZTOptions::EncodeSmtpData(test);
  return SendEmailSProcess(nullptr, m_address.GetString(), OptionsText(IDS_TEST_SUBJECT).GetString(),
                           OptionsText(IDS_TEST_BODY).GetString(), nullptr, nullptr, nullptr, nullptr, 1, false,
                           settings.GetString());
}

BOOL COptionsSMTPPropPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_TEST) {
    SendTestMail();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// --- The sheet

COptionsSheet::COptionsSheet(CZTOptions* options, XChartApp* app, CWnd* parent)
    : CHelpPropertySheet(IDS_CAPTION, parent, 0, kHelpTopic),
      m_main(std::make_unique<COptionsMainPropPage>(options)),
      m_newChart(std::make_unique<COptionsNewChartPropPage>(options, app)),
      m_smtp(std::make_unique<COptionsSMTPPropPage>(options)) {
  GetMainResources();
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  AddPage(m_main.get());
  AddPage(m_newChart.get());
  AddPage(m_smtp.get());
}

COptionsSheet::~COptionsSheet() = default;

INT_PTR COptionsSheet::DoModal() {
  const INT_PTR result = CHelpPropertySheet::DoModal();
  if (result == IDOK) {
    m_main->Store();
    m_newChart->Store();
    m_smtp->Store();
  } else {
    m_newChart->RestoreLabelStyle();
  }
  return result;
}
