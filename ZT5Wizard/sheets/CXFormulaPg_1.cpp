#include "sheets/CXFormulaPg_1.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "ZTViewCtrl/Unit.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/CXOptionsDlg.h"
#include "sheets/FormulaTables.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "ZTChart/view/IConstantEdit.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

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

constexpr const WCHAR* kRowTypeLabels[] = {u"Field", u"Text", u"Number", u"Date", u"Date (Years)", u"Date (Months)", u"Date (Days)", u"Constant"};
constexpr const WCHAR* kIncorrectDate = u"Incorrect date format";
constexpr const WCHAR* kEqualsDateQuestion =
    u"The Date(Days), Date(Months) and Date(Years) types must be used with a valid Date Field or Date Constant when used "
    u"with the Equals Function.  If you want to calculate the number of days, months or years, you will need to select the "
    u"appropriate function in the Function drop down menu.  Are you trying to calculate the number days?";

bool IsDuration(int type) { return type >= CXFormulaPg_1::rtYears && type <= CXFormulaPg_1::rtDays; }
// A row of these types gives a date.
bool GivesDate(int type) {
  return type == CXFormulaPg_1::rtField || type == CXFormulaPg_1::rtDate || type == CXFormulaPg_1::rtConstant;
}
bool ShowsList(int type) { return type == CXFormulaPg_1::rtField || type == CXFormulaPg_1::rtConstant; }

int TypeOfValue(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kText: return CXFormulaPg_1::rtText;
    case XVariant::kNumber: return CXFormulaPg_1::rtNumber;
    case XVariant::kDate: return CXFormulaPg_1::rtDate;
    case XVariant::kDateSpan:
      if (value.GetSpanKind() >= XVariant::kSpanYears && value.GetSpanKind() <= XVariant::kSpanDays)
        return CXFormulaPg_1::rtYears + value.GetSpanKind() - XVariant::kSpanYears;
      return CXFormulaPg_1::rtDays;
    default: return dynamic_cast<XChConstant*>(value.GetObject()) ? CXFormulaPg_1::rtConstant : CXFormulaPg_1::rtField;
  }
}

LONG SpanCount(const XVariant& span) {
  switch (span.GetSpanKind()) {
    case XVariant::kSpanYears: return span.GetSpanYears();
    case XVariant::kSpanMonths: return span.GetSpanMonths();
    default: return span.GetSpanDays();
  }
}
constexpr const WCHAR* kOperatorLabels[] = {u"  ", u"+", u"-", u"*", u"/"};
constexpr int kTypedPrecision = 16, kShownPrecision = 2;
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
  m_numericFields = m_dateFields = m_textFields = false;
  for (CCmnFieldDef* field : m_sheet.fields()) {
    if (!IsLive(*field) || users.count(field->getID())) continue;
    m_candidates.push_back(field);
    m_numericFields = m_numericFields || IsNumericField(*field);
    const int type = kFieldTypeOf(field->getSchema());
    m_dateFields = m_dateFields || type == kDateType;
    m_textFields = m_textFields || type == 1 || type == 2;
  }
}

// Typed numbers show in full while the page is open.
CXFormulaPg_1::~CXFormulaPg_1() {
  if (m_loaded) CUnit::m_inchPrecision = kShownPrecision;
}

BOOL CXFormulaPg_1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CUnit::m_inchPrecision = kTypedPrecision;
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
  if (auto* start = qobject_cast<QComboBox*>(GetDlgItem(IDC_START)->GetSafeHwnd())) m_startEdit.AttachEdit(start->lineEdit());
  gatherCandidates();
  gatherConstants();
  fillFunctions();
  fillOperators();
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
    const int type = TypeOfValue(value);
    if (type == rtText) m_edits[size_t(row)].SetWindowText(value.GetText());
    if (type == rtNumber) m_edits[size_t(row)].SetValue(value.GetDouble());
    if (IsDuration(type)) m_edits[size_t(row)].SetValue(double(SpanCount(value)));
    if (type == rtDate) showDate(row, value.GetDouble());
    m_loadedTypes[size_t(row)] = type;
    if (row > 0) {
      const LONG op = size_t(row) < operands.size() ? operands[size_t(row)].first : 0;
      CComboBox ops = combo(row == 1 ? IDC_OPERATOR2 : IDC_OPERATOR3);
      ops.SetCurSel(op >= 0 && op < ops.GetCount() ? int(op) : 0);
    }
    fillRow(row);
    CCmnFieldDef* field = fieldOf(value);
    if (!field) field = m_sheet.fields().getFieldDefByID(formula.getLineFdId(row));
    if (XChConstant* constant = type == rtConstant ? constantOf(value) : nullptr) {
      CComboBox values = combo(kValueListIds[size_t(row)]);
      values.SetCurSel(DataIndex(values, DWORD_PTR(constant)));
    }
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

