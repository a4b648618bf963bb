#include "controls/find/FndReplace.h"

#include <QDateTimeEdit>
#include <iterator>

#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "controls/find/FindHolderImpl.h"
#include "controls/find/FindMatcher.h"
#include "controls/find/FindPropSheet.h"
#include "platform/OleDate.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

constexpr const WCHAR* kReplaceAnyField = u"Any Field";
constexpr DWORD kReplaceEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kReplaceFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kReplaceRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kReplaceCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kReplaceButton = BS_PUSHBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kReplaceItems[] = {
    {EDlgItemKind::Text, 12929, u"&Find what:", 7, 9, 60, 8, 0},
    {EDlgItemKind::Edit, CFndReplace::IDC_FIND_TEXT, u"", 70, 7, 190, 12, kReplaceEdit | WS_GROUP},
    {EDlgItemKind::Text, 12927, u"Re&place with:", 7, 27, 60, 8, 0},
    {EDlgItemKind::Edit, CFndReplace::IDC_REPLACE_TEXT, u"", 70, 25, 190, 12, kReplaceEdit},
    {EDlgItemKind::Text, CFndReplace::IDC_OPTIONS, u"", 7, 45, 250, 8, 0},
    {EDlgItemKind::Button, IDOK, u"&Replace", 272, 7, 58, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, CFndReplace::IDC_REPLACE_ALL, u"Rep&lace All", 272, 25, 58, 14, kReplaceButton},
    {EDlgItemKind::Button, CFndReplace::IDC_MORE, u"M&ore >>", 272, 43, 58, 14, kReplaceButton},
    {EDlgItemKind::Button, CFndReplace::IDC_FIND_NEXT, u"Fin&d Next", 272, 61, 58, 14, kReplaceButton},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 272, 79, 58, 14, kReplaceButton},
    {EDlgItemKind::Text, 12920, u"", 7, 98, 323, 1, 0},
    {EDlgItemKind::Button, -1, u"Replace Options :", 7, 104, 160, 50, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Text, 12919, u"Replace &in:", 14, 118, 45, 8, 0},
    {EDlgItemKind::ComboBox, CFndReplace::IDC_FIELD, u"", 62, 116, 98, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, CFndReplace::IDC_WHOLE_WORD, u"&Whole word", 14, 132, 70, 10, kReplaceCheck},
    {EDlgItemKind::Button, CFndReplace::IDC_MATCH_CASE, u"&Match case", 88, 132, 70, 10, kReplaceCheck},
    {EDlgItemKind::Button, 12924, u"Search where:", 175, 104, 155, 50, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CFndReplace::IDC_ENTIRE_CHART, u"Entire c&hart", 182, 116, 100, 10, kReplaceFirstRadio},
    {EDlgItemKind::Button, CFndReplace::IDC_ACTIVE_SUBCHART, u"Active su&b-chart", 182, 128, 100, 10, kReplaceRadio},
    {EDlgItemKind::Button, CFndReplace::IDC_SELECTION, u"S&election", 182, 140, 100, 10, kReplaceRadio},
};
constexpr DLGTEMPLATE kReplaceTemplate = {CFndReplace::IDD, u"Replace", WS_CHILD, 337, 160, u"MS Shell Dlg", 8, kReplaceItems, std::size(kReplaceItems)};
// The controls past the separator show only in the advanced layout.
constexpr int kAdvancedOnly[] = {12920, -1, 12919, CFndReplace::IDC_FIELD, CFndReplace::IDC_WHOLE_WORD,
                                 CFndReplace::IDC_MATCH_CASE, 12924, CFndReplace::IDC_ENTIRE_CHART,
                                 CFndReplace::IDC_ACTIVE_SUBCHART, CFndReplace::IDC_SELECTION};

constexpr DLGITEMTEMPLATE kActionItems[] = {
    {EDlgItemKind::Button, CReplaceActionDlg::IDC_FIND_NEXT, u"&Find Next", 7, 7, 50, 14, kReplaceButton | WS_GROUP},
    {EDlgItemKind::Button, CReplaceActionDlg::IDC_REPLACE, u"&Replace", 61, 7, 50, 14, kReplaceButton},
    {EDlgItemKind::Button, CReplaceActionDlg::IDC_REPLACE_ALL, u"Replace &All", 115, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 169, 7, 50, 14, kReplaceButton},
};
constexpr DLGTEMPLATE kActionTemplate = {CReplaceActionDlg::IDD, u"Replace", WS_POPUP | WS_CAPTION | WS_SYSMENU, 226, 28,
                                         u"MS Shell Dlg", 8, kActionItems, std::size(kActionItems)};

