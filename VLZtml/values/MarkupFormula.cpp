#include "values/MarkupFormula.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "VLZtxx/records/CFormula6.h"
#include "vlx/XChFieldDef.h"

namespace ZT4 {

namespace {

constexpr std::initializer_list<int32_t> kFunctions = {ef6Max, ef6Min, ef6Prd, ef6Std, ef6Sum,
                                                       ef6Var, ef6Avg, ef6Cmp, ef6Cnt, ef6Fot};
constexpr std::initializer_list<int32_t> kScopes = {ef6RangeAll, ef6RangeAme, ef6RangeAmi, ef6RangeBre,
                                                    ef6RangeBrn, ef6RangeLvl, ef6RangeMgr, ef6RangeSib,
                                                    ef6RangeSub, ef6RangeSui, ef6RangeTop};
constexpr size_t kHeaderSize = 5;
constexpr LONG kLargestField = 127;  // the field's number is one signed byte

bool listed(std::initializer_list<int32_t> codes, int32_t code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

std::string letters(int32_t code) {
  return {static_cast<char>((code >> 16) & 0xFF), static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
}

// The number of the field the formula reads; -1 for none.
LONG fieldRead(const CFormula6& formula) {
  if (formula.arguments.empty()) return -1;
  auto* fieldDef = dynamic_cast<XChFieldDef*>(formula.arguments.front().second.GetObject());
  return fieldDef ? fieldDef->GetId() : -1;
}

}  // namespace

std::vector<BYTE> StoredFormula(const CFormula6& formula) {
  if (!listed(kFunctions, formula.function) || !listed(kScopes, formula.range)) return {};
  std::string text(kHeaderSize, '\0');
  const std::string scope = letters(formula.range);
  if (formula.function == ef6Cnt) {
    text += "@cnt(" + scope + ")";
  } else {
    const LONG field = fieldRead(formula);
    if (field < 0 || field > kLargestField) return {};
    const std::string reads = {'\1', static_cast<char>(field)};
    if (formula.function == ef6Fot) text += reads + "/";
    text += "@" + letters(formula.function == ef6Fot ? ef6Sum : formula.function) + "(" + scope + "," + reads + ")";
  }
  return {text.begin(), text.end()};
}

}  // namespace ZT4
