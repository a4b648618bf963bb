// A field element describing its field definition in words: the words for types, schemas,
// formula functions and ranges, a formula in readable form and the status-bar text of a field.
// The words come from the library's string table, so they follow the language of the resources.
#include <algorithm>
#include <iterator>
#include <string>

#include "VLZtxx/records/CConstantStyle.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ChartModule.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr UINT kIs = 3007, kOf = 3008, kStartPosition = 3056, kCharacterCount = 3057;
constexpr LONG kFormulaKind = 3;

struct Word {
  int32_t code;
  UINT id;
};

constexpr Word kFunctions[] = {
    {ef6Alc, 3050}, {ef6Avg, 3290}, {ef6Cmp, 3295}, {ef6Cnt, 3291}, {ef6Day, 3051}, {ef6Eqs, 3035}, {ef6Fot, 3292},
    {ef6Len, 3044}, {ef6Lwr, 3042}, {ef6Map, 3058}, {ef6Max, 3293}, {ef6Min, 3294}, {ef6Mon, 3045}, {ef6Ocr, 3049},
    {ef6Prd, 3296}, {ef6Ref, 3300}, {ef6Slt, 3053}, {ef6Slv, 3048}, {ef6Smd, 3055}, {ef6Srt, 3054}, {ef6Std, 3297},
    {ef6Sum, 3298}, {ef6Trm, 3043}, {ef6Ulv, 3047}, {ef6Upr, 3041}, {ef6Var, 3299}, {ef6Yer, 3046},
};
constexpr Word kRanges[] = {
    {ef6RangeAll, 3287}, {ef6RangeAme, 3279}, {ef6RangeAmi, 3280}, {ef6RangeBre, 3282},
    {ef6RangeBrn, 3281}, {ef6RangeLvl, 3288}, {ef6RangeMgr, 3284}, {ef6RangeSib, 3283},
    {ef6RangeSlf, 3036}, {ef6RangeSub, 3286}, {ef6RangeSui, 3285}, {ef6RangeTop, 3289},
};
constexpr Word kTypes[] = {{eftText, 3014}, {eftName, 3020}, {eftMoney, 3023},
                           {eftAmount, 3022}, {eftPicture, 3025}, {eftDate, 3021}};
constexpr Word kSchemas[] = {
    {efsGeneral, 3014}, {efsGeneral | efsPercent, 3014}, {efsZipCode, 3015}, {efsZipCode4, 3016},
    {efsPhone, 3017},   {efsSSN, 3018},                  {efsTitle, 3019},   {efsName, 3020},
    {efsDate, 3021},    {efsNumber, 3022},               {efsMoney, 3023},   {efsPicture, 3025},
    {efsPercentage, 3024},
};

template <size_t N>
CString wordFor(const Word (&table)[N], int32_t code) {
  const auto found = std::ranges::find(table, code, &Word::code);
  return found == std::end(table) ? CString() : LoadChartString(found->id);
}

CString operatorText(LONG op) {
  switch (op) {
    case 1: return u" + ";
    case 2: return u" - ";
    case 3: return u" * ";
    case 4: return u" / ";
  }
  return {};
}

CString constantText(XChConstant* constant) {
  XPtr<XProperty> style;
  if (!constant->GetConstantStyle(&style) || !style) return {};
  const auto* record = dynamic_cast<const CConstantStyle*>(style.get());
  return record && record->value.Tag() == XVariant::kText ? CString(record->value.GetText()) : CString();
}

// The value of one operand as the formula reads; numbers and dates in the user's formats.
CString operandText(const XVariant& value, XLocaleInfo* locale) {
  std::u16string text;
  const auto amount = [&](double number) {
    if (locale) locale->FormatAmount(text, number, nullptr);
    return CString(text.c_str());
  };
  switch (value.Tag()) {
    case XVariant::kObject:
      if (auto* constant = dynamic_cast<XChConstant*>(value.GetObject())) return constantText(constant);
      if (auto* def = dynamic_cast<XChFieldDef*>(value.GetObject())) return GetObjectName(def);
      return {};
    case XVariant::kText: return value.GetText();
    case XVariant::kNumber: return amount(value.GetDouble());
    case XVariant::kDateSpan:
      // A small whole number, held in as many bits as its kind says.
      switch (value.GetSpanKind()) {
        case XVariant::kSpanYears: return amount(value.GetSpanYears());
        case XVariant::kSpanMonths: return amount(value.GetSpanMonths());
        case XVariant::kSpanDays: return amount(value.GetSpanDays());
      }
      return {};
    case XVariant::kDate:
      if (value.GetDouble() != 0.0 && locale) locale->FormatDate(text, value.GetDouble(), nullptr, nullptr);
      return CString(text.c_str());
  }
  return {};
}

}  // namespace

CString CZTField::GetFormulaNameString(EFormula6 function) { return wordFor(kFunctions, function); }
CString CZTField::GetFormulaRangeString(EFormula6 range) { return wordFor(kRanges, range); }
CString CZTField::GetFieldTypeString(EFieldType type) { return wordFor(kTypes, type); }
CString CZTField::GetFieldTypeString(EFieldSchema schema) { return wordFor(kSchemas, schema); }

CString CZTField::GetFormulaString(XPtr<XChFieldDef> def) const {
  if (!def) return {};
  CFormula6 formula(CFormula6::M_FUNCTION);
  def->GetFormula6(formula);
  XProject* project = XGetProject(def.get());
  XIFHolder* holder = project ? project->GetIFHolder() : nullptr;
  XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr;

  const bool leftOrRight = formula.function == ef6Slt || formula.function == ef6Srt;
  const bool mid = formula.function == ef6Smd;
  const size_t count = formula.arguments.size();
  CString operands;
  for (size_t i = 0; i < count; ++i) {
    const auto& [op, value] = formula.arguments[i];
    operands += operatorText(op);
    if ((leftOrRight || mid) && i == 1) operands += LoadChartString(kStartPosition);
    if (mid && i == count - 1 && i != 1) operands += u";" + LoadChartString(kCharacterCount);
    operands += operandText(value, locale);
  }
  CString text = GetFormulaNameString(EFormula6(formula.function)) + u" ";
  if (!operands.IsEmpty()) text += u"(" + operands + u")";
  if (formula.function == ef6Map) return text;
  return text + u" " + LoadChartString(kOf) + u" " + GetFormulaRangeString(EFormula6(formula.range));
}

CString CZTField::GetStatusBarString() const {
  if (!m_pField) return {};
  XPtr<XChFieldDef> def;
  m_pField->GetFieldDef(&def);
  if (!def) return {};
  CString text = GetObjectName(def.get());
  // The project marks a formula field's schema as calculated; its word is that of the plain schema.
  const CString type = GetFieldTypeString(EFieldSchema(def->GetSchema() & ~efsCalculated));
  if (!type.IsEmpty()) text += u" - " + type;
  if (def->GetKind() == kFormulaKind)
    text += u" " + LoadChartString(kIs) + u" \"" + GetFormulaString(def) + u"\"";
  return text;
}
