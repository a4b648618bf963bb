#include "sheets/CXAmountPg.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ZTViewCtrl/XChartApp.h"
#include "platform/CString.h"
#include "platform/FixedText.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBarKit.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/NumberFormatFields.h"
#include "sheets/ValueLists.h"
#include "vlx/XLocaleInfo.h"

namespace {

using AmountIds = CXAmountPg;
constexpr DWORD kAmountList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kAmountTyped = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kAmountEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kAmountItems[] = {
    {EDlgItemKind::Text, -1, u"&Decimal Digits:", 7, 9, 80, 8, 0},
    {EDlgItemKind::Edit, AmountIds::IDC_DECIMAL_DIGITS, u"", 90, 7, 30, 12, kAmountEdit},
    {EDlgItemKind::UpDown, AmountIds::IDC_DECIMAL_SPIN, u"", 120, 7, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"Decimal &Separator:", 7, 26, 80, 8, 0},
    {EDlgItemKind::ComboBox, AmountIds::IDC_DECIMAL_SEP, u"", 90, 24, 60, 60, kAmountTyped},
    {EDlgItemKind::Text, -1, u"&Thousand:", 7, 43, 80, 8, 0},
    {EDlgItemKind::Edit, AmountIds::IDC_GROUP_DIGITS, u"", 90, 41, 30, 12, kAmountEdit},
    {EDlgItemKind::UpDown, AmountIds::IDC_GROUP_SPIN, u"", 120, 41, 10, 12, 0},
    {EDlgItemKind::Text, -1, u"T&housand Separator:", 7, 60, 80, 8, 0},
    {EDlgItemKind::ComboBox, AmountIds::IDC_GROUP_SEP, u"", 90, 58, 60, 60, kAmountTyped},
    {EDlgItemKind::Text, -1, u"Trailing &Zero:", 7, 77, 80, 8, 0},
    {EDlgItemKind::ComboBox, AmountIds::IDC_TRAILING_ZEROS, u"", 90, 75, 100, 60, kAmountList},
    {EDlgItemKind::Text, -1, u"&Negative Order:", 7, 94, 80, 8, 0},
    {EDlgItemKind::ComboBox, AmountIds::IDC_NEGATIVE_ORDER, u"", 90, 92, 100, 100, kAmountList},
    {EDlgItemKind::Text, AmountIds::IDC_CUSTOM_LABEL, u"Custom &Format:", 7, 111, 80, 8, 0},
    {EDlgItemKind::ComboBox, AmountIds::IDC_CUSTOM_FORMAT, u"", 90, 109, 100, 100, kAmountList},
    {EDlgItemKind::Text, AmountIds::IDC_POSITIVE_LABEL, u"&Positive Order:", 7, 128, 80, 8, 0},
    {EDlgItemKind::ComboBox, AmountIds::IDC_POSITIVE_ORDER, u"", 90, 126, 100, 60, kAmountList},
    {EDlgItemKind::Text, AmountIds::IDC_SYMBOL_LABEL, u"&Money Symbol:", 7, 145, 80, 8, 0},
    {EDlgItemKind::ComboBox, AmountIds::IDC_MONEY_SYMBOL, u"", 90, 143, 60, 60, kAmountTyped},
    {EDlgItemKind::Button, AmountIds::IDC_LEADING_ZERO, u"Z&ero before decimal", 7, 162, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 86, 180, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 140, 180, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kAmountTemplate = {CXAmountPg::IDD, u"", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                         197, 200, u"MS Shell Dlg", 8, kAmountItems, std::size(kAmountItems)};

constexpr UINT IDS_TOO_LONG = 4553, IDS_SYMBOLS = 4554, IDS_WRONG_CHARACTER = 4555, IDS_USED_BEFORE = 4556,
               IDS_USED_AFTER = 4557;
constexpr UINT IDS_CUSTOM_FORMATS = 4614, IDS_TRAILING_ZEROS = 4057, IDS_NEGATIVE_NUMBER = 4058,
               IDS_NEGATIVE_PERCENT = 4079, IDS_NEGATIVE_MONEY = 4142, IDS_POSITIVE_MONEY = 4159;
constexpr LCTYPE kCurrencySymbol = 0x14;
constexpr int kSeparatorLimit = 3, kSymbolLimit = 5;
constexpr int kDecimalMax = 9, kMoneyDecimalMax = 4, kGroupMax = 9;
constexpr int kDialogMargin = 10;

CString AmountText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// Why the text cannot be a separator or symbol of at most `limit` characters beside `other`;
// empty when it can.
CString RefusalOf(const CString& text, int limit, const CString& other) {
  if (text.GetLength() > limit) {
    return AmountText(IDS_TOO_LONG) + FromUtf8(std::to_string(limit)) + AmountText(IDS_SYMBOLS);
  }
  for (const WCHAR c : std::u16string_view(u"+-eE1234567890"))
    if (text.Find(c) >= 0) return AmountText(IDS_WRONG_CHARACTER);
  if (!other.IsEmpty() && other == text) return AmountText(IDS_USED_BEFORE) + text + AmountText(IDS_USED_AFTER);
  return CString();
}

std::u16string_view CutToLimit(const CString& text, int limit) {
  return std::u16string_view(text.GetString(), size_t(std::min(text.GetLength(), limit)));
}

CRect ClientRectOf(CWnd* dialog, CWnd* control) {
  CRect rect;
  control->GetWindowRect(&rect);
  POINT topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
  dialog->ScreenToClient(&topLeft);
  dialog->ScreenToClient(&bottomRight);
  return CRect(topLeft, bottomRight);
}

}  // namespace

BEGIN_MESSAGE_MAP(CXAmountPg, CDialogBasedProp)
ON_EN_CHANGE(CXAmountPg::IDC_DECIMAL_DIGITS, OnDecimalDigits)
ON_EN_CHANGE(CXAmountPg::IDC_GROUP_DIGITS, OnGroupDigits)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CXAmountPg::IDC_DECIMAL_SPIN, CXAmountPg::IDC_GROUP_SPIN, OnDigitsSpin)
ON_CBN_SELCHANGE(CXAmountPg::IDC_DECIMAL_SEP, OnDecimalSepChosen)
ON_CONTROL(CBN_EDITCHANGE, CXAmountPg::IDC_DECIMAL_SEP, OnDecimalSepTyped)
ON_CONTROL(CBN_KILLFOCUS, CXAmountPg::IDC_DECIMAL_SEP, OnDecimalSepLeft)
ON_CBN_SELCHANGE(CXAmountPg::IDC_GROUP_SEP, OnGroupSepChosen)
ON_CONTROL(CBN_EDITCHANGE, CXAmountPg::IDC_GROUP_SEP, OnGroupSepTyped)
ON_CONTROL(CBN_KILLFOCUS, CXAmountPg::IDC_GROUP_SEP, OnGroupSepLeft)
ON_CBN_SELCHANGE(CXAmountPg::IDC_NEGATIVE_ORDER, OnNegativeOrder)
ON_CBN_SELCHANGE(CXAmountPg::IDC_TRAILING_ZEROS, OnTrailingZeros)
ON_CBN_SELCHANGE(CXAmountPg::IDC_CUSTOM_FORMAT, OnCustomFormat)
ON_BN_CLICKED(CXAmountPg::IDC_LEADING_ZERO, OnLeadingZero)
ON_CBN_SELCHANGE(CXAmountPg::IDC_POSITIVE_ORDER, OnPositiveOrder)
ON_CBN_SELCHANGE(CXAmountPg::IDC_MONEY_SYMBOL, OnSymbolChosen)
ON_CONTROL(CBN_EDITCHANGE, CXAmountPg::IDC_MONEY_SYMBOL, OnSymbolTyped)
ON_CONTROL(CBN_KILLFOCUS, CXAmountPg::IDC_MONEY_SYMBOL, OnSymbolLeft)
END_MESSAGE_MAP()

CXAmountPg::CXAmountPg(XProperty* property, UINT captionId, CWnd* parent, XLocaleInfo* systemLocale,
                       XLocaleInfo* userLocale)
    : CDialogBasedProp(kAmountTemplate, parent),
      m_property(property),
      m_captionId(captionId),
      m_systemLocale(systemLocale),
      m_userLocale(userLocale) {
  if (!systemLocale || !userLocale) {
    XChartApp* hub = AfxGetChartApp();
    XLocaleInfo* service = hub ? hub->getLocaleInfo() : nullptr;
    if (!m_systemLocale) m_systemLocale = service;
    if (!m_userLocale) m_userLocale = service;
  }
  m_percentage = captionId == IDS_PERCENTAGE_FORMATS;
  if (auto* amount = dynamic_cast<CPropT<CAmountStyle, XP_AMOUNT>*>(property)) {
    m_amountRecord = *amount;
  } else if (auto* money = dynamic_cast<CPropT<CMoneyStyle, XP_MONEY>*>(property)) {
    m_money = true;
    m_moneyRecord = *money;
  }
}

template <class Visit>
void CXAmountPg::visitRecord(Visit visit) {
  if (m_money) {
    CNumberFormatFields<CMoneyStyle> fields(m_moneyRecord);
    visit(fields);
  } else {
    CNumberFormatFields<CAmountStyle> fields(m_amountRecord);
    visit(fields);
  }
}

template <class Edit>
void CXAmountPg::editRecord(Edit edit) {
  visitRecord(edit);
  SetModified(true);
}

bool CXAmountPg::doApply() {
  if (!IsModified()) return false;
  if (auto* money = dynamic_cast<CPropT<CMoneyStyle, XP_MONEY>*>(m_property.get()))
    static_cast<CMoneyStyle&>(*money) = m_moneyRecord;
  else if (auto* amount = dynamic_cast<CPropT<CAmountStyle, XP_AMOUNT>*>(m_property.get()))
    static_cast<CAmountStyle&>(*amount) = m_amountRecord;
  return true;
}

CString CXAmountPg::moneySymbols() const {
  std::vector<CString> symbols{u"$", u"€"};
  for (XLocaleInfo* locale : {m_systemLocale, m_userLocale}) {
    std::u16string symbol;
    if (!locale || !locale->LocaleInfo(symbol, kCurrencySymbol) || symbol.empty()) continue;
    const CString text(symbol.c_str());
    if (std::find(symbols.begin(), symbols.end(), text) == symbols.end()) symbols.push_back(text);
  }
  CString list;
  for (size_t i = 0; i < symbols.size(); ++i) {
    list += symbols[i] + u"\t" + FromUtf8(std::to_string(i)) + u"\n";
  }
  return list;
}

BOOL CXAmountPg::OnInitDialog() {
  CDialogBasedProp::OnInitDialog();
  SetWindowText(AmountText(m_captionId));
  compactLayout();
  fillLists();
  showStoredTexts();
  GetDlgItem(IDC_DECIMAL_SEP)->SetFocus();
  m_initialised = true;
  return TRUE;
}

void CXAmountPg::compactLayout() {
  auto top = [this](int id) { return ClientRectOf(this, GetDlgItem(id)).top; };
  auto bottom = [this](int id) { return ClientRectOf(this, GetDlgItem(id)).bottom; };
  if (!isMoneyMode()) {
    for (int id : {IDC_MONEY_SYMBOL, IDC_POSITIVE_ORDER, IDC_POSITIVE_LABEL, IDC_SYMBOL_LABEL})
      GetDlgItem(id)->ShowWindow(SW_HIDE);
    moveUp({IDC_LEADING_ZERO, IDOK, IDCANCEL}, bottom(IDC_MONEY_SYMBOL) - bottom(IDC_CUSTOM_FORMAT));
    endDialogBelow(IDCANCEL);
  }
  if (m_money) {
    for (int id : {IDC_CUSTOM_LABEL, IDC_CUSTOM_FORMAT}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    moveUp({IDC_POSITIVE_LABEL, IDC_POSITIVE_ORDER, IDC_SYMBOL_LABEL, IDC_MONEY_SYMBOL, IDC_LEADING_ZERO, IDOK,
            IDCANCEL},
           top(IDC_POSITIVE_ORDER) - top(IDC_CUSTOM_FORMAT));
    endDialogBelow(IDOK);
  }
}

void CXAmountPg::moveUp(std::initializer_list<int> ids, int distance) {
  for (int id : ids) {
    CWnd* control = GetDlgItem(id);
    const CRect rect = ClientRectOf(this, control);
    control->MoveWindow(rect.left, rect.top - distance, rect.Width(), rect.Height());
  }
}

void CXAmountPg::endDialogBelow(int id) {
  CRect button, dialog;
  GetDlgItem(id)->GetWindowRect(&button);
  GetWindowRect(&dialog);
  MoveWindow(dialog.left, dialog.top, dialog.Width(), button.bottom + kDialogMargin - dialog.top);
}

void CXAmountPg::fillLists() {
  CComboBox symbols = combo(IDC_MONEY_SYMBOL);
  FillValueList(symbols, ParseValueList(moneySymbols()));
  CComboBox custom = combo(IDC_CUSTOM_FORMAT);
  FillValueList(custom, ReadValueList(IDS_CUSTOM_FORMATS));
  CComboBox trailing = combo(IDC_TRAILING_ZEROS);
  FillValueList(trailing, ReadValueList(IDS_TRAILING_ZEROS));
  CComboBox negative = combo(IDC_NEGATIVE_ORDER);
  FillValueList(negative, ReadValueList(m_percentage ? IDS_NEGATIVE_PERCENT
                                        : m_money    ? IDS_NEGATIVE_MONEY
                                                     : IDS_NEGATIVE_NUMBER));
  CComboBox positive = combo(IDC_POSITIVE_ORDER);
  if (isMoneyMode()) FillValueList(positive, ReadValueList(IDS_POSITIVE_MONEY));
  for (int id : {IDC_GROUP_SEP, IDC_DECIMAL_SEP}) {
    CComboBox separators = combo(id);
    separators.AddString(u".");
    separators.AddString(u",");
  }
}

void CXAmountPg::showStoredTexts() {
  m_showing = true;
  visitRecord([this](auto& fields) {
    CComboBox trailing = combo(IDC_TRAILING_ZEROS), negative = combo(IDC_NEGATIVE_ORDER);
    SelectItemByData(trailing, *fields.TrailingZeros(true));
    SelectItemByData(negative, *fields.NegativeOrder(true));
    showText(IDC_DECIMAL_SEP, CString(FixedTextView(*fields.DecimalSep(true))));
    showText(IDC_GROUP_SEP, CString(FixedTextView(*fields.ThousandSep(true))));
    const int leading = *fields.LeadingZero(true);
    if (leading >= 0) CButton(GetDlgItem(IDC_LEADING_ZERO)->GetSafeHwnd()).SetCheck(leading == 0);
    if (leading > 0) enableDigitControls(false);
    combo(IDC_CUSTOM_FORMAT).SetCurSel(leading > -1 ? leading : 0);
    GetDlgItem(IDC_DECIMAL_DIGITS)->SetWindowText(FromUtf8(std::to_string(*fields.NumDigits(true))));
    GetDlgItem(IDC_GROUP_DIGITS)->SetWindowText(FromUtf8(std::to_string(*fields.Grouping(true))));
  });
  if (isMoneyMode()) {
    showText(IDC_MONEY_SYMBOL, CString(FixedTextView(m_moneyRecord.currencySymbol)));
    CComboBox positive = combo(IDC_POSITIVE_ORDER);
    SelectItemByData(positive, m_moneyRecord.positiveOrder);
  }
  m_showing = false;
}

void CXAmountPg::showText(int comboId, const CString& text) {
  const bool showing = m_showing;
  m_showing = true;
  CComboBox box = combo(comboId);
  int found = -1;
  for (int i = 0; i < box.GetCount() && found < 0 && !text.IsEmpty(); ++i) {
    CString item;
    box.GetLBText(i, item);
    if (item.Left(text.GetLength()) == text) found = i;
  }
  if (found >= 0) {
    box.SetCurSel(found);
  } else {
    box.SetCurSel(-1);
    box.SetWindowText(text);
  }
  m_showing = showing;
}

void CXAmountPg::enableDigitControls(bool enable) {
  for (int id : {IDC_DECIMAL_SEP, IDC_DECIMAL_DIGITS, IDC_GROUP_DIGITS, IDC_GROUP_SEP, IDC_TRAILING_ZEROS,
                 IDC_DECIMAL_SPIN, IDC_GROUP_SPIN, IDC_LEADING_ZERO})
    GetDlgItem(id)->EnableWindow(enable);
}

int CXAmountPg::digitsLimit(int editId) const {
  if (editId == IDC_GROUP_DIGITS) return kGroupMax;
  return isMoneyMode() ? kMoneyDecimalMax : kDecimalMax;
}

int CXAmountPg::digitsOf(int editId) const {
  const CString text = GetDlgItem(editId)->GetWindowText();
  int value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && value <= 99; ++i)
    value = value * 10 + (text[i] - u'0');
  return std::min(value, digitsLimit(editId));
}

void CXAmountPg::OnDecimalDigits() {
  if (!m_initialised || m_showing) return;
  const int digits = digitsOf(IDC_DECIMAL_DIGITS);
  editRecord([digits](auto& fields) { *fields.NumDigits() = int16_t(digits); });
}

void CXAmountPg::OnGroupDigits() {
  if (!m_initialised || m_showing) return;
  const int digits = digitsOf(IDC_GROUP_DIGITS);
  editRecord([digits](auto& fields) { *fields.Grouping() = int16_t(digits); });
}

// The up arrow asks for -1 and raises the value.
void CXAmountPg::OnDigitsSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!m_initialised) return;
  const int editId = id == IDC_DECIMAL_SPIN ? IDC_DECIMAL_DIGITS : IDC_GROUP_DIGITS;
  const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  const int value = std::clamp(digitsOf(editId) - delta, 0, digitsLimit(editId));
  GetDlgItem(editId)->SetWindowText(FromUtf8(std::to_string(value)));
}

