// Binary nodes: comparisons, text matches and searches, and arithmetic, with their evaluation,
// their types and the comparison of texts (ordering, the LIKE pattern match, the CONTAINS search).
// Case is mapped with ICU's locale-independent character mapping, never the process locale.
#include "VLZtsm/CExprBinaryNode.h"

#include <unicode/uchar.h>

#include <cmath>

#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprExcept.h"
#include "VLZtsm/CExprNotNode.h"
#include "VLZtsm/ICountContext.h"
#include "expression/ExprValues.h"
#include "expression/OperatorTable.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace expression {

namespace {

constexpr int kNormalNameForm = 15;  // the name form in which two spellings of a name agree
constexpr unsigned kNumberOnly = 1u << rvNumber;  // what an operator beyond the table accepts

ERetValueType asPlainText(ERetValueType type) { return type == rvName ? rvText : type; }

bool isArithmetic(int oper) { return oper >= CExprBinaryNode::opAdd && oper <= CExprBinaryNode::opDiv; }

std::u16string normalName(XLocaleInfo* locale, const WCHAR* name) {
  if (!locale) return name;
  std::u16string out;
  locale->FormatName(out, name, kNormalNameForm);
  return out;
}

// The zero value of a tag, given to an empty operand compared with a value of that tag.
bool setZero(XVariant& value, DWORD tag) {
  switch (tag) {
    case XVariant::kTwoLongs: value.SetTwoLongs(-1, -1); return true;
    case XVariant::kText: value.SetString(u""); return true;
    case XVariant::kByte: value.SetTag4(0); return true;
    case XVariant::kLong: value.SetTag5(0); return true;
    case XVariant::kMoney: value.SetMoney(0); return true;
    case XVariant::kNumber: SetNumber(value, 0.0); return true;
    default: return false;
  }
}

void moneyToNumber(XVariant& value) {
  if (value.Tag() == XVariant::kMoney) SetNumber(value, static_cast<double>(value.GetMoney()) / 10000.0);
}

// Gives both operands one tag, or throws.
void convertTypes(XVariant& left, XVariant& right) {
  if (left.Tag() == right.Tag()) {
    if (left.IsEmpty()) {
      SetNumber(left, 0.0);
      SetNumber(right, 0.0);
    }
    return;
  }
  bool ok = true;
  if (left.IsEmpty()) {
    ok = setZero(left, right.Tag());
  } else if (right.IsEmpty()) {
    ok = setZero(right, left.Tag());
  } else {
    moneyToNumber(left);
    moneyToNumber(right);
    ok = left.Tag() == right.Tag();
  }
  if (!ok) CannotCount();
}

template <class T>
bool compareOrdered(T left, T right, int oper) {
  switch (oper) {
    case CExprBinaryNode::opEQ: return left == right;
    case CExprBinaryNode::opNE: return left != right;
    case CExprBinaryNode::opLE: return left <= right;
    case CExprBinaryNode::opLT: return left < right;
    case CExprBinaryNode::opGE: return left >= right;
    case CExprBinaryNode::opGT: return left > right;
    default: CannotCount();
  }
}

bool isOrderedCompare(int oper) { return oper >= CExprBinaryNode::opEQ && oper <= CExprBinaryNode::opGT; }

// Numbers and money take the ordered comparisons and the four arithmetic operators.
bool appliesToNumbers(int oper) { return isOrderedCompare(oper) || (oper >= CExprBinaryNode::opAdd && oper <= CExprBinaryNode::opDiv); }

// Money arithmetic that does not fit 64 bits stops the evaluation instead of wrapping.
LONGLONG moneyResult(__int128 value) {
  if (value > INT64_MAX || value < INT64_MIN) CannotCount();
  return static_cast<LONGLONG>(value);
}

void countMoney(LONGLONG left, LONGLONG right, int oper, XVariant& result) {
  const __int128 l = left;
  const __int128 r = right;
  switch (oper) {
    case CExprBinaryNode::opAdd: result.SetMoney(moneyResult(l + r)); return;
    case CExprBinaryNode::opSub: result.SetMoney(moneyResult(l - r)); return;
    case CExprBinaryNode::opMul: result.SetMoney(moneyResult(l * r / 10000)); return;
    case CExprBinaryNode::opDiv: SetNumber(result, static_cast<double>(left) / static_cast<double>(right)); return;
    default: SetBool(result, compareOrdered(left, right, oper));
  }
}

void countNumber(double left, double right, int oper, XVariant& result) {
  switch (oper) {
    case CExprBinaryNode::opAdd: SetNumber(result, left + right); return;
    case CExprBinaryNode::opSub: SetNumber(result, left - right); return;
    case CExprBinaryNode::opMul: SetNumber(result, left * right); return;
    case CExprBinaryNode::opDiv: SetNumber(result, left / right); return;
    default: SetBool(result, compareOrdered(left, right, oper));
  }
}

WCHAR upper(WCHAR c) { return static_cast<WCHAR>(u_toupper(c)); }
WCHAR lower(WCHAR c) { return static_cast<WCHAR>(u_tolower(c)); }

bool sameChar(WCHAR a, WCHAR b, bool caseSensitive) { return caseSensitive ? a == b : upper(a) == upper(b); }

// Words are runs of letters and "_"; digits and everything else separate them.
bool isWordChar(WCHAR c) { return c == u'_' || u_isalpha(c); }

bool equalAt(const std::u16string& text, size_t pos, const std::u16string& part, bool caseSensitive) {
  for (size_t i = 0; i < part.size(); ++i)
    if (!sameChar(text[pos + i], part[i], caseSensitive)) return false;
  return true;
}

bool contains(const std::u16string& text, const std::u16string& part, const CountOptions& options) {
  if (text.empty()) return false;
  for (size_t pos = 0; pos + part.size() <= text.size(); ++pos) {
    if (!equalAt(text, pos, part, options.m_bCaseSensitive)) continue;
    if (!options.m_bWholeWord) return true;
    const size_t after = pos + part.size();
    const bool startsWord = pos == 0 || !isWordChar(text[pos - 1]);
    const bool endsWord = after == text.size() || !isWordChar(text[after]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// A bracket set at pattern (just after "["), tested with the character as it is or, without
// case, with its upper-case and its lower-case form: a plain set needs one of them inside it, a
// negated set both of them outside it.
bool matchSet(const WCHAR*& pattern, WCHAR ch, bool caseSensitive) {
  const WCHAR* set = pattern;
  if (caseSensitive) return CExprBinaryNode::CompareSymbol(pattern, ch);
  const bool negated = *set == u'^';
  const WCHAR up = upper(ch);
  const bool matched = CExprBinaryNode::CompareSymbol(pattern, up);
  const WCHAR low = lower(up);
  if (low == up || matched != negated) return matched;
  pattern = set;
  return CExprBinaryNode::CompareSymbol(pattern, low);
}

}  // namespace

const WCHAR* CExprBinaryNode::GetOprString(int oper) {
  const CBinaryOperFacts* facts = BinaryOper(oper);
  return facts ? facts->text : u"?";
}

IExprNode::EPriority CExprBinaryNode::GetOperPriority(int oper) {
  const CBinaryOperFacts* facts = BinaryOper(oper);
  return facts ? facts->priority : prExpression;
}

bool CExprBinaryNode::IsValidOper(int oper) { return BinaryOper(oper) != nullptr; }

bool CExprBinaryNode::IsCompare(int oper) {
  const CBinaryOperFacts* facts = BinaryOper(oper);
  return facts && facts->compare;
}

bool CExprBinaryNode::TakeOper(BYTE oper) {
  if (!IsValidOper(oper)) return false;
  m_oper = static_cast<EBinaryOper>(oper);
  return true;
}

// ---- evaluation

bool CExprBinaryNode::IsEmpty() {
  if (m_oper != opContains || !m_right || m_right->GetType() != etConst) return false;
  const XVariant& value = static_cast<CExprConstNode*>(m_right.get())->GetValue();
  return value.Tag() == XVariant::kText && value.GetText()[0] == 0;
}

void CExprBinaryNode::ToString(std::u16string& text, XLocaleInfo* locale) { ToInfix(text, locale, GetOprString(m_oper)); }

void CExprBinaryNode::Count(ICountContext* context, XVariant& result) {
  XVariant right;
  m_right->Count(context, right);
  if (m_left->GetType() == etAnyField) {
    CountAnyField(context, right, result);
    return;
  }
  XVariant left;
  m_left->Count(context, left);
  CountValues(context, left, right, result);
}

void CExprBinaryNode::CountValues(ICountContext* context, XVariant& left, XVariant& right, XVariant& result) {
  convertTypes(left, right);
  if (left.Tag() == XVariant::kText && m_oper != opContains && m_oper != opAdd &&
      (m_left->GetReturnValueType(nullptr) == rvName || m_right->GetReturnValueType(nullptr) == rvName)) {
    XLocaleInfo* locale = context->GetLocaleInfo();
    left.SetString(normalName(locale, left.GetText()).c_str());
    right.SetString(normalName(locale, right.GetText()).c_str());
  }
  if (left.Tag() != right.Tag()) CannotCount();
  switch (left.Tag()) {
    case XVariant::kText:
      if (m_oper == opAdd) result.SetString((std::u16string(left.GetText()) + right.GetText()).c_str());
      else SetBool(result, DoCompare(left.GetText(), right.GetText(), m_oper, context->m_options));
      return;
    case XVariant::kDate:
      if (!isOrderedCompare(m_oper)) CannotCount();
      SetBool(result, compareOrdered(std::floor(left.GetDouble()), std::floor(right.GetDouble()), m_oper));
      return;
    case XVariant::kNumber:
      if (!appliesToNumbers(m_oper)) CannotCount();
      countNumber(left.GetDouble(), right.GetDouble(), m_oper, result);
      return;
    case XVariant::kMoney:
      if (!appliesToNumbers(m_oper)) CannotCount();
      countMoney(left.GetMoney(), right.GetMoney(), m_oper, result);
      return;
    default: CannotCount();
  }
}

void CExprBinaryNode::CountAnyField(ICountContext* context, const XVariant& right, XVariant& result) {
  if (!IsCompare(m_oper) || right.Tag() != XVariant::kText) CannotCount();
  XPtr<XIterator> fields;
  if (!context->GetAllFields(&fields) || !fields) CannotCount();
  const std::u16string wanted = right.GetText();
  std::u16string wantedName;
  bool haveWantedName = false;
  vlx::XObj* next = nullptr;
  while (fields->GetNext(&next)) {
    XPtr<vlx::XObj> field;
    field.Attach(next);
    XVariant shown;
    context->GetFieldShownText(field, shown, 0);
    std::u16string text = shown.GetText();
    XChFieldDef* header = field->QueryFieldDef();
    bool found;
    if (m_oper != opContains && header && (header->GetType() & 0xFF) == eftName) {
      XLocaleInfo* locale = context->GetLocaleInfo();
      if (!haveWantedName) wantedName = normalName(locale, wanted.c_str());
      haveWantedName = true;
      found = DoCompare(normalName(locale, text.c_str()), wantedName, m_oper, context->m_options);
    } else {
      found = DoCompare(text, wanted, m_oper, context->m_options);
    }
    if (found) {
      SetBool(result, true);
      return;
    }
  }
  SetBool(result, false);
}

NodePtr CExprBinaryNode::DeleteNots(bool negate) {
  const XPtr<CExprBinaryNode> self = Own(this);
  self->m_left = self->m_left->DeleteNots(false);
  self->m_right = self->m_right->DeleteNots(false);
  if (!negate) return self;
  const CBinaryOperFacts* facts = BinaryOper(m_oper);
  if (facts && facts->opposite != kNoOpposite) {
    self->m_oper = static_cast<EBinaryOper>(facts->opposite);
    return self;
  }
  return NodePtr(new CExprNotNode(self));
}

// ---- types

bool CExprBinaryNode::AcceptableTypes(ERetValueType left, ERetValueType right, int oper) {
  left = asPlainText(left);
  right = asPlainText(right);
  if (left == rvAnyField) return IsCompare(oper) && right == rvText;
  if (left != right || left == rvNone) return false;
  const CBinaryOperFacts* facts = BinaryOper(oper);
  return ((facts ? facts->accepts : kNumberOnly) >> left) & 1u;
}

ERetValueType CExprBinaryNode::GetReturnValueType(ITypeHolder* holder) {
  if (IsCompare(m_oper)) return rvBool;
  return m_left ? m_left->GetReturnValueType(holder) : rvNone;
}

bool CExprBinaryNode::doCanConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (IExprNode::doCanConvertToType(type, holder)) return true;
  if (!isArithmetic(m_oper) || !AcceptableTypes(type, type, m_oper)) return false;
  if (m_oper == opAdd && IsTextType(type)) return false;
  const auto delivers = [&](IExprNode* operand) { return operand->GetReturnValueType(holder) == type || operand->CanConvertToType(type, holder); };
  return delivers(m_left) && delivers(m_right);
}

NodePtr CExprBinaryNode::doConvertToType(ERetValueType type, ITypeHolder* holder) {
  if (type == GetReturnValueType(holder)) return NodePtr(this);
  if (!doCanConvertToType(type, holder)) return nullptr;
  const XPtr<CExprBinaryNode> self = Own(this);
  if (NodePtr left = DoConvert(self->m_left, type, holder)) self->m_left = left;
  if (NodePtr right = DoConvert(self->m_right, type, holder)) self->m_right = right;
  return self;
}

ETypeCheckState CExprBinaryNode::CheckTypes(ITypeHolder* holder, ERetValueType& type) {
  ERetValueType left, right;
  type = rvNone;
  const ETypeCheckState leftState = m_left->CheckTypes(holder, left);
  if (leftState == tcError) return tcError;
  const ETypeCheckState state = WorseState(leftState, m_right->CheckTypes(holder, right));
  if (AcceptableTypes(left, right, m_oper)) {
    type = IsCompare(m_oper) ? rvBool : right;
    return state;
  }
  if (IsCompare(m_oper) || m_oper == opAdd) {
    type = right;
    return WorseState(state, tcConvert);
  }
  type = rvNumber;
  const bool convertible = m_left->CanConvertToType(rvNumber, holder) && m_right->CanConvertToType(rvNumber, holder);
  return convertible ? WorseState(state, tcConvert) : tcError;
}

NodePtr CExprBinaryNode::CorrectTypes(ITypeHolder* holder) { return Own(this)->Repair(holder); }

NodePtr CExprBinaryNode::Repair(ITypeHolder* holder) {
  m_left = m_left->CorrectTypes(holder);
  m_right = m_right->CorrectTypes(holder);
  const ERetValueType left = m_left->GetReturnValueType(holder);
  const ERetValueType right = m_right->GetReturnValueType(holder);
  if (AcceptableTypes(left, right, m_oper)) return NodePtr(this);
  if (IsCompare(m_oper)) {
    if (left == rvNone || right == rvNone) return NewEmptyConstant();
    if (left == rvAnyField) {
      m_right = m_right->ConvertToType(rvText, holder);
    } else if (AcceptableTypes(right, right, m_oper) && m_left->CanConvertToType(right, holder)) {
      m_left = m_left->ConvertToType(right, holder);
    } else if (AcceptableTypes(left, left, m_oper) && m_right->CanConvertToType(left, holder)) {
      m_right = m_right->ConvertToType(left, holder);
    } else {
      m_left = m_left->ConvertToType(rvText, holder);
      m_right = m_right->ConvertToType(rvText, holder);
    }
    return NodePtr(this);
  }
  if (left == rvNone) return m_right;
  if (right == rvNone) return m_left;
  if (m_oper == opAdd) {
    m_left = m_left->ConvertToType(rvText, holder);
    m_right = m_right->ConvertToType(rvText, holder);
    return NodePtr(this);
  }
  if (m_left->CanConvertToType(rvNumber, holder) && m_right->CanConvertToType(rvNumber, holder)) return NodePtr(this);
  return m_right;
}

// ---- text comparison

bool CExprBinaryNode::CompareSymbol(const WCHAR*& pattern, WCHAR ch) {
  const bool negated = *pattern == u'^';
  if (negated) ++pattern;
  bool matched = false;
  for (;;) {
    const WCHAR c = *pattern;
    if (c == 0) break;
    if (c == u']') {
      ++pattern;
      break;
    }
    if (pattern[1] == u'-') {
      const WCHAR* last = pattern + 1;
      while (*last == u'-') ++last;
      if (*last == 0 || *last == u']') {
        pattern = *last ? last + 1 : last;
        break;
      }
      pattern = last + 1;
      matched = c <= ch && ch <= *last;
    } else {
      ++pattern;
      matched = c == ch;
    }
    if (matched) {
      while (*pattern && *pattern != u']') ++pattern;
      if (*pattern) ++pattern;
      break;
    }
  }
  return matched != negated;
}

bool CExprBinaryNode::Compare(const WCHAR* text, const WCHAR* pattern, bool caseSensitive) {
  for (;;) {
    const WCHAR c = *pattern;
    if (c == u'%') {
      if (*text == 0) return pattern[1] == 0;
      for (; *text; ++text)
        if (Compare(text, pattern + 1, caseSensitive)) return true;
      return pattern[1] == 0;
    }
    if (c == u'_') {
      if (*text == 0) return false;
      ++text;
      ++pattern;
      continue;
    }
    if (c == u'[') {
      if (*text == 0) return false;
      ++pattern;
      if (!matchSet(pattern, *text, caseSensitive)) return false;
      ++text;
      continue;
    }
    if (!sameChar(*text, c, caseSensitive)) return false;
    if (*text == 0) return true;
    ++text;
    ++pattern;
  }
}

bool CExprBinaryNode::DoCompare(const std::u16string& left, const std::u16string& right, int oper, const CountOptions& options) {
  if (oper == opLike || oper == opNotLike) return Compare(left.c_str(), right.c_str(), options.m_bCaseSensitive) == (oper == opLike);
  if (oper == opContains) return contains(left, right, options);
  const int order = options.m_bCaseSensitive ? left.compare(right) : CString(std::u16string_view(left)).CompareNoCase(right.c_str());
  switch (oper) {
    case opEQ: return order == 0;
    case opNE: return order != 0;
    case opLE: return order <= 0;
    case opLT: return order < 0;
    case opGE: return order >= 0;
    case opGT: return order > 0;
    default: throw CExprGeneralError();
  }
}

}  // namespace expression
