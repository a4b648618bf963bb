#include "CDMSetupDelimiters.h"

#include <iterator>
#include <vector>

#include "CSetupDelimitersWA.h"
#include "TxtStrings.h"
#include "ZT5Wizard/AdapterRecords.h"
#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"
#include "ZT5Wizard/CTypeRecognizer.h"
#include "VLZtxx/CLocaleService.h"
#include "ZT5Wizard/CWizardManager.h"
#include "ZTChart/elements/content/CComparer.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace {

using Page = CDMSetupDelimiters;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Edit, Page::IDC_HINT, u"", 7, 7, 265, 20, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Button, 15233, u"Delimiters:", 7, 30, 265, 52, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_AUTO_DELIMITER, u"&Automatic Recognition", 14, 40, 90, 10, kCheck | WS_GROUP},
    {EDlgItemKind::Button, Page::IDC_TAB, u"&Tab", 14, 53, 60, 10, kCheck},
    {EDlgItemKind::Button, Page::IDC_COMMA, u"&Comma", 14, 66, 60, 10, kCheck},
    {EDlgItemKind::Button, Page::IDC_SEMICOLON, u"S&emicolon", 110, 53, 60, 10, kCheck},
    {EDlgItemKind::Button, Page::IDC_SPACE, u"S&pace", 110, 66, 60, 10, kCheck},
    {EDlgItemKind::Button, Page::IDC_OTHER, u"&Other", 190, 40, 60, 10, kCheck},
    {EDlgItemKind::Edit, Page::IDC_OTHER_TEXT, u"", 190, 53, 70, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, 15234, u"Text Qualifier:", 7, 85, 265, 46, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_AUTO_QUALIFIER, u"A&utomatic Recognition", 14, 95, 90, 10, kCheck | WS_GROUP},
    {EDlgItemKind::Text, 15237, u"Text &Qualifier :", 14, 107, 60, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_QUALIFIER, u"", 14, 116, 80, 60, CBS_DROPDOWN | CBS_SORT | WS_TABSTOP},
    {EDlgItemKind::Text, 15238, u"Escape sym&bol :", 110, 107, 60, 8, 0},
    {EDlgItemKind::Edit, Page::IDC_ESCAPE, u"", 110, 116, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, 15235, u"Field Na&me:", 7, 134, 265, 24, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_FIELD_NAMES, u"First row contains column names", 14, 144, 120, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, Page::IDC_FIRST_ROW_DATA, u"First row contains data", 140, 144, 120, 10, kRadio},
    {EDlgItemKind::Button, Page::IDC_TYPES_GROUP, u"Field Types", 7, 134, 265, 24, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_AUTO_TYPES, u"Automatic Reco&gnition Of Field Types", 14, 144, 150, 10, kCheck},
    {EDlgItemKind::Text, 15236, u"Imported Data :", 7, 161, 80, 8, 0},
    {EDlgItemKind::ListView, Page::IDC_PREVIEW, u"", 7, 171, 265, 37, LVS_REPORT | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{Page::IDD, u"Import Wizard - Delimiters", WS_CHILD | DS_CONTROL, 279, 215,
                                u"MS Shell Dlg", 8, kItems, std::size(kItems)};

constexpr const WCHAR* kQualifierPairs[] = {u"\"\"", u"''", u"[]", u"{}", u"()", u"<>"};
constexpr const WCHAR* kSpecialKeys = u"isassistant\rbreakat\rcollapseat\rbranchstyle\rsub-chart";
constexpr unsigned long kForward = kStepNext | kStepLast | kStepFinish;
constexpr WCHAR kDelimiterChars[] = {u'\t', u';', u',', u' '};
constexpr UINT kDelimiterBoxes[] = {Page::IDC_TAB, Page::IDC_SEMICOLON, Page::IDC_COMMA, Page::IDC_SPACE};

bool IsListed(WCHAR c) { return c == u'\t' || c == u';' || c == u',' || c == u' '; }

CString FirstChar(const CString& text) { return text.IsEmpty() ? CString() : text.Left(1); }

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

// Each writes the parameter only when it differs, and answers whether it did.
bool PutIfChanged(CWizardManager* manager, int pid, const CString& value) {
  if (manager->GetParamValueW(pid, -1) == value) return false;
  manager->PutParamValueW(pid, value.GetString(), -1);
  return true;
}

bool PutIfChanged(CWizardManager* manager, int pid, LONG value) {
  if (manager->GetParamLong(pid, -1) == value) return false;
  manager->PutParamLong(pid, value, -1);
  return true;
}


}  // namespace