CString CXAmountPg::chosenText(int comboId) const {
  CComboBox box = combo(comboId);
  CString text;
  if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
  return box.GetCurSel() >= 0 ? text : box.GetWindowText();
}

bool CXAmountPg::acceptText(const CString& text, int limit, const CString& other, bool& restore) {
  const CString refusal = RefusalOf(text, limit, other);
  if (refusal.IsEmpty()) return true;
  restore = true;
  AfxMessageBox(refusal, MB_OK);
  return false;
}

void CXAmountPg::separatorChanged(int comboId, const CString& text) {
  if (!m_initialised || m_showing) return;
  const bool decimal = comboId == IDC_DECIMAL_SEP;
  const CString other = combo(decimal ? IDC_GROUP_SEP : IDC_DECIMAL_SEP).GetWindowText();
  if (!acceptText(text, kSeparatorLimit, other, decimal ? m_restoreDecimal : m_restoreGroup)) return;
  editRecord([&](auto& fields) { SetFixedText(decimal ? *fields.DecimalSep() : *fields.ThousandSep(), CutToLimit(text, kSeparatorLimit)); });
}

void CXAmountPg::OnDecimalSepChosen() { separatorChanged(IDC_DECIMAL_SEP, chosenText(IDC_DECIMAL_SEP)); }
void CXAmountPg::OnDecimalSepTyped() { separatorChanged(IDC_DECIMAL_SEP, combo(IDC_DECIMAL_SEP).GetWindowText()); }
void CXAmountPg::OnGroupSepChosen() { separatorChanged(IDC_GROUP_SEP, chosenText(IDC_GROUP_SEP)); }
void CXAmountPg::OnGroupSepTyped() { separatorChanged(IDC_GROUP_SEP, combo(IDC_GROUP_SEP).GetWindowText()); }

