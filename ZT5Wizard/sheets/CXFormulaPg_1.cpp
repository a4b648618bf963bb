#include "sheets/CXFormulaPg_1.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/CXOptionsDlg.h"
#include "sheets/FormulaTables.h"

namespace {

using FormulaIds = CXFormulaPg_1;
constexpr DWORD kFormulaList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kFormulaCombo = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kFormulaEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kFormulaItems[] = {
    {EDlgItemKind::Text, -1, u"&Function:", 7, 9, 50, 8, 0},
    {EDlgItemKind::ComboBox, FormulaIds::IDC_FUNCTION, u"", 60, 7, 120, 120, kFormulaList},
    {EDlgItemKind::Text, 4147, u"&Type:", 7, 27, 60, 8, 0},
    {EDlgItemKind::Text, 4755, u"&Argument:", 110, 27, 60, 8, 0},
    {EDlgItemKind::ComboBox, FormulaIds::kTypeIds[0], u"", 7, 38, 95, 80, kFormulaList},
    {EDlgItemKind::ComboBox, FormulaIds::kValueListIds[0], u"", 110, 38, 130, 120, kFormulaList},
    {EDlgItemKind::Edit, FormulaIds::kValueEditIds[0], u"", 110, 38, 130, 12, kFormulaEdit},
    {EDlgItemKind::ComboBox, FormulaIds::IDC_OPERATOR2, u"", 245, 38, 30, 80, kFormulaList},
    {EDlgItemKind::ComboBox, FormulaIds::kTypeIds[1], u"", 7, 56, 95, 80, kFormulaList},
    {EDlgItemKind::ComboBox, FormulaIds::kValueListIds[1], u"", 110, 56, 130, 120, kFormulaList},
    {EDlgItemKind::Edit, FormulaIds::kValueEditIds[1], u"", 110, 56, 130, 12, kFormulaEdit},
    {EDlgItemKind::ComboBox, FormulaIds::IDC_OPERATOR3, u"", 245, 56, 30, 80, kFormulaList},
    {EDlgItemKind::ComboBox, FormulaIds::kTypeIds[2], u"", 7, 74, 95, 80, kFormulaList},
    {EDlgItemKind::ComboBox, FormulaIds::kValueListIds[2], u"", 110, 74, 130, 120, kFormulaList},
    {EDlgItemKind::Edit, FormulaIds::kValueEditIds[2], u"", 110, 74, 130, 12, kFormulaEdit},
    {EDlgItemKind::Text, FormulaIds::IDC_START_LABEL, u"&Start Position:", 7, 96, 80, 8, 0},
    {EDlgItemKind::ComboBox, FormulaIds::IDC_START, u"", 90, 94, 100, 80, kFormulaCombo},
    {EDlgItemKind::Text, FormulaIds::IDC_COUNT_LABEL, u"Number of C&haracters:", 7, 114, 80, 8, 0},
    {EDlgItemKind::ComboBox, FormulaIds::IDC_COUNT, u"", 90, 112, 100, 80, kFormulaCombo},
    {EDlgItemKind::Text, FormulaIds::IDC_COUNT_HELP, u"", 195, 114, 90, 16, 0},
    {EDlgItemKind::Text, -1, u"&Range:", 7, 136, 50, 8, 0},
    {EDlgItemKind::ComboBox, FormulaIds::IDC_RANGE, u"", 60, 134, 120, 120, kFormulaList},
};
constexpr DLGTEMPLATE kFormulaTemplate = {FormulaIds::IDD, u"Formula", WS_CHILD | DS_CONTROL, 290, 155, u"MS Shell Dlg", 8,
                                          kFormulaItems, std::size(kFormulaItems)};

constexpr const WCHAR* kRowTypeLabels[] = {u"Field", u"Text", u"Number"};
constexpr const WCHAR* kOperatorLabels[] = {u"  ", u"+", u"-", u"*", u"/"};
constexpr int kOperatorCount = int(std::size(kOperatorLabels));
constexpr int kFieldTypeOf(DWORD schema) { return int(schema & 0xFF); }
constexpr int kMoneyType = 3, kAmountType = 4, kPictureType = 5, kDateType = 6;

bool IsNumericField(const CCmnFieldDef& field) {
  const int type = kFieldTypeOf(field.getSchema());
  return type == kMoneyType || type == kAmountType;
}
// The project's definition of the field; a field new in the grid has none yet and is named by its
// line field id alone.
XVariant FieldReference(CCmnFieldDef* field) {
  XVariant value;
  if (field && field->m_engine) value.SetObject(field->m_engine.get());
  return value;
}

bool IsLive(const CCmnFieldDef& field) { return field.m_nState != CCmnFieldDef::stDeleted; }

int DataIndex(const CComboBox& list, DWORD_PTR data) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetItemData(i) == data) return i;
  return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXFormulaPg_1, CPropertyPage)