BEGIN_MESSAGE_MAP(CDMSetupDelimiters, CXWizardPage)
ON_BN_CLICKED(CDMSetupDelimiters::IDC_AUTO_DELIMITER, OnAutoDelimiter)
ON_CONTROL_RANGE(BN_CLICKED, CDMSetupDelimiters::IDC_TAB, CDMSetupDelimiters::IDC_OTHER, OnDelimiter)
ON_CONTROL(EN_KILLFOCUS, CDMSetupDelimiters::IDC_OTHER_TEXT, OnOtherKillFocus)
ON_BN_CLICKED(CDMSetupDelimiters::IDC_AUTO_QUALIFIER, OnAutoQualifier)
ON_MESSAGE(CDMSetupDelimiters::WM_REFRESH_PREVIEW, OnRefreshPreview)
ON_BN_CLICKED(CDMSetupDelimiters::IDC_FIELD_NAMES, OnFirstRowChoice)
ON_BN_CLICKED(CDMSetupDelimiters::IDC_FIRST_ROW_DATA, OnFirstRowChoice)
END_MESSAGE_MAP()

CDMSetupDelimiters::CDMSetupDelimiters(UINT captionId) : CXWizardPage(kTemplate, captionId) {}

CDMSetupDelimiters::~CDMSetupDelimiters() = default;

CWizardManager* CDMSetupDelimiters::Manager() const {
  return getWizardPropSheet() ? getWizardPropSheet()->getWizardManager() : nullptr;
}

BOOL CDMSetupDelimiters::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  m_pTextAction = dynamic_cast<CSetupDelimitersWA*>(GetAction());
  GetDlgItem(IDC_TYPES_GROUP)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_AUTO_TYPES)->ShowWindow(SW_HIDE);
  CComboBox qualifiers(GetDlgItem(IDC_QUALIFIER)->GetSafeHwnd());
  for (const WCHAR* pair : kQualifierPairs) qualifiers.AddString(pair);
  CEdit(GetDlgItem(IDC_ESCAPE)->GetSafeHwnd()).LimitText(1);
  m_hint = std::make_unique<CRichEditCtrl>();
  m_hint->SubclassDlgItem(IDC_HINT, this);
  m_hint->StreamIn(SF_TEXT | SF_UNICODE, TxtString(IDS_TXT_PAGE_HINT));
  m_hint->SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  CWizardManager* manager = Manager();
  m_preview = std::make_unique<CCPHolderCustomDrawListCtrl>(nullptr, manager);
  m_preview->SubclassDlgItem(IDC_PREVIEW, this);
  return TRUE;
}

void CDMSetupDelimiters::DoDataExchange(CDataExchange* dx) {
  CXWizardPage::DoDataExchange(dx);
  DDX_Check(dx, IDC_AUTO_DELIMITER, m_autoDelimiter);
  DDX_Check(dx, IDC_TAB, m_tab);
  DDX_Check(dx, IDC_SEMICOLON, m_semicolon);
  DDX_Check(dx, IDC_COMMA, m_comma);
  DDX_Check(dx, IDC_SPACE, m_space);
  DDX_Check(dx, IDC_OTHER, m_other);
  DDX_Text(dx, IDC_OTHER_TEXT, m_otherText);
  DDX_Check(dx, IDC_AUTO_QUALIFIER, m_autoQualifier);
  DDX_CBString(dx, IDC_QUALIFIER, m_qualifierText);
  DDX_Text(dx, IDC_ESCAPE, m_escapeText);
  if (dx->m_bSaveAndValidate) m_escapeText = FirstChar(m_escapeText);
  DDX_Check(dx, IDC_AUTO_TYPES, m_autoFieldTypes);
  CButton names(GetDlgItem(IDC_FIELD_NAMES)->GetSafeHwnd()), data(GetDlgItem(IDC_FIRST_ROW_DATA)->GetSafeHwnd());
  if (dx->m_bSaveAndValidate) {
    m_firstRow = data.GetCheck() ? 1 : 0;
  } else {
    names.SetCheck(m_firstRow == 0);
    data.SetCheck(m_firstRow != 0);
  }
}

