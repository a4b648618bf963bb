// Construction, text form, evaluation and the pushing down of negations of the expression nodes.
#include "expression/ExprNodes.h"

#include <cmath>

#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace expression {

namespace {

constexpr int kNormalNameForm = 15;  // the name form in which two spellings of a name agree

[[noreturn]] void cannotCount() { throw CExprCountExcept(CExprCountExcept::ceCannotCount); }

void setBool(XVariant& value, bool on) { value.SetTag4(on ? 1 : 0); }

void setNumber(XVariant& value, double number) {
  value.Reset(XVariant::kNumber);
  value.SetDouble(number);
}

bool boolOf(const XVariant& value) {
  if (value.Tag() != XVariant::kByte) cannotCount();
  return value.GetByte() != 0;
}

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
    case XVariant::kNumber: setNumber(value, 0.0); return true;
    default: return false;
  }
}

void moneyToNumber(XVariant& value) {
  if (value.Tag() == XVariant::kMoney) setNumber(value, static_cast<double>(value.GetMoney()) / 10000.0);
}

// Gives both operands one tag, or throws.
void convertTypes(XVariant& left, XVariant& right) {
  if (left.Tag() == right.Tag()) {
    if (left.IsEmpty()) {
      setNumber(left, 0.0);
      setNumber(right, 0.0);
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
  if (!ok) cannotCount();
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
    default: cannotCount();
  }
}

bool isOrderedCompare(int oper) { return oper >= CExprBinaryNode::opEQ && oper <= CExprBinaryNode::opGT; }

// Numbers and money take the ordered comparisons and the four arithmetic operators.
bool appliesToNumbers(int oper) { return isOrderedCompare(oper) || (oper >= CExprBinaryNode::opAdd && oper <= CExprBinaryNode::opDiv); }

// Money arithmetic that does not fit 64 bits stops the evaluation instead of wrapping.
LONGLONG moneyResult(__int128 value) {
  if (value > INT64_MAX || value < INT64_MIN) cannotCount();
  return static_cast<LONGLONG>(value);
}

void countMoney(LONGLONG left, LONGLONG right, int oper, XVariant& result) {
  const __int128 l = left;
  const __int128 r = right;
  switch (oper) {
    case CExprBinaryNode::opAdd: result.SetMoney(moneyResult(l + r)); return;
    case CExprBinaryNode::opSub: result.SetMoney(moneyResult(l - r)); return;
    case CExprBinaryNode::opMul: result.SetMoney(moneyResult(l * r / 10000)); return;
    case CExprBinaryNode::opDiv: setNumber(result, static_cast<double>(left) / static_cast<double>(right)); return;
    default: setBool(result, compareOrdered(left, right, oper));
  }
}

void countNumber(double left, double right, int oper, XVariant& result) {
  switch (oper) {
    case CExprBinaryNode::opAdd: setNumber(result, left + right); return;
    case CExprBinaryNode::opSub: setNumber(result, left - right); return;
    case CExprBinaryNode::opMul: setNumber(result, left * right); return;
    case CExprBinaryNode::opDiv: setNumber(result, left / right); return;
    default: setBool(result, compareOrdered(left, right, oper));
  }
}

vlx::XObj* requireField(const XPtr<vlx::XObj>& field) {
  if (!field) cannotCount();
  return field.get();
}

XChFieldDef* headerOf(const XPtr<vlx::XObj>& field) { return field ? field->QueryFieldDef() : nullptr; }

// A field definition's name, or the name of a dialog's field entry.
std::u16string fieldName(vlx::XObj* field) {
  if (field->QueryFieldDef()) {
    auto* object = dynamic_cast<XObject*>(field);
    return object ? object->GetName().str() : u"--invalid name--";
  }
  auto* named = dynamic_cast<INamed*>(field);
  if (!named) return std::u16string();
  XVariant name;
  named->getName(name);
  return name.GetText();
}

}  // namespace

// ---- IExprNode

void IExprNode::Stringize(std::u16string& text, XLocaleInfo* locale, int outerPriority) {
  const bool parenthesised = outerPriority < GetPriority();
  if (parenthesised) text += u'(';
  ToString(text, locale);
  if (parenthesised) text += u')';
}

// ---- CExprLogNode

CExprLogNode::CExprLogNode(IExprNode* left, IExprNode* right, EOrAndOper oper) : m_left(left), m_right(right), m_oper(oper) {}

void CExprLogNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  m_left->Stringize(text, locale, GetPriority());
  text += u' ';
  text += GetOprStr(m_oper);
  text += u' ';
  m_right->Stringize(text, locale, GetPriority() - 1);
}

