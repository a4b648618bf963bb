// The scanner and the recursive-descent reader of the condition language.
#include "ZTViewCtrl/ExprParser.h"

#include <charconv>
#include <limits>
#include <string>

#include "VLZtsm/CExprAnyFieldNode.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprDotNode.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprLevelNode.h"
#include "VLZtsm/CExprLogNode.h"
#include "VLZtsm/CExprNotNode.h"
#include "VLZtsm/CExprValueNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtxx/records/CConstantStyle.h"
#include "platform/OleDate.h"
#include "platform/ResModule.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

using namespace expression;

namespace {

// Tried in this order: a longer spelling that starts like a shorter one comes first where it
// must ("<=" before "<"); codes 0 to 12 are the binary operators, 13 to 16 the tests.
constexpr const WCHAR* kOperators[] = {u"=",  u"<>", u"<=", u"<", u">=", u">", u"LIKE", u"NOT LIKE", u"CONTAINS",
                                       u"+",  u"-",  u"*",  u"/", u"IS HIDDEN", u"IS NOT HIDDEN", u"IS EMPTY",
                                       u"IS NOT EMPTY"};
constexpr int kFirstTest = 13, kOperatorCount = 17;
constexpr const WCHAR* kKeywords[] = {u"OR", u"AND", u"NOT", u"(", u")", u"."};

constexpr UINT kMessages[] = {12114, 12115, 12116, 12117, 12118, 0, 12148, 12149, 12215, 12226, 0};

bool isBlank(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }
bool isDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }
bool isLetterOrDigit(WCHAR c) { return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c > 0x7F; }
WCHAR upper(WCHAR c) { return c >= u'a' && c <= u'z' ? WCHAR(c - u'a' + u'A') : c; }

// Whether text at position begins with the spelling, ignoring the case of ASCII letters.
bool startsWith(const CString& text, int position, const WCHAR* spelling) {
  for (int i = 0; spelling[i]; ++i)
    if (position + i >= text.GetLength() || upper(text[position + i]) != upper(spelling[i])) return false;
  return true;
}

bool sameNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b.GetString()) == 0; }

// The variable name ends the bracketed text or is followed by one of these.
bool endsName(WCHAR c) {
  static constexpr std::u16string_view kEnders = u"+-*/<>=()[].";
  return c == 0 || isBlank(c) || kEnders.find(c) != std::u16string_view::npos;
}

// Constant records' value codes as the language's types.
ERetValueType constantType(LONG code) {
  switch (code) {
    case XVariant::kText: return rvText;
    case XVariant::kByte: return rvBool;
    case XVariant::kMoney:
    case XVariant::kNumber: return rvNumber;
    case XVariant::kDate: return rvDate;
    default: return rvNone;
  }
}

// The name and value kind held in a constant's record.
bool constantRecord(XChConstant* constant, CString& name, LONG& code) {
  XPtr<XProperty> property;
  if (!constant || !constant->GetConstantStyle(&property) || !property) return false;
  const auto* style = dynamic_cast<const CConstantStyle*>(property.get());
  if (!style) return false;
  code = style->valueType;
  auto* object = dynamic_cast<XObject*>(constant);
  name = object ? object->GetName() : CString();
  return true;
}

// A run of digits; false when there is none or it is too long for an int.
bool readInt(const CString& text, int& position, int maxDigits, int& value) {
  int count = 0;
  value = 0;
  while (count < maxDigits && position < text.GetLength() && isDigit(text[position])) {
    value = value * 10 + (text[position] - u'0');
    ++position;
    ++count;
  }
  return count > 0;
}

}  // namespace

CString CExpressionError::Message(int code) {
  CString text;
  if (code >= 0 && code < static_cast<int>(std::size(kMessages)) && kMessages[code]) AfxLoadString(kMessages[code], text);
  return text;
}

CExprParser::CExprParser(bool groupCondition, IFieldFinder* finder, bool noRelativeLevel)
    : m_groupCondition(groupCondition), m_finder(finder), m_noRelativeLevel(noRelativeLevel) {}

void CExprParser::AddVariable(const WCHAR* name, ERetValueType type) { m_added.push_back({CString(name), type, nullptr}); }

void CExprParser::fail(int code, int position) const { throw CExpressionError{position, code}; }

