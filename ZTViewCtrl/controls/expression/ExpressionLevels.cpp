// Level lists and the level conditions they stand for.
#include "controls/expression/ExpressionLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprLevelNode.h"
#include "VLZtsm/CExprLogNode.h"
#include "VLZtsm/CExprVarNode.h"

using namespace expression;

namespace exprlevels {

namespace {

bool blank(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool digit(WCHAR c) { return c >= u'0' && c <= u'9'; }
void skipBlanks(const WCHAR*& text) {
  while (blank(*text)) ++text;
}

// A whole number of 1 or more that fits 32 bits.
bool readLevel(const WCHAR*& text, long long& n) {
  if (!digit(*text)) return false;
  n = 0;
  while (digit(*text)) {
    n = n * 10 + (*text - u'0');
    if (n > std::numeric_limits<int32_t>::max()) return false;
    ++text;
  }
  skipBlanks(text);
  return n >= 1;
}

bool atItemEnd(const WCHAR* text) { return *text == 0 || *text == u','; }

NodePtr number(long long n) {
  XVariant value;
  value.SetDouble(double(n));
  return NodePtr(new CExprConstNode(value, false));
}

NodePtr compare(const WCHAR* variable, int oper, long long n) {
  return NodePtr(new CExprBinaryNode(new CExprVarNode(std::u16string(variable), rvNumber), number(n).get(),
                                     CExprBinaryNode::EBinaryOper(oper)));
}

// A level comparison: the variable (or variable + k) against a number.
struct CComparison {
  bool absolute = false;
  int oper = 0;
  long long n = 0;
};

std::optional<bool> levelVariable(IExprNode* node) {
  if (!node) return std::nullopt;
  if (node->GetType() == IExprNode::etLevel) return false;
  auto* variable = dynamic_cast<CExprVarNode*>(node);
  if (!variable || variable->GetConstant()) return std::nullopt;
  if (variable->GetId() == CExprVarNode::idAbsLevel) return true;
  if (variable->GetId() == CExprVarNode::idRelLevel) return false;
  return std::nullopt;
}

std::optional<double> numberOf(IExprNode* node) {
  auto* constant = dynamic_cast<CExprConstNode*>(node);
  if (!constant || constant->IsAsText()) return std::nullopt;
  const XVariant& value = constant->GetValue();
  if (value.Tag() == XVariant::kNumber) return value.GetDouble();
  if (value.Tag() == XVariant::kLong) return double(value.GetLong());
  return std::nullopt;
}

std::optional<CComparison> comparisonOf(IExprNode* node) {
  auto* binary = dynamic_cast<CExprBinaryNode*>(node);
  if (!binary || binary->GetOperation() > CExprBinaryNode::opGT) return std::nullopt;
  const std::optional<double> right = numberOf(binary->GetRight().get());
  if (!right) return std::nullopt;
  double shift = 0;
  std::optional<bool> absolute = levelVariable(binary->GetLeft().get());
  if (!absolute) {
    auto* sum = dynamic_cast<CExprBinaryNode*>(binary->GetLeft().get());
    if (!sum || sum->GetOperation() != CExprBinaryNode::opAdd) return std::nullopt;
    absolute = levelVariable(sum->GetLeft().get());
    const std::optional<double> k = numberOf(sum->GetRight().get());
    if (!absolute || !k) return std::nullopt;
    shift = *k;
  }
  const double n = std::trunc(*right - shift);
  if (!std::isfinite(n) || std::fabs(n) > double(kNoLimit)) return std::nullopt;
  return CComparison{*absolute, binary->GetOperation(), (long long)n};
}

CString decimal(long long n) {
  const std::string text = std::to_string(n);
  return CString(std::u16string(text.begin(), text.end()));
}

const WCHAR* operText(int oper) {
  static constexpr const WCHAR* texts[] = {u"", u"<>", u"<=", u"<", u">=", u">"};
  return texts[oper];
}

// The exact form; none when the node has no exact form.
std::optional<CLevelPart> exactForm(IExprNode* node) {
  if (const std::optional<CComparison> c = comparisonOf(node)) return CLevelPart{true, true, c->absolute, operText(c->oper) + decimal(c->n)};
  auto* log = dynamic_cast<CExprLogNode*>(node);
  if (!log) return std::nullopt;
  if (log->GetOper() == CExprLogNode::oaAnd) {
    const std::optional<CComparison> low = comparisonOf(log->GetLeft().get()), high = comparisonOf(log->GetRight().get());
    if (!low || !high || low->oper != CExprBinaryNode::opGE || high->oper != CExprBinaryNode::opLE || low->absolute != high->absolute)
      return std::nullopt;
    return CLevelPart{true, true, low->absolute, decimal(low->n) + u"-" + decimal(high->n)};
  }
  const std::optional<CLevelPart> left = exactForm(log->GetLeft().get()), right = exactForm(log->GetRight().get());
  if (!left || !right || left->absolute != right->absolute) return std::nullopt;
  return CLevelPart{true, true, left->absolute, left->text + u", " + right->text};
}

using Ranges = std::vector<std::pair<long long, long long>>;

struct CRanges {
  Ranges ranges;
  int exactness = 0;  // 2 exact, 1 approximate, 0 no level condition
  bool absolute = false;
};

Ranges unite(Ranges first, const Ranges& second) {
  for (auto range : second) {
    Ranges merged;
    for (const auto& r : first) {
      if (r.second + 1 < range.first || range.second + 1 < r.first) merged.push_back(r);
      else range = {std::min(r.first, range.first), std::max(r.second, range.second)};
    }
    merged.push_back(range);
    std::sort(merged.begin(), merged.end());
    first = merged;
  }
  return first;
}

Ranges intersect(const Ranges& first, const Ranges& second) {
  Ranges out;
  for (const auto& b : second)
    for (const auto& a : first) {
      const long long low = std::max(a.first, b.first), high = std::min(a.second, b.second);
      if (low <= high) out.emplace_back(low, high);
    }
  std::sort(out.begin(), out.end());
  return out;
}

CRanges rangesOf(IExprNode* node) {
  if (const std::optional<CComparison> c = comparisonOf(node)) {
    CRanges r;
    r.absolute = c->absolute;
    const long long n = c->n;
    switch (c->oper) {
      case CExprBinaryNode::opEQ:
        if (n >= 1) r.ranges = {{n, n}};
        r.exactness = n >= 1 ? 2 : 1;
        break;
      case CExprBinaryNode::opNE:
        if (n >= 1) {
          if (n > 1) r.ranges.emplace_back(1, n - 1);
          r.ranges.emplace_back(n + 1, kNoLimit);
        }
        r.exactness = n >= 1 ? 2 : 1;
        break;
      case CExprBinaryNode::opLE:
        if (n >= 1) r.ranges = {{1, n}};
        r.exactness = n >= 1 ? 2 : 1;
        break;
      case CExprBinaryNode::opLT:
        if (n >= 2) r.ranges = {{1, n - 1}};
        r.exactness = n >= 2 ? 2 : 1;
        break;
      case CExprBinaryNode::opGE:
        r.ranges = {{std::max(n, 1LL), kNoLimit}};
        r.exactness = n > 0 ? 2 : 1;
        break;
      case CExprBinaryNode::opGT:
        r.ranges = {{std::max(n + 1, 1LL), kNoLimit}};
        r.exactness = n >= 0 ? 2 : 1;
        break;
    }
    return r;
  }
  auto* log = dynamic_cast<CExprLogNode*>(node);
  if (!log) return {};
  const CRanges left = rangesOf(log->GetLeft().get()), right = rangesOf(log->GetRight().get());
  if (!left.exactness || !right.exactness) return {};
  CRanges r;
  r.absolute = left.absolute;
  r.exactness = std::min(left.exactness, right.exactness);
  if (left.absolute != right.absolute && r.exactness == 2) r.exactness = 1;
  r.ranges = log->GetOper() == CExprLogNode::oaAnd ? intersect(left.ranges, right.ranges) : unite(left.ranges, right.ranges);
  return r;
}

CString rangesText(const Ranges& ranges) {
  CString text;
  for (const auto& [low, high] : ranges) {
    if (!text.IsEmpty()) text += u", ";
    if (low == high) text += decimal(low);
    else if (high >= kNoLimit) text += u">=" + decimal(low);
    else if (high == low + 1) text += decimal(low) + u", " + decimal(high);
    else text += decimal(low) + u"-" + decimal(high);
  }
  return text;
}

}  // namespace

NodePtr ParseLevelItem(const WCHAR*& text, const WCHAR* variable) {
  skipBlanks(text);
  long long n = 0, m = 0;
  if (digit(*text)) {
    if (!readLevel(text, n)) return nullptr;
    if (atItemEnd(text)) return compare(variable, CExprBinaryNode::opEQ, n);
    if (*text != u'-') return nullptr;
    ++text;
    skipBlanks(text);
    if (!readLevel(text, m) || !atItemEnd(text)) return nullptr;
    const NodePtr low = compare(variable, CExprBinaryNode::opGE, std::min(n, m)), high = compare(variable, CExprBinaryNode::opLE, std::max(n, m));
    return NodePtr(new CExprLogNode(low.get(), high.get(), CExprLogNode::oaAnd));
  }
  static constexpr std::pair<const WCHAR*, int> kOperators[] = {{u"=", 0}, {u"<>", 1}, {u"<=", 2}, {u"<", 3}, {u">=", 4}, {u">", 5}};
  for (const auto& [spelling, oper] : kOperators) {
    const size_t length = std::char_traits<WCHAR>::length(spelling);
    if (std::char_traits<WCHAR>::compare(text, spelling, length) != 0) continue;
    text += length;
    skipBlanks(text);
    if (!readLevel(text, n) || !atItemEnd(text)) return nullptr;
    return compare(variable, oper, n);
  }
  return nullptr;
}

NodePtr BuildLevelList(const CString& text, bool absolute, int& stop) {
  const WCHAR* variable = absolute ? u"ABSLEVEL" : u"RELLEVEL";
  const WCHAR* at = text.GetString();
  NodePtr result = ParseLevelItem(at, variable);
  while (result && *at) {
    ++at;  // the comma
    NodePtr item = ParseLevelItem(at, variable);
    result = item ? NodePtr(new CExprLogNode(result.get(), item.get(), CExprLogNode::oaOr)) : nullptr;
  }
  stop = int(at - text.GetString());
  return result;
}

CLevelPart ReadLevelPart(IExprNode* node) {
  if (std::optional<CLevelPart> exact = exactForm(node)) return *exact;
  const CRanges ranges = rangesOf(node);
  if (!ranges.exactness) return {};
  return CLevelPart{true, ranges.exactness == 2, ranges.absolute, rangesText(ranges.ranges)};
}

}  // namespace exprlevels
