#include "sheets/FormulaTables.h"

#include <algorithm>

namespace {

using K = EFormulaClass;
constexpr FormulaFunction kFormulaFunctions[] = {
    {ef6Alc, u"Allocation", K::noOperand},  {ef6Avg, u"Average", K::numeric},
    {ef6Cnt, u"Count", K::noOperand},       {ef6Day, u"Day", K::datePart},
    {ef6Eqs, u"Equals", K::equals},         {ef6Fot, u"Fraction of Total", K::numeric},
    {ef6Slt, u"Left", K::substring},        {ef6Len, u"Len", K::text},
    {ef6Ulv, u"Level", K::noOperand},       {ef6Lwr, u"Lower", K::text},
    {ef6Max, u"Maximum", K::numeric},       {ef6Smd, u"Mid", K::substring},
    {ef6Min, u"Minimum", K::numeric},       {ef6Mon, u"Month", K::datePart},
    {ef6Cmp, u"Non-zero Count", K::numeric}, {ef6Ocr, u"Occurrences", K::noOperand},
    {ef6Prd, u"Product", K::numeric},       {ef6Ref, u"ReportsTo", K::reference},
    {ef6Srt, u"Right", K::substring},       {ef6Std, u"Standard Deviation", K::numeric},
    {ef6Slv, u"Sub-levels", K::noOperand},  {ef6Sum, u"Total", K::numeric},
    {ef6Trm, u"Trim", K::text},             {ef6Upr, u"Upper", K::text},
    {ef6Var, u"Variance", K::numeric},      {ef6Yer, u"Year", K::datePart},
};

constexpr FormulaRange kFormulaRanges[] = {
    {ef6RangeAme, u"All Mgrs Exclusive"}, {ef6RangeAmi, u"All Mgrs Inclusive"}, {ef6RangeBrn, u"Branch and Mgr"},
    {ef6RangeBre, u"Branch Excl. Mgr"},   {ef6RangeSib, u"Co-workers"},         {ef6RangeMgr, u"Current Mgr"},
    {ef6RangeSub, u"Dir Subordinates"},   {ef6RangeSui, u"Dir Sub and Mgr"},    {ef6RangeAll, u"Entire Chart"},
    {ef6RangeLvl, u"Level"},              {ef6RangeTop, u"Top of Chart"},       {ef6RangeSlf, u"Self"},
};

}  // namespace

std::span<const FormulaFunction> FormulaFunctions() { return kFormulaFunctions; }
std::span<const FormulaRange> FormulaRanges() { return kFormulaRanges; }

EFormulaClass FormulaClassOf(int32_t code) {
  const auto* found = std::find_if(std::begin(kFormulaFunctions), std::end(kFormulaFunctions),
                                   [code](const FormulaFunction& f) { return f.code == code; });
  return found == std::end(kFormulaFunctions) ? K::numeric : found->kind;
}

bool IsPerBoxFormula(int32_t code) {
  return FormulaClassOf(code) != K::numeric && code != ef6Cnt;
}