CButton PageButton(const CWnd* page, int id) { return CButton(page->GetDlgItem(id)->GetSafeHwnd()); }
bool IsChecked(const CWnd* page, int id) { return PageButton(page, id).GetCheck() == BST_CHECKED; }
void SetChecked(const CWnd* page, int id, bool on) { PageButton(page, id).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

QString QText(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

QDateTime ToQDateTime(double date) {
  COleDateParts parts;
  if (!OleDateToParts(date, parts)) return QDateTime();
  return QDateTime(QDate(parts.year, parts.month, parts.day), QTime(parts.hour, parts.minute, parts.second));
}

double FromQDateTime(const QDateTime& at) {
  COleDateParts parts;
  parts.year = at.date().year();
  parts.month = at.date().month();
  parts.day = at.date().day();
  parts.hour = at.time().hour();
  parts.minute = at.time().minute();
  parts.second = at.time().second();
  return PartsToOleDate(parts);
}

// A Windows date picture as Qt reads it: the day, month and year letters agree; the AM/PM
// marker differs.
CString QtDateFormat(std::u16string picture) {
  for (size_t at = picture.find(u"tt"); at != std::u16string::npos; at = picture.find(u"tt", at + 2))
    picture.replace(at, 2, u"AP");
  return CString(std::u16string_view(picture));
}

}  // namespace

bool CMySecDate::Attach(CWnd* control, const CString& qtFormat) {
  if (!control || !control->GetSafeHwnd()) return false;
  if (!m_created) {
    QWidget* place = control->GetSafeHwnd();
    m_edit = new QDateTimeEdit(place->parentWidget());
    m_edit->setGeometry(place->geometry());
    m_edit->setCalendarPopup(true);
    AttachOwned(m_edit);
    m_control = control;
    m_created = true;
  }
  if (!qtFormat.IsEmpty()) m_edit->setDisplayFormat(QText(qtFormat));
  m_edit->show();
  m_control->ShowWindow(SW_HIDE);
  return true;
}

void CMySecDate::Restore() {
  if (!m_created || !GetSafeHwnd()) return;
  m_control->ShowWindow(SW_SHOW);
  m_edit->hide();
}

bool CMySecDate::IsShown() const { return m_created && GetSafeHwnd() && m_edit->isVisible(); }

void CMySecDate::SetDate(double date) {
  if (m_edit && GetSafeHwnd()) m_edit->setDateTime(ToQDateTime(date));
}

double CMySecDate::GetDate() const { return m_edit && GetSafeHwnd() ? FromQDateTime(m_edit->dateTime()) : 0; }

CString CMySecDate::GetText() const {
  return m_edit && GetSafeHwnd() ? CString(std::u16string_view(m_edit->text().toStdU16String())) : CString();
}

CString CMySecDate::Format(double date) const {
  if (!m_edit || !GetSafeHwnd()) return CString();
  return CString(std::u16string_view(ToQDateTime(date).toString(m_edit->displayFormat()).toStdU16String()));
}

BEGIN_MESSAGE_MAP(CReplaceActionDlg, CDialog)
ON_BN_CLICKED(CReplaceActionDlg::IDC_FIND_NEXT, OnFindNext)
ON_BN_CLICKED(CReplaceActionDlg::IDC_REPLACE, OnReplace)
ON_BN_CLICKED(CReplaceActionDlg::IDC_REPLACE_ALL, OnOK)
END_MESSAGE_MAP()

CReplaceActionDlg::CReplaceActionDlg(CWnd* parent) : CDialog(kActionTemplate, parent) {}

void CReplaceActionDlg::SetData(CWnd* view, CFndReplace* page, CXFieldArray* fields, IXFindData* request) {
  m_view = view;
  m_page = page;
  m_fields = fields;
  m_request = request;
}

void CReplaceActionDlg::DoReplace(bool replacing) {
  if (!m_view || !m_fields || !m_page) return;
  const int count = m_fields->GetSize();
  if (m_restart) {
    m_restart = false;
    m_index = 0;
  }
  if (m_index >= count) m_index = 0;
  if (replacing && m_replacingEnabled && count > 0) {
    m_page->SetReplacing(true);
    m_view->SendMessage(UM_REPLACE_FIELD, WPARAM(m_request), m_index);
    m_page->SetReplacing(false);
  }
  ++m_index;
  if (m_index >= m_fields->GetSize()) {
    AfxShowMessageBox(m_page, u"Search completed", u"Replace", MB_OK | MB_ICONINFORMATION);
    m_index = 0;
    ShowWindow(SW_HIDE);
    m_view->SendMessage(UM_SELECT_FIELD, 0, 0);
    m_page->SetSearchAgain();
    return;
  }
  m_view->SendMessage(UM_SELECT_FIELD, WPARAM(m_request), m_index);
}

void CReplaceActionDlg::DoReplaceAll() {
  if (!m_view || !m_page) return;
  m_page->SetReplacing(true);
  m_view->SendMessage(UM_REPLACE_FIELD, WPARAM(m_request), -1);
  m_page->SetReplacing(false);
  ShowWindow(SW_HIDE);
  AfxShowMessageBox(m_page, u"Replace completed", u"Replace", MB_OK | MB_ICONINFORMATION);
  m_view->SendMessage(UM_SELECT_FIELD, 0, 0);
  m_index = 0;
  m_page->SetSearchAgain();
}

BEGIN_MESSAGE_MAP(CFndReplace, CPropertyPage)
ON_BN_CLICKED(CFndReplace::IDC_REPLACE_ALL, OnRplcAll)
ON_BN_CLICKED(CFndReplace::IDC_FIND_NEXT, OnFndNext)
ON_BN_CLICKED(CFndReplace::IDC_MORE, OnClickLessMore)
ON_CBN_SELCHANGE(CFndReplace::IDC_FIELD, OnChangeFieldDef)
END_MESSAGE_MAP()

CFndReplace::CFndReplace(XProject* project, CXFieldArray* fields, XChSubChart* subChart, CWnd* parent)
    : CPropertyPage(kReplaceTemplate), m_parent(parent), m_project(project), m_fields(fields), m_subChart(subChart) {}

CFndReplace::~CFndReplace() = default;

CFindPropSheet* CFndReplace::Sheet() const { return dynamic_cast<CFindPropSheet*>(GetSheet()); }

bool CFndReplace::IsAdvanced() const { return Sheet() && Sheet()->m_advanced; }

XIFHolder* CFndReplace::Host() const { return m_project ? m_project->GetIFHolder() : nullptr; }

BOOL CFndReplace::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetChecked(this, IDC_ACTIVE_SUBCHART, true);
  FillLabelName();
  SetSimpleMode();
  return TRUE;
}