void CXFormulaPg_1::gatherConstants() {
  m_constantList.clear();
  XPtr<XIterator> all;
  if (IConstantEdit* constants = m_sheet.constants()) constants->getConstants(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item);) {
    auto* constant = dynamic_cast<XChConstant*>(item.get());
    XPtr<XProperty> property;
    const auto* style = constant && constant->GetConstantStyle(&property) ? dynamic_cast<const CConstantStyle*>(property.get()) : nullptr;
    auto* named = dynamic_cast<XObject*>(item.get());
    if (style && named) m_constantList.push_back({XPtr<XChConstant>(constant), DWORD(style->valueType), named->GetName()});
  }
}

void CXFormulaPg_1::constantsChanged() {
  if (!m_loaded) return;
  gatherConstants();
  refillFrom(0);
}

std::vector<DWORD> CXFormulaPg_1::constantKinds() const {
  switch (FormulaClassOf(chosenFunction())) {
    case EFormulaClass::datePart: return {XVariant::kDate};
    case EFormulaClass::text: case EFormulaClass::substring: return {XVariant::kText};
    case EFormulaClass::equals: return {XVariant::kNumber, XVariant::kDate};
    case EFormulaClass::numeric: return {XVariant::kNumber};
    default: return {};
  }
}

bool CXFormulaPg_1::hasConstantOf(const std::vector<DWORD>& kinds) const {
  return std::any_of(m_constantList.begin(), m_constantList.end(),
                     [&](const Constant& c) { return std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end(); });
}

XChConstant* CXFormulaPg_1::constantOf(const XVariant& value) const {
  for (const Constant& c : m_constantList)
    if (static_cast<vlx::XObj*>(c.constant.get()) == value.GetObject()) return c.constant.get();
  return nullptr;
}

int CXFormulaPg_1::rowType(int row) const {
  CComboBox types = combo(kTypeIds[size_t(row)]);
  return types.GetCurSel() < 0 ? rtField : int(types.GetItemData(types.GetCurSel()));
}

// The first row's operand decides whether Equals works on dates.
bool CXFormulaPg_1::isDateFunction() const {
  const int32_t function = chosenFunction();
  if (FormulaClassOf(function) == EFormulaClass::datePart) return true;
  if (function != ef6Eqs) return false;
  const int first = rowType(0);
  if (first == rtDate || IsDuration(first)) return true;
  if (first == rtConstant) {
    CComboBox values = combo(kValueListIds[0]);
    const auto* chosen = values.GetCurSel() < 0 ? nullptr : reinterpret_cast<XChConstant*>(values.GetItemData(values.GetCurSel()));
    return std::any_of(m_constantList.begin(), m_constantList.end(),
                       [&](const Constant& c) { return c.constant.get() == chosen && c.kind == XVariant::kDate; });
  }
  CCmnFieldDef* field = first == rtField ? chosenField(kValueListIds[0]) : nullptr;
  return field && kFieldTypeOf(field->getSchema()) == kDateType;
}

// Dates only add and subtract. An operator's position in its list is its code.
void CXFormulaPg_1::fillOperators() {
  const int count = FormulaClassOf(chosenFunction()) == EFormulaClass::datePart ? 3 : kOperatorCount;
  for (int id : {IDC_OPERATOR2, IDC_OPERATOR3}) {
    CComboBox list = combo(id);
    const int kept = list.GetCurSel();
    list.ResetContent();
    for (int op = 0; op < count; ++op) list.SetItemData(list.AddString(kOperatorLabels[op]), DWORD_PTR(op));
    list.SetCurSel(kept < 0 ? 0 : kept < count ? kept : 1);
  }
}

int CXFormulaPg_1::operatorBefore(int row) const { return combo(row == 1 ? IDC_OPERATOR2 : IDC_OPERATOR3).GetCurSel(); }

// In date arithmetic a date plus something, or a duration minus something, needs a duration.
bool CXFormulaPg_1::mustBeDuration(int row) const {
  if (row == 0 || !isDateFunction()) return false;
  constexpr int plus = 1, minus = 2;
  const int first = rowType(0), second = rowType(1);
  if (row == 1) return (operatorBefore(1) == plus && GivesDate(first)) || (operatorBefore(1) == minus && IsDuration(first));
  const bool formsDate = operatorBefore(1) == plus ? GivesDate(first) || (IsDuration(first) && !IsDuration(second))
                                                   : operatorBefore(1) == minus && GivesDate(first) && IsDuration(second);
  return operatorBefore(2) == (formsDate ? plus : minus);
}