void CExprLogNode::Count(ICountContext* context, XVariant& result) {
  XVariant left;
  m_left->Count(context, left);
  const bool leftTrue = boolOf(left);
  if (leftTrue == (m_oper == oaOr)) {
    result = left;
    return;
  }
  m_right->Count(context, result);
  boolOf(result);
}

NodePtr CExprLogNode::DeleteNots(bool negate) {
  if (negate) m_oper = m_oper == oaOr ? oaAnd : oaOr;
  m_left = m_left->DeleteNots(negate);
  m_right = m_right->DeleteNots(negate);
  return NodePtr(this);
}

// ---- CExprNotNode

CExprNotNode::CExprNotNode(IExprNode* operand) : m_operand(operand) {}

void CExprNotNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  text += u"NOT ";
  m_operand->Stringize(text, locale, prNot);
}

void CExprNotNode::Count(ICountContext* context, XVariant& result) {
  m_operand->Count(context, result);
  setBool(result, !boolOf(result));
}

NodePtr CExprNotNode::DeleteNots(bool negate) { return m_operand->DeleteNots(!negate); }

// ---- CExprBinaryNode

CExprBinaryNode::CExprBinaryNode(IExprNode* left, IExprNode* right, EBinaryOper oper) : m_oper(oper), m_left(left), m_right(right) {}

const WCHAR* CExprBinaryNode::GetOprString(int oper) {
  static const WCHAR* const texts[] = {u"=", u"<>", u"<=", u"<", u">=", u">", u"LIKE", u"NOT LIKE", u"CONTAINS", u"+", u"-", u"*", u"/"};
  return IsValidOper(oper) ? texts[oper] : u"?";
}

IExprNode::EPriority CExprBinaryNode::GetOperPriority(int oper) {
  if (IsCompare(oper)) return prCompare;
  if (oper == opAdd || oper == opSub) return prAdd;
  if (oper == opMul || oper == opDiv) return prMultiply;
  return prExpression;
}

bool CExprBinaryNode::IsEmpty() {
  if (m_oper != opContains || !m_right || m_right->GetType() != etConst) return false;
  const XVariant& value = static_cast<CExprConstNode*>(m_right.get())->GetValue();
  return value.Tag() == XVariant::kText && value.GetText()[0] == 0;
}

void CExprBinaryNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  const int priority = GetOperPriority(m_oper);
  m_left->Stringize(text, locale, priority);
  text += u' ';
  text += GetOprString(m_oper);
  text += u' ';
  m_right->Stringize(text, locale, priority - 1);
}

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
  if (left.Tag() != right.Tag()) cannotCount();
  switch (left.Tag()) {
    case XVariant::kText:
      if (m_oper == opAdd) result.SetString((std::u16string(left.GetText()) + right.GetText()).c_str());
      else setBool(result, DoCompare(left.GetText(), right.GetText(), m_oper, context->m_options));
      return;
    case XVariant::kDate:
      if (!isOrderedCompare(m_oper)) cannotCount();
      setBool(result, compareOrdered(std::floor(left.GetDouble()), std::floor(right.GetDouble()), m_oper));
      return;
    case XVariant::kNumber:
      if (!appliesToNumbers(m_oper)) cannotCount();
      countNumber(left.GetDouble(), right.GetDouble(), m_oper, result);
      return;
    case XVariant::kMoney:
      if (!appliesToNumbers(m_oper)) cannotCount();
      countMoney(left.GetMoney(), right.GetMoney(), m_oper, result);
      return;
    default: cannotCount();
  }
}

void CExprBinaryNode::CountAnyField(ICountContext* context, const XVariant& right, XVariant& result) {
  if (!IsCompare(m_oper) || right.Tag() != XVariant::kText) cannotCount();
  XPtr<XIterator> fields;
  if (!context->GetAllFields(&fields) || !fields) cannotCount();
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
      setBool(result, true);
      return;
    }
  }
  setBool(result, false);
}

NodePtr CExprBinaryNode::DeleteNots(bool negate) {
  m_left = m_left->DeleteNots(false);
  m_right = m_right->DeleteNots(false);
  if (!negate) return NodePtr(this);
  static const EBinaryOper opposite[] = {opNE, opEQ, opGT, opGE, opLT, opLE, opNotLike, opLike};
  if (m_oper >= opEQ && m_oper <= opNotLike) {
    m_oper = opposite[m_oper];
    return NodePtr(this);
  }
  return NodePtr(new CExprNotNode(this));
}