void CFndReplace::FillLabelName() {
  if (!GetSafeHwnd()) return;
  CComboBox list(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  list.ResetContent();
  m_fieldIds.clear();
  list.SetItemData(list.AddString(kReplaceAnyField), DWORD_PTR(-1));
  XPtr<XIterator> definitions;
  if (m_project) m_project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item) && item;) {
    auto* definition = dynamic_cast<XChFieldDef*>(item.get());
    auto* named = dynamic_cast<XObject*>(item.get());
    if (!definition || !named || definition->GetType() == eftPicture) continue;
    list.SetItemData(list.AddString(named->GetName()), DWORD_PTR(definition->GetId()));
    m_fieldIds.push_back(definition->GetId());
  }
  list.SetCurSel(0);
  OnChangeFieldDef();
}

LONG CFndReplace::ChosenField() const {
  if (!GetSafeHwnd()) return -1;
  CComboBox list(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  const int shown = list.GetCurSel();
  return shown < 0 ? -1 : LONG(list.GetItemData(shown));
}

LONG CFndReplace::SchemaOfField(LONG fieldId) const {
  XPtr<XChFieldDef> definition;
  if (fieldId == -1 || !m_project || !m_project->GetFieldDef(fieldId, &definition) || !definition) return -1;
  return LONG(definition->GetSchema());
}

void CFndReplace::OnChangeFieldDef() {
  const LONG fieldId = ChosenField();
  const int type = fieldId == -1 ? -1 : int(SchemaOfField(fieldId) & 0xFF);
  const bool valued = type == eftMoney || type == eftAmount || type == eftDate;
  // Values are replaced whole, so they are found whole.
  if (valued) SetChecked(this, IDC_WHOLE_WORD, true);
  GetDlgItem(IDC_WHOLE_WORD)->EnableWindow(!valued);
  if (type != eftDate) {
    m_findPicker.Restore();
    m_replacePicker.Restore();
    return;
  }
  XPtr<XChFieldDef> definition;
  CString format;
  XLocaleInfo* locale = Host() ? Host()->getLocaleInfo() : nullptr;
  CDateTimeStyle style(CDateTimeStyle::M_DATE_TIME_FORMAT);
  if (m_project && m_project->GetFieldDef(fieldId, &definition) && definition && locale &&
      definition->GetDateTimeStyle(style)) {
    std::u16string date, time;
    style.GetPictures(*locale, date, time);
    format = QtDateFormat(time.empty() ? date : date + u" " + time);
  }
  m_findPicker.Attach(GetDlgItem(IDC_FIND_TEXT), format);
  m_replacePicker.Attach(GetDlgItem(IDC_REPLACE_TEXT), format);
}

void CFndReplace::SetSimpleMode() {
  if (!GetSafeHwnd()) return;
  for (int id : kAdvancedOnly)
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_MORE)->SetWindowText(u"M&ore >>");
  CString options;
  if (IsChecked(this, IDC_MATCH_CASE)) options = u"Match Case";
  if (IsChecked(this, IDC_WHOLE_WORD)) options += options.IsEmpty() ? u"Whole word only" : u", Whole word only";
  GetDlgItem(IDC_OPTIONS)->SetWindowText(CString(u"Option(s) Selected:   ") + options);
  GetDlgItem(IDC_OPTIONS)->ShowWindow(options.IsEmpty() ? SW_HIDE : SW_SHOW);
}