void CXFormulaPg_1::fillTypes(int row, int keep) {
  std::vector<int> offered;
  switch (FormulaClassOf(chosenFunction())) {
    case EFormulaClass::reference: offered = {rtField}; break;
    case EFormulaClass::datePart: offered = {rtField, rtDate, rtYears, rtMonths, rtDays}; break;
    case EFormulaClass::text: case EFormulaClass::substring: offered = {rtField, rtText}; break;
    case EFormulaClass::equals: offered = {rtField, rtNumber, rtDate, rtYears, rtMonths, rtDays}; break;
    default: offered = {rtField, rtNumber}; break;
  }
  // A field is offered only where a field of the fitting kind exists.
  const EFormulaClass kind = FormulaClassOf(chosenFunction());
  const bool fields = kind == EFormulaClass::datePart ? m_dateFields
                      : kind == EFormulaClass::text || kind == EFormulaClass::substring ? m_textFields
                      : kind == EFormulaClass::equals ? m_numericFields || m_dateFields
                                                      : true;
  if (!fields) offered.erase(offered.begin());
  if (hasConstantOf(constantKinds())) offered.push_back(rtConstant);
  if (m_loaded && mustBeDuration(row)) {
    offered = {rtYears, rtMonths, rtDays};
    if (!IsDuration(keep)) keep = rtYears;
  }
  CComboBox types = combo(kTypeIds[size_t(row)]);
  types.ResetContent();
  for (int type : offered) types.SetItemData(types.AddString(kRowTypeLabels[type]), DWORD_PTR(type));
  const int at = DataIndex(types, DWORD_PTR(keep));
  types.SetCurSel(at >= 0 ? at : 0);
}

void CXFormulaPg_1::fillRow(int row) {
  const int32_t function = chosenFunction();
  fillTypes(row, m_loaded ? rowType(row) : m_loadedTypes[size_t(row)]);
  CComboBox values = combo(kValueListIds[size_t(row)]);
  auto* kept = values.GetCurSel() >= 0 ? reinterpret_cast<CCmnFieldDef*>(values.GetItemData(values.GetCurSel())) : nullptr;
  values.ResetContent();
  if (rowType(row) == rtConstant) {
    const std::vector<DWORD> kinds = constantKinds();
    for (const Constant& c : m_constantList)
      if (std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end())
        values.SetItemData(values.AddString(c.name), DWORD_PTR(c.constant.get()));
  } else {
    for (CCmnFieldDef* field : m_candidates)
      if (fieldFits(*field, function) || (function == ef6Eqs && kFieldTypeOf(field->getSchema()) == kDateType))
        values.SetItemData(values.AddString(field->m_name), DWORD_PTR(field));
  }
  const int at = kept ? DataIndex(values, DWORD_PTR(kept)) : -1;
  values.SetCurSel(at >= 0 ? at : (values.GetCount() > 0 ? 0 : -1));
}

// The amount fields and the number constants above 0 are listed; anything else is a typed count.
void CXFormulaPg_1::fillSubstringBox(int id, const XVariant* stored) {
  CComboBox box = combo(id);
  std::vector<XVariant>& choices = m_substringChoices[id == IDC_START ? 0 : 1];
  const auto add = [&](const CString& name, XVariant value) {
    box.SetItemData(box.AddString(name), DWORD_PTR(choices.size()));
    choices.push_back(std::move(value));
  };
  for (CCmnFieldDef* field : m_candidates)
    if (kFieldTypeOf(field->getSchema()) == kAmountType && field->m_engine) add(field->m_name, FieldReference(field));
  for (const Constant& c : m_constantList) {
    XVariant value;
    if (auto* object = dynamic_cast<XObject*>(c.constant.get())) object->GetValue(&value);
    if (c.kind != XVariant::kNumber || value.GetDouble() <= 0) continue;
    XVariant reference;
    reference.SetObject(c.constant.get());
    add(c.name, reference);
  }
  for (size_t i = 0; stored && stored->GetObject() && i < choices.size(); ++i)
    if (choices[i].GetObject() == stored->GetObject()) return void(box.SetCurSel(DataIndex(box, DWORD_PTR(i))));
  box.SetWindowText(FromUtf8(std::to_string(stored && stored->Tag() == XVariant::kNumber ? long(stored->GetDouble()) : 1L)));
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
    const bool byList = ShowsList(rowType(row));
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
  m_refilling = true;
  fillOperators();
  m_refilling = false;
  refillFrom(0);
  m_sheet.optionsPage().followFunction(function);
}

void CXFormulaPg_1::OnTypeChanged(UINT id) {
  if (!m_loaded || m_refilling) return;
  int from = 0;
  while (from < kRows && kTypeIds[size_t(from)] != int(id)) ++from;
  refillFrom(from);
}

// The rows from `row` on follow what the rows before them now hold.
void CXFormulaPg_1::refillFrom(int row) {
  m_refilling = true;
  for (int r = row; r < kRows; ++r) fillRow(r);
  m_refilling = false;
  showRows();
}