BOOL CDMSetupDelimiters::OnSetActive() {
  const BOOL active = CXWizardPage::OnSetActive();
  HideStatistic(true);
  if (Manager() && m_pTextAction) LoadSettings();
  PostMessage(WM_REFRESH_PREVIEW, 0);
  EnableForward();
  return active;
}

BOOL CDMSetupDelimiters::OnKillActive() {
  HideStatistic(false);
  return CXWizardPage::OnKillActive();
}

bool CDMSetupDelimiters::SaveData(bool) {
  UpdateData(TRUE);
  SaveSettings();
  return true;
}

void CDMSetupDelimiters::LoadSettings() {
  CWizardManager* manager = Manager();
  m_autoDelimiter = !manager->GetParamLong(1005, -1);
  m_fixedDelimiter = manager->GetParamValueW(1006, -1);
  m_candidateDelimiters = manager->GetParamValueW(1007, -1);
  m_autoQualifier = !manager->GetParamLong(1008, -1);
  m_autoQualifierPairs = manager->GetParamValueW(1011, -1);
  m_autoEscape = FirstChar(manager->GetParamValueW(1012, -1));
  m_fixedQualifierPair = manager->GetParamValueW(1009, -1);
  m_fixedEscape = FirstChar(manager->GetParamValueW(1010, -1));
  m_firstRow = manager->GetParamLong(1014, -1) ? 1 : 0;
  m_autoFieldTypes = manager->GetParamLong(1162, -1) ? 1 : 0;
  SetDelimiterChecks();
  m_qualifierText = m_autoQualifier ? m_autoQualifierPairs : m_fixedQualifierPair;
  m_escapeText = m_autoQualifier ? m_autoEscape : m_fixedEscape;
  UpdateData(FALSE);
  EnableOtherEdit();
}

int& CDMSetupDelimiters::DelimiterCheck(UINT id) {
  switch (id) {
    case IDC_TAB:
      return m_tab;
    case IDC_SEMICOLON:
      return m_semicolon;
    case IDC_COMMA:
      return m_comma;
    case IDC_SPACE:
      return m_space;
    default:
      return m_other;
  }
}

void CDMSetupDelimiters::SetDelimiterChecks() {
  const CString& delimiters = m_autoDelimiter ? m_candidateDelimiters : m_fixedDelimiter;
  for (size_t i = 0; i < std::size(kDelimiterBoxes); ++i)
    DelimiterCheck(kDelimiterBoxes[i]) = delimiters.Find(kDelimiterChars[i]) >= 0;
  m_otherText.Empty();
  for (int i = 0; i < delimiters.GetLength(); ++i) {
    if (!IsListed(delimiters[i])) m_otherText += delimiters[i];
  }
  m_other = !m_otherText.IsEmpty();
}

void CDMSetupDelimiters::BuildDelimiterSettings() {
  if (m_autoDelimiter) {
    m_candidateDelimiters.Empty();
    for (size_t i = 0; i < std::size(kDelimiterBoxes); ++i) {
      if (DelimiterCheck(kDelimiterBoxes[i])) m_candidateDelimiters += kDelimiterChars[i];
    }
    for (int i = 0; m_other && i < m_otherText.GetLength(); ++i) {
      if (!IsListed(m_otherText[i])) m_candidateDelimiters += m_otherText[i];
    }
    return;
  }
  for (size_t i = 0; i < std::size(kDelimiterBoxes); ++i) {
    if (DelimiterCheck(kDelimiterBoxes[i])) {
      m_fixedDelimiter = CString(kDelimiterChars[i], 1);
      return;
    }
  }
  if (m_other) m_fixedDelimiter = FirstChar(m_otherText);
}