void CFndReplace::SetAdvancedMode() {
  if (!GetSafeHwnd()) return;
  for (int id : kAdvancedOnly)
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_MORE)->SetWindowText(u"L&ess <<");
  GetDlgItem(IDC_OPTIONS)->ShowWindow(SW_HIDE);
}

void CFndReplace::OnClickLessMore() {
  if (CFindPropSheet* sheet = Sheet()) sheet->m_advanced = !sheet->m_advanced;
  if (IsAdvanced()) SetAdvancedMode();
  else SetSimpleMode();
  m_searchAgain = true;
}

void CFndReplace::EnableSelection(bool any) {
  if (!GetSafeHwnd()) return;
  if (!any && IsChecked(this, IDC_SELECTION)) {
    SetChecked(this, IDC_SELECTION, false);
    SetChecked(this, IDC_ACTIVE_SUBCHART, true);
  }
  GetDlgItem(IDC_SELECTION)->EnableWindow(any);
}

BOOL CFndReplace::OnSetActive() {
  if (!m_active) return TRUE;
  CFindPropSheet* sheet = Sheet();
  EnableSelection(sheet && sheet->CheckSelection());
  if (sheet && sheet->IsCloseCaption()) GetDlgItem(IDCANCEL)->SetWindowText(u"Close");
  // The find text and the switches follow the Find page.
  if (sheet && sheet->GetPageCount() > 0) {
    CPropertyPage* find = sheet->GetPage(0);
    if (find && find->GetSafeHwnd() && find != this) {
      GetDlgItem(IDC_FIND_TEXT)->SetWindowText(find->GetDlgItem(12957)->GetWindowText());
      if (GetDlgItem(IDC_WHOLE_WORD)->IsWindowEnabled())
        SetChecked(this, IDC_WHOLE_WORD, CButton(find->GetDlgItem(12940)->GetSafeHwnd()).GetCheck() == BST_CHECKED);
      SetChecked(this, IDC_MATCH_CASE, CButton(find->GetDlgItem(12941)->GetSafeHwnd()).GetCheck() == BST_CHECKED);
    }
  }
  if (IsAdvanced()) SetAdvancedMode();
  else SetSimpleMode();
  return TRUE;
}

BOOL CFndReplace::OnKillActive() {
  if (CFindPropSheet* sheet = Sheet()) sheet->m_replaceLeft = true;
  return TRUE;
}

void CFndReplace::OnCancel() {
  if (CPropertySheet* sheet = GetSheet()) sheet->ShowWindow(SW_HIDE);
}

