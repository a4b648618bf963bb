#pragma once
// The functions and ranges a formula may use, in the order the formula sheet lists them, and the
// classes of functions that decide which operands, ranges and options apply.
#include <span>

#include "VLZtxx/records/EFormula6.h"
#include "platform/Types.h"

enum class EFormulaClass { noOperand, numeric, text, substring, datePart, equals, reference };

struct FormulaFunction {
  EFormula6 code;
  const WCHAR* label;
  EFormulaClass kind;
};
struct FormulaRange {
  EFormula6 code;
  const WCHAR* label;
};

std::span<const FormulaFunction> FormulaFunctions();
std::span<const FormulaRange> FormulaRanges();
// Numeric aggregate when the function is unknown.
EFormulaClass FormulaClassOf(int32_t code);
// Whether the function is worked out box by box (its ranges are the manager and the box itself).
bool IsPerBoxFormula(int32_t code);