void CXFormulaPg_1::OnOperatorChanged(UINT id) {
  if (!m_loaded) return;
  m_sheet.working().members |= CFormula6::M_FUNCTION;
  if (id == UINT(IDC_OPERATOR2) && combo(IDC_OPERATOR2).GetCurSel() <= 0) combo(IDC_OPERATOR3).SetCurSel(0);
  if (!m_refilling) refillFrom(1);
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
  const int type = rowType(row);
  auto& edit = const_cast<CDblEd&>(m_edits[size_t(row)]);
  double date = 0;
  switch (type) {
    case rtText: value.SetString(edit.GetWindowText()); break;
    case rtNumber: value.SetDouble(edit.GetValue()); break;
    case rtDate:
      if (typedDate(row, date)) {
        value.Reset(XVariant::kDate);
        value.SetDouble(date);
      }
      break;
    case rtConstant: {
      CComboBox values = combo(kValueListIds[size_t(row)]);
      if (values.GetCurSel() >= 0) value.SetObject(reinterpret_cast<XChConstant*>(values.GetItemData(values.GetCurSel())));
      break;
    }
    case rtYears: case rtMonths: case rtDays:
      value.SetDateSpan(BYTE(XVariant::kSpanYears + type - rtYears), LONG(std::floor(edit.GetValue() + 0.5)), 0);
      break;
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
  const std::vector<XVariant>& choices = m_substringChoices[id == IDC_START ? 0 : 1];
  if (chosen >= 0 && chosenName == box.GetWindowText() && box.GetItemData(chosen) < choices.size())
    return choices[box.GetItemData(chosen)];
  const double typed = std::floor(std::atof(ToUtf8(box.GetWindowText().GetString()).c_str()));
  value.SetDouble(typed < 1 ? 1 : typed);
  return value;
}

bool CXFormulaPg_1::acceptChanges() {
  if (!m_loaded) return true;
  m_sheet.SetActivePage(m_sheet.GetPageIndex(this));
  if (!checkDates()) return false;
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
    if (field && rowType(row) == rtField) formula.setLineFdId(row, field->getID());
    formula.arguments.emplace_back(op, std::move(value));
  }
  if (function == ef6Smd) formula.arguments.emplace_back(kStartKey, substringValue(IDC_START));
  if (FormulaClassOf(function) == EFormulaClass::substring) formula.arguments.emplace_back(kCountKey, substringValue(IDC_COUNT));
  if (checkDateResult()) return true;
  formula.arguments.resize(kRows);
  return false;
}

// "." stands for "/" between the parts of a date.
bool CXFormulaPg_1::typedDate(int row, double& date) const {
  CString text = m_edits[size_t(row)].GetWindowText();
  text.Replace(u".", u"/");
  XLocaleInfo* locale = projectLocale();
  return locale && locale->ParseDate(text, date) && date != 0;
}

void CXFormulaPg_1::showDate(int row, double date) {
  std::u16string text;
  if (XLocaleInfo* locale = projectLocale()) locale->FormatDate(text, date, nullptr, nullptr);
  m_edits[size_t(row)].SetWindowText(text.c_str());
}

XLocaleInfo* CXFormulaPg_1::projectLocale() const {
  XIFHolder* host = m_sheet.project() ? m_sheet.project()->GetIFHolder() : nullptr;
  return host ? host->getLocaleInfo() : nullptr;
}

bool CXFormulaPg_1::checkDates() {
  for (int row = 0; row < kRows; ++row) {
    CWnd* edit = GetDlgItem(kValueEditIds[size_t(row)]);
    double date = 0;
    if (rowType(row) != rtDate || !rowUsed(row) || !edit->IsWindowVisible() || typedDate(row, date)) continue;
    AfxMessageBox(kIncorrectDate, MB_OK);
    edit->SetFocus();
    m_edits[size_t(row)].SetSel(0, -1);
    return false;
  }
  return true;
}

// A date plus a date or a date field stays a date, a difference of two does not.
bool CXFormulaPg_1::checkDateResult() {
  CCmnFieldDef* edited = m_sheet.editedField();
  if (!isDateFunction()) {
    if (edited) edited->m_bFormulaIsDate = false;
    return true;
  }
  bool isDate = GivesDate(rowType(0));
  for (int row = 1; row < kRows && rowUsed(row); ++row) {
    if (!GivesDate(rowType(row))) continue;
    isDate = combo(row == 1 ? IDC_OPERATOR2 : IDC_OPERATOR3).GetCurSel() == 1;
  }
  if (chosenFunction() == ef6Eqs && !isDate) {
    if (AfxMessageBox(kEqualsDateQuestion, MB_YESNO) != IDYES) return false;
    m_sheet.working().function = ef6Day;
    return true;
  }
  if (edited) edited->m_bFormulaIsDate = isDate;
  return true;
}