int CFndReplace::getCriteriaInfo(EFindCriteria, CString& fieldName, int& comparison, CString& contents) {
  comparison = ecContains;
  contents = m_request.findText;
  if (!IsAdvanced()) {
    fieldName = kReplaceAnyField;
    return -1;
  }
  fieldName = m_request.fieldName;
  return m_fieldId;
}

int CFndReplace::getFirstSearchIndex(int result) {
  return result >= 0 && result < int(m_offsets.size()) ? m_offsets[size_t(result)] : -1;
}

void CFndReplace::setFirstSearchIndex(int result, int offset) {
  if (result >= 0 && result < int(m_offsets.size())) m_offsets[size_t(result)] = offset;
}

void CFndReplace::ClearFieldArr() {
  if (m_fields) m_fields->Clear();
  m_offsets.clear();
}

CReplaceRequest CFndReplace::ReadRequest() const {
  CReplaceRequest request;
  request.matchCase = IsChecked(this, IDC_MATCH_CASE);
  request.wholeWord = IsChecked(this, IDC_WHOLE_WORD);
  request.findText = m_findPicker.IsShown() ? m_findPicker.GetText() : GetDlgItem(IDC_FIND_TEXT)->GetWindowText();
  request.replaceText =
      m_replacePicker.IsShown() ? m_replacePicker.GetText() : GetDlgItem(IDC_REPLACE_TEXT)->GetWindowText();
  CComboBox list(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  if (const int shown = list.GetCurSel(); shown >= 0) list.GetLBText(shown, request.fieldName);
  request.scope = IsChecked(this, IDC_ACTIVE_SUBCHART) ? 1 : IsChecked(this, IDC_SELECTION) ? 3 : 2;
  return request;
}

bool CFndReplace::CheckUserInput(LONG fieldId) {
  XPtr<XChFieldDef> definition;
  if (fieldId == -1 || !m_project || !m_project->GetFieldDef(fieldId, &definition) || !definition) return true;
  const EFieldType type = definition->GetType();
  if (type != eftMoney && type != eftAmount) return true;
  CString decimal, group, currency;
  if (type == eftMoney) {
    CMoneyStyle style(CMoneyStyle::M_THOUSAND_SEP | CMoneyStyle::M_DECIMAL_SEP | CMoneyStyle::M_CURRENCY_SYMBOL);
    if (definition->GetMoneyStyle(style)) {
      decimal = style.decimalSep;
      group = style.thousandSep;
      currency = style.currencySymbol;
    }
  } else {
    CAmountStyle style(CAmountStyle::M_THOUSAND_SEP | CAmountStyle::M_DECIMAL_SEP);
    if (definition->GetAmountStyle(style)) {
      decimal = style.decimalSep;
      group = style.thousandSep;
    }
  }
  CString text = m_replacement;
  if (!decimal.IsEmpty()) text.Replace(decimal, u"\x1");
  if (!currency.IsEmpty()) text.Replace(currency, u"");
  if (!group.IsEmpty()) text.Replace(group, u"");
  text.Replace(u"\x1", u".");
  bool digit = false, valid = true;
  for (WCHAR ch : text.str()) {
    digit = digit || (ch >= u'0' && ch <= u'9');
    valid = valid && ((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u',');
  }
  if (!valid || !digit) {
    GetDlgItem(IDC_REPLACE_TEXT)->SetFocus();
    MessageBox(u"Illegal character in replacement string for numerical value.", u"Replace", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_replacement = text;
  return true;
}

bool CFndReplace::SearchNeeded(const CReplaceRequest& request) const {
  return m_searchForced || m_searchAgain || (m_holder && m_holder->isNeedFillAgainReplace()) || !m_last ||
         request.Differs(*m_last);
}

void CFndReplace::FillFindList() {
  CFindCollector collector(this, 1);
  collector.fields = m_fields;
  collector.offsets = &m_offsets;
  collector.fieldIds = m_fieldIds;
  const CMySecDate& picker = m_findPicker;
  const bool pickers = picker.IsShown();
  XLocaleInfo* locale = Host() ? Host()->getLocaleInfo() : nullptr;
  collector.dateText = [&picker, pickers, locale](double date) {
    if (pickers) return picker.Format(date);
    std::u16string text;
    if (locale) locale->FormatDate(text, date, nullptr, nullptr);
    return CString(std::u16string_view(text));
  };
  if (m_request.scope == 3) {
    auto* view = dynamic_cast<CZTView*>(m_parent);
    CZTSelection* selection = view ? view->GetSelection() : nullptr;
    collector.selected = [selection](XChPosition* box) {
      return selection && selection->IsSelect(static_cast<const vlx::XObj*>(box));
    };
  }
  collector.FillFindList(m_subChart, m_request.scope != 1);
}

void CFndReplace::Press(EMode mode) {
  m_mode = mode;
  doReplace();
  m_mode = kReplace;
}

int CFndReplace::doReplace() {
  if (!GetSafeHwnd()) return 0;
  CReplaceRequest request = ReadRequest();
  if (!m_last) m_searchForced = true;
  m_fieldId = IsAdvanced() ? ChosenField() : -1;
  m_replacement = request.replaceText;
  XLocaleInfo* locale = Host() ? Host()->getLocaleInfo() : nullptr;
  if (m_findPicker.IsShown()) {
    m_findDate = {m_findPicker.GetDate(), 0};
    m_replaceDate = {m_replacePicker.GetDate(), 0};
  } else {
    // A find text that reads as a date finds date fields by their date.
    double date = 0;
    m_findDate = {};
    m_replaceDate = {};
    if (locale && !request.findText.IsEmpty() && locale->ParseDate(request.findText, date)) m_findDate = {date, 0};
    if (locale && !request.replaceText.IsEmpty() && locale->ParseDate(request.replaceText, date)) m_replaceDate = {date, 0};
  }
  if (request.findText.IsEmpty()) {
    MessageBox(u"Enter text to find please", u"Replace", MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(IDC_FIND_TEXT)->SetFocus();
    return 0;
  }
  m_request = request;
  if (m_fieldId != -1 && !CheckUserInput(m_fieldId)) return 0;
  if (m_holder) m_holder->ShowRplcAction(m_fields, this, m_parent, kSwpHideWindow);
  CReplaceActionDlg* action = m_holder ? m_holder->GetRplcActionDlg() : nullptr;
  if (SearchNeeded(request)) {
    const bool onlyAgain = !m_searchForced && m_last && !request.Differs(*m_last);
    ClearFieldArr();
    FillFindList();
    if (action) {
      if (onlyAgain) action->SetRestart();
      else action->SetIndex(0);
    }
    if (m_holder) m_holder->setNoNeedFillAgainReplace();
    m_searchForced = false;
    m_searchAgain = false;
    if (m_fields && m_fields->GetSize() > 0 && Sheet()) Sheet()->SetCloseCaption();
    if (m_mode != kReplaceAll) {
      m_last = std::make_unique<CReplaceRequest>(request);
      if (m_fields && m_fields->GetSize() > 0) {
        if (m_parent) m_parent->SendMessage(UM_SELECT_FIELD, WPARAM(static_cast<IXFindData*>(this)), 0);
      } else {
        AfxMessageBox(u"No boxes matching the search criteria were found.", MB_OK | MB_ICONINFORMATION);
      }
      return 1;
    }
  }
  m_last = std::make_unique<CReplaceRequest>(request);
  if (!m_fields || m_fields->GetSize() == 0) {
    AfxMessageBox(u"No boxes matching the search criteria were found.", MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  if (!action) return 1;
  switch (m_mode) {
    case kReplace: action->DoReplace(true); break;
    case kReplaceAll: action->DoReplaceAll(); break;
    case kFindNext: action->DoReplace(false); break;
  }
  return 1;
}

void CFndReplace::ChangeData(XProject* project, CXFieldArray* fields, XChSubChart* subChart, CWnd* parent, bool keep) {
  auto chartOf = [](XChSubChart* of) {
    XPtr<XChart> chart;
    if (of) of->GetChart(&chart);
    return chart.get();
  };
  if (parent != m_parent) m_searchAgain = true;
  const bool sameChart = chartOf(subChart) == chartOf(m_subChart);
  if (project == m_project && sameChart && parent == m_parent && keep) return;
  if (!sameChart && m_holder && m_holder->GetRplcActionDlg()) m_holder->GetRplcActionDlg()->SetIndex(0);
  m_project = project;
  m_fields = fields;
  m_subChart = subChart;
  m_parent = parent;
  if (!GetSafeHwnd() || m_replacing) return;
  FillLabelName();
  ClearFieldArr();
  // Occurrences exist only after a search.
  if (m_last) FillFindList();
}
