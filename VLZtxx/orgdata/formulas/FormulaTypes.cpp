// The consistency of a formula's function, range and arguments, and its repair.
#include <algorithm>
#include <functional>

#include "VLZtxx/FormulaServices.h"
#include "vlx/XData.h"

namespace {

using Arguments = std::vector<std::pair<LONG, XVariant>>;
using Test = std::function<bool(const XVariant&)>;

constexpr LONG kTake = 0, kAdd = 1, kSubtract = 2, kLeft = 5, kRight = 6;

bool IsField(const XVariant& value) { return value.GetFieldDef<XChFieldDef>() != nullptr; }

bool In(int32_t code, std::initializer_list<int32_t> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

class CChecker {
public:
  CChecker(CFormula6& formula, bool correct) : f(formula), m_correct(correct) {}

  bool Run();

private:
  // Records a failed rule; true when the repair is to be applied.
  bool fail() {
    m_ok = false;
    return m_correct;
  }
  void needRange(std::initializer_list<int32_t> allowed, int32_t repair) {
    if (f.function != ef6Cnt && !In(f.range, allowed) && fail()) f.range = repair;
  }
  void needArguments() {
    if (f.arguments.empty() && fail()) f.function = ef6Cnt;
  }
  // Keeps one argument: while more remain, drops the last when the first passes, else the first.
  void keepOne(const Test& test) {
    while (f.arguments.size() > 1) {
      if (test(f.arguments.front().second)) f.arguments.pop_back();
      else f.arguments.erase(f.arguments.begin());
    }
  }
  void exactlyOne(const Test& test) {
    if (f.arguments.size() > 1 && fail()) keepOne(test);
    if (f.arguments.size() == 1 && !test(f.arguments.front().second) && fail()) f.arguments.clear();
    needArguments();
  }
  void keepOnly(const Test& test) {
    const bool bad = std::any_of(f.arguments.begin(), f.arguments.end(), [&](const auto& a) { return !test(a.second); });
    if (bad && fail()) std::erase_if(f.arguments, [&](const auto& a) { return !test(a.second); });
    needArguments();
  }
  void textPieces();
  bool dates();

  CFormula6& f;
  bool m_correct;
  bool m_ok = true;
};

void CChecker::textPieces() {
  const size_t wanted = f.function == ef6Smd ? 3 : 2;
  const Test text = [](const XVariant& v) { return XArgumentTag(v) == XVariant::kText; };
  bool failed = false;
  if (f.arguments.size() != wanted) {
    failed = true;
    if (f.arguments.size() > 1 && fail()) keepOne(text);
  } else if (!text(f.arguments[0].second)) {
    failed = true;
    if (fail()) f.arguments.clear();
  } else {
    const LONG first = f.function == ef6Srt ? kRight : kLeft;
    for (size_t i = 1; i < f.arguments.size(); ++i) {
      const LONG op = i == 1 ? first : kRight;
      if (XArgumentTag(f.arguments[i].second) == XVariant::kNumber && f.arguments[i].first == op) continue;
      failed = true;
      if (fail()) f.arguments.resize(1);
      break;
    }
  }
  if (failed) {
    m_ok = false;
    if (m_correct) f.function = f.arguments.size() == 1 ? ef6Trm : ef6Cnt;
  }
  needRange({ef6RangeMgr, ef6RangeSlf}, ef6RangeMgr);
}

// Date arithmetic over the arguments; false when an "eqs" should be checked as a number.
bool CChecker::dates() {
  Arguments accepted;
  DWORD kind = XVariant::kEmpty;
  for (const auto& argument : f.arguments) {
    const DWORD tag = XArgumentTag(argument.second);
    DWORD next = XVariant::kEmpty;
    if (kind == XVariant::kEmpty) {
      if (tag == XVariant::kDate || tag == XVariant::kDateSpan) next = tag;
      else if (f.function == ef6Eqs) return false;
    } else if (argument.first == kAdd && tag == XVariant::kDateSpan) {
      next = kind;
    } else if (argument.first == kAdd && tag == XVariant::kDate && kind == XVariant::kDateSpan) {
      next = XVariant::kDate;
    } else if (argument.first == kSubtract && (tag == XVariant::kDateSpan || (tag == XVariant::kDate && kind == XVariant::kDate))) {
      next = tag == XVariant::kDate ? static_cast<DWORD>(XVariant::kDateSpan) : kind;
    }
    if (next == XVariant::kEmpty) {
      m_ok = false;
      continue;
    }
    kind = next;
    accepted.push_back(argument);
  }
  if (m_correct) f.arguments = accepted;
  needArguments();
  if (f.function == ef6Eqs && kind == XVariant::kDateSpan && fail()) f.function = ef6Day;
  needRange({ef6RangeMgr, ef6RangeSlf}, ef6RangeMgr);
  return true;
}

bool CChecker::Run() {
  const Test field = IsField;
  const Test text = [](const XVariant& v) { return XArgumentTag(v) == XVariant::kText; };
  const Test amount = [](const XVariant& v) { return XArgumentTag(v) == XVariant::kNumber; };
  if (f.function == ef6None) {
    if (!f.arguments.empty() && fail()) f.arguments.clear();
    if (f.range != ef6None && fail()) f.range = ef6None;
    return m_ok;
  }
  if (f.range == ef6None) {
    if (fail()) f.arguments.clear(), f.function = ef6None;
    return m_ok;
  }
  if (In(f.function, {ef6Alc, ef6Cnt, ef6Ocr, ef6Slv, ef6Ulv})) {
    if (!f.arguments.empty() && fail()) f.arguments.clear();
    if (f.function == ef6Ulv) needRange({ef6RangeMgr, ef6RangeSlf, ef6RangeAll}, ef6RangeMgr);
    else needRange({ef6RangeMgr, ef6RangeSlf}, ef6RangeMgr);
    return m_ok;
  }
  if (In(f.function, {ef6Ref, ef6Map})) {
    const int32_t range = f.function == ef6Ref ? ef6RangeMgr : ef6RangeSlf;
    exactlyOne(field);
    needRange({range}, range);
  } else if (In(f.function, {ef6Len, ef6Lwr, ef6Trm, ef6Upr})) {
    exactlyOne(text);
    needRange({ef6RangeMgr, ef6RangeSlf}, ef6RangeMgr);
  } else if (In(f.function, {ef6Slt, ef6Srt, ef6Smd})) {
    textPieces();
  } else if (In(f.function, {ef6Day, ef6Eqs, ef6Mon, ef6Yer}) && dates()) {
  } else if (In(f.function, {ef6Max, ef6Avg, ef6Cmp, ef6Eqs, ef6Fot, ef6Min, ef6Prd, ef6Std, ef6Sum, ef6Var})) {
    keepOnly(amount);
    if (f.function == ef6Eqs) needRange({ef6RangeMgr, ef6RangeSlf, ef6RangeTop}, ef6RangeMgr);
  } else {
    if (fail()) f.function = ef6None, f.range = ef6None, f.arguments.clear();
    return m_ok;
  }
  if (!f.arguments.empty() && f.arguments.front().first != kTake && fail()) f.arguments.front().first = kTake;
  return m_ok;
}

}  // namespace

bool XValidateFormulaTypes(CFormula6* formula, bool correct) {
  if (!formula) return false;
  return CChecker(*formula, correct).Run();
}