ON_CBN_SELCHANGE(CXFormulaPg_1::IDC_FUNCTION, OnFunctionChanged)
ON_CONTROL_RANGE(CBN_SELCHANGE, 4739, 4754, OnTypeChanged)
ON_CONTROL_RANGE(CBN_SELCHANGE, CXFormulaPg_1::IDC_OPERATOR2, CXFormulaPg_1::IDC_OPERATOR3, OnOperatorChanged)
END_MESSAGE_MAP()

CXFormulaPg_1::CXFormulaPg_1(CXFormulasPropSheet& sheet) : CPropertyPage(kFormulaTemplate), m_sheet(sheet) {}

void CXFormulaPg_1::show(int id, bool on) {
  if (CWnd* item = GetDlgItem(id)) item->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// A field whose formula names the edited field, or a field that does, would make a loop.
void CXFormulaPg_1::gatherCandidates() {
  CCmnFieldDef* edited = m_sheet.editedField();
  std::set<LONG> users;
  if (edited) users.insert(edited->getID());
  for (bool grown = true; grown;) {
    grown = false;
    for (CCmnFieldDef* field : m_sheet.fields()) {
      std::vector<LONG> lines;
      if (users.count(field->getID()) || !field->isFormula(&lines)) continue;
      if (std::any_of(lines.begin(), lines.end(), [&](LONG id) { return users.count(id) > 0; }))
        grown = users.insert(field->getID()).second || grown;
    }
  }
  m_candidates.clear();
  m_numericFields = false;
  for (CCmnFieldDef* field : m_sheet.fields()) {
    if (!IsLive(*field) || users.count(field->getID())) continue;
    m_candidates.push_back(field);
    m_numericFields = m_numericFields || IsNumericField(*field);
  }
}

BOOL CXFormulaPg_1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CCmnPropFormulaFmt& formula = m_sheet.working();
  CCmnFieldDef* edited = m_sheet.editedField();
  if (edited && edited->m_bBecomingFormula) {
    formula.function = ef6Cnt;
    formula.range = ef6RangeSub;
    formula.ignoreSelectedGroup = 0;
    formula.excludeEmpty = 1;
    formula.excludeZero = 0;
    formula.lowerBound = CFormula6::kOpenLower;
    formula.upperBound = CFormula6::kOpenUpper;
    formula.arguments.clear();
    formula.resetLines();
    formula.members |= CFormula6::M_FUNCTION | CFormula6::M_EXCLUDE_EMPTY | CFormula6::M_BOUNDS;
  }
  for (int row = 0; row < kRows; ++row) m_edits[size_t(row)].SubclassDlgItem(kValueEditIds[size_t(row)], this);
  gatherCandidates();
  fillFunctions();
  for (int id : {IDC_OPERATOR2, IDC_OPERATOR3}) {
    CComboBox list = combo(id);
    for (int op = 0; op < kOperatorCount; ++op) list.SetItemData(list.AddString(kOperatorLabels[op]), DWORD_PTR(op));
  }
  // Substring entries follow the operands.
  const XVariant* start = nullptr;
  const XVariant* count = nullptr;
  std::vector<std::pair<LONG, XVariant>> operands;
  for (const auto& entry : formula.arguments) {
    if (entry.first == kStartKey) start = &entry.second;
    else if (entry.first == kCountKey) count = &entry.second;
    else operands.push_back(entry);
  }
  for (int row = 0; row < kRows; ++row) {
    const XVariant value = size_t(row) < operands.size() ? operands[size_t(row)].second : XVariant();
    const int type = value.Tag() == XVariant::kText ? rtText : value.Tag() == XVariant::kNumber ? rtNumber : rtField;
    CComboBox types = combo(kTypeIds[size_t(row)]);
    for (int t = 0; t <= rtNumber; ++t) types.SetItemData(types.AddString(kRowTypeLabels[t]), DWORD_PTR(t));
    types.SetCurSel(type);
    if (type == rtText) m_edits[size_t(row)].SetWindowText(value.GetText());
    if (type == rtNumber) m_edits[size_t(row)].SetValue(value.GetDouble());
    if (row > 0) {
      const LONG op = size_t(row) < operands.size() ? operands[size_t(row)].first : 0;
      combo(row == 1 ? IDC_OPERATOR2 : IDC_OPERATOR3).SetCurSel(op >= 0 && op < kOperatorCount ? int(op) : 0);
    }
    fillRow(row);
    CCmnFieldDef* field = fieldOf(value);
    if (!field) field = m_sheet.fields().getFieldDefByID(formula.getLineFdId(row));
    if (field && type == rtField) {
      CComboBox values = combo(kValueListIds[size_t(row)]);
      values.SetCurSel(DataIndex(values, DWORD_PTR(field)));
    }
  }
  fillSubstringBox(IDC_START, start);
  fillSubstringBox(IDC_COUNT, count);
  fillRanges(false);
  showRows();
  m_loaded = true;
  return TRUE;
}