void CExprParser::declareProjectVariables() {
  m_variables = m_added;
  m_variables.push_back({CString(u"LEVEL"), rvNumber, nullptr});
  if (!m_project) return;
  XPtr<XIterator> constants;
  m_project->EnumConstants(&constants);
  XPtr<vlx::XObj> item;
  while (constants && constants->GetNext(&item)) {
    auto* constant = dynamic_cast<XChConstant*>(item.get());
    CString name;
    LONG code = 0;
    if (constantRecord(constant, name, code)) m_variables.push_back({name, constantType(code), item});
    item = nullptr;
  }
}

XPtr<CExpression> CExprParser::ReadExpression(CString text, XProject* project) {
  m_text = text;
  m_project = project;
  m_position = m_tokenStart = 0;
  m_depth = 0;
  m_error.Empty();
  m_errorPosition = m_errorCode = -1;
  declareProjectVariables();
  try {
    nextToken();
    NodePtr root = readLevel(8);
    if (m_kind != tkOperator || !m_token.IsEmpty()) fail(CExpressionError::ecUnexpected);
    return XPtr<CExpression>(new CExpression(root.get(), nullptr));
  } catch (const CExpressionError& error) {
    m_error = CExpressionError::Message(error.code);
    m_errorPosition = error.position;
    m_errorCode = error.code;
  }
  return nullptr;
}

// ---- scanner ----

WCHAR CExprParser::at(int position) const { return position >= 0 && position < m_text.GetLength() ? m_text[position] : 0; }

void CExprParser::skipBlanks() {
  while (m_position < m_text.GetLength() && isBlank(m_text[m_position])) ++m_position;
}

void CExprParser::nextToken() {
  skipBlanks();
  m_tokenStart = m_position;
  m_token.Empty();
  m_tokenObject = nullptr;
  m_tokenType = rvNone;
  m_kind = tkOperator;
  if (m_position >= m_text.GetLength()) return;
  const WCHAR c = m_text[m_position];
  if (c == u'\'' || c == u'"') scanQuoted();
  else if (c == u'$') scanMoney();
  else if (c == u'[') scanBracket();
  else if (isDigit(c)) {
    if (!scanDate()) scanNumber();
  } else scanWord();
}

void CExprParser::scanQuoted() {
  const WCHAR quote = m_text[m_position];
  std::u16string text;
  int i = m_position + 1;
  for (; i < m_text.GetLength() && m_text[i] != quote; ++i) {
    if (m_text[i] == u'\\' && i + 1 < m_text.GetLength()) ++i;
    text += m_text[i];
  }
  if (i >= m_text.GetLength()) fail(CExpressionError::ecUnclosed);
  m_token = CString(text);
  m_kind = tkText;
  m_position = i + 1;
}

void CExprParser::scanMoney() {
  ++m_position;
  skipBlanks();
  const int first = m_position;
  if (at(m_position) == u'-') {
    ++m_position;
    skipBlanks();
  }
  if (!isDigit(at(m_position)) && at(m_position) != u'.') fail(CExpressionError::ecUnexpected);
  while (isDigit(at(m_position)) || at(m_position) == u'.') ++m_position;
  m_token = m_text.Mid(first, m_position - first);
  m_kind = tkMoney;
}

void CExprParser::scanBracket() {
  const int close = m_text.Find(u']', m_position + 1);
  if (close < 0) fail(CExpressionError::ecUnclosed);
  if (at(m_position + 1) == u'$') {
    const CString inner = m_text.Mid(m_position + 2, close - m_position - 2);
    for (const VarDescription& variable : m_variables) {
      const int length = variable.name.GetLength();
      if (length == 0 || length > inner.GetLength() || !sameNoCase(inner.Left(length), variable.name) ||
          !endsName(length < inner.GetLength() ? inner[length] : WCHAR(0)))
        continue;
      m_token = variable.name;
      m_tokenType = variable.type;
      m_tokenObject = variable.object;
      m_kind = tkVariable;
      m_position = close + 1;
      return;
    }
    // A constant that the project does not hold is a name that cannot be found.
    fail(CExpressionError::ecNoField);
  }
  m_token = m_text.Mid(m_position + 1, close - m_position - 1);
  m_kind = tkField;
  m_position = close + 1;
}