void CXAmountPg::OnDecimalSepLeft() {
  if (!m_restoreDecimal) return;
  m_restoreDecimal = false;
  visitRecord([this](auto& fields) { showText(IDC_DECIMAL_SEP, CString(FixedTextView(*fields.DecimalSep(true)))); });
}

void CXAmountPg::OnGroupSepLeft() {
  if (!m_restoreGroup) return;
  m_restoreGroup = false;
  visitRecord([this](auto& fields) { showText(IDC_GROUP_SEP, CString(FixedTextView(*fields.ThousandSep(true)))); });
}

void CXAmountPg::OnNegativeOrder() {
  if (!m_initialised) return;
  CComboBox box = combo(IDC_NEGATIVE_ORDER);
  if (box.GetCurSel() < 0) return;
  const auto order = int16_t(box.GetItemData(box.GetCurSel()));
  editRecord([order](auto& fields) { *fields.NegativeOrder() = order; });
}

void CXAmountPg::OnTrailingZeros() {
  if (!m_initialised) return;
  CComboBox box = combo(IDC_TRAILING_ZEROS);
  if (box.GetCurSel() < 0) return;
  const auto zeros = int16_t(box.GetItemData(box.GetCurSel()));
  editRecord([zeros](auto& fields) { *fields.TrailingZeros() = zeros; });
}