int32_t CXFormulaPg_1::chosenFunction() const {
  CComboBox list = combo(IDC_FUNCTION);
  return list.GetCurSel() < 0 ? ef6Cnt : int32_t(list.GetItemData(list.GetCurSel()));
}

void CXFormulaPg_1::fillFunctions() {
  const bool others = !m_candidates.empty();
  CComboBox list = combo(IDC_FUNCTION);
  for (const FormulaFunction& function : FormulaFunctions()) {
    const bool numeric = function.kind == EFormulaClass::numeric || function.kind == EFormulaClass::equals;
    if (!others && function.kind != EFormulaClass::noOperand) continue;
    if (numeric && !m_numericFields) continue;
    list.SetItemData(list.AddString(function.label), DWORD_PTR(function.code));
  }
  const int32_t stored = m_sheet.working().function;
  const int at = DataIndex(list, DWORD_PTR(stored == ef6None ? ef6Cnt : stored));
  list.SetCurSel(at >= 0 ? at : DataIndex(list, DWORD_PTR(ef6Cnt)));
}

void CXFormulaPg_1::fillRanges(bool selectSelf) {
  const int32_t function = chosenFunction();
  CComboBox list = combo(IDC_RANGE);
  list.ResetContent();
  for (const FormulaRange& range : FormulaRanges()) {
    bool offered = range.code != ef6RangeSlf;
    if (IsPerBoxFormula(function))
      offered = range.code == ef6RangeMgr || (range.code == ef6RangeSlf && function != ef6Ref) ||
                (range.code == ef6RangeAll && function == ef6Ulv);
    if (offered) list.SetItemData(list.AddString(range.label), DWORD_PTR(range.code));
  }
  CCmnPropFormulaFmt& formula = m_sheet.working();
  const int self = DataIndex(list, DWORD_PTR(ef6RangeSlf));
  if (selectSelf && self >= 0) formula.range = ef6RangeSlf;
  const int at = DataIndex(list, DWORD_PTR(formula.range));
  list.SetCurSel(at >= 0 ? at : 0);
  if (at < 0 && list.GetCount() > 0) formula.range = int32_t(list.GetItemData(0));
}