bool CDMSetupDelimiters::SaveSettings() {
  CWizardManager* manager = Manager();
  (m_autoQualifier ? m_autoQualifierPairs : m_fixedQualifierPair) = m_qualifierText;
  (m_autoQualifier ? m_autoEscape : m_fixedEscape) = m_escapeText;
  if (!manager) return false;
  bool changed = PutIfChanged(manager, 1005, LONG(!m_autoDelimiter));
  changed |= PutIfChanged(manager, 1008, LONG(!m_autoQualifier));
  changed |= PutIfChanged(manager, 1006, m_fixedDelimiter);
  changed |= PutIfChanged(manager, 1007, m_candidateDelimiters);
  changed |= PutIfChanged(manager, 1011, m_autoQualifierPairs);
  changed |= PutIfChanged(manager, 1012, m_autoEscape);
  changed |= PutIfChanged(manager, 1009, m_fixedQualifierPair);
  changed |= PutIfChanged(manager, 1010, m_fixedEscape);
  changed |= PutIfChanged(manager, 1014, LONG(m_firstRow));
  changed |= PutIfChanged(manager, 1162, LONG(m_autoFieldTypes ? 1 : 0));
  return changed;
}

void CDMSetupDelimiters::EnableOtherEdit() { GetDlgItem(IDC_OTHER_TEXT)->EnableWindow(m_other != 0); }

void CDMSetupDelimiters::EnableForward() {
  if (getWizardPropSheet())
    getWizardPropSheet()->DisableNextStep(m_lastImportOk || (m_pTextAction && m_pTextAction->GetSource().IsReady()),
                                          kForward);
}

void CDMSetupDelimiters::OnAutoDelimiter() {
  UpdateData(TRUE);
  const CString typed = m_otherText;
  SetDelimiterChecks();
  m_otherText = typed;
  UpdateData(FALSE);
  EnableOtherEdit();
  RefreshPreview(true);
}

void CDMSetupDelimiters::OnDelimiter(UINT id) {
  UpdateData(TRUE);
  if (!m_autoDelimiter) {
    // One fixed delimiter: the boxes act as one choice.
    m_tab = m_semicolon = m_comma = m_space = m_other = 0;
    DelimiterCheck(id) = 1;
  }
  BuildDelimiterSettings();
  UpdateData(FALSE);
  EnableOtherEdit();
  RefreshPreview(true);
}

void CDMSetupDelimiters::OnOtherKillFocus() {
  UpdateData(TRUE);
  BuildDelimiterSettings();
  UpdateData(FALSE);
  RefreshPreview(true);
}

void CDMSetupDelimiters::OnAutoQualifier() {
  const int left = m_autoQualifier;
  UpdateData(TRUE);
  (left ? m_autoQualifierPairs : m_fixedQualifierPair) = m_qualifierText;
  (left ? m_autoEscape : m_fixedEscape) = m_escapeText;
  m_qualifierText = m_autoQualifier ? m_autoQualifierPairs : m_fixedQualifierPair;
  m_escapeText = m_autoQualifier ? m_autoEscape : m_fixedEscape;
  UpdateData(FALSE);
  RefreshPreview(true);
}

LRESULT CDMSetupDelimiters::OnRefreshPreview(WPARAM save, LPARAM) {
  RefreshPreview(save != 0);
  return 0;
}

void CDMSetupDelimiters::RefreshPreview(bool save) {
  if (save) SaveData(true);
  if (!m_pTextAction) return;
  CWaitCursor wait;
  const int result = m_pTextAction->GetSource().Import(true);
  if (result == 0) return;
  m_lastImportOk = result == 1;
  EnableForward();
  FillPreview(false);
  m_firstRow = DetectHeaderRow(*m_preview) ? 0 : 1;
  if (m_firstRow == 0) FillPreview(true);
  UpdateData(FALSE);
}