// ---- CExprDotNode

CExprDotNode::CExprDotNode(IExprNode* left, IExprNode* right) : m_left(left), m_right(right) {}

void CExprDotNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  m_left->Stringize(text, locale, prDot);
  text += u'.';
  m_right->Stringize(text, locale, prOperand);
}

void CExprDotNode::Count(ICountContext* context, XVariant& result) {
  XVariant left;
  m_left->Count(context, left);
  auto* inner = left.Tag() == XVariant::kObject ? dynamic_cast<ICountContext*>(left.GetObject()) : nullptr;
  if (!inner) cannotCount();
  m_right->Count(inner, result);
}

NodePtr CExprDotNode::DeleteNots(bool negate) {
  m_left = m_left->DeleteNots(false);
  m_right = m_right->DeleteNots(negate);
  return NodePtr(this);
}

// ---- CExprToTextNode

CExprToTextNode::CExprToTextNode(IExprNode* operand) : m_operand(operand) {}

void CExprToTextNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  text += u"TEXT";
  m_operand->Stringize(text, locale, prToText);
}

void CExprToTextNode::Count(ICountContext* context, XVariant& result) {
  m_operand->Count(context, result);
  std::u16string text;
  CExprConstNode::VarToString(result, text, context->GetLocaleInfo(), false);
  result.SetString(text.c_str());
}

NodePtr CExprToTextNode::DeleteNots(bool negate) {
  m_operand = m_operand->DeleteNots(negate);
  return NodePtr(this);
}

// ---- CExprValueNode

CExprValueNode::CExprValueNode(vlx::XObj* field) : m_field(field) {}

XChFieldDef* CExprValueNode::GetHeader() const { return headerOf(m_field); }

void CExprValueNode::ToString(std::u16string& text, XLocaleInfo*) {
  if (!m_field) throw CExprGeneralError();
  text += u'[';
  text += fieldName(m_field);
  text += u']';
}

void CExprValueNode::Count(ICountContext* context, XVariant& result) {
  vlx::XObj* field = requireField(m_field);
  if (m_asText) context->GetFieldShownText(field, result, 0);
  else context->GetFieldValue(field, result, 0);
}

// ---- CExprConstNode

CExprConstNode::CExprConstNode(const XVariant& value, bool asText) : m_value(value), m_asText(asText) {}

bool CExprConstNode::IsEmpty() { return m_value.IsEmpty() || (m_value.Tag() == XVariant::kByte && m_value.GetByte() != 0); }

bool CExprConstNode::IsFalse() { return m_value.Tag() == XVariant::kByte && m_value.GetByte() == 0; }

void CExprConstNode::ToString(std::u16string& text, XLocaleInfo* locale) {
  std::u16string value;
  if (!VarToString(m_value, value, locale, true)) throw CExprGeneralError();
  text += value;
}

void CExprConstNode::Count(ICountContext* context, XVariant& result) {
  if (!m_asText) {
    result = m_value;
    return;
  }
  std::u16string text;
  VarToString(m_value, text, context->GetLocaleInfo(), false);
  result.SetString(text.c_str());
}

NodePtr CExprConstNode::DeleteNots(bool negate) {
  if (negate) {
    if (m_value.Tag() != XVariant::kByte) throw CExprGeneralError();
    setBool(m_value, m_value.GetByte() == 0);
  }
  return NodePtr(this);
}

ERetValueType CExprConstNode::VarTypeToValType(uint32_t tag) {
  switch (tag) {
    case XVariant::kText: return rvText;
    case XVariant::kByte: return rvBool;
    case XVariant::kMoney:
    case XVariant::kNumber: return rvNumber;
    case XVariant::kDate: return rvDate;
    default: return rvNone;
  }
}

ERetValueType CExprConstNode::FieldTypeToValType(int fieldType) {
  switch (fieldType) {
    case eftText:
    case eftPicture: return rvText;
    case eftName: return rvName;
    case eftMoney:
    case eftAmount: return rvNumber;
    case eftDate: return rvDate;
    default: return rvNone;
  }
}

bool CExprConstNode::IsTrue(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kObject: return value.GetObject() != nullptr;
    case XVariant::kLong: return value.GetLong() != 0;
    case XVariant::kTwoLongs: return value.GetFirstLong() != 0 || value.GetSecondLong() != 0;
    case XVariant::kByte: return value.GetByte() != 0;
    case XVariant::kMoney: return value.GetMoney() != 0;
    case XVariant::kNumber:
    case XVariant::kDate: return value.GetDouble() != 0.0;
    case XVariant::kArray: return value.GetLength() > 0;
    default: return false;
  }
}

