#include "sheets/CXOptionsDlg.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/FormulaTables.h"

namespace {

using OptionIds = CXOptionsDlg;
constexpr DWORD kOptionCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kOptionRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kOptionEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kOptionItems[] = {
    {EDlgItemKind::Text, -1, u"Mi&n:", 7, 9, 30, 8, 0},
    {EDlgItemKind::Edit, OptionIds::IDC_MIN, u"", 40, 7, 70, 12, kOptionEdit},
    {EDlgItemKind::Text, -1, u"M&ax:", 120, 9, 30, 8, 0},
    {EDlgItemKind::Edit, OptionIds::IDC_MAX, u"", 150, 7, 70, 12, kOptionEdit},
    {EDlgItemKind::Button, OptionIds::IDC_EXCLUDE_EMPTY, u"&Exclude empty fields", 7, 27, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, OptionIds::IDC_EXCLUDE_ZERO, u"Exclude &zero values", 7, 40, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, OptionIds::IDC_IGNORE_GROUP, u"Ignore selected &group", 7, 53, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, -1, u"Assistants:", 7, 68, 110, 50, BS_GROUPBOX},
    {EDlgItemKind::Button, OptionIds::IDC_ASSISTANTS_INCLUDE, u"&Include", 13, 80, 90, 10, kOptionRadio | WS_GROUP},
    {EDlgItemKind::Button, OptionIds::IDC_ASSISTANTS_EXCLUDE, u"Exclu&de", 13, 92, 90, 10, kOptionRadio},
    {EDlgItemKind::Button, OptionIds::IDC_ASSISTANTS_ONLY, u"&Only", 13, 104, 90, 10, kOptionRadio},
    {EDlgItemKind::Button, -1, u"Duplicates:", 125, 68, 110, 50, BS_GROUPBOX},
    {EDlgItemKind::Button, OptionIds::IDC_DUPLICATES_INCLUDE, u"Incl&ude", 131, 80, 90, 10, kOptionRadio | WS_GROUP},
    {EDlgItemKind::Button, OptionIds::IDC_DUPLICATES_EXCLUDE, u"E&xclude", 131, 92, 90, 10, kOptionRadio},
    {EDlgItemKind::Button, OptionIds::IDC_DUPLICATES_ALLOCATE, u"A&llocate", 131, 104, 90, 10, kOptionRadio},
    {EDlgItemKind::Text, -1, u"&Round:", 7, 128, 30, 8, 0},
    {EDlgItemKind::ComboBox, OptionIds::IDC_ROUND, u"", 40, 126, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Digit&s:", 120, 128, 30, 8, 0},
    {EDlgItemKind::Edit, OptionIds::IDC_DIGITS, u"", 150, 126, 30, 12, kOptionEdit},
    {EDlgItemKind::UpDown, OptionIds::IDC_DIGITS_SPIN, u"", 180, 126, 10, 12, 0},
};
constexpr DLGTEMPLATE kOptionsTemplate = {OptionIds::IDD, u"Options", WS_CHILD | DS_CONTROL, 250, 150, u"MS Shell Dlg", 8,
                                          kOptionItems, std::size(kOptionItems)};

constexpr int kAssistantIds[3] = {OptionIds::IDC_ASSISTANTS_INCLUDE, OptionIds::IDC_ASSISTANTS_EXCLUDE, OptionIds::IDC_ASSISTANTS_ONLY};
constexpr int kDuplicateIds[3] = {OptionIds::IDC_DUPLICATES_INCLUDE, OptionIds::IDC_DUPLICATES_EXCLUDE, OptionIds::IDC_DUPLICATES_ALLOCATE};
// Limits beyond these are no limits.
constexpr double kShownLimit = 1e16;
constexpr const WCHAR* kMinAboveMax = u"The Maximum must be greater than the Minimum.";

// A whole number as typed, sign included; what follows its digits does not count.
int TypedWhole(const CString& text) {
  const bool negative = text.GetLength() > 0 && text[0] == u'-';
  int value = 0;
  for (int i = negative ? 1 : 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && value <= 999; ++i)
    value = value * 10 + (text[i] - u'0');
  return negative ? -value : value;
}

CString WholeText(int value) { return FromUtf8(std::to_string(value)); }

bool HasNoLimits(int32_t function) {
  return FormulaClassOf(function) == EFormulaClass::noOperand || function == ef6Ref;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXOptionsDlg, CPropertyPage)
ON_BN_CLICKED(CXOptionsDlg::IDC_EXCLUDE_ZERO, OnExcludeZero)
ON_BN_CLICKED(CXOptionsDlg::IDC_EXCLUDE_EMPTY, OnExcludeEmpty)
ON_BN_CLICKED(CXOptionsDlg::IDC_IGNORE_GROUP, OnIgnoreGroup)
ON_CBN_SELCHANGE(CXOptionsDlg::IDC_ROUND, OnRoundChanged)
ON_EN_CHANGE(CXOptionsDlg::IDC_DIGITS, OnDigitsChanged)
ON_NOTIFY(UDN_DELTAPOS, CXOptionsDlg::IDC_DIGITS_SPIN, OnDigitsSpin)
END_MESSAGE_MAP()

CXOptionsDlg::CXOptionsDlg(CXFormulasPropSheet& sheet) : CPropertyPage(kOptionsTemplate), m_sheet(sheet) {}

bool CXOptionsDlg::checked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }
void CXOptionsDlg::check(int id, bool on) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }
void CXOptionsDlg::enable(int id, bool on) { GetDlgItem(id)->EnableWindow(on); }