bool CExprParser::scanDate() {
  int p = m_position, value = 0;
  if (!readInt(m_text, p, 2, value)) return false;
  const WCHAR separator = at(p);
  if (separator != u'.' && separator != u'/') return false;
  ++p;
  if (!readInt(m_text, p, 2, value) || at(p) != separator) return false;
  ++p;
  const int yearStart = p;
  while (isDigit(at(p))) ++p;
  const int yearDigits = p - yearStart;
  if ((yearDigits != 1 && yearDigits != 2 && yearDigits != 4) || isLetterOrDigit(at(p))) return false;
  while (isBlank(at(p))) ++p;
  // hh:mm[:ss], each part only when no letter or digit runs on from it.
  int t = p;
  if (readInt(m_text, t, 2, value) && at(t) == u':') {
    ++t;
    if (readInt(m_text, t, 2, value) && !isLetterOrDigit(at(t))) {
      p = t;
      int s = t;
      if (at(s) == u':') {
        ++s;
        if (readInt(m_text, s, 2, value) && !isLetterOrDigit(at(s))) p = s;
      }
    }
  }
  m_token = m_text.Mid(m_position, p - m_position);
  m_kind = tkDate;
  m_position = p;
  return true;
}

void CExprParser::scanNumber() {
  const int first = m_position;
  while (isDigit(at(m_position))) ++m_position;
  if (at(m_position) == u'.') {
    ++m_position;
    while (isDigit(at(m_position))) ++m_position;
  }
  m_token = m_text.Mid(first, m_position - first);
  m_kind = tkNumber;
}

void CExprParser::scanWord() {
  for (const WCHAR* spelling : kOperators)
    if (startsWith(m_text, m_position, spelling)) {
      m_token = spelling;
      m_position += m_token.GetLength();
      return;
    }
  for (const WCHAR* spelling : kKeywords)
    if (startsWith(m_text, m_position, spelling)) {
      m_token = spelling;
      m_position += m_token.GetLength();
      return;
    }
  const struct {
    const WCHAR* spelling;
    int kind;
  } words[] = {{u"ANYFIELD", tkAnyField}, {u"FALSE", tkBool}, {u"TRUE", tkBool}, {u"ABSLEVEL", tkVariable}, {u"RELLEVEL", tkVariable}};
  for (const auto& word : words) {
    if (!startsWith(m_text, m_position, word.spelling)) continue;
    if (m_noRelativeLevel && word.spelling == words[4].spelling) break;
    m_token = word.spelling;
    m_kind = word.kind;
    if (m_kind == tkVariable) m_tokenType = rvNumber;
    m_position += m_token.GetLength();
    return;
  }
  fail(CExpressionError::ecUnexpected);
}

bool CExprParser::isOperator(const WCHAR* spelling) const { return m_kind == tkOperator && sameNoCase(m_token, spelling); }

int CExprParser::operatorCode() const {
  if (m_kind != tkOperator) return -1;
  for (int code = 0; code < kOperatorCount; ++code)
    if (sameNoCase(m_token, kOperators[code])) return code;
  return -1;
}

bool CExprParser::DateValue(const CString& token, double& date) {
  int p = 0, first = 0, second = 0, year = 0;
  readInt(token, p, 2, first);
  const WCHAR separator = p < token.GetLength() ? token[p] : 0;
  COleDateParts parts;
  if ((separator == u'.' || separator == u'/') && ++p && readInt(token, p, 2, second) && p < token.GetLength() &&
      token[p] == separator) {
    ++p;
    readInt(token, p, 4, year);
    parts.year = year < 30 ? 2000 + year : year < 100 ? 1900 + year : year;
  }
  parts.day = separator == u'.' ? first : second;
  parts.month = separator == u'.' ? second : first;
  while (p < token.GetLength() && isBlank(token[p])) ++p;
  if (readInt(token, p, 2, parts.hour) && p < token.GetLength() && token[p] == u':') {
    ++p;
    readInt(token, p, 2, parts.minute);
    if (p < token.GetLength() && token[p] == u':') {
      ++p;
      readInt(token, p, 2, parts.second);
    }
  }
  if (parts.year < 100 || parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31 || parts.hour > 23 ||
      parts.minute > 59 || parts.second > 59)
    return false;
  date = PartsToOleDate(parts);
  COleDateParts back;
  return OleDateToParts(date, back) && back.year == parts.year && back.month == parts.month && back.day == parts.day &&
         back.hour == parts.hour && back.minute == parts.minute && back.second == parts.second;
}

// ---- grammar ----