bool CXFormulaPg_1::fieldFits(const CCmnFieldDef& field, int32_t function) const {
  const int type = kFieldTypeOf(field.getSchema());
  switch (FormulaClassOf(function)) {
    case EFormulaClass::noOperand: return false;
    case EFormulaClass::reference: return true;
    case EFormulaClass::datePart: return type == kDateType;
    case EFormulaClass::text: case EFormulaClass::substring: return type < kMoneyType || type > kDateType;
    default: return IsNumericField(field);
  }
}

void CXFormulaPg_1::fillRow(int row) {
  const int32_t function = chosenFunction();
  CComboBox values = combo(kValueListIds[size_t(row)]);
  auto* kept = values.GetCurSel() >= 0 ? reinterpret_cast<CCmnFieldDef*>(values.GetItemData(values.GetCurSel())) : nullptr;
  values.ResetContent();
  for (CCmnFieldDef* field : m_candidates)
    if (fieldFits(*field, function)) values.SetItemData(values.AddString(field->m_name), DWORD_PTR(field));
  const int at = kept ? DataIndex(values, DWORD_PTR(kept)) : -1;
  values.SetCurSel(at >= 0 ? at : (values.GetCount() > 0 ? 0 : -1));
}

void CXFormulaPg_1::fillSubstringBox(int id, const XVariant* stored) {
  CComboBox box = combo(id);
  for (CCmnFieldDef* field : m_candidates)
    if (kFieldTypeOf(field->getSchema()) == kAmountType) box.SetItemData(box.AddString(field->m_name), DWORD_PTR(field));
  CCmnFieldDef* field = stored ? fieldOf(*stored) : nullptr;
  if (field) box.SetCurSel(DataIndex(box, DWORD_PTR(field)));
  else box.SetWindowText(FromUtf8(std::to_string(stored && stored->Tag() == XVariant::kNumber ? long(stored->GetDouble()) : 1L)));
}

int CXFormulaPg_1::shownRows() const {
  switch (FormulaClassOf(chosenFunction())) {
    case EFormulaClass::noOperand: return 0;
    case EFormulaClass::text: case EFormulaClass::substring: case EFormulaClass::reference: return 1;
    default: return kRows;
  }
}

// A row counts while it shows and no blank operator stands before it or before the row above.
bool CXFormulaPg_1::rowUsed(int row) const {
  if (row >= shownRows()) return false;
  for (int r = 1; r <= row; ++r)
    if (combo(r == 1 ? IDC_OPERATOR2 : IDC_OPERATOR3).GetCurSel() <= 0) return false;
  return true;
}

void CXFormulaPg_1::showRows() {
  const int rows = shownRows();
  show(4147, rows > 0);
  show(4755, rows > 0);
  for (int row = 0; row < kRows; ++row) {
    const bool shown = row < rows;
    const bool used = rowUsed(row);
    const bool byList = combo(kTypeIds[size_t(row)]).GetCurSel() == rtField;
    show(kTypeIds[size_t(row)], shown);
    show(kValueListIds[size_t(row)], shown && byList);
    show(kValueEditIds[size_t(row)], shown && !byList);
    for (int id : {kTypeIds[size_t(row)], kValueListIds[size_t(row)], kValueEditIds[size_t(row)]}) GetDlgItem(id)->EnableWindow(used);
  }
  show(IDC_OPERATOR2, rows > 1);
  show(IDC_OPERATOR3, rows > 1);
  GetDlgItem(IDC_OPERATOR3)->EnableWindow(combo(IDC_OPERATOR2).GetCurSel() > 0);
  const int32_t function = chosenFunction();
  const bool count = FormulaClassOf(function) == EFormulaClass::substring;
  for (int id : {IDC_START_LABEL, IDC_START}) show(id, function == ef6Smd);
  for (int id : {IDC_COUNT_LABEL, IDC_COUNT, IDC_COUNT_HELP}) show(id, count);
}

// The lists notify while they are filled; only the user's choices count.
void CXFormulaPg_1::OnFunctionChanged() {
  if (!m_loaded) return;
  m_sheet.working().members |= CFormula6::M_FUNCTION;
  const int32_t function = chosenFunction();
  fillRanges(IsPerBoxFormula(function) && function != ef6Eqs);
  for (int row = 0; row < kRows; ++row) fillRow(row);
  showRows();
  m_sheet.optionsPage().followFunction(function);
}

