#include "expression/OperatorTable.h"

#include <iterator>

#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprIsHiddenNode.h"
#include "VLZtsm/CExprLogNode.h"

namespace expression {

namespace {

using B = CExprBinaryNode;
using P = IExprNode;
using H = CExprIsHiddenNode;

constexpr unsigned bit(ERetValueType type) { return 1u << type; }
constexpr unsigned kAnyType = bit(rvBool) | bit(rvText) | bit(rvNumber) | bit(rvDate) | bit(rvAnyField) | bit(rvObject);
constexpr unsigned kText = bit(rvText);
constexpr unsigned kOrdered = bit(rvText) | bit(rvNumber) | bit(rvDate);
constexpr unsigned kNumber = bit(rvNumber);

// Indexed by EBinaryOper.
constexpr CBinaryOperFacts kBinary[] = {
    {u"=", P::prCompare, true, B::opNE, kAnyType},
    {u"<>", P::prCompare, true, B::opEQ, kAnyType},
    {u"<=", P::prCompare, true, B::opGT, kOrdered},
    {u"<", P::prCompare, true, B::opGE, kOrdered},
    {u">=", P::prCompare, true, B::opLT, kOrdered},
    {u">", P::prCompare, true, B::opLE, kOrdered},
    {u"LIKE", P::prCompare, true, B::opNotLike, kText},
    {u"NOT LIKE", P::prCompare, true, B::opLike, kText},
    {u"CONTAINS", P::prCompare, true, kNoOpposite, kText},
    {u"+", P::prAdd, false, kNoOpposite, kText | kNumber},
    {u"-", P::prAdd, false, kNoOpposite, kNumber},
    {u"*", P::prMultiply, false, kNoOpposite, kNumber},
    {u"/", P::prMultiply, false, kNoOpposite, kNumber},
};

// Indexed by EOrAndOper.
constexpr CLogicalOperFacts kLogical[] = {
    {u"OR", P::prOr, CExprLogNode::oaAnd},
    {u"AND", P::prAnd, CExprLogNode::oaOr},
};

// Indexed by EOPerator.
constexpr CFieldTestFacts kFieldTests[] = {
    {u"] IS HIDDEN", H::hoIsNotHidden},
    {u"] IS NOT HIDDEN", H::hoIsHidden},
    {u"] IS EMPTY", H::hoIsNotEmpty},
    {u"] IS NOT EMPTY", H::hoIsEmpty},
};

template <class Facts, size_t N>
const Facts* lookUp(const Facts (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

}  // namespace

const CBinaryOperFacts* BinaryOper(int oper) { return lookUp(kBinary, oper); }

const CLogicalOperFacts& LogicalOper(int oper) { return kLogical[oper ? CExprLogNode::oaAnd : CExprLogNode::oaOr]; }

bool IsLogicalOper(int oper) { return lookUp(kLogical, oper) != nullptr; }

const CFieldTestFacts* FieldTest(int oper) { return lookUp(kFieldTests, oper); }

}  // namespace expression