int CXOptionsDlg::chosenOf(const int (&ids)[3]) const {
  for (int i = 0; i < 3; ++i)
    if (checked(ids[i])) return i;
  return 0;
}

BOOL CXOptionsDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_min.SubclassDlgItem(IDC_MIN, this);
  m_max.SubclassDlgItem(IDC_MAX, this);
  const CFormula6& formula = m_sheet.working();
  if (std::fabs(formula.lowerBound) <= kShownLimit) m_min.SetValue(formula.lowerBound);
  if (std::fabs(formula.upperBound) <= kShownLimit) m_max.SetValue(formula.upperBound);
  check(IDC_EXCLUDE_EMPTY, formula.excludeEmpty);
  check(IDC_EXCLUDE_ZERO, formula.excludeZero);
  check(IDC_IGNORE_GROUP, formula.ignoreSelectedGroup);
  check(kAssistantIds[std::min<DWORD>(formula.assistants, 2)], true);
  check(kDuplicateIds[std::min<DWORD>(formula.duplicates, 2)], true);
  CComboBox round(GetDlgItem(IDC_ROUND)->GetSafeHwnd());
  for (const WCHAR* entry : {u"  ", u"Up", u"Down"}) round.AddString(entry);
  round.SetCurSel(int(std::min<DWORD>(formula.roundMode, 2)));
  if (formula.members & CFormula6::M_ROUND) GetDlgItem(IDC_DIGITS)->SetWindowText(WholeText(int(formula.roundDigits)));
  enableDigits();
  if (formula.excludeZero) enable(IDC_EXCLUDE_EMPTY, false);
  const bool limits = !HasNoLimits(formula.function);
  enable(IDC_MIN, limits);
  enable(IDC_MAX, limits);
  m_initialised = true;
  return TRUE;
}

void CXOptionsDlg::enableDigits() {
  const bool on = CComboBox(GetDlgItem(IDC_ROUND)->GetSafeHwnd()).GetCurSel() > 0;
  enable(IDC_DIGITS, on);
  enable(IDC_DIGITS_SPIN, on);
}

void CXOptionsDlg::followFunction(int32_t function) {
  if (!GetSafeHwnd() || checked(IDC_EXCLUDE_ZERO)) return;
  CFormula6& formula = m_sheet.working();
  const auto set = [&](int id, bool enabled, int on) {
    enable(id, enabled);
    if (on < 0) return;
    check(id, on);
    (id == IDC_EXCLUDE_ZERO ? formula.excludeZero : formula.excludeEmpty) = BYTE(on);
  };
  switch (function) {
    case ef6Cnt: case ef6Ref: set(IDC_EXCLUDE_EMPTY, false, 0); set(IDC_EXCLUDE_ZERO, false, 0); break;
    case ef6Cmp: set(IDC_EXCLUDE_ZERO, false, 0); set(IDC_EXCLUDE_EMPTY, true, -1); break;
    case ef6Fot: case ef6Min: case ef6Max: case ef6Prd: case ef6Sum:
      set(IDC_EXCLUDE_ZERO, true, -1);
      set(IDC_EXCLUDE_EMPTY, false, 1);
      break;
    default: set(IDC_EXCLUDE_EMPTY, true, -1); set(IDC_EXCLUDE_ZERO, true, -1); break;
  }
  const bool limits = !HasNoLimits(function);
  enable(IDC_MIN, limits);
  enable(IDC_MAX, limits);
}