void CXAmountPg::OnCustomFormat() {
  if (!m_initialised) return;
  const int index = combo(IDC_CUSTOM_FORMAT).GetCurSel();
  if (index < 0) return;
  editRecord([index](auto& fields) { *fields.LeadingZero() = int16_t(index); });
  if (index > 0) CButton(GetDlgItem(IDC_LEADING_ZERO)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
  enableDigitControls(index == 0);
}

void CXAmountPg::OnLeadingZero() {
  if (!m_initialised) return;
  const bool checked = CButton(GetDlgItem(IDC_LEADING_ZERO)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  editRecord([checked](auto& fields) { *fields.LeadingZero() = int16_t(checked ? 0 : -1); });
}

void CXAmountPg::OnPositiveOrder() {
  if (!m_initialised || !isMoneyMode()) return;
  CComboBox box = combo(IDC_POSITIVE_ORDER);
  if (box.GetCurSel() < 0) return;
  m_moneyRecord.positiveOrder = int16_t(box.GetItemData(box.GetCurSel()));
  m_moneyRecord.members |= CMoneyStyle::M_POSITIVE_ORDER;
  SetModified(true);
}

void CXAmountPg::symbolChanged(const CString& text) {
  if (!m_initialised || m_showing || !isMoneyMode()) return;
  if (!acceptText(text, kSymbolLimit, CString(), m_restoreSymbol)) return;
  m_moneyRecord.SetCurrencySymbol(CutToLimit(text, kSymbolLimit));
  m_moneyRecord.members |= CMoneyStyle::M_CURRENCY_SYMBOL;
  SetModified(true);
}

void CXAmountPg::OnSymbolChosen() { symbolChanged(chosenText(IDC_MONEY_SYMBOL)); }
void CXAmountPg::OnSymbolTyped() { symbolChanged(combo(IDC_MONEY_SYMBOL).GetWindowText()); }

void CXAmountPg::OnSymbolLeft() {
  if (!m_restoreSymbol) return;
  m_restoreSymbol = false;
  showText(IDC_MONEY_SYMBOL, CString(FixedTextView(m_moneyRecord.currencySymbol)));
}