CExprParser::NodePtr CExprParser::readLevel(int level) {
  switch (level) {
    case 8: return readOr();
    case 7: return readAnd();
    case 6: return readNot();
    case 5:
    case 4:
    case 3: return readBinary(level);
    case 2: return readMember();
    case 1:
    case 0: return readPrimary();
    default: fail(CExpressionError::ecUnexpected);
  }
}

CExprParser::NodePtr CExprParser::readOr() {
  NodePtr left = readLevel(7);
  while (isOperator(u"OR")) {
    const int at = m_tokenStart;
    nextToken();
    NodePtr right = readLevel(7);
    if (left->GetReturnValueType(nullptr) != rvBool || right->GetReturnValueType(nullptr) != rvBool)
      fail(CExpressionError::ecTypeMismatch, at);
    left = NodePtr(new CExprLogNode(left.get(), right.get(), CExprLogNode::oaOr));
  }
  return left;
}

CExprParser::NodePtr CExprParser::readAnd() {
  NodePtr left = readLevel(6);
  while (isOperator(u"AND")) {
    const int at = m_tokenStart;
    nextToken();
    NodePtr right = readLevel(6);
    if (left->GetReturnValueType(nullptr) != rvBool || right->GetReturnValueType(nullptr) != rvBool)
      fail(CExpressionError::ecTypeMismatch, at);
    left = NodePtr(new CExprLogNode(left.get(), right.get(), CExprLogNode::oaAnd));
  }
  return left;
}

CExprParser::NodePtr CExprParser::readNot() {
  if (!isOperator(u"NOT")) return readLevel(5);
  const int at = m_tokenStart;
  nextToken();
  NodePtr operand = readLevel(5);
  if (operand->GetReturnValueType(nullptr) != rvBool) fail(CExpressionError::ecTypeMismatch, at);
  return NodePtr(new CExprNotNode(operand.get()));
}

CExprParser::NodePtr CExprParser::readBinary(int level) {
  NodePtr left = readLevel(level - 1);
  for (;;) {
    const int code = operatorCode();
    if (code < 0) return left;
    const int priority = code >= kFirstTest ? IExprNode::prCompare : CExprBinaryNode::GetOperPriority(code);
    if (priority > level) return left;
    const int at = m_tokenStart;
    if (code >= kFirstTest) {
      if (left->GetType() != IExprNode::etValue) fail(CExpressionError::ecFieldName, at);
      nextToken();
      return NodePtr(new CExprIsHiddenNode(left.get(), CExprIsHiddenNode::EOPerator(code - kFirstTest)));
    }
    nextToken();
    NodePtr right = readLevel(level - 1);
    if (right->GetType() == IExprNode::etAnyField || (left->GetType() == IExprNode::etAnyField && code >= CExprBinaryNode::opAdd))
      fail(CExpressionError::ecAnyField, at);
    if (!CExprBinaryNode::AcceptableTypes(left->GetReturnValueType(nullptr), right->GetReturnValueType(nullptr), code))
      fail(CExpressionError::ecTypeMismatch, at);
    left = NodePtr(new CExprBinaryNode(left.get(), right.get(), CExprBinaryNode::EBinaryOper(code)));
    if (level == 5) return left;
  }
}

CExprParser::NodePtr CExprParser::readMember() {
  NodePtr left = readLevel(1);
  while (isOperator(u".")) {
    const int at = m_tokenStart;
    if (left->GetReturnValueType(nullptr) != rvObject) fail(CExpressionError::ecTypeMismatch, at);
    nextToken();
    NodePtr right = readLevel(1);
    if (right->GetReturnValueType(nullptr) == rvAnyField) fail(CExpressionError::ecTypeMismatch, at);
    left = NodePtr(new CExprDotNode(left.get(), right.get()));
  }
  return left;
}