void CXOptionsDlg::OnExcludeZero() {
  CFormula6& formula = m_sheet.working();
  formula.members |= CFormula6::M_EXCLUDE_ZERO;
  formula.excludeZero = checked(IDC_EXCLUDE_ZERO);
  if (formula.excludeZero) {
    enable(IDC_EXCLUDE_EMPTY, false);
    check(IDC_EXCLUDE_EMPTY, true);
  } else {
    followFunction(formula.function);
  }
}

void CXOptionsDlg::OnExcludeEmpty() {
  m_sheet.working().members |= CFormula6::M_EXCLUDE_EMPTY;
  m_sheet.working().excludeEmpty = checked(IDC_EXCLUDE_EMPTY);
}

void CXOptionsDlg::OnIgnoreGroup() {
  m_sheet.working().members |= CFormula6::M_IGNORE_SELECTED_GROUP;
  m_sheet.working().ignoreSelectedGroup = checked(IDC_IGNORE_GROUP);
}

void CXOptionsDlg::OnRoundChanged() {
  m_sheet.working().members |= CFormula6::M_ROUND;
  m_sheet.working().roundMode = DWORD(std::max(0, CComboBox(GetDlgItem(IDC_ROUND)->GetSafeHwnd()).GetCurSel()));
  enableDigits();
}

// Rounding keeps 0 to 15 decimals; a number outside is brought back at once.
void CXOptionsDlg::OnDigitsChanged() {
  if (!m_initialised || m_inDigits) return;
  m_sheet.working().members |= CFormula6::M_ROUND;
  const CString text = GetDlgItem(IDC_DIGITS)->GetWindowText();
  const int typed = TypedWhole(text);
  const int kept = std::clamp(typed, 0, kMaxDigits);
  if (kept != typed && !text.IsEmpty() && text != u"-") {
    m_inDigits = true;
    GetDlgItem(IDC_DIGITS)->SetWindowText(WholeText(kept));
    m_inDigits = false;
  }
}

void CXOptionsDlg::OnDigitsSpin(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int now = TypedWhole(GetDlgItem(IDC_DIGITS)->GetWindowText());
  const int step = reinterpret_cast<NMUPDOWN*>(header)->iDelta < 0 ? 1 : -1;
  GetDlgItem(IDC_DIGITS)->SetWindowText(WholeText(std::clamp(now + step, 0, kMaxDigits)));
}

bool CXOptionsDlg::acceptChanges() {
  if (!GetSafeHwnd()) return true;
  CFormula6& formula = m_sheet.working();
  double low = m_min.GetWindowText().IsEmpty() ? CFormula6::kOpenLower : m_min.GetValue();
  double high = m_max.GetWindowText().IsEmpty() ? CFormula6::kOpenUpper : m_max.GetValue();
  if (low < -kShownLimit) low = CFormula6::kOpenLower;
  if (high > kShownLimit) high = CFormula6::kOpenUpper;
  if (low > high) {
    AfxMessageBox(kMinAboveMax, MB_OK);
    m_min.SetWindowText(u"");
    m_min.SetFocus();
    return false;
  }
  const auto store = [&](DWORD& value, DWORD chosen, LONG member) {
    if (value == chosen) return;
    value = chosen;
    formula.members |= member;
  };
  store(formula.duplicates, DWORD(chosenOf(kDuplicateIds)), CFormula6::M_DUPLICATES);
  store(formula.assistants, DWORD(chosenOf(kAssistantIds)), CFormula6::M_ASSISTANTS);
  formula.excludeEmpty = checked(IDC_EXCLUDE_EMPTY);
  formula.excludeZero = checked(IDC_EXCLUDE_ZERO);
  formula.lowerBound = low;
  formula.upperBound = high;
  formula.roundDigits = DWORD(std::clamp(TypedWhole(GetDlgItem(IDC_DIGITS)->GetWindowText()), 0, kMaxDigits));
  return true;
}