void CXFormulaPg_1::OnTypeChanged(UINT) {
  if (m_loaded) showRows();
}

void CXFormulaPg_1::OnOperatorChanged(UINT id) {
  if (!m_loaded) return;
  m_sheet.working().members |= CFormula6::M_FUNCTION;
  if (id == UINT(IDC_OPERATOR2) && combo(IDC_OPERATOR2).GetCurSel() <= 0) combo(IDC_OPERATOR3).SetCurSel(0);
  showRows();
}

CCmnFieldDef* CXFormulaPg_1::fieldOf(const XVariant& value) const {
  vlx::XObj* named = value.GetObject();
  if (!named) return nullptr;
  for (CCmnFieldDef* field : m_candidates)
    if (field->m_engine && static_cast<vlx::XObj*>(field->m_engine.get()) == named) return field;
  return nullptr;
}

CCmnFieldDef* CXFormulaPg_1::chosenField(int listId) const {
  CComboBox list = combo(listId);
  return list.GetCurSel() < 0 ? nullptr : reinterpret_cast<CCmnFieldDef*>(list.GetItemData(list.GetCurSel()));
}

XVariant CXFormulaPg_1::rowValue(int row) const {
  XVariant value;
  switch (combo(kTypeIds[size_t(row)]).GetCurSel()) {
    case rtText: value.SetString(m_edits[size_t(row)].GetWindowText()); break;
    case rtNumber: value.SetDouble(const_cast<CDblEd&>(m_edits[size_t(row)]).GetValue()); break;
    default: value = FieldReference(chosenField(kValueListIds[size_t(row)]));
  }
  return value;
}

// A chosen field, else the typed count; a count below 1 counts as 1.
XVariant CXFormulaPg_1::substringValue(int id) const {
  CComboBox box = combo(id);
  XVariant value;
  const int chosen = box.GetCurSel();
  CString chosenName;
  if (chosen >= 0) box.GetLBText(chosen, chosenName);
  if (chosen >= 0 && chosenName == box.GetWindowText()) {
    return FieldReference(reinterpret_cast<CCmnFieldDef*>(box.GetItemData(chosen)));
  }
  const double typed = std::floor(std::atof(ToUtf8(box.GetWindowText().GetString()).c_str()));
  value.SetDouble(typed < 1 ? 1 : typed);
  return value;
}

bool CXFormulaPg_1::acceptChanges() {
  if (!m_loaded) return true;
  CCmnPropFormulaFmt& formula = m_sheet.working();
  const int32_t function = chosenFunction();
  formula.function = function;
  CComboBox ranges = combo(IDC_RANGE);
  if (ranges.GetCurSel() >= 0) formula.range = int32_t(ranges.GetItemData(ranges.GetCurSel()));
  formula.members |= CFormula6::M_FUNCTION;
  formula.arguments.clear();
  for (int line = 0; line < kRows; ++line) formula.setLineFdId(line, -1);
  if (FormulaClassOf(function) == EFormulaClass::noOperand) return true;
  formula.members |= CFormula6::M_IGNORE_SELECTED_GROUP;
  for (int row = 0; row < kRows && rowUsed(row); ++row) {
    const LONG op = row == 0 ? 0 : LONG(combo(row == 1 ? IDC_OPERATOR2 : IDC_OPERATOR3).GetCurSel());
    XVariant value = rowValue(row);
    CCmnFieldDef* field = chosenField(kValueListIds[size_t(row)]);
    if (field && combo(kTypeIds[size_t(row)]).GetCurSel() == rtField) formula.setLineFdId(row, field->getID());
    formula.arguments.emplace_back(op, std::move(value));
  }
  if (function == ef6Smd) formula.arguments.emplace_back(kStartKey, substringValue(IDC_START));
  if (FormulaClassOf(function) == EFormulaClass::substring) formula.arguments.emplace_back(kCountKey, substringValue(IDC_COUNT));
  return true;
}