CExprParser::NodePtr CExprParser::readPrimary() {
  NodePtr node;
  switch (m_kind) {
    case tkField: node = readField(); break;
    case tkAnyField: node = NodePtr(new CExprAnyFieldNode()); break;
    case tkText: {
      XVariant value;
      value.SetString(m_token.GetString());
      node = NodePtr(new CExprConstNode(value, false));
      break;
    }
    case tkNumber: node = readNumber(); break;
    case tkDate: node = readDate(); break;
    case tkBool: {
      XVariant value;
      value.SetTag4(sameNoCase(m_token, u"TRUE") ? 1 : 0);
      node = NodePtr(new CExprConstNode(value, false));
      break;
    }
    case tkVariable: node = readVariable(); break;
    case tkMoney: node = readMoney(); break;
    default: {
      const bool minus = isOperator(u"-"), open = isOperator(u"(");
      if (!minus && !open) fail(CExpressionError::ecExpression);
      if (++m_depth > kMaxDepth) fail(CExpressionError::ecExpression);
      nextToken();
      if (minus) {
        node = readLevel(1);
        auto* constant = dynamic_cast<CExprConstNode*>(node.get());
        const DWORD tag = constant ? constant->GetValue().Tag() : XVariant::kEmpty;
        if (tag == XVariant::kMoney) constant->GetValue().SetMoney(-constant->GetValue().GetMoney());
        else if (tag == XVariant::kNumber) constant->GetValue().SetDouble(-constant->GetValue().GetDouble());
        else {
          XVariant zero;
          zero.SetDouble(0);
          node = NodePtr(new CExprBinaryNode(new CExprConstNode(zero, false), node.get(), CExprBinaryNode::opSub));
        }
      } else {
        node = readLevel(8);
        if (!isOperator(u")")) fail(CExpressionError::ecBracket);
        nextToken();
      }
      --m_depth;
      return node;
    }
  }
  nextToken();
  return node;
}

vlx::XObj* CExprParser::findField(const CString& name) const {
  if (m_finder) return m_finder->FindField(name.GetString());
  if (!m_project) return nullptr;
  XPtr<XIterator> fields;
  m_project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> item;
  while (fields && fields->GetNext(&item)) {
    auto* object = dynamic_cast<XObject*>(item.get());
    if (object && dynamic_cast<XChFieldDef*>(item.get()) && sameNoCase(object->GetName(), name)) return item.get();
    item = nullptr;
  }
  return nullptr;
}

CExprParser::NodePtr CExprParser::readField() {
  vlx::XObj* field = findField(m_token);
  if (!field) fail(CExpressionError::ecNoField);
  if (m_groupCondition) {
    auto* def = dynamic_cast<XChFieldDef*>(field);
    if (def && def->GetKind() == efoComputed) fail(CExpressionError::ecGroupField);
  }
  return NodePtr(new CExprValueNode(field));
}

CExprParser::NodePtr CExprParser::readVariable() {
  if (m_tokenObject) return NodePtr(new CExprVarNode(dynamic_cast<XChConstant*>(m_tokenObject.get())));
  if (sameNoCase(m_token, u"LEVEL")) return NodePtr(new CExprLevelNode());
  if (m_token == u"ABSLEVEL" || m_token == u"RELLEVEL") return NodePtr(new CExprVarNode(m_token.str(), rvNumber));
  // A variable declared without an object stands for nothing the tree can hold.
  fail(CExpressionError::ecNoField);
}

CExprParser::NodePtr CExprParser::readNumber() {
  std::string digits;
  for (int i = 0; i < m_token.GetLength(); ++i) digits += static_cast<char>(m_token[i]);
  double number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) fail(CExpressionError::ecUnexpected);
  XVariant value;
  value.SetDouble(number);
  return NodePtr(new CExprConstNode(value, false));
}

CExprParser::NodePtr CExprParser::readDate() {
  double date = 0;
  if (!DateValue(m_token, date)) fail(CExpressionError::ecDateFormat);
  XVariant value;
  value.Reset(XVariant::kDate);
  value.SetDouble(date);
  return NodePtr(new CExprConstNode(value, false));
}

// Ten-thousandths: the points go, and four digits stay after the place of the first one.
CExprParser::NodePtr CExprParser::readMoney() {
  bool negative = false;
  std::string whole, fraction;
  bool afterPoint = false;
  for (int i = 0; i < m_token.GetLength(); ++i) {
    const WCHAR c = m_token[i];
    if (c == u'-') negative = true;
    else if (c == u'.') afterPoint = true;
    else if (isDigit(c)) (afterPoint ? fraction : whole) += static_cast<char>(c);
  }
  fraction.resize(4, '0');
  const std::string digits = whole + fraction;
  unsigned long long magnitude = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  const unsigned long long limit = negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL;
  if (result.ec != std::errc() || magnitude > limit) fail(CExpressionError::ecUnexpected);
  XVariant value;
  value.SetMoney(negative ? static_cast<LONGLONG>(0ULL - magnitude) : static_cast<LONGLONG>(magnitude));
  return NodePtr(new CExprConstNode(value, false));
}