NodePtr NewConstant(const XVariant& value) { return NodePtr(new CExprConstNode(value, false)); }

NodePtr NewBoolConstant(bool value) {
  XVariant flag;
  setBool(flag, value);
  return NewConstant(flag);
}

// ---- CExprIsHiddenNode

CExprIsHiddenNode::CExprIsHiddenNode(vlx::XObj* field, EOPerator oper) : m_field(field), m_oper(oper) {}

CExprIsHiddenNode::CExprIsHiddenNode(IExprNode* valueNode, EOPerator oper) : m_oper(oper) {
  if (!valueNode || valueNode->GetType() != etValue) throw CExprGeneralError();
  m_field = static_cast<CExprValueNode*>(valueNode)->GetFieldDef();
}

XChFieldDef* CExprIsHiddenNode::GetHeader() const { return headerOf(m_field); }

void CExprIsHiddenNode::ToString(std::u16string& text, XLocaleInfo*) {
  static const WCHAR* const tests[] = {u"] IS HIDDEN", u"] IS NOT HIDDEN", u"] IS EMPTY", u"] IS NOT EMPTY"};
  if (!m_field) throw CExprGeneralError();
  text += u'[';
  text += fieldName(m_field);
  if (m_oper >= hoIsHidden && m_oper <= hoIsNotEmpty) text += tests[m_oper];
}

void CExprIsHiddenNode::Count(ICountContext* context, XVariant& result) {
  vlx::XObj* field = requireField(m_field);
  switch (m_oper) {
    case hoIsHidden: setBool(result, context->IsFieldHidden(field)); return;
    case hoIsNotHidden: setBool(result, !context->IsFieldHidden(field)); return;
    case hoIsEmpty: setBool(result, context->IsFieldEmpty(field)); return;
    case hoIsNotEmpty: setBool(result, !context->IsFieldEmpty(field)); return;
    default: return;
  }
}

NodePtr CExprIsHiddenNode::DeleteNots(bool negate) {
  static const EOPerator opposite[] = {hoIsNotHidden, hoIsHidden, hoIsNotEmpty, hoIsEmpty};
  if (negate && m_oper >= hoIsHidden && m_oper <= hoIsNotEmpty) m_oper = opposite[m_oper];
  return NodePtr(this);
}

// ---- CExprVarNode

CExprVarNode::CExprVarNode(XChConstant* constant) : m_constant(constant), m_id(constant ? constant->GetId() : 0) {}

CExprVarNode::CExprVarNode(const std::u16string& name, ERetValueType) {
  if (name == u"ABSLEVEL") m_id = idAbsLevel;
  else if (name == u"RELLEVEL") m_id = idRelLevel;
}

bool CExprVarNode::ConstantValue(XVariant& value) const {
  value.Reset();
  auto* object = dynamic_cast<XObject*>(m_constant.get());
  return object && object->GetValue(&value);
}

ERetValueType CExprVarNode::Type() {
  if (!m_constant) return m_id < 0 ? rvNumber : rvNone;
  XVariant value;
  ConstantValue(value);
  return CExprConstNode::VarTypeToValType(value.Tag());
}

const WCHAR* CExprVarNode::Name(std::u16string& name) {
  name = Name();
  return name.c_str();
}

std::u16string CExprVarNode::Name() {
  if (m_constant) {
    auto* object = dynamic_cast<XObject*>(m_constant.get());
    return object ? object->GetName().str() : std::u16string();
  }
  if (m_id == idAbsLevel) return u"ABSLEVEL";
  if (m_id == idRelLevel) return u"RELLEVEL";
  return std::u16string();
}

void CExprVarNode::ToString(std::u16string& text, XLocaleInfo*) {
  if (m_id < 0) {
    text += Name();
    return;
  }
  text += u"[$";
  text += Name();
  text += u']';
}

void CExprVarNode::Count(ICountContext* context, XVariant& result) {
  if (m_constant) {
    ConstantValue(result);
    return;
  }
  if (!context->GetVariable(Name(), result)) throw CExprCountExcept(CExprCountExcept::ceUnknownVariable);
}

NodePtr CExprVarNode::DeleteNots(bool negate) { return negate ? NodePtr(new CExprNotNode(this)) : NodePtr(this); }

// ---- CExprLevelNode

void CExprLevelNode::Count(ICountContext* context, XVariant& result) { setNumber(result, context->GetObjectLevel()); }

}  // namespace expression