void CDMSetupDelimiters::OnFirstRowChoice() {
  UpdateData(TRUE);
  FillPreview(m_firstRow == 0);
}

void CDMSetupDelimiters::FillPreview(bool namesRow) {
  m_preview->DeleteAllItems();
  while (m_preview->GetColumnCount() > 0) m_preview->DeleteColumn(0);
  CWizardManager* manager = Manager();
  XProject* project = manager ? manager->GetXProject() : nullptr;
  if (!project) return;
  const XPtr<XChScenario> scenario = adapter_records::FirstScenario(project);
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  // With names in the first row, that row heads the columns the import names from it, as the
  // import will, and is not shown among the records.
  XPtr<XChPerson> heading;
  if (namesRow) heading = adapter_records::First<XChPerson>(persons.get());
  std::vector<LONG> fields;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    auto* field = dynamic_cast<XChFieldDef*>(item.get());
    auto* named = dynamic_cast<XObject*>(item.get());
    if (!field) continue;
    CString name = named && named->HasName() ? named->GetName() : CString();
    XPtr<XChFieldVal> value;
    if (name.IsEmpty() && heading && heading->GetFieldVal(field->GetId(), &value)) {
      name = GetFieldValText(value.get());
      name.Trim();
    }
    if (name.IsEmpty()) name = u"--invalid name--";
    m_preview->InsertColumn(int(fields.size()), name.GetString(), LVCFMT_LEFT);
    fields.push_back(field->GetId());
  }
  int row = 0;
  for (XPtr<vlx::XObj> item; row < kPreviewRows && persons && persons->GetNext(&item);) {
    auto* person = dynamic_cast<XChPerson*>(item.get());
    if (!person) continue;
    m_preview->InsertItem(row, u"");
    // Each value in its field's column, so that a missing one leaves its cell empty.
    for (size_t column = 0; column < fields.size(); ++column) {
      XPtr<XChFieldVal> value;
      if (!person->GetFieldVal(fields[column], &value)) continue;
      const CString text = GetFieldValText(value.get());
      m_preview->SetItemTextCP(row, int(column), &text, person->GetId(), fields[column]);
    }
    ++row;
  }
  for (int column = 0; column < m_preview->GetColumnCount(); ++column)
    m_preview->SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
}

bool CDMSetupDelimiters::DetectHeaderRow(CListCtrl& list) {
  const int rows = list.GetItemCount(), columns = list.GetColumnCount();
  if (rows <= 1) return false;
  const CString keys = Lower(TxtString(IDS_TXT_HEADER_KEYS));
  const CString special(kSpecialKeys);
  CLocaleService locale;
  CTypeRecognizer recognizer(locale, locale);
  const auto plain = [&](const CString& text) {
    return CTypeRecognizer::IsEmpty(text) || recognizer.IsNumeric(text) || recognizer.IsDateTime(text);
  };
  int score = 0;
  for (int column = 0; column < columns; ++column) {
    const CString text = Lower(list.GetItemText(0, column));
    if (!text.IsEmpty() && special.Find(text) >= 0) return true;
    if (!text.IsEmpty() && keys.Find(text) >= 0) {
      ++score;
    } else if (CTypeRecognizer::IsEmpty(text) || recognizer.IsNumeric(text) || CTypeRecognizer::IsPhone(text) ||
               CTypeRecognizer::IsSocial(text)) {
      --score;
    }
  }
  if (score > 0) return true;
  for (int column = 0; column < columns; ++column) {
    if (plain(list.GetItemText(0, column))) {
      --score;
      continue;
    }
    bool textBelow = false;
    for (int row = 1; row < rows && !textBelow; ++row) textBelow = !plain(list.GetItemText(row, column));
    if (!textBelow) ++score;
  }
  return score > 0;
}
